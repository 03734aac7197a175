#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/content/node_spec.h"
#include "engine/core/load_context.h"

namespace engine {

class Behaviour;
class Content;
class GameObject;
class Scene;
class SourceFile;
class Transform;

// Builds the objects of one scene file or one template copy into a scene, unwoken; Finish binds
// the object paths read on the way. Throws ContentError naming file, object path, component and
// field.
class NodeBuilder final : public LoadContext {
public:
    NodeBuilder(Content& content, Scene& scene) : content_(content), scene_(scene) {}

    // A node of a scene file (plain or a template reference), made a root of the scene.
    GameObject* BuildSceneNode(const nlohmann::json& node, const SourceFile& file);
    // A copy of the named template under `parent`.
    GameObject* BuildTemplate(std::string_view name, Transform* parent);
    void Finish();
    // The top objects made so far, complete or not (to discard them after an error).
    const std::vector<GameObject*>& Tops() const { return tops_; }

    [[noreturn]] void Fail(std::string_view message) override;
    void ResolveLater(std::string path, std::function<void(GameObject&)> bind) override;
    Asset& FindAsset(std::string_view name, std::type_index type) override;
    bool HasTemplate(std::string_view name) const override;

private:
    struct Where {
        std::string file, objectPath, component, field;
    };
    struct Pending {
        std::string path;
        GameObject* base;
        std::function<void(GameObject&)> bind;
        Where where;
    };
    // A component built, to be checked once every path is bound; with the file of each field read.
    struct Built {
        Behaviour* component;
        Where where;
        std::vector<std::pair<std::string, std::string>> fieldFiles;
    };

    GameObject* Build(NodeLayer node, std::string defaultName, Transform* parent,
                      const std::string& parentPath);
    // Follows "template" references down to the plain node; returns the layers base first.
    std::vector<NodeLayer> Expand(NodeLayer node, std::string& defaultName, const std::string& parentPath);
    NodeLayer EnterTemplate(const std::string& name);
    void ApplyProperties(GameObject& g, const NodeSpec& spec);
    void ReadLayer(GameObject& g, const nlohmann::json& value);
    void AddComponent(GameObject& g, const NodeSpec::Component& spec, const std::string& path);
    GameObject* Lookup(std::string_view path, GameObject& base) const;
    void At(const SourceFile* file, const std::string& objectPath, std::string component, std::string field);

    Content& content_;
    Scene& scene_;
    Where where_;
    GameObject* reading_ = nullptr;       // the object whose fields are being read
    Transform* top_ = nullptr;            // the parent of what is being built
    std::vector<std::string> templates_;  // the templates being expanded, outermost first
    std::vector<Pending> pending_;
    std::vector<Built> built_;
    std::vector<GameObject*> tops_;
};

}  // namespace engine
