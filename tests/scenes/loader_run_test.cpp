// The game binary from its Loader, headless, as a player meets it: sharing from the play
// screen, the pause panel and the invite panel, and numbers written in the player's locale.
// Button positions come from the game's own dumps, so the scripts tap where a player would.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/read_all.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class LoaderRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("quill_loader_run_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  // One run in a fresh data folder with the script's lines, then a dump and quit; answers that
  // dump. env goes before the command ("LANG=de_DE.UTF-8").
  json Play(const std::vector<std::string>& lines, const std::string& env = {},
            const std::string& args = {}) {
    ++runs_;
    data_ = root_ / ("run" + std::to_string(runs_));
    fs::create_directories(data_);
    const fs::path script = data_ / "script.txt";
    const fs::path dump = data_ / "end.json";
    {
      std::ofstream out(script);
      for (const std::string& l : lines)
        out << l << "\n";
      out << "dump " << dump.string() << "\nquit\n";
    }
    // The locale variables are the test's own, whatever the machine's are.
    const std::string cmd =
        "env -u LC_ALL -u LC_NUMERIC -u LC_MESSAGES -u LANG " + env + " " + QUILLMERE_BINARY +
        " --headless --seed 11 --clock 2026-12-23T10:00:00 --screen 540x960 "
        "--data-dir " +
        data_.string() + " --script " + script.string() + " " + args + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::ifstream in(dump);
    if (!in) return json::object();
    return json::parse(in, nullptr, false);
  }

  std::string Log() const { return quill::test::ReadAll(data_ / "log.txt"); }
  // The engine analytics' events, in order.
  std::vector<json> AllEvents() const {
    std::vector<json> events;
    std::istringstream lines(quill::test::ReadAll(data_ / "analytics" / "engine.jsonl"));
    for (std::string line; std::getline(lines, line);) {
      const json e = json::parse(line, nullptr, false);
      if (e.is_object() && e.contains("name")) events.push_back(e);
    }
    return events;
  }
  std::vector<std::string> Events() const {
    std::vector<std::string> names;
    for (const json& e : AllEvents())
      names.push_back(e.at("name").get<std::string>());
    return names;
  }
  std::vector<json> EventsNamed(const std::string& name) const {
    std::vector<json> found;
    for (const json& e : AllEvents())
      if (e.at("name") == name) found.push_back(e);
    return found;
  }

  // The visible button of that name in that open dialog, or null.
  static json Button(const json& dump, const std::string& dialog, const std::string& name) {
    for (const json& d : dump.value("dialogs", json::array())) {
      if (d.value("name", "") != dialog) continue;
      for (const json& b : d.value("buttons", json::array()))
        if (b.value("name", "") == name) return b;
    }
    return nullptr;
  }
  static std::vector<std::string> Captions(const json& dump, const std::string& dialog,
                                           const std::string& name) {
    std::vector<std::string> out;
    for (const json& d : dump.value("dialogs", json::array())) {
      if (d.value("name", "") != dialog) continue;
      for (const json& b : d.value("buttons", json::array()))
        if (b.value("name", "") == name) out.push_back(b.value("caption", ""));
    }
    return out;
  }
  static std::string Tap(const json& button) {
    if (button.is_null()) return "wait 0";
    return "tap " + std::to_string(button.at("x").get<float>()) + " " +
           std::to_string(button.at("y").get<float>());
  }

  static int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
      ++n;
    return n;
  }

  fs::path root_;
  fs::path data_;
  int runs_ = 0;
};

// Each invitation opens the share sheet, which sends the game to the background as a phone's
// does; coming back after more than 6 s counts it. After the fourth the play screen's share
// button writes the screen to cache/"shared img.png", and the pause panel shares the text.
TEST_F(LoaderRunTest, SharingReachesTheSheetFromEveryButton) {
  const std::vector<std::string> start = {"wait 4"};
  const json play = Play(start);
  ASSERT_EQ(play.at("play").at("state"), "Play");
  const json invite = Button(play, "GameDifferencesDialog", "InviteButton");
  const json pause = Button(play, "GameDifferencesDialog", "PauseButton");
  ASSERT_FALSE(invite.is_null());
  ASSERT_FALSE(pause.is_null());

  std::vector<std::string> lines = start;
  lines.insert(lines.end(), {Tap(invite), "wait 1"});
  const json panel = Play(lines);
  const json panelInvite = Button(panel, "InviteDialog", "InviteButton");
  const json panelClose = Button(panel, "InviteDialog", "CloseButton");
  ASSERT_FALSE(panelInvite.is_null());
  ASSERT_FALSE(panelClose.is_null());

  // The script never sends the game to the background: the sheet does.
  for (int i = 0; i < 4; ++i)
    lines.insert(lines.end(), {Tap(panelInvite), "wait 7", "foreground", "wait 1"});
  lines.insert(lines.end(), {Tap(panelClose), "wait 1", Tap(invite), "wait 1", "foreground",
                             "wait 1", Tap(pause), "wait 1"});
  const json paused = Play(lines);
  const fs::path shot = data_ / "cache" / "shared img.png";
  ASSERT_TRUE(fs::exists(shot)) << Log();
  {
    std::ifstream png(shot, std::ios::binary);
    char header[24] = {};
    png.read(header, sizeof header);
    EXPECT_EQ(std::string(header + 1, 3), "PNG");
    const auto be32 = [&](int at) {
      return (unsigned char)header[at] << 24 | (unsigned char)header[at + 1] << 16 |
             (unsigned char)header[at + 2] << 8 | (unsigned char)header[at + 3];
    };
    EXPECT_EQ(be32(16), 540) << "the whole screen";
    EXPECT_EQ(be32(20), 960);
  }
  const std::string log = Log();
  EXPECT_EQ(Count(log, "Share: subject"), 5) << log;
  EXPECT_EQ(Count(log, "no picture"), 4) << log;
  EXPECT_EQ(Count(log, "picture " + shot.string()), 1) << log;
  // Each invitation went to the background and came back before it was counted.
  const std::vector<std::string> events = Events();
  int counted = 0;
  for (size_t i = 2; i < events.size(); ++i) {
    if (events[i] == "show_invite_dialogue" && events[i - 1] == "start_session" &&
        events[i - 2] == "end_session")
      ++counted;
  }
  EXPECT_EQ(counted, 4);
  // Four invitations bring the reward and put the share button in the invite button's place.
  const json share = Button(paused, "GameDifferencesDialog", "ShareButton");
  ASSERT_FALSE(share.is_null());
  EXPECT_EQ(share.at("x"), invite.at("x"));
  EXPECT_TRUE(Button(paused, "GameDifferencesDialog", "InviteButton").is_null());
  EXPECT_EQ(Captions(paused, "GameDifferencesDialog", "HintButton"), std::vector<std::string>{"8"});
  // The sheet did not pause play; the pause button did.
  EXPECT_EQ(paused.at("play").at("dialogs"), json::array({"PauseDialog"}));

  const json pauseShare = Button(paused, "PauseDialog", "ShareButton");
  ASSERT_FALSE(pauseShare.is_null());
  lines.insert(lines.end(), {Tap(pauseShare), "wait 1", "foreground", "wait 1"});
  const json after = Play(lines);
  EXPECT_EQ(Count(Log(), "no picture"), 5) << Log();
  EXPECT_EQ(after.at("play").at("dialogs"), json::array({"PauseDialog"}));
}

// The shop's prices, the session length and the store's currency follow the system's locale;
// --lang changes the language only.
TEST_F(LoaderRunTest, NumbersAreWrittenInTheSystemsLocale) {
  const json play = Play({"wait 4"});
  const json shopButton = Button(play, "GameDifferencesDialog", "ShopButton");
  ASSERT_FALSE(shopButton.is_null());
  const std::vector<std::string> lines = {"wait 4", Tap(shopButton), "wait 1"};

  const json german = Play(lines, "LANG=de_DE.UTF-8", "--lang English");
  EXPECT_EQ(Captions(german, "ShopDialog", "BuyButton"),
            (std::vector<std::string>{"0,99\u00a0\u20ac", "1,99\u00a0\u20ac", "2,99\u00a0\u20ac"}));
  EXPECT_EQ(Captions(german, "ShopDialog", "FreeHintButton"), std::vector<std::string>{"Claim"})
      << "the language stays the one asked for";
  const std::vector<json> sessions = EventsNamed("end_session");
  ASSERT_FALSE(sessions.empty());
  const std::string minutes = sessions.back().at("params").at("level_time");
  EXPECT_TRUE(std::regex_match(minutes, std::regex(R"(\d+,\d\d)"))) << minutes;

  // Korean players pay in won, with the thousands kept.
  const json korean = Play(lines, "LC_NUMERIC=ko_KR.UTF-8 LANG=en_US.UTF-8");
  EXPECT_EQ(Captions(korean, "ShopDialog", "BuyButton"),
            (std::vector<std::string>{"\u20a91,000", "\u20a92,500", "\u20a93,900"}));

  const json plain = Play(lines, "LANG=C.UTF-8");
  EXPECT_EQ(Captions(plain, "ShopDialog", "BuyButton"),
            (std::vector<std::string>{"$0.99", "$1.99", "$2.99"}));
}

}  // namespace
