/*
 * Reads scenes, templates and data assets from JSON through an index of file names, and turns them
 * into live objects. A scene or template copy goes through three steps that must keep their order:
 * a NodeBuilder creates the objects, its Finish binds the references between them, and the scene
 * then wakes them. If a ContentError stops the first two steps, the top objects made so far are
 * destroyed and the error goes on to the caller. Scene files are parsed for each build, while
 * parsed templates and loaded assets are kept in Impl and shared by later calls. Constructing the
 * system makes it the runtime's scene builder, and destroying it clears that role.
 */
#include "engine/content/content.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/content/asset_loader.h"
#include "engine/content/content_index.h"
#include "engine/content/node_builder.h"
#include "engine/content/node_spec.h"
#include "engine/content/source_file.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"

namespace engine {
namespace {

using Kind = ContentIndex::Kind;

// Joins the parts with ": " and skips empty ones, so an error about a whole file reads just
// "a.json: no such scene".
std::string Compose(const std::string& file, const std::string& objectPath, const std::string& component,
                    const std::string& field, const std::string& message) {
    std::string out = file;
    const auto add = [&out](const std::string& part) {
        if (part.empty()) return;
        if (!out.empty()) out += ": ";
        out += part;
    };
    // The slash goes in only when both parts are present; with one of them empty the sum is simply
    // the other, and with both empty add drops it.
    add(objectPath.empty() || component.empty() ? objectPath + component : objectPath + "/" + component);
    if (!field.empty()) add("field \"" + field + "\"");
    add(message);
    return out;
}

// A type that is not registered falls back to the name the language runtime gives it, which may be
// hard to read but still tells types apart in a message.
std::string TypeNameOf(std::type_index type) {
    const TypeInfo* info = TypeRegistry::Instance().Find(type);
    return info ? info->name : std::string(type.name());
}

// Objects built before an error are never woken; they go at the end of the frame.
void Discard(const std::vector<GameObject*>& tops) {
    for (GameObject* g : tops) Runtime::Current().Destroy(g);
}

}  // namespace

ContentError::ContentError(std::string file, std::string objectPath, std::string field, std::string message)
    : ContentError(std::move(file), std::move(objectPath), "", std::move(field), std::move(message)) {}

// The base class is initialised first, so Compose reads the strings before the members below move
// them away.
ContentError::ContentError(std::string file, std::string objectPath, std::string component, std::string field,
                           std::string message)
    : std::runtime_error(Compose(file, objectPath, component, field, message)),
      file_(std::move(file)),
      objectPath_(std::move(objectPath)),
      component_(std::move(component)),
      field_(std::move(field)),
      message_(std::move(message)) {}

// The root is scanned while this is constructed, so a bad content folder throws before the scene
// builder is installed.
struct Content::Impl {
    explicit Impl(std::filesystem::path root) : index(std::move(root)) {}

    ContentIndex index;
    // Build layers hold pointers into these files' JSON. Each file sits behind its own pointer and
    // is not removed once added, so those pointers stay good when further templates are parsed.
    std::map<std::string, std::unique_ptr<SourceFile>, std::less<>> templates;  // parsed on first use
    std::vector<std::unique_ptr<Asset>> assets;                                 // in load order
    // Points into `assets` without owning, so an entry must go before the asset it names is freed.
    std::map<std::string, Asset*, std::less<>> assetsByName;
};

// The builder lambda captures `this`, which is why the destructor has to take it out again.
Content::Content(std::filesystem::path root) : impl_(std::make_unique<Impl>(std::move(root))) {
    // A content error must stop loading with its message, so it is not turned into `false` here.
    Runtime::Current().SetSceneBuilder([this](std::string_view name, Scene& into) {
        BuildScene(name, into);
        return true;
    });
}

Content::~Content() {
    // The runtime may already be gone at this point, and asking for the current one would then
    // have no object to return.
    if (Runtime::Exists()) Runtime::Current().SetSceneBuilder({});
}

Content& Content::Current() {
    // A missing runtime and a missing system end in the same logic_error. It is not a
    // ContentError, so the handlers for bad content let it pass.
    Content* content = Runtime::Exists() ? Runtime::Current().GetSystem<Content>() : nullptr;
    if (!content) throw std::logic_error("no Content system in the runtime");
    return *content;
}

const std::filesystem::path& Content::Root() const {
    return impl_->index.Root();
}

bool Content::HasScene(std::string_view name) const {
    return impl_->index.Find(Kind::Scene, name) != nullptr;
}

// The parsed file lives only for this call. That is enough, because the builder's nodes point into
// it and nothing uses them after Finish.
void Content::BuildScene(std::string_view name, Scene& into) {
    const ContentIndex::Entry* entry = impl_->index.Find(Kind::Scene, name);
    if (!entry) throw ContentError(impl_->index.DisplayFor(Kind::Scene, name), "", "", "no such scene");
    const std::unique_ptr<SourceFile> file = SourceFile::Load(entry->file, entry->display);
    const nlohmann::json& doc = file->Json();
    if (!doc.is_object())
        throw ContentError(file->Display(), "", "", "a scene is a JSON object with \"objects\"");
    // Unknown keys are refused rather than skipped, so a misspelt "objects" is reported under the
    // name that was written.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects") throw ContentError(file->Display(), "", it.key(), "unknown key");
    const auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array())
        throw ContentError(file->Display(), "", "objects", "expected a list of objects");

    NodeBuilder builder(*this, into);
    try {
        // The whole list is built before Finish, so a path on the first object may name the last
        // one.
        for (const nlohmann::json& node : *objects) builder.BuildSceneNode(node, *file);
        builder.Finish();
    } catch (const ContentError&) {
        Discard(builder.Tops());
        throw;
    }
    // Waking comes last, so no object wakes while a reference between the new objects is still
    // unbound.
    into.Awaken(builder.Tops());
}

bool Content::HasTemplate(std::string_view name) const {
    return impl_->index.Find(Kind::Template, name) != nullptr;
}

// The parent decides the scene, and the active scene is used only without one. The builder is
// local to the call, so a nested Instantiate, say from an object that is just waking, has its own
// pending paths and template stack.
GameObject* Content::Instantiate(std::string_view templateName, Transform* parent, bool active) {
    if (!HasTemplate(templateName))
        throw ContentError((Root() / "templates").generic_string(), "", "",
                           "unknown template \"" + std::string(templateName) + "\"");
    Scene& scene = parent ? parent->gameObject().GetScene() : Runtime::Current().ActiveScene();
    NodeBuilder builder(*this, scene);
    GameObject* root = nullptr;
    try {
        root = builder.BuildTemplate(templateName, parent);
        builder.Finish();
    } catch (const ContentError&) {
        Discard(builder.Tops());
        throw;
    }
    // Switched off before waking, so nothing in the copy wakes until it is activated.
    if (!active) root->SetActive(false);
    scene.Awaken(*root);
    return root;
}

// Trailing slashes are cut off first, so "Pools//" asks for "Pools" and "/" becomes the empty
// folder name.
std::vector<std::string> Content::TemplatesIn(std::string_view folder) const {
    while (folder.ends_with('/')) folder.remove_suffix(1);
    std::vector<std::string> names;
    for (const ContentIndex::Entry* e : impl_->index.In(Kind::Template, folder)) names.push_back(e->name);
    return names;
}

// Looks in the cache first and parses on a miss. It can fill the cache although it is const,
// because constness does not reach through impl_. If loading throws, nothing has been stored and
// the next call tries again.
const SourceFile& Content::TemplateSource(std::string_view name) const {
    if (auto it = impl_->templates.find(name); it != impl_->templates.end()) return *it->second;
    const ContentIndex::Entry* entry = impl_->index.Find(Kind::Template, name);
    if (!entry)
        throw ContentError((Root() / "templates").generic_string(), "", "",
                           "unknown template \"" + std::string(name) + "\"");
    auto file = SourceFile::Load(entry->file, entry->display);
    return *impl_->templates.emplace(entry->name, std::move(file)).first->second;
}

// Follows "template" from file to file, then merges the layers as a build would, but creates no
// objects. If "Boss" names "Enemy", the layers are collected as Boss, Enemy and reversed to Enemy,
// Boss, so the base comes first and the overrides after it.
std::vector<std::string> Content::TemplateRootComponentTypes(std::string_view templateName) const {
    std::vector<std::string> chain{std::string(templateName)};
    const SourceFile* file = &TemplateSource(templateName);
    std::vector<NodeLayer> layers{{&file->Json(), file}};
    for (;;) {
        // Refers to JSON owned by the template cache, not to the vector, so the push_back at the
        // end of the turn does not disturb it.
        const nlohmann::json& node = *layers.back().node;
        // A root that is not an object counts as having no template, which ends the walk and
        // leaves it to NodeSpec.
        const auto t = node.is_object() ? node.find("template") : node.end();
        if (t == node.end()) break;
        const std::string& shown = layers.back().file->Display();
        if (!t->is_string())
            throw ContentError(shown, "", "template", "expected a template name, got " + t->dump());
        const std::string name = t->get<std::string>();
        if (!HasTemplate(name))
            throw ContentError(shown, "", "template", "unknown template \"" + name + "\"");
        // The chain starts with the requested name, so a template that names itself is caught on
        // the first turn; without this check the loop would not end.
        if (std::ranges::find(chain, name) != chain.end())
            throw ContentError(shown, "", "template", "template cycle through \"" + name + "\"");
        chain.push_back(name);
        file = &TemplateSource(name);
        layers.push_back({&file->Json(), file});
    }
    std::reverse(layers.begin(), layers.end());
    const NodeSpec spec(layers, std::string(templateName), "");
    std::vector<std::string> types;
    for (const NodeSpec::Component& c : spec.Components()) types.push_back(c.type);
    return types;
}

bool Content::TemplateRootHasComponent(std::string_view templateName, std::string_view typeName) const {
    const std::vector<std::string> types = TemplateRootComponentTypes(templateName);
    return std::ranges::find(types, typeName) != types.end();
}

// An unknown type, or one that cannot create a component, answers false instead of throwing. The
// test must not keep the reference, because the probe is destroyed on return.
bool Content::ComponentTypeIs(const std::string& type, const std::function<bool(const Behaviour&)>& test) {
    const TypeInfo* info = TypeRegistry::Instance().Find(type);
    if (!info || !info->createComponent) return false;
    // A detached instance, never attached or woken, just to ask its class.
    const std::unique_ptr<Behaviour> probe = info->createComponent();
    return test(*probe);
}

bool Content::HasAsset(std::string_view name) const {
    return impl_->index.Find(Kind::Asset, name) != nullptr;
}

// An unknown name yields the assets folder, so a message still has a place to point at.
std::string Content::AssetFile(std::string_view name) const {
    const ContentIndex::Entry* entry = impl_->index.Find(Kind::Asset, name);
    return entry ? entry->display : (Root() / "assets").generic_string();
}

// The type is checked on every call, also for an asset that is already loaded, since the templated
// overload does a static_cast on the strength of it. After a mismatch the asset itself stays
// loaded.
Asset& Content::LoadAsset(std::string_view name, std::type_index type) {
    Asset* asset = nullptr;
    if (auto it = impl_->assetsByName.find(name); it != impl_->assetsByName.end())
        asset = it->second;
    else
        asset = &ReadAsset(name);
    // Compares the dynamic class exactly, so asking for a base class other than Asset fails even
    // if the asset derives from it.
    if (type != typeid(Asset) && std::type_index(typeid(*asset)) != type)
        throw ContentError(impl_->index.Find(Kind::Asset, name)->display, "", "",
                           "asset \"" + asset->Name() + "\" is a " + TypeNameOf(typeid(*asset)) + ", not a " +
                               TypeNameOf(type));
    return *asset;
}

// Reading the fields can load further assets and so come back into this function. Each level
// remembers where its own asset starts in the list, and a failure undoes everything from there on.
Asset& Content::ReadAsset(std::string_view name) {
    const ContentIndex::Entry* entry = impl_->index.Find(Kind::Asset, name);
    if (!entry)
        throw ContentError((Root() / "assets").generic_string(), "", "",
                           "unknown asset \"" + std::string(name) + "\"");
    const std::unique_ptr<SourceFile> file = SourceFile::Load(entry->file, entry->display);
    AssetLoader loader(*this, *file);
    std::unique_ptr<Asset> owned = loader.Create();
    owned->SetName(entry->name);
    Registry::Current().Add(owned.get());
    Asset& asset = *owned;
    // Listed before its fields are read, so assets that name each other resolve to each other.
    const size_t before = impl_->assets.size();
    impl_->assets.push_back(std::move(owned));
    impl_->assetsByName.emplace(entry->name, &asset);
    try {
        loader.ReadFields(asset);
    } catch (const ContentError&) {
        // Drop it and whatever was loaded for it: those may point at it.
        for (size_t i = before; i < impl_->assets.size(); ++i)
            impl_->assetsByName.erase(impl_->assets[i]->Name());
        impl_->assets.resize(before);
        throw;
    }
    return asset;
}

// The pointers are borrowed; Content keeps ownership of the assets.
std::vector<Asset*> Content::LoadedAssets() const {
    std::vector<Asset*> out;
    out.reserve(impl_->assets.size());
    for (const auto& a : impl_->assets) out.push_back(a.get());
    return out;
}

GameObject* Instantiate(std::string_view templateName, Transform* parent, bool active) {
    return Content::Current().Instantiate(templateName, parent, active);
}

}  // namespace engine
