#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace pugi {
struct xml_node_struct;
class xml_document;
}  // namespace pugi

namespace quill {

// One element of an XmlDocument being read or written: a light handle, valid while its document
// lives. A handle that names no element is false, and every call on it does nothing.
class XmlNode {
 public:
  XmlNode() = default;
  explicit XmlNode(pugi::xml_node_struct* node) : node_(node) {}

  explicit operator bool() const { return node_ != nullptr; }
  const char* Name() const;
  // The element's whole text, also where a comment or CDATA section splits it.
  std::string Text() const;
  // The names from the root down to this element ("ProfileData/Language").
  std::string Path() const;
  XmlNode Child(const char* name) const;
  XmlNode NextSibling(const char* name) const;

  XmlNode AppendChild(const char* name) const;
  void SetText(const char* text) const;

 private:
  pugi::xml_node_struct* node_ = nullptr;
};

// A document in memory for the record form: written with an XML declaration and indented
// elements, read ignoring the declaration, comments and whitespace between elements.
class XmlDocument {
 public:
  XmlDocument();
  ~XmlDocument();
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;

  // The document itself, under which the root element is appended.
  XmlNode Top() const;
  std::string Save() const;
  // Parses text and answers its root element, which must be called root; throws XmlError.
  XmlNode Load(std::string_view text, const std::string& root);

 private:
  std::unique_ptr<pugi::xml_document> doc_;
};

}  // namespace quill
