#pragma once

#include <string_view>
#include <vector>

namespace quill {

// The words of a list separated by spaces, tabs or line ends, as authored attributes and
// configuration values write them.
std::vector<std::string_view> SplitWords(std::string_view text);

}  // namespace quill
