#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// One parsed content file and the name error messages give it.
class SourceFile {
public:
    // Real content nests a dozen levels; anything past this is refused.
    static constexpr int kMaxDepth = 100;

    // Throws ContentError for a missing file or bad JSON (with line and column).
    static std::unique_ptr<SourceFile> Load(const std::filesystem::path& path, std::string display);

    const std::string& Display() const { return display_; }
    const nlohmann::json& Json() const { return json_; }

private:
    SourceFile(std::string display, nlohmann::json json)
        : display_(std::move(display)), json_(std::move(json)) {}

    std::string display_;
    nlohmann::json json_;
};

}  // namespace engine
