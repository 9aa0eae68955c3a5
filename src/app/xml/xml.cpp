#include "app/xml/xml.hpp"

#include <charconv>
#include <sstream>
#include <system_error>

#include "platform/engine/numbers.hpp"

namespace quill {
namespace {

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

std::string PathOf(const pugi::xml_node& node) {
  std::string path;
  for (pugi::xml_node n = node; n && n.type() == pugi::node_element; n = n.parent()) {
    path = path.empty() ? std::string(n.name()) : std::string(n.name()) + "/" + path;
  }
  return path;
}

template <typename Number>
void ParseNumber(const pugi::xml_node& node, Number& out, const char* kind,
                 void (*fail)(const pugi::xml_node&, std::string_view)) {
  const std::string text = TextOf(node);
  std::string_view digits = Trimmed(text);
  // Invariant numbers may carry an explicit plus sign, which from_chars does not take.
  if (digits.size() > 1 && digits[0] == '+' && digits[1] != '-') digits.remove_prefix(1);
  Number value{};
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || ec != std::errc{} || end != digits.data() + digits.size()) {
    fail(node, "\"" + text + "\" is not " + kind);
  }
  out = value;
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

void XML::ParseValue(const pugi::xml_node& node, int& out) {
  ParseNumber(node, out, "an integer", &XML::Fail);
}
void XML::ParseValue(const pugi::xml_node& node, float& out) {
  ParseNumber(node, out, "a number", &XML::Fail);
}
void XML::ParseValue(const pugi::xml_node& node, double& out) {
  ParseNumber(node, out, "a number", &XML::Fail);
}

void XML::ParseValue(const pugi::xml_node& node, bool& out) {
  const std::string text = TextOf(node);
  const std::string_view word = Trimmed(text);
  if (word == "true" || word == "1") {
    out = true;
  } else if (word == "false" || word == "0") {
    out = false;
  } else {
    Fail(node, "\"" + text + "\" is not true or false");
  }
}

void XML::ParseValue(const pugi::xml_node& node, std::string& out) {
  out = TextOf(node);
}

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

void XML::LoadDocument(std::string_view text, pugi::xml_document& doc) {
  const pugi::xml_parse_result parsed =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single,
                      pugi::encoding_auto);
  if (!parsed) {
    throw XmlError(std::string(parsed.description()) + " at offset " +
                   std::to_string(parsed.offset));
  }
  if (!doc.document_element()) throw XmlError("no root element");
}

void XML::Fail(const pugi::xml_node& node, std::string_view problem) {
  throw XmlError("<" + PathOf(node) + ">: " + std::string(problem));
}

}  // namespace quill
