#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/engine/xml/xml_field.hpp"
#include "platform/engine/xml/xml_node.hpp"

namespace quill {

// Malformed or mistyped XML text. Only loaders of text throw it; they catch it where the text
// came from and report it there.
class XmlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One value a lenient read could not take: the element's path from the root
// ("ProfileData/Language"), the element's own name ("Language") and why ("unknown member
// \"Klingon\"").
struct XmlValueProblem {
  std::string Path;
  std::string Field;
  std::string Problem;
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
  // The lenient read, for stores that must not lose everything to one bad value: a value that
  // does not read leaves its field (or list entry) as the constructor made it and is added to
  // problems; every other value is read as usual. Text that is not well-formed or has another
  // root element still throws XmlError, since then nothing in it can be trusted.
  template <typename T>
  static T DeserializeFromString(std::string_view text, std::vector<XmlValueProblem>& problems);

  // The element name an entry of type T gets inside a list ("int", "string", "ProductConfig").
  template <typename T>
  static std::string TypeName();

  // Text of single values, shared by the templates below.
  static std::string FormatValue(int value);
  static std::string FormatValue(float value);
  static std::string FormatValue(double value);
  static std::string FormatValue(bool value);
  // Each answers what is wrong with the element's text, or nothing once it has set out; out is
  // left alone when the text does not read.
  static std::optional<std::string> ParseValue(const XmlNode& node, int& out);
  static std::optional<std::string> ParseValue(const XmlNode& node, float& out);
  static std::optional<std::string> ParseValue(const XmlNode& node, double& out);
  static std::optional<std::string> ParseValue(const XmlNode& node, bool& out);
  static std::optional<std::string> ParseValue(const XmlNode& node, std::string& out);

 private:
  // A strict read (problems null) throws XmlError; a lenient one notes the value and goes on.
  static void Report(const XmlNode& node, std::string problem,
                     std::vector<XmlValueProblem>* problems);

  template <typename T>
  static void Write(XmlNode parent, const char* name, const T& value);
  template <typename T>
  static void WriteRecordFields(XmlNode node, const T& record);
  template <typename T>
  static void Read(const XmlNode& node, T& out, std::vector<XmlValueProblem>* problems);
  template <typename T>
  static void ReadRecordFields(const XmlNode& node, T& record,
                               std::vector<XmlValueProblem>* problems);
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
  XmlDocument doc;
  const std::string root = TypeName<T>();
  if constexpr (XmlRecord<T>) {
    WriteRecordFields(doc.Top().AppendChild(root.c_str()), value);
  } else {
    Write(doc.Top(), root.c_str(), value);
  }
  return doc.Save();
}

template <typename T>
T XML::DeserializeFromString(std::string_view text) {
  XmlDocument doc;
  const XmlNode node = doc.Load(text, TypeName<T>());
  T out{};
  Read(node, out, nullptr);
  return out;
}

template <typename T>
T XML::DeserializeFromString(std::string_view text, std::vector<XmlValueProblem>& problems) {
  XmlDocument doc;
  const XmlNode node = doc.Load(text, TypeName<T>());
  T out{};
  Read(node, out, &problems);
  return out;
}

template <typename T>
void XML::Write(XmlNode parent, const char* name, const T& value) {
  if constexpr (std::is_same_v<T, std::string>) {
    XmlNode node = parent.AppendChild(name);
    if (!value.empty()) node.SetText(value.c_str());
  } else if constexpr (XmlEnum<T>) {
    const char* member = nullptr;
    for (const auto& m : XmlEnumMembers(value)) {
      if (m.Value == value) member = m.Name;
    }
    // A value outside the enumeration has no name; its number is the only faithful text.
    parent.AppendChild(name).SetText(
        member ? member : std::to_string(static_cast<long long>(value)).c_str());
  } else if constexpr (XmlRecord<T>) {
    WriteRecordFields(parent.AppendChild(name), value);
  } else if constexpr (IsStdVector<T>::value) {
    using Entry = typename T::value_type;
    XmlNode list = parent.AppendChild(name);
    const std::string entryName = TypeName<Entry>();
    for (const Entry& entry : value) {
      Write(list, entryName.c_str(), entry);
    }
  } else {
    parent.AppendChild(name).SetText(FormatValue(value).c_str());
  }
}

template <typename T>
void XML::WriteRecordFields(XmlNode node, const T& record) {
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
void XML::Read(const XmlNode& node, T& out, std::vector<XmlValueProblem>* problems) {
  if constexpr (XmlEnum<T>) {
    const std::string whole = node.Text();
    const std::string_view text = whole;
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
    Report(node, "unknown member \"" + std::string(name) + "\"", problems);
  } else if constexpr (XmlRecord<T>) {
    ReadRecordFields(node, out, problems);
  } else if constexpr (IsStdVector<T>::value) {
    using Entry = typename T::value_type;
    const std::string entryName = TypeName<Entry>();
    out.clear();
    for (XmlNode child = node.Child(entryName.c_str()); child;
         child = child.NextSibling(entryName.c_str())) {
      // An entry that does not read stays in the list as constructed, so the entries after it
      // keep their positions.
      Entry entry{};
      Read(child, entry, problems);
      out.push_back(std::move(entry));
    }
  } else {
    if (std::optional<std::string> problem = ParseValue(node, out)) {
      Report(node, std::move(*problem), problems);
    }
  }
}

template <typename T>
void XML::ReadRecordFields(const XmlNode& node, T& record, std::vector<XmlValueProblem>* problems) {
  std::apply(
      [&](const auto&... field) {
        (
            [&] {
              const XmlNode child = node.Child(field.Name);
              if (!child) return;
              auto& value = record.*(field.Member);
              using V = std::remove_cvref_t<decltype(value)>;
              if constexpr (XmlRecord<V>) {
                // A nested record present in the text starts from its own constructor values.
                value = V{};
              }
              Read(child, value, problems);
            }(),
            ...);
      },
      T::XmlFields());
}

}  // namespace quill
