#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class SourceFile;

// A JSON value and the file it was written in, so an error can name the right file.
struct Sourced {
    const nlohmann::json* value = nullptr;
    const SourceFile* file = nullptr;
    explicit operator bool() const { return value != nullptr; }
};

// One layer of a node: the template's own node, then each instance's overrides on top.
struct NodeLayer {
    const nlohmann::json* node = nullptr;
    const SourceFile* file = nullptr;
};

// An object as its layers describe it once merged: the last layer to give a property wins, a
// layer's components patch the n-th earlier component of the same type (or are added), children
// are appended. Throws ContentError for a malformed layer.
class NodeSpec {
public:
    struct Component {
        std::string type;
        const SourceFile* file = nullptr;
        std::vector<std::pair<std::string, Sourced>> fields;
    };

    // `layers` base first; `defaultName` applies when no layer names the object.
    NodeSpec(const std::vector<NodeLayer>& layers, std::string defaultName, const std::string& parentPath);

    const std::string& Name() const { return name_; }
    // "/World/Tree 3": where the object sits in what is being built.
    const std::string& Path() const { return path_; }
    Sourced Property(std::string_view key) const;
    const std::vector<Component>& Components() const { return components_; }
    const std::vector<NodeLayer>& Children() const { return children_; }

    static constexpr const char* kProperties[] = {"active", "layer", "tag", "position", "rotation", "scale"};

private:
    void Apply(const NodeLayer& layer, bool base);
    void ApplyComponents(const nlohmann::json& list, const SourceFile& file);
    [[noreturn]] void Fail(const SourceFile& file, std::string_view component, std::string_view field,
                           std::string message) const;

    std::string name_;
    std::string path_;
    std::vector<std::pair<std::string, Sourced>> properties_;
    std::vector<Component> components_;
    std::vector<NodeLayer> children_;
};

}  // namespace engine
