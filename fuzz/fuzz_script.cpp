// Any text handed to the input-script parser is either a script or a message naming a line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto script =
        app::Script::Parse("fuzz.script", std::string(reinterpret_cast<const char*>(data), size), error);
    if (!script && error.rfind("fuzz.script:", 0) != 0) __builtin_trap();
    return 0;
}
