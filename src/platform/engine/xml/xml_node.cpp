/*
 * Wraps a pugixml tree in small node handles, so that callers can build, save and read XML without
 * including pugixml. Each handle holds a raw node pointer, which is turned back into a pugixml
 * node for every call; an empty one yields empty names, texts and handles. Writing goes from Top
 * through AppendChild and SetText to Save; reading goes through Load, then Child and NextSibling.
 */
#include "platform/engine/xml/xml_node.hpp"

#include <pugixml.hpp>
#include <sstream>

#include "platform/engine/xml/xml.hpp"

namespace quill {
namespace {

pugi::xml_node Pugi(pugi::xml_node_struct* node) {
  return pugi::xml_node(node);
}

}  // namespace

const char* XmlNode::Name() const {
  return Pugi(node_).name();
}

// Joins the direct text children in document order. Text inside child elements is left out: "x",
// an element holding "y", then "z" gives "xz".
std::string XmlNode::Text() const {
  std::string text;
  for (pugi::xml_node child = Pugi(node_).first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      text += child.value();
    }
  }
  return text;
}

std::string XmlNode::Path() const {
  std::string path;
  // Climbs to the root, putting each name in front: "Language", then "ProfileData/Language". The
  // document node above the root isn't an element, so it ends the climb.
  for (pugi::xml_node n = Pugi(node_); n && n.type() == pugi::node_element; n = n.parent()) {
    path = path.empty() ? std::string(n.name()) : std::string(n.name()) + "/" + path;
  }
  return path;
}

XmlNode XmlNode::Child(const char* name) const {
  return XmlNode(Pugi(node_).child(name).internal_object());
}

XmlNode XmlNode::NextSibling(const char* name) const {
  return XmlNode(Pugi(node_).next_sibling(name).internal_object());
}

XmlNode XmlNode::AppendChild(const char* name) const {
  return XmlNode(Pugi(node_).append_child(name).internal_object());
}

void XmlNode::SetText(const char* text) const {
  Pugi(node_).text().set(text);
}

XmlDocument::XmlDocument() : doc_(std::make_unique<pugi::xml_document>()) {}
XmlDocument::~XmlDocument() = default;

XmlNode XmlDocument::Top() const {
  return XmlNode(doc_->internal_object());
}

std::string XmlDocument::Save() const {
  // The declaration is in the tree just for the save; left there, a second Save would write two.
  pugi::xml_node decl = doc_->prepend_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "utf-8";
  std::ostringstream text;
  doc_->save(text, "  ", pugi::format_indent, pugi::encoding_utf8);
  doc_->remove_child(decl);
  // A reader folds raw carriage returns into line feeds, so a text that holds one keeps it only
  // as a character reference. The writer's own line breaks are plain "\n", so every "\r" in the
  // output comes from a value.
  std::string out = text.str();
  for (size_t at = out.find('\r'); at != std::string::npos; at = out.find('\r', at)) {
    out.replace(at, 1, "&#13;");
  }
  return out;
}

XmlNode XmlDocument::Load(std::string_view text, const std::string& root) {
  // Replaces the tree, so handles from before this call are dead. Whitespace is kept where it is
  // an element's sole content: a value of one space survives, indentation between elements
  // doesn't.
  const pugi::xml_parse_result parsed =
      doc_->load_buffer(text.data(), text.size(),
                        pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_auto);
  if (!parsed) {
    throw XmlError(std::string(parsed.description()) + " at offset " +
                   std::to_string(parsed.offset));
  }
  const pugi::xml_node node = doc_->document_element();
  if (!node) throw XmlError("no root element");
  if (root != node.name()) {
    throw XmlError("<" + root + "> expected as the root element, found <" +
                   std::string(node.name()) + ">");
  }
  return XmlNode(node.internal_object());
}

}  // namespace quill
