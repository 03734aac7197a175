// Writes the list of every class content can name, from the type registry (docs/components.md):
//   components_doc FILE          writes FILE
//   components_doc --check FILE  fails, saying how to write it again, when FILE differs
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/type_registry.h"
#include "engine/engine_types.h"
#include "game/game_types.h"

namespace {

using Types = std::vector<const engine::TypeInfo*>;

// The text starts right after the opening parenthesis, so the page has no blank first line. It is
// part of what --check compares, so a change here also needs the page written again.
const char* kIntro = R"(# Components

Every class content can name, by the folder that registers it: its content fields, the operations
content calls by name (`"op"` in an event list, `"Function"` in an animation event) and the events
it raises, one on each component or, marked (class), one the whole class shares. The creation
order is core/execution_order.h's; each folder's `<folder>_events.h` declares its class events.

`components_doc` writes this page from the type registry and a test compares the two: after
changing a class's `Describe`, run
`build/release/tools/components_doc/components_doc docs/components.md`.
)";

// The types the call adds to the registry, by name.
template <class F>
Types Added(F registerTypes) {
    // A copy taken before the call, so that the types registered by it stand out. The registry
    // keeps growing between calls, so a type is listed under the first folder that registers it.
    const Types before = engine::TypeRegistry::Instance().All();
    registerTypes();
    Types added;
    for (const engine::TypeInfo* t : engine::TypeRegistry::Instance().All())
        if (std::find(before.begin(), before.end(), t) == before.end()) added.push_back(t);
    // Sorted by name so that the page does not depend on the order of registration.
    std::sort(added.begin(), added.end(), [](auto* a, auto* b) { return a->name < b->name; });
    return added;
}

// Adds the opening backquote and the commas; the callback adds the closing one, which lets an
// event put " (class)" after its quoted name. An empty list gives an empty string.
template <class List, class Name>
std::string Names(const List& list, Name name) {
    std::string text;
    for (const auto& item : list) text += (text.empty() ? "`" : ", `") + name(item);
    return text;
}

void Table(std::ostringstream& out, const engine::TypeInfo& t) {
    out << "\n### " << t.name << "\n\n";
    out << (t.createComponent ? "A component" : "An asset");
    if (t.executionOrder != 0) out << ", creation order " << t.executionOrder;
    // Returns before the table header, which would otherwise stand there with no rows.
    if (t.fields.empty() && t.operations.empty() && t.events.empty()) {
        out << "; no fields, operations or events.\n";
        return;
    }
    out << ".\n\n| kind | names |\n|---|---|\n";
    // Kinds without names get no row.
    auto row = [&](const char* kind, const std::string& names) {
        if (!names.empty()) out << "| " << kind << " | " << names << " |\n";
    };
    row("fields", Names(t.fields, [](const auto& f) { return f.name + "`"; }));
    row("operations", Names(t.operations, [](const auto& o) { return o.name + "`"; }));
    row("events",
        Names(t.events, [](const auto& e) { return e.name + (e.perComponent ? "`" : "` (class)"); }));
}

void Section(std::ostringstream& out, const char* folder, const Types& types) {
    out << "\n## " << folder << "\n";
    for (const engine::TypeInfo* t : types) Table(out, *t);
}

std::string Page() {
    std::ostringstream out;
    out << kIntro;
    // The engine goes first: its types are then already known and do not turn up in the game
    // folders' sections.
    Section(out, "engine", Added([] { engine::RegisterEngineTypes(); }));
    for (const GameTypeFolder& folder : GameTypeFolders())
        Section(out, folder.name, Added(folder.registerTypes));
    return out.str();
}

// Compares byte for byte, in binary so that line endings count. A file that cannot be opened reads
// as empty and is reported as different.
int Check(const char* self, const char* path, const std::string& page) {
    std::ifstream in(path, std::ios::binary);
    if (std::string(std::istreambuf_iterator<char>(in), {}) == page) return 0;
    std::fprintf(stderr, "%s is not what the type registry says; write it again with\n  %s %s\n", path, self,
                 path);
    return 1;
}

}  // namespace

// Exits with 0 on success, 1 when the page differs or cannot be written, and 2 for wrong usage.
int main(int argc, char** argv) {
    // A lone --check has argc 2, so it is not a check and falls to the usage message through its
    // leading dash.
    const bool check = argc == 3 && std::string(argv[1]) == "--check";
    // An option it does not know (--help) is not a file name to write.
    if ((argc != 2 && !check) || (!check && argv[1][0] == '-')) {
        std::fprintf(stderr, "usage: components_doc [--check] FILE\n");
        return 2;
    }
    const std::string page = Page();
    if (check) return Check(argv[0], argv[2], page);
    std::ofstream out(argv[1], std::ios::binary);
    out << page;
    return out ? 0 : 1;
}
