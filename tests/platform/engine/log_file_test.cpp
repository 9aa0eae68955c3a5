// The log file through a full disk: lines that found no room are lost, and the file picks up
// again once there is room, saying how many it missed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "platform/engine/log.hpp"

namespace quill {
namespace {

namespace fs = std::filesystem;

TEST(LogFile, PicksUpAgainAfterWritesTheDiskHadNoRoomFor) {
  const fs::path dir = fs::temp_directory_path() / ("quill_log_file_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "log.txt";
  // The file on a disk that is full.
  fs::create_symlink("/dev/full", file);
  Log::OpenFile(file);
  Log::Message("lost first");
  Log::Warning("lost second");
  // Room again.
  fs::remove(file);
  Log::Message("back again");
  Log::Message("and on");
  Log::CloseFile();

  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            "[warning] 2 lines of the log could not be written here\n"
            "[log] back again\n"
            "[log] and on\n");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace quill
