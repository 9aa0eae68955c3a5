// The links file is edited by whoever packages a build. Whatever it holds, reading must not
// fail, and only plain web addresses (or a local document for the privacy policy) are kept. The
// same bytes as a translation of the privacy address, and as a folder name in a file address.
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
  // The string table's address goes to the browser only when it is a plain web address, and a
  // file address names exactly its path, nothing in it read as a query, fragment or escape.
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string opened = MenuLinks{}.PrivacyPolicyAddress(text);
  if (!opened.empty() && !MenuLinks::IsWebAddress(opened)) __builtin_trap();
  if (text.find('\0') == std::string::npos) {
    const std::string url = MenuLinks::FileAddress("/" + text);
    if (url.find_first_of("#? \"'<>\\", 7) != std::string::npos) __builtin_trap();
    std::string decoded;
    for (size_t i = 7; i < url.size(); ++i) {
      if (url[i] != '%') {
        decoded += url[i];
        continue;
      }
      if (i + 2 >= url.size()) __builtin_trap();
      decoded += static_cast<char>(std::stoi(url.substr(i + 1, 2), nullptr, 16));
      i += 2;
    }
    if (decoded != "/" + text) __builtin_trap();
  }
  const std::string page =
      MenuLinks::RenderMarkdown(std::string_view(reinterpret_cast<const char*>(data), size), "t");
  if (page.find("<script") != std::string::npos) __builtin_trap();
  return 0;
}
