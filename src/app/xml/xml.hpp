#pragma once

#include <pugixml.hpp>

#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "app/xml/xml_field.hpp"

namespace quill {

// Malformed or mistyped XML text. Only loaders of text throw it; they catch it where the text
// came from and report it there.
class XmlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The game's XML form of plain records (the saved profile, the authored configuration, the
// string table). Writing: root element named after the record type, one child per field in
// declared order, strings as text, booleans "true"/"false", numbers invariant and in their
// shortest round-trip form, enumerations by member name; an empty string field is left out.
// Reading ignores the declaration, attributes, comments and elements that name no field; a
// field without its element keeps the value the record's constructor gave it.
class XML {
 public:
  template <typename T>
  static std::string SerializeToString(const T& value);

  // Throws XmlError for text that is not well-formed, has another root element, or holds a
  // value its field cannot take (an unknown enumeration member, "12x" for a number).
  template <typename T>
  static T DeserializeFromString(std::string_view text);

  // The element name an entry of type T gets inside a list ("int", "string", "ProductConfig").
  template <typename T>
  static std::string TypeName();

  // Text of single values, shared by the templates below.
  static std::string FormatValue(int value);
  static std::string FormatValue(float value);
  static std::string FormatValue(double value);
  static std::string FormatValue(bool value);
  static void ParseValue(const pugi::xml_node& node, int& out);
  static void ParseValue(const pugi::xml_node& node, float& out);
  static void ParseValue(const pugi::xml_node& node, double& out);
  static void ParseValue(const pugi::xml_node& node, bool& out);
  static void ParseValue(const pugi::xml_node& node, std::string& out);

 private:
  static std::string WriteDocument(pugi::xml_document& doc);
  static void LoadDocument(std::string_view text, pugi::xml_document& doc);
  [[noreturn]] static void Fail(const pugi::xml_node& node, std::string_view problem);

  template <typename T>
  static void Write(pugi::xml_node parent, const char* name, const T& value);
  template <typename T>
  static void WriteRecordFields(pugi::xml_node node, const T& record);
  template <typename T>
  static void Read(const pugi::xml_node& node, T& out);
  template <typename T>
  static void ReadRecordFields(const pugi::xml_node& node, T& record);
};

template <typename T>
std::string XML::TypeName() {
  if constexpr (std::is_same_v<T, int>) {
    return "int";
  } else if constexpr (std::is_same_v<T, float>) {
    return "float";
  } else if constexpr (std::is_same_v<T, double>) {
    return "double";
  } else if constexpr (std::is_same_v<T, bool>) {
    return "boolean";
  } else if constexpr (std::is_same_v<T, std::string>) {
    return "string";
  } else if constexpr (XmlRecord<T>) {
    return T::XmlName;
  } else if constexpr (IsStdVector<T>::value) {
    return "ArrayOf" + TypeName<typename T::value_type>();
  } else {
    static_assert(XmlRecord<T>, "no XML form for this type");
  }
}

template <typename T>
std::string XML::SerializeToString(const T& value) {
  pugi::xml_document doc;
  const std::string root = TypeName<T>();
  if constexpr (XmlRecord<T>) {
    WriteRecordFields(doc.append_child(root.c_str()), value);
  } else {
    Write(doc, root.c_str(), value);
  }
  return WriteDocument(doc);
}

template <typename T>
T XML::DeserializeFromString(std::string_view text) {
  pugi::xml_document doc;
  LoadDocument(text, doc);
  const std::string root = TypeName<T>();
  pugi::xml_node node = doc.document_element();
  if (root != node.name()) {
    throw XmlError("<" + root + "> expected as the root element, found <" +
                   std::string(node.name()) + ">");
  }
  T out{};
  Read(node, out);
  return out;
}

template <typename T>
void XML::Write(pugi::xml_node parent, const char* name, const T& value) {
  if constexpr (std::is_same_v<T, std::string>) {
    pugi::xml_node node = parent.append_child(name);
    if (!value.empty()) node.text().set(value.c_str());
  } else if constexpr (XmlEnum<T>) {
    const char* member = nullptr;
    for (const auto& m : XmlEnumMembers(value)) {
      if (m.Value == value) member = m.Name;
    }
    // A value outside the enumeration has no name; its number is the only faithful text.
    parent.append_child(name).text().set(
        member ? member : std::to_string(static_cast<long long>(value)).c_str());
  } else if constexpr (XmlRecord<T>) {
    WriteRecordFields(parent.append_child(name), value);
  } else if constexpr (IsStdVector<T>::value) {
    using Entry = typename T::value_type;
    pugi::xml_node list = parent.append_child(name);
    const std::string entryName = TypeName<Entry>();
    for (const Entry& entry : value) {
      Write(list, entryName.c_str(), entry);
    }
  } else {
    parent.append_child(name).text().set(FormatValue(value).c_str());
  }
}

template <typename T>
void XML::WriteRecordFields(pugi::xml_node node, const T& record) {
  std::apply(
      [&](const auto&... field) {
        (
            [&] {
              const auto& value = record.*(field.Member);
              using V = std::remove_cvref_t<decltype(value)>;
              if constexpr (std::is_same_v<V, std::string>) {
                if (value.empty()) return;
              }
              Write(node, field.Name, value);
            }(),
            ...);
      },
      T::XmlFields());
}

template <typename T>
void XML::Read(const pugi::xml_node& node, T& out) {
  if constexpr (XmlEnum<T>) {
    const std::string_view text = node.child_value();
    const size_t first = text.find_first_not_of(" \t\r\n");
    const size_t last = text.find_last_not_of(" \t\r\n");
    const std::string_view name =
        first == std::string_view::npos ? std::string_view{} : text.substr(first, last - first + 1);
    for (const auto& m : XmlEnumMembers(out)) {
      if (name == m.Name) {
        out = m.Value;
        return;
      }
    }
    Fail(node, "unknown member \"" + std::string(name) + "\"");
  } else if constexpr (XmlRecord<T>) {
    ReadRecordFields(node, out);
  } else if constexpr (IsStdVector<T>::value) {
    using Entry = typename T::value_type;
    const std::string entryName = TypeName<Entry>();
    out.clear();
    for (pugi::xml_node child = node.child(entryName.c_str()); child;
         child = child.next_sibling(entryName.c_str())) {
      Entry entry{};
      Read(child, entry);
      out.push_back(std::move(entry));
    }
  } else {
    ParseValue(node, out);
  }
}

template <typename T>
void XML::ReadRecordFields(const pugi::xml_node& node, T& record) {
  std::apply(
      [&](const auto&... field) {
        (
            [&] {
              const pugi::xml_node child = node.child(field.Name);
              if (!child) return;
              auto& value = record.*(field.Member);
              using V = std::remove_cvref_t<decltype(value)>;
              if constexpr (XmlRecord<V>) {
                // A nested record present in the text starts from its own constructor values.
                value = V{};
              }
              Read(child, value);
            }(),
            ...);
      },
      T::XmlFields());
}

}  // namespace quill
