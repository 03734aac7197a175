#pragma once

#include <string>

namespace engine {

class GameObject;
class Transform;

// An object template named in content. The name was checked to exist when the content was read.
class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    bool IsSet() const { return !name_.empty(); }
    explicit operator bool() const { return IsSet(); }

    // A copy in the active scene (see Content::Instantiate); nullptr when no template is set.
    GameObject* Instantiate(Transform* parent = nullptr, bool active = true) const;

    friend bool operator==(const TemplateRef&, const TemplateRef&) = default;

private:
    std::string name_;
};

}  // namespace engine
