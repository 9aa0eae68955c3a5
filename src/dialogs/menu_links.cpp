/*
 * Loads the link addresses from XML, checks them, and turns a privacy document of the build into a
 * local HTML page that the browser can show. LoadFile reads the bytes and LoadString parses and
 * filters them, while Current keeps one loaded set in a shared slot until ResetCurrent empties it.
 * PrivacyPolicyAddress picks between the configured address, a page rendered through
 * RenderMarkdown and FileAddress, and the localized address. Failures along the way are logged and
 * end in an empty string or a fallback, and Open treats an empty address as nothing to do.
 */
#include "dialogs/menu_links.hpp"

#include <fstream>
#include <optional>
#include <pugixml.hpp>
#include <sstream>
#include <system_error>

#include "platform/engine/device.hpp"
#include "platform/engine/log.hpp"

namespace quill {
namespace {

// Current and ResetCurrent share this slot. An empty optional means "not loaded yet", which
// differs from a loaded set whose links are all empty.
std::optional<MenuLinks>& CurrentSlot() {
  static std::optional<MenuLinks> current;
  return current;
}

// A missing element is a warning and a malformed address an error, but an element that is present
// and empty passes without a log line: that is how a build leaves a link unset. All three give an
// empty string.
std::string ReadAddress(const pugi::xml_node& root, const char* name, const std::string& origin) {
  const pugi::xml_node node = root.child(name);
  if (!node) {
    Log::Warning(origin + ": link <" + name + "> is missing");
    return {};
  }
  std::string value = node.text().get();
  if (!value.empty() && !MenuLinks::IsWebAddress(value)) {
    Log::Error(origin + ": link <" + name + "> is not an http(s) address: '" + value + "'");
    return {};
  }
  return value;
}

// The ampersand has to be replaced like the other characters, or text such as "&lt;" in a document
// would show as "<". The single quote passes unchanged, which suffices because the attributes
// written here use double quotes.
std::string Escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Emphasis (**bold**, _italic_) and [text](address) links of one line, the rest escaped.
std::string Inline(std::string_view line) {
  std::string out;
  bool bold = false, italic = false;
  for (size_t i = 0; i < line.size();) {
    // The same marker opens and closes, so the flag decides which tag is written. Both bytes are
    // skipped at once.
    if (line.compare(i, 2, "**") == 0) {
      out += bold ? "</strong>" : "<strong>";
      bold = !bold;
      i += 2;
      continue;
    }
    // An underscore counts as a marker just at the edge of a word, so "a_b" keeps its underscore:
    // the neighbours are 'a' and 'b'. The tests for the first and last position come before the
    // neighbour look-ups and keep the indexes in range.
    const bool wordEdge = i == 0 || line[i - 1] == ' ' || i + 1 == line.size() ||
                          line[i + 1] == ' ' || line[i + 1] == '.' || line[i + 1] == ',';
    if (line[i] == '_' && wordEdge) {
      out += italic ? "</em>" : "<em>";
      italic = !italic;
      ++i;
      continue;
    }
    if (line[i] == '[') {
      const size_t close = line.find("](", i);
      const size_t end = close == std::string_view::npos ? close : line.find(')', close);
      if (end != std::string_view::npos) {
        const std::string_view text = line.substr(i + 1, close - i - 1);
        const std::string_view href = line.substr(close + 2, end - close - 2);
        if (MenuLinks::IsWebAddress(href) || href.rfind("mailto:", 0) == 0) {
          out += "<a href=\"" + Escape(href) + "\">" + Escape(text) + "</a>";
        } else {
          // A target that is neither a web nor a mailto address loses its link and keeps its text,
          // so the page offers no relative or script links.
          out += Escape(text);
        }
        i = end + 1;
        continue;
      }
    }
    // Ordinary characters land here, and so does a '[' that begins no complete link. Going byte by
    // byte does not harm UTF-8, since Escape changes ASCII characters alone.
    out += Escape(line.substr(i, 1));
    ++i;
  }
  // A marker without its partner is closed at the end of the text, so the emphasis does not run on
  // into the next block of the page.
  if (italic) out += "</em>";
  if (bold) out += "</strong>";
  return out;
}

}  // namespace

// An empty string comes back without a log line, because Open reports a missing address itself.
std::string MenuLinks::CheckedLocalized(const std::string& localized) {
  // The string table is content like links.xml, and what it names goes to the browser just the
  // same: a file:// or javascript: address in a translation must not be opened.
  if (localized.empty() || IsWebAddress(localized)) return localized;
  Log::Error("String table: PrivacyPolicyLink is not an http(s) address: '" + localized + "'");
  return {};
}

bool MenuLinks::IsWebAddress(std::string_view address) {
  size_t start = 0;
  if (address.rfind("https://", 0) == 0) {
    start = 8;
  } else if (address.rfind("http://", 0) == 0) {
    start = 7;
  } else {
    return false;
  }
  if (address.size() <= start || address[start] == '/') return false;
  for (char c : address) {
    // Unsigned, because a signed char would make UTF-8 bytes negative and the test against 0x20
    // would refuse them.
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f || c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\' ||
        c == '`')
      return false;
  }
  return true;
}

// The shortest name that passes is one character and the ending, as in "a.md". Two dots in a row
// are refused anywhere, even inside a name, and the character set leaves out the backslash and the
// colon, so no drive letter or Windows separator gets through.
bool MenuLinks::IsLocalDocument(std::string_view path) {
  if (path.size() < 4 || path.substr(path.size() - 3) != ".md") return false;
  if (path.front() == '/' || path.find("..") != std::string_view::npos) return false;
  for (char c : path) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-' || c == '.' || c == '/';
    if (!ok) return false;
  }
  return true;
}

// Text that does not parse or has no <links> root gives a set with all links empty, so the caller
// needs no error path of its own.
MenuLinks MenuLinks::LoadString(std::string_view text, const std::string& origin) {
  MenuLinks links;
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  if (!parsed) {
    Log::Error(origin + ": links are not XML: " + parsed.description());
    return links;
  }
  const pugi::xml_node root = doc.child("links");
  if (!root) {
    Log::Error(origin + ": links have no <links> element");
    return links;
  }
  // Handled apart from the others because a document path is valid here too. A missing element is
  // not logged, since leaving it out selects the localized address.
  if (const pugi::xml_node privacy = root.child("privacy-policy")) {
    const std::string value = privacy.text().get();
    if (value.empty() || IsWebAddress(value) || IsLocalDocument(value)) {
      links.PrivacyPolicy = value;
    } else {
      Log::Error(origin +
                 ": link <privacy-policy> is neither an http(s) address nor a document: '" + value +
                 "'");
    }
  }
  links.StorePage = ReadAddress(root, "store-page", origin);
  links.SocialPage = ReadAddress(root, "social-page", origin);
  links.Game1 = ReadAddress(root, "game1", origin);
  links.Game2 = ReadAddress(root, "game2", origin);
  links.Game3 = ReadAddress(root, "game3", origin);
  return links;
}

MenuLinks MenuLinks::LoadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("Links not found: " + path.string());
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return LoadString(text.str(), path.string());
}

const MenuLinks& MenuLinks::Current() {
  std::optional<MenuLinks>& slot = CurrentSlot();
  // The result of a failed load is stored as well: the file is not tried again until ResetCurrent.
  if (!slot) slot = LoadFile(Device::assetDirectory() / "config" / "links.xml");
  return *slot;
}

// Destroys the stored set, so a reference obtained from Current must not be used after this call.
void MenuLinks::ResetCurrent() {
  CurrentSlot().reset();
}

std::string MenuLinks::StorePageAddress() const {
  if (StorePage.empty()) return {};
  const char joiner = StorePage.find('?') == std::string::npos ? '?' : '&';
  return StorePage + joiner + "id=" + Device::identifier();
}

// Works line by line and holds back the open paragraph or list item until something ends it, so
// wrapped lines are joined before Inline sees them and emphasis may span a line break. A paragraph
// and a list are not open at the same time: starting one closes the other.
std::string MenuLinks::RenderMarkdown(std::string_view markdown, const std::string& title) {
  std::string body;
  std::string paragraph;
  bool inList = false;
  auto closeParagraph = [&] {
    if (!paragraph.empty()) body += "<p>" + Inline(paragraph) + "</p>\n";
    paragraph.clear();
  };
  auto closeList = [&] {
    if (inList) body += "</ul>\n";
    inList = false;
  };
  std::string item;
  auto closeItem = [&] {
    if (!item.empty()) body += "<li>" + Inline(item) + "</li>\n";
    item.clear();
  };
  size_t pos = 0;
  // The comparison includes the end position, so empty text gets one pass and a text ending in a
  // newline gets a last blank line. Setting pos past the end then stops the loop.
  while (pos <= markdown.size()) {
    size_t end = markdown.find('\n', pos);
    if (end == std::string_view::npos) end = markdown.size();
    std::string_view line = markdown.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos = end + 1;
    // A line that is empty or all '#' gives npos, which the limit of 3 rejects. "## Title" gives 2
    // with a space at index 2, hence h2; four hashes are left as paragraph text.
    const size_t hashes = line.find_first_not_of('#');
    if (hashes > 0 && hashes <= 3 && hashes < line.size() && line[hashes] == ' ') {
      closeParagraph();
      closeItem();
      closeList();
      const std::string level = std::to_string(hashes);
      body += "<h" + level + ">" + Inline(line.substr(hashes + 1)) + "</h" + level + ">\n";
    } else if (line.rfind("- ", 0) == 0 || line.rfind("* ", 0) == 0) {
      closeParagraph();
      closeItem();
      if (!inList) body += "<ul>\n";
      inList = true;
      item = std::string(line.substr(2));
    } else if (line.find_first_not_of(' ') == std::string_view::npos) {
      closeParagraph();
      closeItem();
      closeList();
    } else if (inList && line.rfind("  ", 0) == 0) {
      // The blank-line branch has already taken lines of spaces, so a character that is not a
      // space is certain to be found.
      item += " " + std::string(line.substr(line.find_first_not_of(' ')));
    } else {
      // An unindented line ends the list and starts or continues a paragraph, joined by a space in
      // place of the line break.
      closeItem();
      closeList();
      if (!paragraph.empty()) paragraph += ' ';
      paragraph += line;
    }
  }
  // The text may end inside a block. The item is written before the list closes, so it stays
  // inside its <ul>.
  closeParagraph();
  closeItem();
  closeList();
  // The title is plain text and is escaped here; body is finished markup and must not be escaped
  // again.
  return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + Escape(title) +
         "</title>\n<style>body{font-family:sans-serif;max-width:40em;margin:2em auto;"
         "padding:0 1em;line-height:1.5;color:#3b2f28}h1,h2{color:#1f7a70}</style></head>\n"
         "<body>\n" +
         body + "</body></html>\n";
}

std::string MenuLinks::FileAddress(const std::filesystem::path& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (const char c : path.string()) {
    // Unsigned, so the high half of a byte above 0x7f stays a valid index from 0 to 15. A space,
    // 0x20, becomes "%20".
    const auto u = static_cast<unsigned char>(c);
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      url += c;
    } else {
      url += '%';
      url += kHex[u >> 4];
      url += kHex[u & 0xf];
    }
  }
  return url;
}

std::string MenuLinks::PrivacyPolicyAddress(const std::string& localized) const {
  if (PrivacyPolicy.empty()) return CheckedLocalized(localized);
  if (IsWebAddress(PrivacyPolicy)) return PrivacyPolicy;
  // A value loaded by LoadString that gets this far has passed IsLocalDocument, so it is a
  // relative path without "..".
  const std::filesystem::path source = Device::assetDirectory() / PrivacyPolicy;
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    Log::Warning("Privacy policy document not found: " + source.string() + "; opening " +
                 localized);
    return CheckedLocalized(localized);
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::error_code ec;
  const std::filesystem::path dir = Device::cacheDirectory();
  // With the error code this does not throw on a file system failure, and a directory that already
  // exists is not an error.
  std::filesystem::create_directories(dir, ec);
  const std::filesystem::path page = dir / "privacy.html";
  std::ofstream out(page, std::ios::binary | std::ios::trunc);
  // The page is written anew on each call, so it follows the document of the installed build.
  out << RenderMarkdown(text.str(), "Quillmere privacy policy");
  // Closed before the test because the last bytes are flushed here: a full disk may show up at
  // this point. It also makes the page complete before a browser reads it.
  out.close();
  if (ec || !out) {
    Log::Warning("Privacy policy page could not be written to " + page.string() + "; opening " +
                 localized);
    return CheckedLocalized(localized);
  }
  return FileAddress(std::filesystem::absolute(page, ec));
}

// The address goes to the device as it stands, so pass one that IsWebAddress has accepted or that
// PrivacyPolicyAddress returned. The second argument serves the log alone.
void MenuLinks::Open(const std::string& address, const char* what) {
  if (address.empty()) {
    Log::Warning(std::string("No address configured for the ") + what);
    return;
  }
  Device::OpenUrl(address);
}

}  // namespace quill
