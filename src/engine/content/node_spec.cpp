/*
 * Merges the layers of one scene object, template first and overrides after, into a single
 * description with a name, a path, properties, components and children. The constructor settles
 * the name and path first, because errors report the path, and then applies the layers in order so
 * that later values replace earlier ones. Values are kept as pointers into the parsed JSON along
 * with their source file, so the source files must outlive the result.
 */
#include "engine/content/node_spec.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/content/content.h"
#include "engine/content/source_file.h"

namespace engine {
namespace {

bool IsProperty(std::string_view key) {
    return std::ranges::any_of(NodeSpec::kProperties, [key](const char* p) { return key == p; });
}

// The outermost layer that names the object wins.
std::string PickName(const std::vector<NodeLayer>& layers, std::string fallback) {
    // Walks from the last override back to the base. Layers that are not objects and names that
    // are not strings are passed over here, since Apply rejects them once there is a path to
    // report.
    for (auto it = layers.rbegin(); it != layers.rend(); ++it)
        if (it->node->is_object())
            if (auto n = it->node->find("name"); n != it->node->end() && n->is_string())
                return n->get<std::string>();
    return fallback;
}

}  // namespace

NodeSpec::NodeSpec(const std::vector<NodeLayer>& layers, std::string defaultName,
                   const std::string& parentPath)
    : name_(PickName(layers, std::move(defaultName))), path_(parentPath + "/" + name_) {
    // Index 0 is the base layer, the only one in which a "template" key is refused.
    for (size_t i = 0; i < layers.size(); ++i) Apply(layers[i], i == 0);
}

Sourced NodeSpec::Property(std::string_view key) const {
    for (const auto& [k, v] : properties_)
        if (k == key) return v;
    // A property that no layer gives yields an empty Sourced, which tests false.
    return {};
}

void NodeSpec::Apply(const NodeLayer& layer, bool base) {
    const nlohmann::json& node = *layer.node;
    if (!node.is_object()) Fail(*layer.file, "", "", "an object must be a JSON object, got " + node.dump());
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string& key = it.key();
        if (IsProperty(key)) {
            auto p = std::ranges::find(properties_, key, &std::pair<std::string, Sourced>::first);
            if (p == properties_.end()) p = properties_.insert(properties_.end(), {key, {}});
            // Value and file are replaced together, so an error about an overridden value names
            // the file that overrode it.
            p->second = {&it.value(), layer.file};
        } else if (key == "name") {
            if (!it->is_string()) Fail(*layer.file, "", "name", "expected a string, got " + it->dump());
        } else if (key == "components") {
            ApplyComponents(it.value(), *layer.file);
        } else if (key == "children") {
            if (!it->is_array())
                Fail(*layer.file, "", "children", "expected a list of objects, got " + it->dump());
            // Children of all layers are collected in layer order and stay unmerged; each keeps
            // its own file.
            for (const auto& child : *it) children_.push_back({&child, layer.file});
        } else if (key != "template" || base) {
            // In an override layer "template" is the reference that led to the base, so it is
            // skipped. A base layer must be a plain node, so there it counts as unknown.
            Fail(*layer.file, "", key, "unknown key");
        }
    }
}

void NodeSpec::ApplyComponents(const nlohmann::json& list, const SourceFile& file) {
    if (!list.is_array()) Fail(file, "", "components", "expected a list of components, got " + list.dump());
    // Counts per type within this layer: its n-th "X" patches the n-th "X" already there.
    std::vector<std::pair<std::string, size_t>> seen;
    for (const auto& entry : list) {
        if (!entry.is_object())
            Fail(file, "", "components", "expected a component object, got " + entry.dump());
        const auto type = entry.find("type");
        if (type == entry.end() || !type->is_string())
            Fail(file, "", "components", "a component needs a \"type\" name: " + entry.dump());
        const std::string name = type->get<std::string>();
        auto s = std::ranges::find(seen, name, &std::pair<std::string, size_t>::first);
        if (s == seen.end()) s = seen.insert(seen.end(), {name, 0});
        // If the base has two "X" and this layer lists three, they get nth 0, 1 and 2: the first
        // two patch the existing ones and the third is added.
        const size_t nth = s->second++;

        Component* target = nullptr;
        size_t found = 0;
        for (Component& c : components_)
            if (c.type == name && found++ == nth) {
                target = &c;
                break;
            }
        // The pointer into components_ holds only until the next component is added, so it is
        // looked up afresh for each entry.
        if (!target) target = &components_.emplace_back(Component{name, &file, {}});
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            if (it.key() == "type") continue;
            // Fields merge one by one: those this entry leaves out keep their earlier value and
            // file.
            auto f = std::ranges::find(target->fields, it.key(), &std::pair<std::string, Sourced>::first);
            if (f == target->fields.end()) f = target->fields.insert(target->fields.end(), {it.key(), {}});
            f->second = {&it.value(), &file};
        }
    }
}

void NodeSpec::Fail(const SourceFile& file, std::string_view component, std::string_view field,
                    std::string message) const {
    throw ContentError(file.Display(), path_, std::string(component), std::string(field), std::move(message));
}

}  // namespace engine
