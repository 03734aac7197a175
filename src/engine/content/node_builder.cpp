/*
 * Builds game objects from JSON nodes in two phases. Build expands a node's chain of templates
 * into layers, lets NodeSpec merge them, creates the object, and fills in its properties and
 * components before its children. Object paths met on the way are only queued, and Finish, called
 * once everything exists, binds them and then lets each component check its content. The current
 * position is kept in where_, so it has to be updated through At before any step that can fail.
 * Waking the objects, or destroying them after an error, is left to the caller, who finds them
 * through the list of tops.
 */
#include "engine/content/node_builder.h"

#include "engine/platform/application.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/content/asset_loader.h"
#include "engine/content/content.h"
#include "engine/content/source_file.h"
#include "engine/core/behaviour.h"
#include "engine/core/field_codecs.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

// Walks up and puts each name in front, so Tree under World gives "/Tree" and then "/World/Tree".
// A null transform gives an empty path, which suits objects at the top of a scene.
std::string PathOf(const Transform* t) {
    std::string path;
    for (; t; t = t->Parent()) path = "/" + t->gameObject().Name() + path;
    return path;
}

// The first match wins among children with equal names. Objects on their way out are passed over,
// so a new child can be found under the name of one being destroyed.
GameObject* ChildNamed(const GameObject& g, std::string_view name) {
    for (const Transform* c : g.transform().Children())
        if (!c->gameObject().IsDestroying() && c->gameObject().Name() == name) return &c->gameObject();
    return nullptr;
}

// A component's CheckContent failing: names the file that gave the field (or the component).
class Checker final : public ContentCheck {
public:
    Checker(std::string file, std::string objectPath, std::string component,
            const std::vector<std::pair<std::string, std::string>>& fieldFiles)
        : file_(std::move(file)),
          objectPath_(std::move(objectPath)),
          component_(std::move(component)),
          fieldFiles_(fieldFiles) {}

    // A field that the content did not give keeps the component's own file. This matters when a
    // template adds the component and another layer overrides one field.
    [[noreturn]] void Fail(std::string_view field, std::string_view message) override {
        std::string file = file_;
        for (const auto& [name, from] : fieldFiles_)
            if (name == field) file = from;
        throw ContentError(file, objectPath_, component_, std::string(field), std::string(message));
    }

private:
    std::string file_, objectPath_, component_;
    // A reference, so the list must outlive the checker; Finish passes one held in built_, which
    // it clears only after all checks.
    const std::vector<std::pair<std::string, std::string>>& fieldFiles_;
};

// What the object is called in messages before its layers are merged.
std::string ShownName(const nlohmann::json& node, const std::string& fallback) {
    const auto n = node.find("name");
    return n != node.end() && n->is_string() ? n->get<std::string>() : fallback;
}

}  // namespace

// With top_ null, parentless objects count as tops. The list grows over successive calls, so it
// covers the whole scene.
GameObject* NodeBuilder::BuildSceneNode(const nlohmann::json& node, const SourceFile& file) {
    top_ = nullptr;
    return Build({&node, &file}, "", nullptr, "");
}

GameObject* NodeBuilder::BuildTemplate(std::string_view name, Transform* parent) {
    // Marks the copy's root as the top even though it hangs under an existing parent.
    top_ = parent;
    const std::string parentPath = PathOf(parent);
    // There is no file yet, as the name came from code, but an unknown template must still be
    // reported with a path.
    At(nullptr, parentPath + "/" + std::string(name), "", "");
    const NodeLayer root = EnterTemplate(std::string(name));
    GameObject* g = Build(root, std::string(name), parent, parentPath);
    // Build trims the stack only to the depth it found, and the template entered above was already
    // on it, so it has to be removed here.
    templates_.clear();
    return g;
}

// Creates one object and recurses into its children, so a parent always exists, with its
// components, before them.
GameObject* NodeBuilder::Build(NodeLayer node, std::string defaultName, Transform* parent,
                               const std::string& parentPath) {
    // Templates entered for this node stay on the stack while its children are built, so a
    // template that contains itself further down is caught as a cycle. Cutting back to this depth
    // afterwards lets siblings use the same template.
    const size_t depth = templates_.size();
    // Has to run before the name is chosen, because it fills an empty defaultName from the
    // template.
    const std::vector<NodeLayer> layers = Expand(node, defaultName, parentPath);
    const NodeSpec spec(layers, defaultName.empty() ? "GameObject" : defaultName, parentPath);
    GameObject* g = scene_.CreateUnbuilt(spec.Name(), parent);
    if (parent == top_) tops_.push_back(g);
    ApplyProperties(*g, spec);
    for (const NodeSpec::Component& c : spec.Components()) AddComponent(*g, c, spec.Path());
    for (const NodeLayer& child : spec.Children()) Build(child, "", &g->transform(), spec.Path());
    templates_.resize(depth);
    return g;
}

// A node naming "Orc", which in turn names "Enemy", is collected as node, Orc, Enemy and returned
// as Enemy, Orc, node, base first. The default name becomes "Orc", as only the first template met
// can set it.
std::vector<NodeLayer> NodeBuilder::Expand(NodeLayer node, std::string& defaultName,
                                           const std::string& parentPath) {
    std::vector<NodeLayer> layers{node};
    for (;;) {
        // The push_back below may move the layers, so this reference is taken afresh on each turn
        // and not used after it.
        const NodeLayer& outer = layers.back();
        if (!outer.node->is_object()) break;  // NodeSpec reports it
        const auto t = outer.node->find("template");
        if (t == outer.node->end()) break;
        At(outer.file,
           parentPath + "/" + ShownName(*outer.node, t->is_string() ? t->get<std::string>() : "?"), "",
           "template");
        if (!t->is_string()) Fail("expected a template name, got " + t->dump());
        const std::string name = t->get<std::string>();
        if (defaultName.empty()) defaultName = name;
        layers.push_back(EnterTemplate(name));
    }
    std::reverse(layers.begin(), layers.end());
    return layers;
}

// The caller sets the position first, since both failures report it. With A and B on the stack,
// entering A again fails with "template cycle: A > B > A".
NodeLayer NodeBuilder::EnterTemplate(const std::string& name) {
    if (!content_.HasTemplate(name)) Fail("unknown template \"" + name + "\"");
    if (std::ranges::find(templates_, name) != templates_.end()) {
        std::string cycle;
        for (const std::string& t : templates_) cycle += t + " > ";
        Fail("template cycle: " + cycle + name);
    }
    templates_.push_back(name);
    const SourceFile& file = content_.TemplateSource(name);
    return {&file.Json(), &file};
}

// Properties that no layer gives keep the values the object was created with. The editor-only test
// comes after the loop because it needs the final tag, and so that it wins over an explicit
// "active": true.
void NodeBuilder::ApplyProperties(GameObject& g, const NodeSpec& spec) {
    for (const char* key : NodeSpec::kProperties) {
        const Sourced v = spec.Property(key);
        if (!v) continue;
        // Names the file of the layer that supplied this value, which may be a template rather
        // than the scene.
        At(v.file, spec.Path(), "", key);
        const std::string_view k = key;
        if (k == "active") {
            bool active = true;
            FieldCodec<bool>::Read(active, *v.value, *this);
            g.SetActive(active);
        } else if (k == "layer") {
            ReadLayer(g, *v.value);
        } else if (k == "tag") {
            std::string tag;
            FieldCodec<std::string>::Read(tag, *v.value, *this);
            g.SetTag(std::move(tag));
        } else {
            glm::vec3 value{0.0f};
            FieldCodec<glm::vec3>::Read(value, *v.value, *this);
            if (k == "position") g.transform().SetLocalPosition(value);
            if (k == "rotation") g.transform().SetLocalEulerAngles(value);
            if (k == "scale") g.transform().SetLocalScale(value);
        }
    }
    // Editor-only objects ship in the content but stay switched off in players.
    if (g.CompareTag(kEditorOnlyTag) && !Application::isEditor()) g.SetActive(false);
}

// Only JSON integers count as numbers here: 3 is accepted, while 3.0 falls through to the message
// about a number or name.
void NodeBuilder::ReadLayer(GameObject& g, const nlohmann::json& value) {
    if (value.is_number_integer()) {
        const int64_t layer = NumberAs<int64_t>(value, *this);
        if (layer < 0 || layer > 31) Fail("a layer number is 0 to 31, got " + value.dump());
        g.SetLayer(int(layer));
        return;
    }
    if (!value.is_string()) Fail("expected a layer number or name, got " + value.dump());
    const std::string name = value.get<std::string>();
    if (!Content::LayerByName)
        Fail("no layer names are set up, so write the number instead of \"" + name + "\"");
    const int layer = Content::LayerByName(name);
    if (layer < 0) Fail("unknown layer \"" + name + "\"");
    g.SetLayer(layer);
}

// Creates the component, hands it to the object and then reads its fields in place. Each component
// is also recorded for the check in Finish, together with the file that gave each field.
void NodeBuilder::AddComponent(GameObject& g, const NodeSpec::Component& spec, const std::string& path) {
    At(spec.file, path, spec.type, "");
    const TypeInfo* info = TypeRegistry::Instance().Find(spec.type);
    if (!info) Fail("unknown component type");
    if (!info->createComponent) Fail(spec.type + " is a data asset type, not a component");
    Behaviour* b = g.AddComponent(info->createComponent());
    // Field readers work on an untyped address, so the type's own conversion supplies it instead
    // of the Behaviour pointer being used directly.
    void* self = info->fromBehaviour(b);
    // An index stays valid if built_ grows, where a reference to the element would not.
    const size_t built = built_.size();
    built_.push_back({b, where_, {}});
    // Tells ResolveLater which object relative paths start from. It is cleared after the fields,
    // so a path asked for anywhere else is refused.
    reading_ = &g;
    for (const auto& [key, value] : spec.fields) {
        At(value.file, path, spec.type, key);
        built_[built].fieldFiles.emplace_back(key, where_.file);
        const FieldInfo* field = info->FindField(key);
        // A type that registers its own "enabled" field gets the value itself; otherwise the key
        // switches the component.
        if (!field && key == "enabled") {
            bool enabled = true;
            FieldCodec<bool>::Read(enabled, *value.value, *this);
            b->SetEnabled(enabled);
            continue;
        }
        if (!field) Fail(spec.type + " has no such field");
        ReadField(*field, self, *value.value, *this);
    }
    reading_ = nullptr;
}

// All paths are bound before the first check, so CheckContent can look at references to other
// objects, whatever order they were built in.
void NodeBuilder::Finish() {
    for (const Pending& p : pending_) {
        where_ = p.where;  // a bind may fail too, and must name the field it came from
        GameObject* target = Lookup(p.path, *p.base);
        if (!target) Fail("no object at \"" + p.path + "\"");
        p.bind(*target);
    }
    pending_.clear();
    for (const Built& b : built_) {
        Checker check(b.where.file, b.where.objectPath, b.where.component, b.fieldFiles);
        b.component->CheckContent(check);
    }
    built_.clear();
}

// Resolves a path from the base object, or from the scene's roots if it starts with "/". From
// Tree, "../Rock" goes up to the parent and down to its child Rock. Going above a root or missing
// a name gives null, while empty steps and "." stay in place.
GameObject* NodeBuilder::Lookup(std::string_view path, GameObject& base) const {
    if (path.empty()) return nullptr;
    GameObject* at = &base;
    if (path.front() == '/') {
        path.remove_prefix(1);
        const std::string_view head = path.substr(0, path.find('/'));
        const auto& roots = scene_.Roots();
        const auto root = std::ranges::find_if(
            roots, [head](const GameObject* r) { return !r->IsDestroying() && r->Name() == head; });
        if (root == roots.end()) return nullptr;
        at = *root;
        // Drops the root's name and its slash: "World/Tree" loses 6 characters and leaves "Tree".
        // For "World" alone the minimum keeps the cut at 5, within the text.
        path.remove_prefix(std::min(path.size(), head.size() + 1));
    }
    while (at && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (step.empty() || step == ".") continue;
        if (step == "..") {
            const Transform* parent = at->transform().Parent();
            at = parent ? &parent->gameObject() : nullptr;
        } else {
            at = ChildNamed(*at, step);
        }
    }
    return at;
}

void NodeBuilder::Fail(std::string_view message) {
    throw ContentError(where_.file, where_.objectPath, where_.component, where_.field, std::string(message));
}

// The position is copied along with the path, because where_ will have moved on by the time Finish
// binds it.
void NodeBuilder::ResolveLater(std::string path, std::function<void(GameObject&)> bind) {
    if (!reading_) Fail("object paths can only be given on an object's components");
    pending_.push_back({std::move(path), reading_, std::move(bind), where_});
}

Asset& NodeBuilder::FindAsset(std::string_view name, std::type_index type) {
    return FindAssetFor(content_, *this, name, type);
}

bool NodeBuilder::HasTemplate(std::string_view name) const {
    return content_.HasTemplate(name);
}

// A null file leaves the file part empty, and the message then begins with the object path.
void NodeBuilder::At(const SourceFile* file, const std::string& objectPath, std::string component,
                     std::string field) {
    where_ = {file ? file->Display() : std::string(), objectPath, std::move(component), std::move(field)};
}

}  // namespace engine
