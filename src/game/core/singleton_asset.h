#pragma once

#include "engine/content/content.h"
#include "engine/core/asset.h"
#include "engine/core/runtime.h"

// Base of a data asset of which one instance exists. It is never loaded on demand: a scene has to
// reference it (so the content has loaded it) before Instance() can find it. Until then Instance()
// returns nullptr and searches again on the next call.
template <class T>
class SingletonAsset : public engine::Asset {
public:
    static T* Instance() {
        if (!_instance) _instance = FindLoaded();
        return _instance;
    }

protected:
    SingletonAsset() = default;
    ~SingletonAsset() override {
        if (_instance && static_cast<SingletonAsset*>(_instance) == this) _instance = nullptr;
    }

private:
    static T* FindLoaded() {
        if (!engine::Runtime::Exists()) return nullptr;
        const auto* content = engine::Runtime::Current().GetSystem<engine::Content>();
        if (!content) return nullptr;
        const std::vector<T*> loaded = content->template LoadedAssetsOfType<T>();
        return loaded.empty() ? nullptr : loaded.front();
    }

    static inline T* _instance = nullptr;
};
