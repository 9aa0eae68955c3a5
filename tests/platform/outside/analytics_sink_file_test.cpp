/*
 * Logs through analytics sinks and reads the result back from disk. A sink appends one JSON object
 * per line to a file named after its service, and the tests parse that file to compare names, key
 * order and values. The data directory is global state, so the fixture points it at a folder of
 * its own for each test and sets it back afterwards.
 */
#include "platform/outside/analytics_sink_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/device.hpp"

namespace quill {
namespace {

namespace fs = std::filesystem;

class AnalyticsSinkFileTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("quill_sink_" +
            std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    // An earlier run that stopped before TearDown may have left lines here, and a sink that
    // appends would add to them.
    fs::remove_all(dir_);
    Device::SetDataDirectory(dir_);
  }
  void TearDown() override {
    Device::Reset();
    Device::SetDataDirectory(".");
    fs::remove_all(dir_);
  }

  // A missing file gives an empty list, because the first read fails. The ordered type keeps keys
  // as they stand in the file, which the dump comparisons need. A line that is not JSON throws and
  // fails the test.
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
  double clock = 1000;
  // The sink asks this function for the time of each record, so changing clock moves later lines
  // from 1000.0 to 1032.0 without a new sink.
  AnalyticsSinkFile sink("metrics", [&] { return clock; });
  sink.LogEvent("hint_used", {{"source", "paid"}, {"clue_number", "2"}, {"level", "7"}});
  clock = 1032;
  sink.SetProfileAttribute("level", 7.0);
  sink.SetProfileAttribute("segment", std::string_view("B"));
  sink.LogRevenue({0.99, "USD", "quillmere.remove_ads", "{}", "c2ln"});
  // With an empty receipt, the key must be left out of the line instead of holding an empty
  // string.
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
  EXPECT_FALSE(lines[4]["params"].contains("receipt"));
  EXPECT_TRUE(Lines("engine").empty());
}

TEST_F(AnalyticsSinkFileTest, TextThatIsNotUtf8StillMakesALine) {
  AnalyticsSinkFile sink("social", [] { return 0.0; });
  // The byte 0xff cannot occur in UTF-8, and the JSON library by default throws when it writes
  // such text. The sink must still produce a line that parses, with the next event on a line of
  // its own.
  sink.LogEvent("first_start", {{"user_locale", std::string("R\xff") + "ssian"}});
  sink.LogEvent("share_dialogue", {});
  const auto lines = Lines("social");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["name"], "share_dialogue");
  EXPECT_TRUE(lines[1]["params"].is_object());
}

}  // namespace
}  // namespace quill
