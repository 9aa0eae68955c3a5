#pragma once

#include <tuple>

#include "app/config/difference_resource_name.hpp"
#include "platform/engine/xml/xml_field.hpp"

namespace quill {

// One resource a purchase grants and how much of it.
struct DifferenceResourceNameConfig {
  DifferenceResourceName Name = DifferenceResourceName::None;
  int Count = 0;

  static constexpr const char* XmlName = "DifferenceResourceNameConfig";
  static constexpr auto XmlFields() {
    using R = DifferenceResourceNameConfig;
    return std::tuple{XmlField{"Name", &R::Name}, XmlField{"Count", &R::Count}};
  }
};

}  // namespace quill
