#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/system.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

// A content file that cannot be loaded. The message names the file, the object path and the field.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string objectPath, std::string field, std::string message);
    const std::string& File() const { return file_; }
    const std::string& ObjectPath() const { return objectPath_; }
    const std::string& Field() const { return field_; }

private:
    std::string file_, objectPath_, field_;
};

// The run's content: scenes, object templates and data assets read from JSON under one folder
//   scenes/<Name>.json, templates/<Folder>/<Name>.json, assets/<Folder>/<Name>.json
// Templates and assets are named by file stem; the folder is the resource folder they belong to.
class Content final : public System {
public:
    explicit Content(std::filesystem::path root);
    ~Content() override;

    static Content& Current();
    const std::filesystem::path& Root() const;

    // Builds a scene into `into` and wakes it (the runtime's scene builder). Throws ContentError.
    void BuildScene(std::string_view name, Scene& into);
    bool HasScene(std::string_view name) const;

    bool HasTemplate(std::string_view name) const;
    // A copy of the template in the active scene, under `parent`, woken in creation order; with
    // active false the copy starts inactive. Throws ContentError for an unknown name.
    GameObject* Instantiate(std::string_view templateName, Transform* parent = nullptr, bool active = true);
    // Names of the templates in a resource folder ("GamePoolPrefabs"), in a stable order.
    std::vector<std::string> TemplatesIn(std::string_view folder) const;
    // The parsed template root (its components' types and fields) without building it.
    bool TemplateRootHasComponent(std::string_view templateName, std::string_view typeName) const;

    // Loads on first use; throws ContentError for an unknown name or type mismatch.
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
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Shortcut for game code: Content::Current().Instantiate(...).
GameObject* Instantiate(std::string_view templateName, Transform* parent = nullptr, bool active = true);

}  // namespace engine
