#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

// Logs a content warning that names the object by its path ("World/Tree 3"). Components call it
// when scene data would make them divide by zero or read past a list, then refuse that data.
void ContentWarning(const engine::GameObject& object, std::string_view component, std::string_view what);
// The same for a data asset, named by its kind and name ("Resource Iron").
void ContentWarning(std::string_view kind, std::string_view name, std::string_view what);
