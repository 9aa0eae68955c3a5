#pragma once

#include <array>
#include <string>

#include "platform/engine/xml/xml_field.hpp"

namespace quill {

// The kind of game a level plays. Differences is the only playable kind and Count closes the
// enumeration; the numbers below 3 belong to kinds this game does not have.
enum class LocationGameType { Differences = 3, Count = 4 };

constexpr std::array<XmlEnumMember<LocationGameType>, 2> XmlEnumMembers(LocationGameType) {
  using G = LocationGameType;
  return {{{G::Differences, "Differences"}, {G::Count, "Count"}}};
}

// The member name, as analytics reports a level's kind ("Differences").
inline std::string ToString(LocationGameType type) {
  for (const auto& m : XmlEnumMembers(type)) {
    if (m.Value == type) return m.Name;
  }
  return std::to_string(static_cast<int>(type));
}

}  // namespace quill
