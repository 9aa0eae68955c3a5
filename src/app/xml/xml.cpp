/*
 * Converts single values between C++ types and XML text, and moves whole documents in and out of
 * pugixml. LoadDocument parses and checks the root, throwing XmlError on failure. The ParseValue
 * overloads return a problem as text, or nullopt on success, while Report throws a problem or
 * collects it. WriteDocument turns a finished tree into text.
 */
#include "app/xml/xml.hpp"

#include <charconv>
#include <sstream>
#include <system_error>

#include "platform/engine/numbers.hpp"

namespace quill {
namespace {

// The result points into the given text, which must outlive it; blank text gives an empty view.
std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// The element's whole text, even where a comment or CDATA section splits it.
std::string TextOf(const pugi::xml_node& node) {
  std::string text;
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      text += child.value();
    }
  }
  return text;
}

// Climbs towards the root, putting each name in front, as in "Root/List/int". The document node
// above the root is no element, which ends the loop.
std::string PathOf(const pugi::xml_node& node) {
  std::string path;
  for (pugi::xml_node n = node; n && n.type() == pugi::node_element; n = n.parent()) {
    path = path.empty() ? std::string(n.name()) : std::string(n.name()) + "/" + path;
  }
  return path;
}

// Sets out only if the whole trimmed text is one number in range: " 5 " gives 5, while "12x" stops
// at the x and is refused.
template <typename Number>
std::optional<std::string> ParseNumber(const pugi::xml_node& node, Number& out, const char* kind) {
  const std::string text = TextOf(node);
  std::string_view digits = Trimmed(text);
  // Invariant numbers may carry an explicit plus sign, which from_chars does not take.
  if (digits.size() > 1 && digits[0] == '+' && digits[1] != '-') digits.remove_prefix(1);
  Number value{};
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  const bool whole = !digits.empty() && end == digits.data() + digits.size();
  // An oversized number is still read to its end, so 99999999999 for an int is told apart from
  // text that is no number.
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

std::optional<std::string> XML::ParseValue(const pugi::xml_node& node, int& out) {
  return ParseNumber(node, out, "an integer");
}
std::optional<std::string> XML::ParseValue(const pugi::xml_node& node, float& out) {
  return ParseNumber(node, out, "a number");
}
std::optional<std::string> XML::ParseValue(const pugi::xml_node& node, double& out) {
  return ParseNumber(node, out, "a number");
}

// Case matters: "True" is refused and out keeps its value.
std::optional<std::string> XML::ParseValue(const pugi::xml_node& node, bool& out) {
  const std::string text = TextOf(node);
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

// Not trimmed, as blanks can be part of a string; an empty element gives an empty string.
std::optional<std::string> XML::ParseValue(const pugi::xml_node& node, std::string& out) {
  out = TextOf(node);
  return std::nullopt;
}

// Changes doc by putting a declaration in front of its root, so a second call on the same document
// would add another.
std::string XML::WriteDocument(pugi::xml_document& doc) {
  pugi::xml_node decl = doc.prepend_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "utf-8";
  std::ostringstream text;
  doc.save(text, "  ", pugi::format_indent, pugi::encoding_utf8);
  // A reader folds raw carriage returns into line feeds, so a text that holds one keeps it only
  // as a character reference. The writer's own line breaks are plain "\n", so every "\r" in the
  // output comes from a value.
  std::string out = text.str();
  for (size_t at = out.find('\r'); at != std::string::npos; at = out.find('\r', at)) {
    out.replace(at, 1, "&#13;");
  }
  return out;
}

// The returned node belongs to doc and is valid only while doc lives; text itself is copied and
// may go.
pugi::xml_node XML::LoadDocument(std::string_view text, const std::string& root,
                                 pugi::xml_document& doc) {
  // Without the extra flag, an element holding nothing but blanks would lose them and read back as
  // empty.
  const pugi::xml_parse_result parsed =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single,
                      pugi::encoding_auto);
  if (!parsed) {
    throw XmlError(std::string(parsed.description()) + " at offset " +
                   std::to_string(parsed.offset));
  }
  const pugi::xml_node node = doc.document_element();
  if (!node) throw XmlError("no root element");
  if (root != node.name()) {
    throw XmlError("<" + root + "> expected as the root element, found <" +
                   std::string(node.name()) + ">");
  }
  return node;
}

// With no list the first problem throws; with one it is added and the caller can read on.
void XML::Report(const pugi::xml_node& node, std::string problem,
                 std::vector<XmlValueProblem>* problems) {
  if (!problems) throw XmlError("<" + PathOf(node) + ">: " + problem);
  problems->push_back({PathOf(node), node.name(), std::move(problem)});
}

}  // namespace quill
