#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace quill {

// One field of a record as the XML form sees it: the element name and the member it fills.
// A record lists its fields once, in declaration order, in a static XmlFields() next to its
// members, and names its root element with XmlName:
//
//   static constexpr const char* XmlName = "InterstitialConfig";
//   static constexpr auto XmlFields() {
//     return std::tuple{XmlField{"Enabled", &InterstitialConfig::Enabled}, ...};
//   }
template <typename Record, typename Value>
struct XmlField {
  const char* Name;
  Value Record::*Member;
};
template <typename Record, typename Value>
XmlField(const char*, Value Record::*) -> XmlField<Record, Value>;

// One member of an enumeration as written in XML (by member name). An enumeration takes part
// by declaring, next to itself, a constexpr function XmlEnumMembers(E) that answers an array of
// these; it is found by argument-dependent lookup.
template <typename E>
struct XmlEnumMember {
  E Value;
  const char* Name;
};

template <typename T>
concept XmlRecord = requires {
  { T::XmlName } -> std::convertible_to<const char*>;
  T::XmlFields();
};

template <typename T>
concept XmlEnum = std::is_enum_v<T> && requires(T e) {
  XmlEnumMembers(e);
};

template <typename T>
struct IsStdVector : std::false_type {};
template <typename T, typename A>
struct IsStdVector<std::vector<T, A>> : std::true_type {};

}  // namespace quill
