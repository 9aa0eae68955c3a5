/*
 * Checks how the menu's links are loaded, filtered and turned into addresses for the browser. Most
 * tests pass a small XML text to LoadString and compare both the kept value and the logged error,
 * because a refused link becomes empty and is reported by name. The privacy policy has a longer
 * path: it may be a web address or a Markdown document, which is rendered to a page in the data
 * folder, with the string table's address as the fallback. The last tests cover the store page's
 * identifier and the Markdown rendering directly.
 */
#include "dialogs/menu_links.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/device.hpp"
#include "platform/engine/log.hpp"

namespace quill {
namespace {

// Both arguments go into the XML as they are, without escaping, so a case containing '<' or '&'
// would break the file instead of testing the link. The remaining links are fixed and valid.
std::string File(const std::string& privacy, const std::string& social) {
  return "<links><privacy-policy>" + privacy + "</privacy-policy><store-page>" +
         "https://store.example/apps/details</store-page><social-page>" + social +
         "</social-page><game1>https://a.example/1</game1><game2>https://a.example/2</game2>"
         "<game3>http://a.example/3</game3></links>";
}

// An address with the verdict expected for it; kept also means that no error is logged.
struct AddressCase {
  const char* label;
  const char* address;
  bool kept;
};

class MenuLinksAddressTest : public testing::TestWithParam<AddressCase> {};

// The social page carries the tested address. Game3 is checked too, because one refused link must
// not cost the others, and because it shows that plain http is accepted.
TEST_P(MenuLinksAddressTest, KeepsOnlyPlainWebAddresses) {
  const AddressCase& c = GetParam();
  LogCapture log;
  const MenuLinks links = MenuLinks::LoadString(File("", c.address), "links.xml");
  EXPECT_EQ(links.SocialPage, c.kept ? c.address : "");
  // Comparing the log with !kept tests both directions: a refusal must be reported with its exact
  // text, and an accepted address must not be. For the empty address this is the only telling
  // check, since its value is empty either way.
  EXPECT_EQ(log.Contains(LogLevel::Error, std::string("links.xml: link <social-page> is not an "
                                                      "http(s) address: '") +
                                              c.address + "'"),
            !c.kept);
  EXPECT_EQ(links.Game3, "http://a.example/3") << "the other links still load";
}

// The refused rows fail for different reasons: another scheme, a space or quote inside, no host
// after the slashes, or no scheme at all. An empty address counts as a link left unset, not as an
// error.
INSTANTIATE_TEST_SUITE_P(Addresses, MenuLinksAddressTest,
                         testing::Values(AddressCase{"Https",
                                                     "https://social.example/quillmere?x=1", true},
                                         AddressCase{"Empty", "", true},
                                         AddressCase{"Script", "javascript:alert(1)", false},
                                         AddressCase{"File", "file:///etc/passwd", false},
                                         AddressCase{"Space", "https://social.example/a b", false},
                                         AddressCase{"Quote", "https://social.example/\"x", false},
                                         AddressCase{"NoHost", "https:///path", false},
                                         AddressCase{"OptionLike", "--help", false}),
                         [](const auto& info) { return std::string(info.param.label); });

struct PrivacyCase {
  const char* label;
  const char* value;
  bool kept;
};

class MenuLinksPrivacyTest : public testing::TestWithParam<PrivacyCase> {};

// A refused value acts like an unset one, so PrivacyPolicyAddress falls back to the localized
// address.
TEST_P(MenuLinksPrivacyTest, PrivacyPolicyIsAnAddressOrADocumentOfTheBuild) {
  const PrivacyCase& c = GetParam();
  LogCapture log;
  const MenuLinks links = MenuLinks::LoadString(File(c.value, ""), "links.xml");
  EXPECT_EQ(links.PrivacyPolicy, c.kept ? c.value : "");
  if (!c.kept) {
    EXPECT_EQ(links.PrivacyPolicyAddress("https://localized.example/privacy"),
              "https://localized.example/privacy");
  }
}

// A document must be a relative path inside the build and end in ".md". The refused rows each
// break one of these rules: leaving the folder, starting at the root, or having another ending.
INSTANTIATE_TEST_SUITE_P(Privacy, MenuLinksPrivacyTest,
                         testing::Values(PrivacyCase{"Document", "docs/privacy.md", true},
                                         PrivacyCase{"Address", "https://quillmere.example/privacy",
                                                     true},
                                         PrivacyCase{"ParentFolder", "../secret.md", false},
                                         PrivacyCase{"Absolute", "/etc/privacy.md", false},
                                         PrivacyCase{"NotMarkdown", "docs/privacy.sh", false}),
                         [](const auto& info) { return std::string(info.param.label); });

// The string table's privacy address reaches the browser like the configured links do, so it
// gets the same http(s) check: anything else is refused by name and nothing is opened.
TEST(MenuLinksTest, TheStringTablesPrivacyAddressMustBeAWebAddress) {
  const struct {
    const char* localized;
    bool kept;
  } cases[] = {
      {"https://quillmere.example/privacy", true},
      {"file:///etc/shadow", false},
      {"javascript:alert(1)", false},
      {"/etc/shadow", false},
      {"https://quillmere.example/a b", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.localized);
    // Both values lead to the string table by different routes: the first has no policy
    // configured, while the second passes the path check but names a document that does not exist.
    for (const char* configured : {"", "docs/missing.md"}) {
      // A new capture for each pass keeps an error logged for the first configured value from
      // satisfying the check for the second.
      LogCapture log;
      const MenuLinks links = MenuLinks::LoadString(File(configured, ""), "links.xml");
      EXPECT_EQ(links.PrivacyPolicyAddress(c.localized), c.kept ? c.localized : "") << configured;
      EXPECT_EQ(log.Contains(LogLevel::Error,
                             std::string("String table: PrivacyPolicyLink is not an http(s) "
                                         "address: '") +
                                 c.localized + "'"),
                !c.kept)
          << configured;
    }
  }
}

// The rendered page's address names exactly its file, whatever the data folder is called: a '#'
// or '?' in a folder name must not start a fragment or a query, a '%' must not read as an escape.
TEST(MenuLinksTest, ThePrivacyPageAddressIsPercentEncoded) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folders.
  const fs::path base = fs::temp_directory_path() / ("quill_links_" + std::to_string(::getpid()));
  const fs::path assets = base / "assets";
  fs::create_directories(assets / "docs");
  std::ofstream(assets / "docs" / "privacy.md") << "# Privacy\n\nNothing leaves the device.\n";
  // The asset directory is shared by the whole process, so it is saved here and put back at the
  // end for the tests that follow.
  const fs::path savedAssets = Device::assetDirectory();
  Device::SetAssetDirectory(assets);
  // Between them the names hold a '#', a '?', a percent sign, spaces, bytes outside ASCII and
  // several reserved characters, each of which has to survive the round trip.
  for (const char* folder : {"we#ird?x", "100% sure", "caf\xc3\xa9 & co;=+"}) {
    SCOPED_TRACE(folder);
    Device::SetDataDirectory(base / folder);
    const MenuLinks links = MenuLinks::LoadString(File("docs/privacy.md", ""), "links.xml");
    const std::string url = links.PrivacyPolicyAddress("https://localized.example/privacy");
    // Fatal, because the checks below start at index 7 and need the address to have this prefix.
    ASSERT_EQ(url.rfind("file:///", 0), 0u) << url;
    // Index 7 is the slash that begins the path. The percent sign is left out of the search
    // because the escapes themselves contain it.
    EXPECT_EQ(url.find_first_of("#? &;=+", 7), std::string::npos) << url;
    // Decoded as a browser does, the address is the page's path.
    std::string path;
    for (size_t i = 7; i < url.size(); ++i) {
      // An escape is three characters long: "%23" gives hexadecimal 23, which is '#'. Adding 2
      // here and 1 in the loop header steps past it. Bytes outside ASCII are rebuilt one escape at
      // a time.
      if (url[i] == '%' && i + 2 < url.size()) {
        path += static_cast<char>(std::stoi(url.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        path += url[i];
      }
    }
    // Equality with the absolute path proves that nothing was lost or escaped twice, and the next
    // check that the page was really written there.
    EXPECT_EQ(path, fs::absolute(base / folder / "cache" / "privacy.html").string());
    EXPECT_TRUE(fs::is_regular_file(path));
  }
  // Slashes stay as they are because they separate folders; only the '#' and '?' inside a name are
  // escaped.
  EXPECT_EQ(MenuLinks::FileAddress("/tmp/we#ird?x/cache/privacy.html"),
            "file:///tmp/we%23ird%3Fx/cache/privacy.html");
  Device::SetAssetDirectory(savedAssets);
  fs::remove_all(base);
}

// Unclosed XML and a wrong root element get different messages. An empty store page must also
// yield an empty address, not a lone identifier parameter.
TEST(MenuLinksTest, BrokenFilesLeaveEveryLinkEmptyAndSaySo) {
  LogCapture log;
  const MenuLinks notXml = MenuLinks::LoadString("<links><game1>", "links.xml");
  EXPECT_TRUE(notXml.Game1.empty());
  EXPECT_TRUE(log.ContainsSubstring("links.xml: links are not XML"));
  const MenuLinks wrongRoot = MenuLinks::LoadString("<ads/>", "links.xml");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "links.xml: links have no <links> element"));
  EXPECT_TRUE(wrongRoot.StorePageAddress().empty());
}

// The separator depends on the configured page: '?' when it has no query yet, '&' when it already
// has one.
TEST(MenuLinksTest, StorePageCarriesTheApplicationIdentifier) {
  Device::SetIdentifier("com.quillmere.game");
  MenuLinks links;
  links.StorePage = "https://store.example/apps/details";
  EXPECT_EQ(links.StorePageAddress(), "https://store.example/apps/details?id=com.quillmere.game");
  links.StorePage = "https://store.example/apps/details?hl=en";
  EXPECT_EQ(links.StorePageAddress(),
            "https://store.example/apps/details?hl=en&id=com.quillmere.game");
}

// A single line break inside a paragraph or list item becomes a space, so "one" and its indented
// "more" form one item. A link whose address is not a web address shrinks to its text, here "bad".
TEST(MenuLinksTest, MarkdownRendersHeadingsListsAndLinksAndEscapesTheRest) {
  const std::string page = MenuLinks::RenderMarkdown(
      "# Title\n\nSome **bold** text\nover two lines.\n\n- one\n  more\n- [two](https://a.example)"
      "\n\n<script>x</script> & [bad](javascript:void)\n",
      "T");
  EXPECT_NE(page.find("<h1>Title</h1>"), std::string::npos);
  EXPECT_NE(page.find("<p>Some <strong>bold</strong> text over two lines.</p>"), std::string::npos);
  EXPECT_NE(page.find("<li>one more</li>"), std::string::npos);
  EXPECT_NE(page.find("<li><a href=\"https://a.example\">two</a></li>"), std::string::npos);
  EXPECT_NE(page.find("&lt;script&gt;x&lt;/script&gt; &amp; bad</p>"), std::string::npos);
  // Searches the whole page, so the refused address may not turn up anywhere, not even as escaped
  // text.
  EXPECT_EQ(page.find("javascript"), std::string::npos);
}

}  // namespace
}  // namespace quill
