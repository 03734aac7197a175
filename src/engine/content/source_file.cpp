#include "engine/content/source_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/load_context.h"

namespace engine {

std::unique_ptr<SourceFile> SourceFile::Load(const std::filesystem::path& path, std::string display) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(display, "", "", "cannot read the file");
    std::ostringstream text;
    text << in.rdbuf();
    // The keys of the objects being read, outermost first, so an error names its field.
    std::vector<std::string> keys;
    // Everything that walks a parsed file (the loader, error texts) recurses, so a hostile file of
    // deep nesting is refused here rather than overflowing the stack there.
    const auto bounded = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        if (depth > kMaxDepth)
            throw ContentError(display, "", "",
                               "nested deeper than " + std::to_string(kMaxDepth) + " levels");
        if (event == Event::key) {
            keys.resize(size_t(depth));
            keys.back() = parsed.get<std::string>();
        } else if (event == Event::object_end || event == Event::array_end) {
            keys.resize(std::min(keys.size(), size_t(depth)));
        }
        return true;
    };
    try {
        // Comments are allowed: content authors leave notes in their files.
        nlohmann::json json = nlohmann::json::parse(text.str(), bounded, true, true);
        return std::unique_ptr<SourceFile>(new SourceFile(std::move(display), std::move(json)));
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(display, "", "", "invalid JSON: " + ErrorText(e));  // it gives line and column
    } catch (const nlohmann::json::exception& e) {
        // A number too big for any type (1e400), which has no position: name the key it was under.
        const auto field =
            std::find_if(keys.rbegin(), keys.rend(), [](const std::string& k) { return !k.empty(); });
        throw ContentError(display, "", field == keys.rend() ? "" : *field, "invalid JSON: " + ErrorText(e));
    }
}

}  // namespace engine
