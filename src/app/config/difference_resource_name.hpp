#pragma once

#include <array>

#include "platform/engine/xml/xml_field.hpp"

namespace quill {

// What a product or reward grants. Hints are the only resource; other values are ignored.
enum class DifferenceResourceName { None = -1, Hint = 0, Count = 1 };

constexpr std::array<XmlEnumMember<DifferenceResourceName>, 3> XmlEnumMembers(
    DifferenceResourceName) {
  using D = DifferenceResourceName;
  return {{{D::None, "None"}, {D::Hint, "Hint"}, {D::Count, "Count"}}};
}

}  // namespace quill
