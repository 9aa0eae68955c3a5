/*
 * Splits text in one left-to-right pass. The words are views into the caller's buffer, which must
 * outlive them.
 */
#include "platform/engine/words.hpp"

namespace quill {
namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

std::vector<std::string_view> SplitWords(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsSpace(text[i]))
      ++i;
    std::size_t end = i;
    while (end < text.size() && !IsSpace(text[end]))
      ++end;
    // Trailing blanks leave end equal to i; no empty word is added.
    if (end > i) words.push_back(text.substr(i, end - i));
    i = end;
  }
  return words;
}

}  // namespace quill
