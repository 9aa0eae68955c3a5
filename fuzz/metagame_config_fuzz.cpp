// The authored configuration is read at every start; a broken file must give the defaults and a
// log line, and a readable one a record that writes and reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/config/data_base.hpp"
#include "platform/engine/xml/xml.hpp"
#include "platform/engine/log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quill;
  const std::string text(reinterpret_cast<const char*>(data), size);
  LogCapture log;
  MetagameConfig config = DataBase::LoadFromString(text, "fuzz");
  const std::string saved = XML::SerializeToString(config);
  const std::string again =
      XML::SerializeToString(XML::DeserializeFromString<MetagameConfig>(saved));
  if (again != saved) __builtin_trap();
  for (const ProductConfig& product : config.Products) {
    if (config.GetProductConfig(product.GetPlatformID()) == nullptr) __builtin_trap();
  }
  return 0;
}
