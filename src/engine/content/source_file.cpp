#include "engine/content/source_file.h"

#include <fstream>
#include <sstream>

#include "engine/content/content.h"

namespace engine {
namespace {

// nlohmann's text is "[json.exception.parse_error.101] parse error at line 3, column 5: ..."; the
// bracketed id means nothing to a content author.
std::string ParseMessage(const nlohmann::json::parse_error& e) {
    std::string text = e.what();
    if (const size_t close = text.find("] ");
        text.starts_with("[json.exception") && close != std::string::npos)
        text.erase(0, close + 2);
    return "invalid JSON: " + text;
}

}  // namespace

std::unique_ptr<SourceFile> SourceFile::Load(const std::filesystem::path& path, std::string display) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(display, "", "", "cannot read the file");
    std::ostringstream text;
    text << in.rdbuf();
    // Everything that walks a parsed file (the loader, error texts) recurses, so a hostile file of
    // deep nesting is refused here rather than overflowing the stack there.
    const auto bounded = [&](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > kMaxDepth)
            throw ContentError(display, "", "",
                               "nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return true;
    };
    try {
        // Comments are allowed: content authors leave notes in their files.
        nlohmann::json json = nlohmann::json::parse(text.str(), bounded, true, true);
        return std::unique_ptr<SourceFile>(new SourceFile(std::move(display), std::move(json)));
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(display, "", "", ParseMessage(e));
    }
}

}  // namespace engine
