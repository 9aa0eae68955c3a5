// The links file is edited by whoever packages a build. Whatever it holds, reading must not
// fail, and only plain web addresses (or a local document for the privacy policy) are kept.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dialogs/menu_links.hpp"
#include "platform/engine/log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quill;
  LogCapture log;
  const MenuLinks links =
      MenuLinks::LoadString(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  for (const std::string* a :
       {&links.StorePage, &links.SocialPage, &links.Game1, &links.Game2, &links.Game3}) {
    if (!a->empty() && !MenuLinks::IsWebAddress(*a)) __builtin_trap();
  }
  if (!links.PrivacyPolicy.empty() && !MenuLinks::IsWebAddress(links.PrivacyPolicy) &&
      !MenuLinks::IsLocalDocument(links.PrivacyPolicy))
    __builtin_trap();
  const std::string page =
      MenuLinks::RenderMarkdown(std::string_view(reinterpret_cast<const char*>(data), size), "t");
  if (page.find("<script") != std::string::npos) __builtin_trap();
  return 0;
}
