#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "app/config/difference_resource_name_config.hpp"
#include "app/config/product_type.hpp"
#include "platform/engine/xml/xml_field.hpp"

namespace quill {

// One store product. Price, LocalizedPrice and IsoCurrencyCode are filled from the store once
// its products are loaded.
struct ProductConfig {
  // The store identifier of every product is this prefix followed by the product ID.
  static constexpr const char* StorePrefix = "quillmere.";

  std::string ID;
  ProductType IAPProductType = ProductType::Consumable;
  float Price = 0;
  std::string LocalizedPrice;
  std::string IsoCurrencyCode;
  std::vector<DifferenceResourceNameConfig> Resources;

  std::string GetPlatformID() const { return StorePrefix + ID; }

  static constexpr const char* XmlName = "ProductConfig";
  static constexpr auto XmlFields() {
    using R = ProductConfig;
    return std::tuple{XmlField{"ID", &R::ID},
                      XmlField{"IAPProductType", &R::IAPProductType},
                      XmlField{"Price", &R::Price},
                      XmlField{"LocalizedPrice", &R::LocalizedPrice},
                      XmlField{"IsoCurrencyCode", &R::IsoCurrencyCode},
                      XmlField{"Resources", &R::Resources}};
  }
};

}  // namespace quill
