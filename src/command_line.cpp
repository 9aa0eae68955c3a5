/*
 * Turns the argument list into a CommandLine, one option at a time from left to right. Values are
 * checked as they are read, so a bad number, size, clock or mode ends the parse with a message in
 * error; paths, the language and the scene name are stored as given. Fields are written straight
 * into the caller's object, so options read before a failure stay set, and an option given twice
 * keeps its later value. Options that are absent leave their fields untouched, which is how the
 * defaults in the struct survive.
 */
#include "command_line.hpp"

#include <charconv>
#include <cstdlib>

#include "platform/engine/char_conv.hpp"
#include "platform/engine/data_folder.hpp"
#include "platform/engine/date_time.hpp"

namespace quill {
namespace {

// Succeeds only if the number takes up the whole text: for "12x" the end pointer stops at the x,
// short of the end, and the answer is false.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  auto [p, ec] = FromChars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}

// Splits at the first x, so "540x960" gives 540 and 960, while "540x960x2" fails because "960x2"
// is not a number. Each side must lie between 1 and 16384. On failure w and h may already have
// been overwritten.
bool ParseSize(const std::string& text, int& w, int& h) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w > 0 &&
         h > 0 && w <= 16384 && h <= 16384;
}

}  // namespace

std::string CommandLine::Usage() {
  return "usage: quillmere [options]\n"
         "  --data-dir DIR      where storage, logs, analytics and the cache live\n"
         "  --headless          no window; software rendering, silent audio, fixed step\n"
         "  --screen WxH        screen size in pixels\n"
         "  --frames N          stop after N frames\n"
         "  --script FILE       input script (wait, frames, tap, down, move, up, wheel,\n"
         "                      key back, background, foreground, screenshot, dump,\n"
         "                      resize, quit)\n"
         "  --seed N            seed the random generator with N\n"
         "  --clock ISO8601     the device's local date and time at start\n"
         "  --lang NAME         the system language (e.g. Russian)\n"
         "  --ads MODE          fill | empty | fail-load | fail-show\n"
         "  --store MODE        ok | fail\n"
         "  --remote-config F   remote configuration values (JSON)\n"
         "  --autoplay N        a bot plays N levels, then quits\n"
         "  --print-profile     print the stored profile text and exit\n"
         "  --scene NAME        start from this scene instead of Loader\n"
         "  --assets DIR        where the built assets are\n"
         "  --levels DIR        more added levels, played after those in the data folder\n"
         "  --renderer NAME     the window's drawing: gl | software (chosen at start unset)\n"
         "  --version           print the version and exit\n"
         "  --help              print this help and exit\n";
}

std::filesystem::path CommandLine::DefaultDataDir() {
  return DataFolder::Default();
}

bool CommandLine::Parse(const std::vector<std::string>& args, CommandLine& o, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves the loop's own index on to the value, so the loop does not read it again as an option.
    // Whatever follows is taken, even text starting with dashes: "--lang --headless" sets the
    // language to "--headless". Call it once per option.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = "option " + a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--print-profile") {
      o.printProfile = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--data-dir") {
      if (!value(v)) return false;
      o.dataDir = v;
    } else if (a == "--screen") {
      if (!value(v)) return false;
      if (!ParseSize(v, o.screenWidth, o.screenHeight)) {
        error = "option --screen: '" + v + "' is not WxH";
        return false;
      }
      // Tells a size that was asked for from the default, even when both are 540x960.
      o.screenGiven = true;
    } else if (a == "--frames") {
      if (!value(v)) return false;
      int64_t n;
      // Zero is accepted and differs from leaving the option out, which keeps frames empty.
      if (!ParseNumber(v, n) || n < 0) {
        error = "option --frames: '" + v + "' is not a frame count";
        return false;
      }
      o.frames = n;
    } else if (a == "--script") {
      if (!value(v)) return false;
      o.script = v;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      uint32_t n;
      if (!ParseNumber(v, n)) {
        error = "option --seed: '" + v + "' is not a whole number";
        return false;
      }
      o.seed = n;
    } else if (a == "--clock") {
      if (!value(v)) return false;
      // The parsed date serves only as a check; the text itself is stored.
      if (!DateTime::Parse(v)) {
        error = "option --clock: '" + v + "' is not an ISO 8601 date and time";
        return false;
      }
      o.clock = v;
    } else if (a == "--lang") {
      if (!value(v)) return false;
      o.language = v;
    } else if (a == "--ads") {
      if (!value(v)) return false;
      if (v != "fill" && v != "empty" && v != "fail-load" && v != "fail-show") {
        error = "option --ads: '" + v + "' is not fill, empty, fail-load or fail-show";
        return false;
      }
      o.ads = v;
    } else if (a == "--renderer") {
      if (!value(v)) return false;
      // An empty value is refused here, so renderer stays empty only when the option is absent.
      if (v != "gl" && v != "software") {
        error = "option --renderer: '" + v + "' is not gl or software";
        return false;
      }
      o.renderer = v;
    } else if (a == "--store") {
      if (!value(v)) return false;
      if (v != "ok" && v != "fail") {
        error = "option --store: '" + v + "' is not ok or fail";
        return false;
      }
      o.store = v;
    } else if (a == "--remote-config") {
      if (!value(v)) return false;
      o.remoteConfig = v;
    } else if (a == "--autoplay") {
      if (!value(v)) return false;
      int n;
      if (!ParseNumber(v, n) || n < 0) {
        error = "option --autoplay: '" + v + "' is not a level count";
        return false;
      }
      o.autoplay = n;
    } else if (a == "--scene") {
      if (!value(v)) return false;
      o.scene = v;
    } else if (a == "--assets") {
      if (!value(v)) return false;
      o.assetDir = v;
    } else if (a == "--levels") {
      if (!value(v)) return false;
      o.levelsDir = v;
    } else {
      // Arguments without dashes end up here too, since there are no positional ones.
      error = "unknown option " + a;
      return false;
    }
  }
  return true;
}

}  // namespace quill
