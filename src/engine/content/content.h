#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/system.h"

namespace engine {

class Behaviour;
class GameObject;
class NodeBuilder;
class Scene;
class SourceFile;
class Transform;

// A content file that cannot be loaded. The message names the file, the object path and the field:
//   content/scenes/Main.json: /World/Tree 3/Damagable: field "MaxHealth": expected a number, got "x"
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string objectPath, std::string field, std::string message);
    ContentError(std::string file, std::string objectPath, std::string component, std::string field,
                 std::string message);
    const std::string& File() const { return file_; }
    const std::string& ObjectPath() const { return objectPath_; }
    const std::string& Component() const { return component_; }
    const std::string& Field() const { return field_; }
    // The reason alone, without file, path and field.
    const std::string& Message() const { return message_; }

private:
    std::string file_, objectPath_, component_, field_, message_;
};

inline constexpr const char* kEditorOnlyTag = "EditorOnly";

// The run's content: scenes, object templates and data assets read from JSON under one folder
//   scenes/<Name>.json, templates/<Folder>/<Name>.json, assets/<Folder>/<Name>.json
// Templates and assets are named by file stem; the folder is the resource folder they belong to.
// Every file is indexed at construction (a name used twice in one kind is a ContentError) and the
// system installs itself as the runtime's scene builder. A content error is never swallowed: the
// builder lets the ContentError through so loading stops with its message. Objects tagged
// kEditorOnlyTag are built inactive unless this is the editor platform.
class Content final : public System {
public:
    // Layer number for a layer name written in content, negative when unknown. The game sets it;
    // without it only layer numbers can be written.
    inline static std::function<int(std::string_view)> LayerByName;

    explicit Content(std::filesystem::path root);
    ~Content() override;

    static Content& Current();
    const std::filesystem::path& Root() const;

    // Builds a scene into `into` and wakes it (the runtime's scene builder). Throws ContentError.
    void BuildScene(std::string_view name, Scene& into);
    bool HasScene(std::string_view name) const;

    bool HasTemplate(std::string_view name) const;
    // A copy of the template under `parent` (in its scene; the active scene without one), woken in
    // creation order once its object paths are bound. With active false the copy's root is
    // switched off before anything wakes. Throws ContentError for an unknown name.
    GameObject* Instantiate(std::string_view templateName, Transform* parent = nullptr, bool active = true);
    // Names of the templates in a resource folder ("GamePoolPrefabs") and its subfolders, ordered
    // by file path below it.
    std::vector<std::string> TemplatesIn(std::string_view folder) const;
    // The parsed template root (its components' types and fields) without building it. Matches the
    // registered type name exactly; throws ContentError for an unknown template.
    bool TemplateRootHasComponent(std::string_view templateName, std::string_view typeName) const;
    // Registered type names of the template root's components, in order (overrides included).
    std::vector<std::string> TemplateRootComponentTypes(std::string_view templateName) const;
    // Whether the template root carries a component of class T or one derived from it.
    template <class T>
    bool TemplateRootHas(std::string_view templateName) const {
        for (const std::string& type : TemplateRootComponentTypes(templateName))
            if (ComponentTypeIs(type,
                                [](const Behaviour& b) { return dynamic_cast<const T*>(&b) != nullptr; }))
                return true;
        return false;
    }

    bool HasAsset(std::string_view name) const;
    // The file a data asset is read from, as content errors name it.
    std::string AssetFile(std::string_view name) const;
    // Loads on first use; throws ContentError for an unknown name or type mismatch. `type` is the
    // asset's exact class, or Asset for any.
    Asset& LoadAsset(std::string_view name, std::type_index type);
    template <class T>
    T& LoadAsset(std::string_view name) {
        return static_cast<T&>(LoadAsset(name, typeid(T)));
    }
    // Assets already loaded (by a reference from a scene or a direct load), in load order.
    std::vector<Asset*> LoadedAssets() const;
    template <class T>
    std::vector<T*> LoadedAssetsOfType() const {
        std::vector<T*> out;
        for (Asset* a : LoadedAssets())
            if (auto* t = dynamic_cast<T*>(a)) out.push_back(t);
        return out;
    }

private:
    friend class NodeBuilder;
    const SourceFile& TemplateSource(std::string_view name) const;
    Asset& ReadAsset(std::string_view name);
    static bool ComponentTypeIs(const std::string& type, const std::function<bool(const Behaviour&)>& test);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Shortcut for game code: Content::Current().Instantiate(...).
GameObject* Instantiate(std::string_view templateName, Transform* parent = nullptr, bool active = true);

}  // namespace engine
