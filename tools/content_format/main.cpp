// Keeps content files in their one written form (see docs/content.md):
//   content_format [--check] PATH...
// PATH is a .json file or a folder searched for them. Without --check the files are rewritten;
// with it nothing is written and the program fails, naming each file out of form.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content_layout.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> JsonFiles(const std::vector<fs::path>& roots) {
    std::vector<fs::path> files;
    for (const fs::path& root : roots) {
        if (!fs::is_directory(root)) {
            files.push_back(root);
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool Read(const fs::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    std::vector<fs::path> roots;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--check")
            check = true;
        else
            roots.emplace_back(a);
    }
    if (roots.empty()) {
        std::fprintf(stderr, "usage: content_format [--check] PATH...\n");
        return 2;
    }
    int status = 0;
    for (const fs::path& file : JsonFiles(roots)) {
        std::string text;
        if (!Read(file, text)) {
            std::fprintf(stderr, "%s: cannot read\n", file.string().c_str());
            return 2;
        }
        std::string formed;
        try {
            formed = content_format::Layout(text);
        } catch (const content_format::LayoutError& e) {
            std::fprintf(stderr, "%s: %s\n", file.string().c_str(), e.what());
            status = 1;
            continue;
        }
        if (formed == text) continue;
        if (check) {
            std::fprintf(stderr, "%s: not in content form; rewrite it with content_format\n",
                         file.string().c_str());
            status = 1;
        } else if (!(std::ofstream(file, std::ios::binary) << formed)) {
            std::fprintf(stderr, "%s: cannot write\n", file.string().c_str());
            return 2;
        }
    }
    return status;
}
