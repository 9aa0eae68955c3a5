#pragma once

#include <array>

#include "platform/engine/xml/xml_field.hpp"

namespace quill {

// The languages of the string table, in column order; the profile stores the member name.
enum class LanguageType { En, Ru, Fr, Jp, PtBr, Ko, EsEu, De, It, Tr, ZhHans, ZhHant, Count };

constexpr std::array<XmlEnumMember<LanguageType>, 13> XmlEnumMembers(LanguageType) {
  using L = LanguageType;
  return {{{L::En, "En"},
           {L::Ru, "Ru"},
           {L::Fr, "Fr"},
           {L::Jp, "Jp"},
           {L::PtBr, "PtBr"},
           {L::Ko, "Ko"},
           {L::EsEu, "EsEu"},
           {L::De, "De"},
           {L::It, "It"},
           {L::Tr, "Tr"},
           {L::ZhHans, "ZhHans"},
           {L::ZhHant, "ZhHant"},
           {L::Count, "Count"}}};
}

}  // namespace quill
