// A store whose rows hold anything (any slot number, any SQLite type, huge or negative numbers,
// bytes that are not UTF-8) is read through every typed read the game uses without a crash, and
// ranged reads stay inside their range.
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "game/core/persistence_storage.h"
#include "game/core/storage.h"

namespace {

// Takes the next n bytes of the input (fewer at its end).
std::string Take(const uint8_t*& data, size_t& size, size_t n) {
    // The cap keeps the pointer inside the input: asking for 10 bytes with 4 left returns those 4
    // and leaves size at 0.
    n = std::min(n, size);
    std::string out(reinterpret_cast<const char*>(data), n);
    data += n;
    size -= n;
    return out;
}

// Each row: key length, key, slot byte, type byte, value length, value.
void WriteRows(sqlite3* db, const uint8_t* data, size_t size) {
    // The value column has no declared type, so SQLite keeps a bound number, text or blob as it
    // was bound instead of converting it.
    sqlite3_exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, slot INTEGER NOT NULL, value)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES (?1, ?2, ?3)", -1, &insert, nullptr);
    while (size >= 3) {
        // The length byte is taken together with the key and dropped by substr(1). A byte of 25
        // gives 25 % 24 + 1 = 2, so one key byte remains; keys run from 0 to 23 bytes.
        const std::string key = Take(data, size, data[0] % 24 + 1).substr(1);
        if (size < 3) break;
        // The remainder keeps its sign, so slots run from -3 to 3: byte 254 is -2 as an int8_t and
        // stays -2.
        const int slot = int(int8_t(data[0])) % 4;
        const int type = data[1] % 5;
        const size_t n = data[2] % 16;
        data += 3;
        size -= 3;
        const std::string value = Take(data, size, n);
        sqlite3_bind_text(insert, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 2, slot);
        int64_t i = 0;
        double d = 0;
        // A value shorter than eight bytes fills only the front of i and d; the zeros they start
        // with make up the rest.
        std::memcpy(&i, value.data(), std::min(value.size(), sizeof i));
        std::memcpy(&d, value.data(), std::min(value.size(), sizeof d));
        switch (type) {
            case 0:
                sqlite3_bind_int64(insert, 3, i);
                break;
            case 1:
                sqlite3_bind_double(insert, 3, d);
                break;
            case 2:
                sqlite3_bind_text(insert, 3, value.data(), int(value.size()), SQLITE_TRANSIENT);
                break;
            case 3:
                sqlite3_bind_blob(insert, 3, value.data(), int(value.size()), SQLITE_TRANSIENT);
                break;
            default:
                sqlite3_bind_null(insert, 3);
                break;
        }
        sqlite3_step(insert);
        // A stepped statement must be reset before it accepts the bindings of the next row.
        sqlite3_reset(insert);
    }
    // An open statement would make sqlite3_close refuse and leave the connection open.
    sqlite3_finalize(insert);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace ps = Tarvex::PersistenceStorage;
    const std::string path = "/dev/shm/timberhold-fuzz-prefs-" + std::to_string(::getpid()) + ".db";
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    WriteRows(db, data, size);
    sqlite3_close(db);

    auto store = engine::PrefStore::Open(path);
    if (!store) __builtin_trap();  // rows of any kind leave the file our own
    engine::Prefs::Install(store.get());
    const nlohmann::json all = store->Dump();
    for (auto it = all.begin(); it != all.end(); ++it) {
        const std::string& key = it.key();
        store->GetInt(key, 0);
        store->GetFloat(key, 0);
        store->GetString(key, "");
        store->Find(key);
        const int ranged = engine::Prefs::GetIntIn(key, 5, 0, 100);
        if (ranged < 0 || ranged > 100) __builtin_trap();
        ps::LongProperty(key, 0).Get();
        ps::DateTimeProperty(key, Tarvex::DateTime{}).Get();
        ps::BoolProperty(key, false).Get();
    }
    if (Storage::LevelTotal.Get() > Storage::MAX_LEVEL_TOTAL) __builtin_trap();
    engine::Prefs::Install(nullptr);
    store.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
    return 0;
}
