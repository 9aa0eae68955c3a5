// The local remote configuration: when it announces, what its getters answer, bad files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/outside/remote_config_file.hpp"

namespace quill {
namespace {

// The count is read after a load and a tick, right after Fetch, and after five more ticks, so an
// early, an immediate and a repeated announcement each fail at a line of their own.
TEST(RemoteConfigFile, AnnouncesOnceOnAFrameAfterFetch) {
  Engine engine;
  RemoteConfigFile remote;
  ASSERT_TRUE(remote.LoadText(R"({"LevelTime": 150})", "test"));
  int updates = 0;
  remote.UpdatedEvent.Add([&] { ++updates; });
  engine.Tick(1.0f / 60);
  EXPECT_EQ(updates, 0) << "nothing before Fetch";
  remote.Fetch();
  EXPECT_EQ(updates, 0) << "never inside Fetch";
  for (int i = 0; i < 5; ++i)
    engine.Tick(1.0f / 60);
  EXPECT_EQ(updates, 1);
}

TEST(RemoteConfigFile, BadTextAnnouncesNothing) {
  // Broken syntax stands beside text that parses but has no object at the top (an array, a number,
  // a string), and beside two objects in a row.
  const char* cases[] = {"", "{", "{\"LevelTime\": }", "[1, 2]", "42", "\"text\"", "{} {}"};
  for (const char* text : cases) {
    Engine engine;
    RemoteConfigFile remote;
    int updates = 0;
    remote.UpdatedEvent.Add([&] { ++updates; });
    // Made before the load so that it is there when the refusal is logged.
    LogCapture log;
    EXPECT_FALSE(remote.LoadText(text, "bad.json")) << text;
    EXPECT_TRUE(log.ContainsSubstring("bad.json")) << text;
    remote.Fetch();
    for (int i = 0; i < 3; ++i)
      engine.Tick(1.0f / 60);
    EXPECT_EQ(updates, 0) << text;
  }
}

// A path that cannot be read says why, naming the path, and never blames the JSON.
TEST(RemoteConfigFile, UnreadablePathsSayWhy) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  // /dev/zero has no end and reports no useful length, so the limit has to hold for the bytes
  // actually read, not just for a size asked beforehand.
  const struct {
    std::filesystem::path path;
    const char* why;
  } cases[] = {
      {"/nonexistent/remote.json", "cannot be read (No such file or directory)"},
      {dir, "cannot be read (Is a directory)"},
      {"/dev/zero", "cannot be read (larger than the limit of 1 MiB)"},
  };
  for (const auto& c : cases) {
    RemoteConfigFile remote;
    LogCapture log;
    EXPECT_FALSE(remote.LoadFile(c.path)) << c.path;
    EXPECT_TRUE(log.ContainsSubstring("Remote configuration " + c.path.string() + " " + c.why))
        << c.path;
    EXPECT_FALSE(log.ContainsSubstring("not valid JSON")) << c.path;
    EXPECT_FALSE(remote.HasValues()) << c.path;
  }
}

TEST(RemoteConfigFile, ReadsTheFileGivenOnTheCommandLine) {
  // The process id in the name keeps test runs going on at the same time from sharing a file.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("quill_remote_" + std::to_string(::getpid()));
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // LoadFile opens the path.
  std::ofstream(path) << R"({"TutorialLevelTimee": 480, "LastContentVersionGooglePlay": "1.2.0"})";
  RemoteConfigFile remote;
  EXPECT_TRUE(remote.LoadFile(path));
  EXPECT_EQ(remote.GetFloat("TutorialLevelTimee", 0), 480.0f);
  EXPECT_EQ(remote.GetString("LastContentVersionGooglePlay", ""), "1.2.0");
  std::filesystem::remove(path);
}

TEST(RemoteConfigFile, AFileAtTheBoundIsReadAndOneBytePastItRefused) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("quill_remote_big_" + std::to_string(::getpid()));
  for (const size_t size : {RemoteConfigFile::MaxFileBytes, RemoteConfigFile::MaxFileBytes + 1}) {
    std::string text = R"({"LevelTime": 150})";
    // Trailing spaces keep the JSON valid, which leaves the size as the only reason to refuse the
    // longer file.
    text.resize(size, ' ');
    std::ofstream(path, std::ios::binary) << text;
    RemoteConfigFile remote;
    LogCapture log;
    EXPECT_EQ(remote.LoadFile(path), size == RemoteConfigFile::MaxFileBytes) << size;
    EXPECT_EQ(log.ContainsSubstring("larger than the limit of 1 MiB"),
              size > RemoteConfigFile::MaxFileBytes)
        << size;
  }
  std::filesystem::remove(path);
}

TEST(RemoteConfigFile, GettersConvertOrFallBack) {
  RemoteConfigFile remote;
  ASSERT_TRUE(remote.LoadText(
      R"({"i": 7, "whole": 5.0, "half": 5.5, "big": 1e12, "huge": 18446744073709551614,
          "s": "1.2.0", "b": true, "n": null})",
      "test"));
  struct IntCase {
    const char* key;
    int expected;
  };
  // A number converts only if it is whole and fits an int: 5.0 gives 5, while 5.5 is not cut to 5
  // and 1e12 is too large. The huge value is 2^64 - 2, which would wrap to -2, so a wrapped result
  // cannot pass for the fallback of -1. A bool does not count as 1.
  for (const IntCase& c : {IntCase{"i", 7}, IntCase{"whole", 5}, IntCase{"half", -1},
                           IntCase{"big", -1}, IntCase{"huge", -1}, IntCase{"s", -1},
                           IntCase{"b", -1}, IntCase{"n", -1}, IntCase{"absent", -1}}) {
    EXPECT_EQ(remote.GetInt(c.key, -1), c.expected) << c.key;
  }
  EXPECT_EQ(remote.GetFloat("i", 0), 7.0f);
  EXPECT_EQ(remote.GetFloat("half", 0), 5.5f);
  EXPECT_EQ(remote.GetFloat("s", 2.0f), 2.0f);
  EXPECT_EQ(remote.GetString("s", "x"), "1.2.0");
  EXPECT_EQ(remote.GetString("i", "x"), "x");
  // A key holding null is present, although GetInt answers its fallback for it.
  EXPECT_TRUE(remote.HasKey("n"));
  EXPECT_FALSE(remote.HasKey("absent"));
}

}  // namespace
}  // namespace quill
