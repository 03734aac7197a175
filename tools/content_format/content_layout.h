#pragma once

#include <stdexcept>
#include <string>

namespace content_format {

// Content that cannot be put in form: not JSON, or a comment below the leading comment block.
class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The one written form of a content file: its leading `//` comment block as written, then the JSON
// with two-space indents, every array of numbers on one line, and any other object or array on one
// line when it fits in the line width. Key order is kept. Throws LayoutError.
std::string Layout(const std::string& text);

}  // namespace content_format
