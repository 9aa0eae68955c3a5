// A stop request from outside (SIGTERM, SIGINT) ends a running game through its ordinary quit:
// the real executable is started as a child, signalled once it plays, and must exit cleanly
// with the profile saved with the time of that run.

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/read_all.hpp"

extern char** environ;

namespace quill {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using test::ReadAll;

// Starts the game with the default action for the quit signals, whatever this process ignores.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
  std::vector<char*> argv;
  for (const std::string& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> envText(extraEnv);
  for (char** e = environ; *e; ++e)
    envText.emplace_back(*e);
  std::vector<char*> envp;
  for (const std::string& e : envText)
    envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGTERM);
  sigaddset(&defaults, SIGINT);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &files, &attr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&files);
  posix_spawnattr_destroy(&attr);
  return pid;
}

// The child's wait status, or -1 when it has not ended in time (it is then killed).
int WaitFor(pid_t pid, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(20ms);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

// LastTime of the stored profile, as --print-profile shows it; nothing when there is none.
std::optional<double> StoredLastTime(const std::string& exe, const fs::path& dir) {
  const fs::path printed = dir / "printed.xml";
  const std::string command =
      exe + " --print-profile --data-dir " + dir.string() + " >" + printed.string() + " 2>&1";
  if (std::system(command.c_str()) != 0) return std::nullopt;
  pugi::xml_document doc;
  if (!doc.load_file(printed.c_str())) return std::nullopt;
  const pugi::xml_node last = doc.child("ProfileData").child("LastTime");
  if (!last) return std::nullopt;
  return last.text().as_double();
}

TEST(QuitSignal, ASignalEndsTheRunThroughItsQuitAndSavesTheProfile) {
  const std::string exe = QUILLMERE_BINARY;
  // The window rows use SDL's invisible offscreen display, asked for by name.
  const std::vector<std::string> window = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
  const struct {
    const char* what;
    int signal;
    bool headless;
  } cases[] = {
      {"SIGTERM headless", SIGTERM, true},
      {"SIGINT headless", SIGINT, true},
      {"SIGTERM in a window", SIGTERM, false},
      {"SIGINT in a window", SIGINT, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path dir =
        fs::temp_directory_path() / ("quill_signal_" + std::to_string(::getpid()) + "_" +
                                     std::to_string(c.signal) + (c.headless ? "_h" : "_w"));
    fs::remove_all(dir);
    // A first run leaves a profile stamped with its day.
    ASSERT_EQ(std::system((exe + " --headless --frames 5 --clock 2025-03-01T10:00:00 --data-dir " +
                           dir.string() + " >/dev/null 2>&1")
                              .c_str()),
              0);
    const std::optional<double> before = StoredLastTime(exe, dir);
    ASSERT_TRUE(before);

    // The second run starts a day later and runs until it is told to stop.
    std::vector<std::string> args = {exe, "--clock", "2025-03-02T10:00:00", "--data-dir",
                                     dir.string()};
    if (c.headless) args.push_back("--headless");
    // The log is shared with the first run: only what comes after its end is this run's.
    const size_t firstRunLog = ReadAll(dir / "log.txt").size();
    ASSERT_GT(firstRunLog, 0u);
    const pid_t pid = Spawn(args, c.headless ? std::vector<std::string>{} : window);
    ASSERT_GT(pid, 0);
    bool started = false;
    for (int i = 0; i < 600 && !started; ++i) {
      std::this_thread::sleep_for(50ms);
      // The Loader starts inside the first frame: from then on the frame loop is running.
      started = ReadAll(dir / "log.txt").find("Loader started", firstRunLog) != std::string::npos;
    }
    ASSERT_TRUE(started) << ReadAll(dir / "log.txt");
    ASSERT_EQ(kill(pid, c.signal), 0);
    const int status = WaitFor(pid, std::chrono::seconds(60));
    ASSERT_NE(status, -1) << "still running a minute after the signal";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const std::string log = ReadAll(dir / "log.txt").substr(firstRunLog);
    if (!c.headless) {
      EXPECT_NE(log.find("Window on offscreen"), std::string::npos) << log;
    }
    EXPECT_NE(
        log.find(c.signal == SIGTERM ? "SIGTERM received: quitting" : "SIGINT received: quitting"),
        std::string::npos)
        << log;
    // Saved on the way out with the second run's time: a day on from the first, plus the few
    // seconds of game time the run played (its frames advance the clock).
    const std::optional<double> after = StoredLastTime(exe, dir);
    ASSERT_TRUE(after);
    EXPECT_GE(*after - *before, 86400 - 64);
    EXPECT_LT(*after - *before, 86400 + 3600);
    fs::remove_all(dir);
  }
}

// Over the file size limit a write fails with EFBIG, which the store logs and survives, instead
// of the signal that would kill the game part-way through a save.
TEST(QuitSignal, AWriteOverTheFileSizeLimitIsAnErrorNotTheEnd) {
  const std::string exe = QUILLMERE_BINARY;
  const fs::path dir = fs::temp_directory_path() / ("quill_fsize_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string dirText = dir.string();
  const char* argv[] = {exe.c_str(),  "--headless",    "--frames", "30",
                        "--data-dir", dirText.c_str(), nullptr};
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The store is bigger than this; the log's first lines are not.
    const rlimit limit{1024, 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    execv(argv[0], const_cast<char* const*>(argv));
    _exit(127);
  }
  const int status = WaitFor(pid, std::chrono::seconds(60));
  ASSERT_NE(status, -1);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(ReadAll(dir / "log.txt").find("File too large"), std::string::npos)
      << ReadAll(dir / "log.txt");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace quill
