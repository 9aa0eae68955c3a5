#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quill {

// Code points of UTF-8 text. A byte that does not start a complete sequence becomes U+FFFD, so
// broken text shows a replacement mark instead of being misread or crashing.
std::vector<char32_t> DecodeUtf8(std::string_view utf8);
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace quill
