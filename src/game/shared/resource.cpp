#include "game/shared/resource.h"

#include "engine/prefs/prefs.h"

void Resource::Describe(engine::Fields<Resource>& f) {
    f.Field("Name", &Resource::Name);
    f.Field("Sprite", &Resource::Sprite);
}

void Resource::Add(int32_t amount) {
    Count += amount;
    OnCountChanged.Raise();
}

void Resource::Subtract(int32_t amount) {
    Count -= amount;
    OnCountChanged.Raise();
}

void Resource::ResetState() {
    Count = 0;
    Save();
    OnCountChanged.Raise();
}

void Resource::Save() const {
    engine::Prefs::SetInt(Key(), Count);
}

void Resource::Load() {
    Count = engine::Prefs::GetInt(Key(), 0);
}
