#pragma once

#include <array>

#include "platform/engine/xml/xml_field.hpp"

namespace quill {

// Linked social account kind. The game never links an account, so it only ever stores None.
enum class SocialNetworkType { None = 0 };

constexpr std::array<XmlEnumMember<SocialNetworkType>, 1> XmlEnumMembers(SocialNetworkType) {
  return {{{SocialNetworkType::None, "None"}}};
}

}  // namespace quill
