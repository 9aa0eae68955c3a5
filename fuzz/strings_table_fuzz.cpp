// The string table is authored text read at every start: any text must load as rows or be
// rejected as malformed, and the ID map and validation must take whatever rows it gives.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/localization/localization.hpp"
#include "platform/engine/xml/xml.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    auto rows = quill::Localization::ParseTable(
        std::string_view(reinterpret_cast<const char*>(data), size));
    quill::Localization::Validate(rows);
    const auto map = quill::LocalizedString::CreateDictionary(rows);
    for (const auto& [id, names] : map) {
      if (id.empty() || names == nullptr) __builtin_trap();
    }
  } catch (const quill::XmlError&) {
  }
  return 0;
}
