// Emscripten's libc++ 14 does not have the range algorithms yet. The few the code uses are given
// here (range, value or predicate, optional projection), forwarding to the iterator algorithms.
// Included into every file of the browser build; a newer libc++ makes it empty.
#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
namespace std::ranges {
namespace web_compat {
struct Find {
    template <class R, class T, class Proj = std::identity>
    auto operator()(R&& r, const T& value, Proj proj = {}) const {
        return std::find_if(std::begin(r), std::end(r),
                            [&](auto&& e) { return std::invoke(proj, e) == value; });
    }
};
struct FindIf {
    template <class R, class Pred, class Proj = std::identity>
    auto operator()(R&& r, Pred pred, Proj proj = {}) const {
        return std::find_if(std::begin(r), std::end(r),
                            [&](auto&& e) { return std::invoke(pred, std::invoke(proj, e)); });
    }
};
struct AnyOf {
    template <class R, class Pred, class Proj = std::identity>
    bool operator()(R&& r, Pred pred, Proj proj = {}) const {
        return FindIf{}(r, std::move(pred), std::move(proj)) != std::end(r);
    }
};
}  // namespace web_compat
inline constexpr web_compat::Find find{};
inline constexpr web_compat::FindIf find_if{};
inline constexpr web_compat::AnyOf any_of{};
}  // namespace std::ranges
#endif
