#pragma once

#include <string>
#include <vector>

#include "app/localization/language_type.hpp"
#include "app/localization/localized_string.hpp"
#include "app/localization/string_name.hpp"

namespace quill::test {

// Every row named after its StringName member, each text "<ID>/<language index>", so a test
// can tell from a text which row and column it came from.
inline std::vector<LocalizedString> FullStringTable() {
  std::vector<LocalizedString> rows;
  for (int i = 0; i < StringNameCount; ++i) {
    LocalizedString row{std::string(ToString(static_cast<StringName>(i)))};
    for (int l = 0; l < static_cast<int>(LanguageType::Count); ++l) {
      row.Names.push_back(row.ID + "/" + std::to_string(l));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace quill::test
