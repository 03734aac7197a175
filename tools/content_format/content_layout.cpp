/*
 * Rewrites a content file by keeping its leading comments as text and printing the parsed JSON in
 * one fixed form. The JSON is walked from the top, and each value is first tried on one line and
 * broken over several only when it does not fit. Spacing and line breaks inside the JSON are lost
 * in parsing, so the result depends on the values and key order alone.
 */
#include "content_layout.h"

#include <iterator>

#include <nlohmann/json.hpp>

namespace content_format {

namespace {

using Json = nlohmann::ordered_json;

// The code's column limit, so content reads the same way in the same editor.
constexpr size_t kWidth = 110;

std::string Scalar(const Json& v) {
    return v.dump(-1, ' ', false);
}

// True for an empty array as well.
bool IsNumberArray(const Json& v) {
    if (!v.is_array()) return false;
    for (const Json& e : v)
        if (!e.is_number()) return false;
    return true;
}

std::string OneLine(const Json& v) {
    if (!v.is_structured()) return Scalar(v);
    const bool object = v.is_object();
    std::string out = object ? "{" : "[";
    bool first = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (!first) out += ", ";
        first = false;
        if (object) out += Scalar(Json(it.key())) + ": ";
        out += OneLine(it.value());
    }
    return out + (object ? "}" : "]");
}

// `used` is what the line holds before the value (indent and key); `tail` what follows it.
void Write(const Json& v, size_t indent, size_t used, size_t tail, std::string& out) {
    const std::string line = OneLine(v);
    // Number arrays stay whole even beyond the limit. Otherwise 4 of indent, 7 of key, 98 of value
    // and 1 comma make 110, which still fits; one more breaks the value.
    if (!v.is_structured() || v.empty() || IsNumberArray(v) || used + line.size() + tail <= kWidth) {
        out += line;
        return;
    }
    const bool object = v.is_object();
    const std::string pad(indent + 2, ' ');
    out += object ? "{\n" : "[\n";
    for (auto it = v.begin(); it != v.end(); ++it) {
        const bool last = std::next(it) == v.end();
        out += pad;
        std::string key;
        if (object) key = Scalar(Json(it.key())) + ": ";
        out += key;
        // The tail of 1 reserves room for the comma that follows all but the last element.
        Write(it.value(), indent + 2, pad.size() + key.size(), last ? 0 : 1, out);
        out += last ? "\n" : ",\n";
    }
    out += std::string(indent, ' ') + (object ? "}" : "]");
}

bool IsCommentOrBlank(const std::string& line) {
    const size_t start = line.find_first_not_of(" \t\r");
    return start == std::string::npos || line.compare(start, 2, "//") == 0;
}

}  // namespace

std::string Layout(const std::string& text) {
    std::string header;
    size_t bodyStart = 0;
    while (bodyStart < text.size()) {
        const size_t end = text.find('\n', bodyStart);
        const size_t next = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(bodyStart, next - bodyStart);
        if (!IsCommentOrBlank(line)) break;
        if (line.find("//") != std::string::npos) header += line.back() == '\n' ? line : line + "\n";
        bodyStart = next;
    }
    Json body;
    try {
        body = Json::parse(text.begin() + static_cast<std::ptrdiff_t>(bodyStart), text.end());
    } catch (const Json::parse_error& e) {
        // Comments are not JSON, so one below the header ends up here too.
        throw LayoutError(std::string(e.what()) + "; comments may stand only in the leading block");
    }
    std::string out = header;
    Write(body, 0, 0, 0, out);
    return out + "\n";
}

}  // namespace content_format
