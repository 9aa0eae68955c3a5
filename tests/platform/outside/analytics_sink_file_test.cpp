/*
 * Logs events, profile attributes and revenue through a file sink and reads back the JSON lines it
 * leaves in the data directory, one file per service name. The fixture points the device at an
 * empty directory of its own, and Lines parses whatever a sink wrote there. Besides the exact form
 * of a line, the tests cover text that is not UTF-8 and a disk that fills up and recovers.
 */
#include "platform/outside/analytics_sink_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/device.hpp"
#include "platform/engine/log.hpp"

namespace quill {
namespace {

namespace fs = std::filesystem;

// The directory carries the test's name, so tests running side by side do not share files, and it
// is wiped first in case a broken-off run left something behind.
class AnalyticsSinkFileTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("quill_sink_" +
            std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    Device::SetDataDirectory(dir_);
  }
  void TearDown() override {
    Device::Reset();
    Device::SetDataDirectory(".");
    fs::remove_all(dir_);
  }

  // A file that does not exist gives an empty list, while a line that is not valid JSON throws and
  // fails the test. The ordered type keeps keys as written, so comparing dumps also checks their
  // order.
  std::vector<nlohmann::ordered_json> Lines(const std::string& service) {
    std::ifstream in(dir_ / "analytics" / (service + ".jsonl"));
    std::vector<nlohmann::ordered_json> out;
    for (std::string line; std::getline(in, line);)
      out.push_back(nlohmann::ordered_json::parse(line));
    return out;
  }

  fs::path dir_;
};

TEST_F(AnalyticsSinkFileTest, AppendsOneObjectPerLineWithParametersInOrder) {
  // Captured by reference, so moving it to 1032 below stamps the later lines with the new time
  // while the first keeps 1000.
  double clock = 1000;
  AnalyticsSinkFile sink("metrics", [&] { return clock; });
  sink.LogEvent("hint_used", {{"source", "paid"}, {"clue_number", "2"}, {"level", "7"}});
  clock = 1032;
  // A number stays a number in the file (7.0) and text stays text ("B"), whereas event parameters
  // are strings throughout.
  sink.SetProfileAttribute("level", 7.0);
  sink.SetProfileAttribute("segment", std::string_view("B"));
  sink.LogRevenue({0.99, "USD", "quillmere.remove_ads", "{}", "c2ln"});
  sink.LogRevenue({1.99, "EUR", "quillmere.hints_10", "", ""});

  const auto lines = Lines("metrics");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].dump(), R"({"t":1000.0,"kind":"event","name":"hint_used","params":)"
                             R"({"source":"paid","clue_number":"2","level":"7"}})");
  EXPECT_EQ(lines[1].dump(),
            R"({"t":1032.0,"kind":"profile","name":"level","params":{"value":7.0}})");
  EXPECT_EQ(lines[2]["params"]["value"], "B");
  EXPECT_EQ(lines[3].dump(),
            R"({"t":1032.0,"kind":"revenue","name":"quillmere.remove_ads","params":)"
            R"({"price":0.99,"currency":"USD","receipt":"{}","signature":"c2ln"}})");
  // An empty receipt is left out rather than written as an empty string.
  EXPECT_FALSE(lines[4]["params"].contains("receipt"));
  EXPECT_TRUE(Lines("engine").empty());
}

TEST_F(AnalyticsSinkFileTest, TextThatIsNotUtf8StillMakesALine) {
  AnalyticsSinkFile sink("social", [] { return 0.0; });
  // The byte 0xff cannot occur in UTF-8, and nlohmann's dump throws on such text by default. The
  // line must still be written, and the sink must go on to the next event.
  sink.LogEvent("first_start", {{"user_locale", std::string("R\xff") + "ssian"}});
  sink.LogEvent("share_dialogue", {});
  const auto lines = Lines("social");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["name"], "share_dialogue");
  EXPECT_TRUE(lines[1]["params"].is_object());
}

// A full disk (its file a link to /dev/full) costs the lines written meanwhile: the failure is
// logged once, and once the file takes lines again, how many were lost, once.
TEST_F(AnalyticsSinkFileTest, LinesLostToAFullDiskAreReportedOnce) {
  AnalyticsSinkFile sink("engine", [] { return 0.0; });
  fs::create_directories(dir_ / "analytics");
  const fs::path file = dir_ / "analytics" / "engine.jsonl";
  // /dev/full opens like any file but refuses every write for lack of space.
  fs::create_symlink("/dev/full", file);
  LogCapture log;
  for (const char* name : {"start_session", "level_started", "hint_used"})
    sink.LogEvent(name, {});
  // Removes the link, not the device, so the next event starts an ordinary file at the same path.
  fs::remove(file);
  sink.LogEvent("level_completed", {});
  sink.LogEvent("end_session", {});

  int errors = 0, warnings = 0;
  for (const LogLine& line : log.Lines()) {
    errors += line.level == LogLevel::Error;
    warnings += line.level == LogLevel::Warning;
  }
  // Three failed writes make one error, and the first good write makes one warning with the count
  // of 3; the fifth event adds neither. Only the last two events are in the file.
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(log.ContainsSubstring("No space left on device"));
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(log.ContainsSubstring("analytics engine: 3 lines were lost before"));
  const auto lines = Lines("engine");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "level_completed");
}

}  // namespace
}  // namespace quill
