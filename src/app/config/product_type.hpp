#pragma once

#include <array>

#include "platform/engine/xml/xml_field.hpp"

namespace quill {

// Product kinds, numbered as the store service numbers them.
enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

constexpr std::array<XmlEnumMember<ProductType>, 3> XmlEnumMembers(ProductType) {
  using P = ProductType;
  return {{{P::Consumable, "Consumable"},
           {P::NonConsumable, "NonConsumable"},
           {P::Subscription, "Subscription"}}};
}

}  // namespace quill
