/*
 * Scans content and source text for the names of registered operations and fails for one that is
 * not called anywhere. One scanner reads JSON, the other reads C++ line by line, and both collect
 * names into a set that is compared with the type registry. The match is by bare name, so a call
 * to a method of the same name on another type counts as well. A table of sample lines pins down
 * what the scanners take for a call.
 */
#include "game/game_types.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/core/type_registry.h"
#include "engine/engine_types.h"

namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string, std::less<>>;

// A file that cannot be opened reads as an empty string and so adds no names.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool IsWordChar(char c) {
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // hold for bytes outside ASCII.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The operations content calls: "op" in an event list, "Function" in an animation event.
void AddContentCalls(std::string_view text, Names& out) {
    // The keys match exact text with one space after the colon, so content written with other
    // spacing would not be found.
    for (std::string_view key : {"\"op\": \"", "\"Function\": \""})
        for (size_t at = text.find(key); at != std::string_view::npos; at = text.find(key, at + 1)) {
            const size_t from = at + key.size();
            // Takes the name up to its closing quote, so "Flashes" is stored whole and does not
            // count as "Flash".
            out.emplace(text.substr(from, text.find('"', from) - from));
        }
}

// The names code calls or hands over as text (Invoke("Name")). A registration line, a declaration
// (an operation returns void) and a definition (Class::Name) are not calls.
void AddCodeCalls(std::string_view text, Names& out) {
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        // Drops the whole line, because the quoted name in a registration would otherwise count as
        // a call of itself.
        if (line.find(".Op(\"") != std::string::npos) continue;
        for (size_t i = 0; i < line.size();) {
            if (!IsWordChar(line[i]) || (i > 0 && IsWordChar(line[i - 1]))) {
                ++i;
                continue;
            }
            size_t end = i;
            while (end < line.size() && IsWordChar(line[end])) ++end;
            // In "lamp->Flash();" the word runs from 6 to 11, so the text before it is "lamp->"
            // and the character after it is the opening bracket: a call.
            const std::string_view before = std::string_view(line).substr(0, i);
            const char after = end < line.size() ? line[end] : '\0';
            const bool quoted = i > 0 && line[i - 1] == '"' && after == '"';
            // The text before the name decides: "void Blinker::" marks a definition and "void " a
            // declaration. A qualified call such as Blinker::Flash() is therefore not counted
            // either.
            const bool called = after == '(' && !before.ends_with("::") && !before.ends_with("void ");
            if (quoted || called) out.emplace(line.substr(i, end - i));
            i = end;
        }
    }
}

// Walks the tree below a path relative to the working directory; a missing root throws and fails
// the test.
Names CallsUnder(const fs::path& root, bool content) {
    Names names;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const fs::path& p = entry.path();
        if (!entry.is_regular_file()) continue;
        if (content && p.extension() == ".json") AddContentCalls(Read(p), names);
        if (!content && (p.extension() == ".h" || p.extension() == ".cpp")) AddCodeCalls(Read(p), names);
    }
    return names;
}

TEST(GameOperations, ACallCountsAndARegistrationDeclarationOrDefinitionDoesNot) {
    struct Case {
        const char* text;
        bool content;
        bool calls;
    };
    const Case cases[] = {
        {R"(    f.Op("Flash", &Blinker::Flash);)", false, false},
        {"void Blinker::Flash() {", false, false},
        {"    void Flash();", false, false},
        {"    void Flash() { lit = true; }", false, false},
        {"    if (lamp) lamp->Flash();", false, true},
        {"    Flash();", false, true},
        {R"(    Invoke("Flash", 0.5f);)", false, true},
        {R"({"target": ".", "component": "Blinker", "op": "Flash"})", true, true},
        {R"("Events": [{"Time": 0.2, "Function": "Flash"}])", true, true},
        {R"({"target": ".", "op": "Flashes"})", true, false},
    };
    for (const Case& c : cases) {
        Names names;
        (c.content ? AddContentCalls : AddCodeCalls)(c.text, names);
        EXPECT_EQ(names.contains("Flash"), c.calls) << c.text;
    }
}

// An operation nothing calls is a wiring nobody can find: bind it in content, call it, or drop it.
TEST(GameOperations, EveryRegisteredOperationIsCalledByContentOrCode) {
    engine::RegisterEngineTypes();
    RegisterGameTypes();
    Names called = CallsUnder("content", true);
    // Tests lie outside this root, so an operation that only a test calls is still reported.
    called.merge(CallsUnder("src", false));
    for (const engine::TypeInfo* type : engine::TypeRegistry::Instance().All())
        for (const engine::OperationInfo& op : type->operations)
            EXPECT_TRUE(called.contains(op.name))
                << type->name << "." << op.name << ": no content file and no code calls it";
}

}  // namespace
