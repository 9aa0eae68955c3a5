// The store catalogue holds prices by currency and locale. Whatever it holds, reading must not
// fail, and every product taken has an id and a finite, non-negative price.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/engine/log.hpp"
#include "platform/outside/store_service_sandbox.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quill;
  LogCapture log;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const char* locale : {"en_US", "de_DE", "ja_JP", ""}) {
    for (const SandboxPrice& p : SandboxStore::ParseCatalogue(text, locale, "fuzz")) {
      const double price = p.metadata.localizedPrice;
      if (p.productId.empty() || !std::isfinite(price) || price < 0) __builtin_trap();
    }
  }
  return 0;
}
