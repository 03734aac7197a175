#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/load_context.h"

namespace engine {

class Asset;
class Content;
class SourceFile;
struct TypeInfo;

// Reads one data asset file, {"type": "Resource", <field>: value, …}. Object paths mean nothing
// in an asset; other assets and templates may be named.
class AssetLoader final : public LoadContext {
public:
    AssetLoader(Content& content, const SourceFile& file);

    // Makes the asset of the file's type, fields unread (so assets naming each other can be made).
    std::unique_ptr<Asset> Create();
    void ReadFields(Asset& asset);

    [[noreturn]] void Fail(std::string_view message) override;
    void ResolveLater(std::string path, std::function<void(GameObject&)> bind) override;
    Asset& FindAsset(std::string_view name, std::type_index type) override;
    bool HasTemplate(std::string_view name) const override;

private:
    Content& content_;
    const SourceFile& file_;
    const TypeInfo* info_ = nullptr;
    std::string field_;
};

// A data asset named by a field being read through `ctx`: unknown names and wrong types fail there,
// so the message names the file doing the naming.
Asset& FindAssetFor(Content& content, LoadContext& ctx, std::string_view name, std::type_index type);

}  // namespace engine
