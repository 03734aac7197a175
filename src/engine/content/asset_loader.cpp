/*
 * Builds a data asset from JSON in two steps: Create looks up the "type" name and makes the
 * object, then ReadFields fills it through the type's field table. Create must come first because
 * it sets info_, which ReadFields uses. Errors leave through Fail as a ContentError carrying the
 * file, type and field known at that point.
 */
#include "engine/content/asset_loader.h"

#include <nlohmann/json.hpp>

#include "engine/content/content.h"
#include "engine/content/source_file.h"
#include "engine/core/asset.h"
#include "engine/core/type_registry.h"

namespace engine {

AssetLoader::AssetLoader(Content& content, const SourceFile& file) : content_(content), file_(file) {}

std::unique_ptr<Asset> AssetLoader::Create() {
    const nlohmann::json& j = file_.Json();
    if (!j.is_object()) Fail("a data asset must be a JSON object with a \"type\"");
    const auto type = j.find("type");
    if (type == j.end() || !type->is_string()) Fail("a data asset needs a \"type\" name");
    const std::string name = type->get<std::string>();
    info_ = TypeRegistry::Instance().Find(name);
    if (!info_) Fail("unknown data asset type \"" + name + "\"");
    if (!info_->createAsset) Fail(name + " is a component type, not a data asset");
    return info_->createAsset();
}

void AssetLoader::ReadFields(Asset& asset) {
    void* self = info_->fromAsset(&asset);
    const nlohmann::json& j = file_.Json();
    // Only keys present in the file are read; other fields keep the values the asset was created
    // with.
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "type") continue;
        field_ = it.key();
        const FieldInfo* field = info_->FindField(field_);
        if (!field) Fail(info_->name + " has no such field");
        ReadField(*field, self, it.value(), *this);
    }
    // Cleared so that a later Fail does not blame the last field read.
    field_.clear();
}

void AssetLoader::Fail(std::string_view message) {
    throw ContentError(file_.Display(), "", info_ ? info_->name : "", field_, std::string(message));
}

void AssetLoader::ResolveLater(std::string path, std::function<void(GameObject&)>) {
    Fail("a data asset cannot refer to scene objects (\"" + path + "\")");
}

Asset& AssetLoader::FindAsset(std::string_view name, std::type_index type) {
    return FindAssetFor(content_, *this, name, type);
}

Asset& FindAssetFor(Content& content, LoadContext& ctx, std::string_view name, std::type_index type) {
    // Checked before loading so the error goes through ctx and points at the file that holds the
    // name.
    if (!content.HasAsset(name)) ctx.Fail("unknown asset \"" + std::string(name) + "\"");
    Asset& asset = content.LoadAsset(name, typeid(Asset));
    // The match is on the exact dynamic type, so a class derived from the wanted one is refused
    // too. Asking for plain Asset accepts any type.
    if (type != typeid(Asset) && std::type_index(typeid(asset)) != type) {
        const TypeInfo* want = TypeRegistry::Instance().Find(type);
        ctx.Fail("asset \"" + asset.Name() + "\" is not a " + (want ? want->name : std::string(type.name())));
    }
    return asset;
}

bool AssetLoader::HasTemplate(std::string_view name) const {
    return content_.HasTemplate(name);
}

}  // namespace engine
