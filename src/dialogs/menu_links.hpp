#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quill {

// The addresses the menus open, settings of the build in config/links.xml: the privacy policy,
// the store's details page, the social page and three cross-promotion links. A value that is
// not a plain http(s) address is logged and left empty, so nothing unexpected reaches the
// system's opener. The privacy policy may instead name a document of the build (a path under
// the assets ending in .md), which is shown rendered from a local page; left empty, each
// language's own address from the string table is used.
struct MenuLinks {
  std::string PrivacyPolicy;
  std::string StorePage;
  std::string SocialPage;
  std::string Game1, Game2, Game3;

  static MenuLinks LoadFile(const std::filesystem::path& path);
  static MenuLinks LoadString(std::string_view text, const std::string& origin);
  // config/links.xml under the asset directory, read once.
  static const MenuLinks& Current();
  static void ResetCurrent();

  // http:// or https:// followed by a host, without spaces, quotes or control characters.
  static bool IsWebAddress(std::string_view address);
  // A relative path of letters, digits, '_', '-', '.' and '/' without "..", ending in ".md".
  static bool IsLocalDocument(std::string_view path);

  // The app's store page: the details address with "id" set to the application identifier.
  std::string StorePageAddress() const;
  // What the privacy-policy link opens: the configured address, the rendered local document
  // (file://...), or localized when neither is set or the document cannot be shown. localized
  // comes from the string table and passes the same http(s) check as the configured links;
  // one that fails is logged and nothing is opened.
  std::string PrivacyPolicyAddress(const std::string& localized) const;
  // The file:// address of an absolute path, every byte but letters, digits, "-._~" and "/"
  // percent-encoded, so no character of a folder name reads as a query, fragment or escape.
  static std::string FileAddress(const std::filesystem::path& path);

  // A small HTML page of a Markdown text: headings, paragraphs, lists, emphasis and links.
  static std::string RenderMarkdown(std::string_view markdown, const std::string& title);
  // Opens the address through the device, or logs that there is none to open.
  static void Open(const std::string& address, const char* what);

 private:
  // localized when it is an http(s) address; otherwise logged, and nothing to open.
  static std::string CheckedLocalized(const std::string& localized);
};

}  // namespace quill
