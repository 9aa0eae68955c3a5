#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/engine/log.hpp"
#include "platform/engine/storage.hpp"

namespace quill {
namespace {
namespace fs = std::filesystem;

fs::path FreshDir(const std::string& name) {
  fs::path dir =
      fs::temp_directory_path() / ("quill_storage_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Storage, KeepsValuesExactlyAcrossReopen) {
  const fs::path dir = FreshDir("roundtrip");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain", "hello"},
      {"xml", "<ProfileData a=\"1\">&amp;</ProfileData>"},
      {"unicode", "Привет, 世界, çğış"},
      {"spaces", "  leading and trailing  \n second line\n"},
      {"returns", "typed on windows\r\nold mac\rend"},
      {"empty", ""},
  };
  Storage::Open(dir / "storage.xml");
  for (const auto& [k, v] : cases)
    Storage::SetString(k, v);
  ASSERT_TRUE(Storage::Flush());
  Storage::Close();
  Storage::Open(dir / "storage.xml");
  for (const auto& [k, v] : cases) {
    EXPECT_TRUE(Storage::HasKey(k)) << k;
    EXPECT_EQ(Storage::GetString(k, "default"), v) << k;
  }
  EXPECT_EQ(Storage::GetString("missing", "default"), "default");
  Storage::Close();
  EXPECT_NE(ReadFile(dir / "storage.xml").find("<entry key=\"plain\">hello</entry>"),
            std::string::npos);
}

TEST(Storage, UnreadableFileIsKeptAsideAndReported) {
  const fs::path dir = FreshDir("garbage");
  { std::ofstream(dir / "storage.xml") << "<storage><entry key='a'>1</entr"; }
  LogCapture log;
  Storage::Open(dir / "storage.xml");
  EXPECT_FALSE(Storage::HasKey("a"));
  EXPECT_TRUE(log.ContainsSubstring("is unreadable"));
  EXPECT_EQ(ReadFile(dir / "storage.xml.unreadable"), "<storage><entry key='a'>1</entr");
  Storage::Close();
}

// A child process saves in a loop while the parent kills it at random moments; whatever moment
// the kill lands on, the file on disk must parse and hold one of the values written.
TEST(Storage, KilledWhileSavingLeavesOldOrNewValue) {
  const fs::path dir = FreshDir("crash");
  const fs::path file = dir / "storage.xml";
  // A large value makes each write take long enough for kills to land mid-write.
  const std::string padding(64 * 1024, 'x');
  std::mt19937 rng(1234);
  std::uniform_int_distribution<int> delayUs(0, 3000);
  constexpr int kKills = 300;
  long long lastSeen = -1;
  for (int round = 0; round < kKills; ++round) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      Storage::Open(file);
      long long n = std::stoll(Storage::GetString("counter", "0"));
      for (;;) {
        ++n;
        Storage::SetString("counter", std::to_string(n));
        Storage::SetString("check", std::to_string(n) + padding);
        Storage::Flush();
      }
    }
    ::usleep(static_cast<useconds_t>(delayUs(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!fs::exists(file)) continue;  // killed before its first save
    std::map<std::string, std::string> entries;
    std::string error;
    ASSERT_TRUE(Storage::Parse(ReadFile(file), entries, error))
        << "round " << round << ": " << error;
    const long long counter = std::stoll(entries.at("counter"));
    EXPECT_EQ(entries.at("check"), std::to_string(counter) + padding) << "torn entry set";
    EXPECT_GE(counter, lastSeen) << "a save went backwards";
    lastSeen = counter;
  }
  EXPECT_GT(lastSeen, 0) << "the child never saved";
}

}  // namespace
}  // namespace quill
