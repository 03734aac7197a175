#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The files under a content folder, by kind and name (the file stem). Names are unique per kind.
class ContentIndex {
public:
    enum class Kind { Scene, Template, Asset };
    struct Entry {
        std::string name;
        std::filesystem::path file;
        std::string folder;   // below the kind's folder, "/"-separated; empty at its top
        std::string display;  // the path error messages show
    };

    // Throws ContentError for a missing root or a name used twice.
    explicit ContentIndex(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }
    const Entry* Find(Kind kind, std::string_view name) const;
    // Entries in `folder` and its subfolders, ordered by their path below it.
    std::vector<const Entry*> In(Kind kind, std::string_view folder) const;
    // What errors show for a file of that kind that does not exist.
    std::string DisplayFor(Kind kind, std::string_view name) const;

private:
    using Entries = std::map<std::string, Entry, std::less<>>;
    void Scan(Kind kind);
    const Entries& Of(Kind kind) const { return entries_[static_cast<int>(kind)]; }
    static const char* FolderOf(Kind kind);

    std::filesystem::path root_;
    Entries entries_[3];
};

}  // namespace engine
