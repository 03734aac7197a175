/*
 * Lists the .json files of a content folder once, at construction, and answers name lookups from
 * memory afterwards. Each kind has its own folder and map, so a scene and a template may share a
 * name. Files added later are not seen, and the entry pointers handed out stay valid as long as
 * the index does, since its maps no longer change.
 */
#include "engine/content/content_index.h"

#include <algorithm>
#include <system_error>

#include "engine/content/content.h"

namespace fs = std::filesystem;

namespace engine {

ContentIndex::ContentIndex(fs::path root) : root_(std::move(root)) {
    std::error_code ec;
    if (!fs::is_directory(root_, ec))
        throw ContentError(root_.generic_string(), "", "", "no content folder here");
    for (Kind kind : {Kind::Scene, Kind::Template, Kind::Asset}) Scan(kind);
}

const char* ContentIndex::FolderOf(Kind kind) {
    switch (kind) {
        case Kind::Scene:
            return "scenes";
        case Kind::Template:
            return "templates";
        case Kind::Asset:
            return "assets";
    }
    return "";
}

void ContentIndex::Scan(Kind kind) {
    const fs::path base = root_ / FolderOf(kind);
    std::error_code ec;
    // A missing kind folder just means no entries of that kind; only the root is required.
    if (!fs::is_directory(base, ec)) return;
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(base, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
    // Directory order differs between machines; sorting keeps duplicate reports and listings stable.
    std::sort(files.begin(), files.end());
    Entries& entries = entries_[static_cast<int>(kind)];
    for (const fs::path& file : files) {
        // For templates/Props/Rock.json the name is Rock and the folder Props. A file directly in
        // templates gets ".", which is turned into an empty folder below.
        Entry e{file.stem().string(), file, file.parent_path().lexically_relative(base).generic_string(),
                file.generic_string()};
        if (e.folder == ".") e.folder.clear();
        if (auto it = entries.find(e.name); it != entries.end())
            throw ContentError(e.display, "", "",
                               "the name \"" + e.name + "\" is already used by " + it->second.display);
        entries.emplace(e.name, std::move(e));
    }
}

const ContentIndex::Entry* ContentIndex::Find(Kind kind, std::string_view name) const {
    const Entries& entries = Of(kind);
    const auto it = entries.find(name);
    return it == entries.end() ? nullptr : &it->second;
}

std::vector<const ContentIndex::Entry*> ContentIndex::In(Kind kind, std::string_view folder) const {
    std::vector<const Entry*> out;
    for (const auto& [name, e] : Of(kind)) {
        // The slash test stops a mere prefix from matching: Props takes in Props and Props/Small,
        // but not PropsOld. The size check keeps the index in range.
        const bool inside = e.folder == folder || folder.empty() ||
                            (e.folder.size() > folder.size() && e.folder.starts_with(folder) &&
                             e.folder[folder.size()] == '/');
        if (inside) out.push_back(&e);
    }
    // The map yields name order, not path order.
    std::sort(out.begin(), out.end(), [](const Entry* a, const Entry* b) { return a->file < b->file; });
    return out;
}

std::string ContentIndex::DisplayFor(Kind kind, std::string_view name) const {
    return (root_ / FolderOf(kind) / (std::string(name) + ".json")).generic_string();
}

}  // namespace engine
