#pragma once

#include <string_view>

// The studio's web pages, opened in the device's browser. Only the fixed addresses of
// TarvexConstants are ever opened.
class WebLinks {
public:
    static bool Open(std::string_view url);
};
