#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/config/level_config.hpp"

namespace quill {

// Levels a player put beside the shipped ones without building the game: each a folder
// <LocationID>/ holding <LocationID>.level and its layer pictures, as the level tools write it,
// in the data folder's levels/ or a folder given on the command line. They are found once at
// start and come after the configured levels, so the numbering of the shipped levels, which
// the saved progress counts in, never moves.
//
// These files come from outside: only what lies plainly inside a folder is taken. A level
// folder or level file that is a symbolic link, a folder name that is not a plain LocationID,
// a missing or oversized level file are refused with one error line each, and the others go on.
class AddedLevels {
 public:
  struct Level {
    std::string LocationID;
    std::filesystem::path Folder;
    LevelBaseConfig Config;
  };

  // More than this many added levels are not looked at (a line says how many were left out).
  static constexpr std::size_t MaxLevels = 200;
  static constexpr std::uintmax_t MaxLevelFileBytes = 32u << 20;
  static constexpr std::uintmax_t MaxPictureBytes = 16u << 20;
  // What a level's pictures may come to once decoded (16 million pixels, 64 MB): four times the
  // largest shipped level's. A small file can hold a huge plain picture, and a dozen of them
  // would take gigabytes.
  static constexpr std::uint64_t MaxDecodedPixels = 16'000'000;
  static constexpr int DifficultyClasses = 5;

  // Looks through the folders in turn, each one's level folders in name order, and keeps what
  // it finds in place of what an earlier call found. A folder that does not exist holds no
  // level and says nothing; a name found twice keeps its first folder.
  static void Find(const std::vector<std::filesystem::path>& folders);

  // 1 to 64 ASCII letters, digits, '_' or '-', not starting with '-': safe as a folder name,
  // a scene name and a word in a log line or an analytics event.
  static bool IsPlainName(const std::string& name);

  // Why a file of a level folder cannot be read as the level's ("<who> is a symbolic link",
  // "... is missing", "... is not a file", "... is larger than the limit of 16 MiB"), or empty
  // when it is a plain file within maxBytes.
  static std::string FileProblem(const std::filesystem::path& file, const std::string& who,
                                 std::uintmax_t maxBytes);

  static const std::vector<Level>& Found() { return found_; }
  // The added level of that name, or null.
  static const Level* Get(const std::string& locationId);
  // A level whose files were refused once looked into is left out of the run entirely.
  static void Drop(const std::string& locationId);
  static void SetConfig(const std::string& locationId, const LevelBaseConfig& config);

  // How the differences of a picture with items[k] items of class k are chosen: as many as
  // the model draws, class by class where the picture has them, the rest made up from the
  // hardest classes that have items to spare. The model is the last shipped level's, so an
  // added level plays at the end of the game's difficulty.
  static LevelBaseConfig ConfigFor(const std::array<int, DifficultyClasses>& items,
                                   const LevelBaseConfig& model);

  // Puts every added level after the configured ones.
  static void AppendTo(std::vector<LevelConfig>& levels);
  // How many of count configured levels are the game's own (the daily picture is drawn from
  // those alone, so that it stays the same for every player on a date).
  static int ShippedCount(int count);

  // Back to a new process (tests).
  static void Reset() {
    found_.clear();
    appended_ = 0;
  }

 private:
  static inline std::vector<Level> found_;
  static inline int appended_ = 0;
};

}  // namespace quill
