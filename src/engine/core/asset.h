#pragma once

#include <string>

#include "engine/core/object.h"

namespace engine {

// A data asset loaded from content (a resource record, the constants). Lives for the whole run.
class Asset : public Object {
public:
    ~Asset() override = default;
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

private:
    std::string name_;
};

}  // namespace engine
