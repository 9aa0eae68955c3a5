/*
 * Indexes the string rows by ID in one pass, logging and skipping those with an empty or repeated
 * ID, so the map can hold fewer entries than the table has rows.
 */
#include "app/localization/localized_string.hpp"

#include "platform/engine/log.hpp"

namespace quill {

LocalizedString::Dictionary LocalizedString::CreateDictionary(
    std::vector<LocalizedString>& strings) {
  Dictionary map;
  map.reserve(strings.size());
  for (size_t n = 0; n < strings.size(); ++n) {
    LocalizedString& row = strings[n];
    if (row.ID.empty()) {
      Log::Error("Empty string <" + std::to_string(n) + ">");
      continue;
    }
    if (map.contains(row.ID)) {
      Log::Error("Duplicate <" + row.ID + ">");
      continue;
    }
    map.emplace(row.ID, &row.Names);
  }
  return map;
}

}  // namespace quill
