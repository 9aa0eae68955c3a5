/*
 * Converts single values to XML text and back for the record templates. All number types share one
 * parser, and every parser hands its problem back instead of throwing. Report then decides: it
 * throws in a strict read and adds to the list in a lenient one.
 */
#include "platform/engine/xml/xml.hpp"

#include <charconv>
#include <system_error>

#include "platform/engine/char_conv.hpp"
#include "platform/engine/numbers.hpp"

namespace quill {
namespace {

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  // For blank text first is npos, and substr would throw on it.
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Sets out only when the whole trimmed text reads as one number. " +12 " gives 12, while "12x"
// stops before the x and is refused. "+-5" keeps its plus, so it is refused rather than read as
// -5.
template <typename Number>
std::optional<std::string> ParseNumber(const XmlNode& node, Number& out, const char* kind) {
  const std::string text = node.Text();
  std::string_view digits = Trimmed(text);
  // Invariant numbers may carry an explicit plus sign, which from_chars does not take.
  if (digits.size() > 1 && digits[0] == '+' && digits[1] != '-') digits.remove_prefix(1);
  Number value{};
  const auto [end, ec] = FromChars(digits.data(), digits.data() + digits.size(), value);
  const bool whole = !digits.empty() && end == digits.data() + digits.size();
  // Digits that are well formed but too large are still consumed to the end, so 99999999999 for an
  // int is reported as out of range, not as a non-integer.
  if (whole && ec == std::errc::result_out_of_range) {
    return "\"" + text + "\" is " + kind + " out of range";
  }
  if (!whole || ec != std::errc{}) return "\"" + text + "\" is not " + kind;
  out = value;
  return std::nullopt;
}

}  // namespace

std::string XML::FormatValue(int value) {
  return std::to_string(value);
}
std::string XML::FormatValue(float value) {
  return FormatShortest(value);
}
std::string XML::FormatValue(double value) {
  return FormatShortest(value);
}
std::string XML::FormatValue(bool value) {
  return value ? "true" : "false";
}

std::optional<std::string> XML::ParseValue(const XmlNode& node, int& out) {
  return ParseNumber(node, out, "an integer");
}
std::optional<std::string> XML::ParseValue(const XmlNode& node, float& out) {
  return ParseNumber(node, out, "a number");
}
std::optional<std::string> XML::ParseValue(const XmlNode& node, double& out) {
  return ParseNumber(node, out, "a number");
}

// Matching is case-sensitive: "True" is refused, and out keeps its value.
std::optional<std::string> XML::ParseValue(const XmlNode& node, bool& out) {
  const std::string text = node.Text();
  const std::string_view word = Trimmed(text);
  if (word == "true" || word == "1") {
    out = true;
  } else if (word == "false" || word == "0") {
    out = false;
  } else {
    return "\"" + text + "\" is not true or false";
  }
  return std::nullopt;
}

// Any text is a valid string, and its surrounding blanks are kept.
std::optional<std::string> XML::ParseValue(const XmlNode& node, std::string& out) {
  out = node.Text();
  return std::nullopt;
}

void XML::Report(const XmlNode& node, std::string problem, std::vector<XmlValueProblem>* problems) {
  if (!problems) throw XmlError("<" + node.Path() + ">: " + problem);
  problems->push_back({node.Path(), node.Name(), std::move(problem)});
}

}  // namespace quill
