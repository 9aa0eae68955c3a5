#pragma once

#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "app/localization/language_type.hpp"
#include "platform/engine/xml/xml_field.hpp"

namespace quill {

// One row of the string table: its key and one text per language, in LanguageType order.
struct LocalizedString {
  std::string ID;
  std::vector<std::string> Names;

  LocalizedString() { Names.reserve(static_cast<size_t>(LanguageType::Count)); }
  explicit LocalizedString(std::string id) : LocalizedString() { ID = std::move(id); }

  // Row ID to the row's own Names (not a copy), so the map sees later edits of a row. Rows
  // without an ID and repeated IDs are reported and left out; the first of a repeated ID wins.
  // The map points into strings, which must outlive it and keep its size.
  using Dictionary = std::unordered_map<std::string, std::vector<std::string>*>;
  static Dictionary CreateDictionary(std::vector<LocalizedString>& strings);

  static constexpr const char* XmlName = "LocalizedString";
  static constexpr auto XmlFields() {
    using R = LocalizedString;
    return std::tuple{XmlField{"ID", &R::ID}, XmlField{"Names", &R::Names}};
  }
};

}  // namespace quill
