#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class Asset;
class GameObject;

// An exception's text for a content author: nlohmann's "[json.exception.parse_error.101] parse
// error at line 3, column 5: ..." without the bracketed id, which means nothing to them.
std::string ErrorText(const std::exception& e);

// What a field codec may ask of the content loader while it reads one field.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    // Stops loading with a message naming file, object path and field.
    [[noreturn]] virtual void Fail(std::string_view message) = 0;
    // Resolves an object path once the whole scene or template is built; `bind` gets the object
    // (never null: an unresolved path fails the load).
    virtual void ResolveLater(std::string path, std::function<void(GameObject&)> bind) = 0;
    // A loaded (or now loaded) data asset of that type and name; fails the load when unknown.
    virtual Asset& FindAsset(std::string_view name, std::type_index type) = 0;
    virtual bool HasTemplate(std::string_view name) const = 0;
};

// What a component's CheckContent reports to: the error names the file, the object path, the
// component and the field.
class ContentCheck {
public:
    virtual ~ContentCheck() = default;
    [[noreturn]] virtual void Fail(std::string_view field, std::string_view message) = 0;
};

}  // namespace engine
