/*
 * Finds level folders supplied by the player, keeps the acceptable ones in a static list and adds
 * them to the configured levels. Find fills the list; Drop and SetConfig then adjust it, with
 * ConfigFor working out a level's settings from a model and the picture's item counts. AppendTo
 * copies the result, so those adjustments must come before it. ShippedCount relies on the number
 * AppendTo last recorded.
 */
#include "app/config/added_levels.hpp"

#include <algorithm>
#include <set>
#include <system_error>

#include "platform/engine/bounded_file.hpp"
#include "platform/engine/log.hpp"

namespace quill {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxNameLength = 64;

void Refuse(const fs::path& folder, const std::string& why) {
  Log::Error("Added level " + folder.string() + " refused: " + why);
}

// Why the level folder cannot be taken, or empty when it can.
std::string FolderProblem(const fs::directory_entry& entry, const std::string& name) {
  std::error_code ec;
  // The status of the entry itself, not of what it points to; following the link would make a
  // linked folder look like a plain one.
  const fs::file_status status = entry.symlink_status(ec);
  if (ec) return "cannot be looked at (" + ec.message() + ")";
  if (fs::is_symlink(status)) return "it is a symbolic link; put the level's folder itself here";
  if (!fs::is_directory(status)) return "it is not a folder";
  if (!AddedLevels::IsPlainName(name)) {
    return "its name is not a plain level name (1 to " + std::to_string(kMaxNameLength) +
           " letters, digits, '_' or '-')";
  }
  return AddedLevels::FileProblem(entry.path() / (name + ".level"), name + ".level",
                                  AddedLevels::MaxLevelFileBytes);
}

}  // namespace

// The checks run from existence to type to size. Links are turned away before file_size, which
// would follow them and measure the target.
std::string AddedLevels::FileProblem(const fs::path& file, const std::string& who,
                                     std::uintmax_t maxBytes) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(file, ec);
  if (ec || !fs::exists(status)) return who + " is missing";
  if (fs::is_symlink(status)) return who + " is a symbolic link";
  if (!fs::is_regular_file(status)) return who + " is not a file";
  const std::uintmax_t size = fs::file_size(file, ec);
  if (ec) return who + " cannot be read (" + ec.message() + ")";
  if (size > maxBytes)
    return who + " is larger than the limit of " + SizeText(static_cast<std::size_t>(maxBytes));
  return {};
}

bool AddedLevels::IsPlainName(const std::string& name) {
  if (name.empty() || name.size() > kMaxNameLength || name.front() == '-') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
  });
}

void AddedLevels::Find(const std::vector<fs::path>& folders) {
  // Also zeroes the appended count, so ShippedCount takes nothing off until AppendTo runs again.
  Reset();
  std::set<std::string> names;
  std::set<fs::path> seenFolders;
  std::size_t leftOut = 0;
  for (const fs::path& given : folders) {
    std::error_code ec;
    // The pictures are read by path, which a relative one would take below the assets.
    const fs::path folder = fs::absolute(given, ec);
    if (ec || !fs::exists(folder, ec)) continue;
    // The same folder named twice (--levels naming the data folder's own) is looked at once.
    if (!seenFolders.insert(fs::weakly_canonical(folder, ec)).second) continue;
    std::vector<fs::directory_entry> entries;
    // Stepped by hand because a range-for would throw on a read error. An error part way through
    // leaves ec set, and the whole folder is then skipped instead of being taken in part.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      entries.push_back(*it);
    if (ec) {
      Log::Error("Added levels in " + folder.string() + " cannot be read: " + ec.message());
      continue;
    }
    // Directory order is unspecified. Sorting keeps the numbering of added levels, and the choice
    // of which fall past the limit, the same from run to run.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
      return a.path().filename() < b.path().filename();
    });
    for (const fs::directory_entry& entry : entries) {
      const std::string name = entry.path().filename().string();
      // Hidden entries are the tools' half-written imports and the desktop's own files.
      if (name.starts_with(".")) continue;
      if (const std::string problem = FolderProblem(entry, name); !problem.empty()) {
        Refuse(entry.path(), problem);
        continue;
      }
      // Names are recorded after FolderProblem passes, so a refused folder does not block a good
      // one of the same name in a later folder. They are recorded before the limit check, so a
      // duplicate past the limit is refused and not counted as left out.
      if (!names.insert(name).second) {
        Refuse(entry.path(), "a level of that name was already added");
        continue;
      }
      if (found_.size() >= MaxLevels) {
        ++leftOut;
        continue;
      }
      // The config stays at its defaults until SetConfig is called for this level.
      found_.push_back({name, entry.path(), {}});
    }
  }
  if (leftOut) {
    Log::Error("Added levels: only the first " + std::to_string(MaxLevels) + " are played, " +
               std::to_string(leftOut) + " left out");
  }
  if (!found_.empty()) Log::Message("Added levels: " + std::to_string(found_.size()) + " found");
}

// The pointer leads into the list itself, so Find, Drop or Reset can invalidate it.
const AddedLevels::Level* AddedLevels::Get(const std::string& locationId) {
  for (const Level& level : found_) {
    if (level.LocationID == locationId) return &level;
  }
  return nullptr;
}

void AddedLevels::Drop(const std::string& locationId) {
  std::erase_if(found_, [&](const Level& level) { return level.LocationID == locationId; });
}

void AddedLevels::SetConfig(const std::string& locationId, const LevelBaseConfig& config) {
  for (Level& level : found_) {
    if (level.LocationID == locationId) level.Config = config;
  }
}

LevelBaseConfig AddedLevels::ConfigFor(const std::array<int, DifficultyClasses>& items,
                                       const LevelBaseConfig& model) {
  LevelBaseConfig config = model;
  // The last shipped level's mix of kinds names items of its own picture's art; an added
  // picture draws whatever kinds its own items allow. Its time bonus stays: it plays at the end
  // of the game's difficulty.
  config.Kinds.clear();
  config.Mix = KindMix{};
  // Sized to all the classes whatever the model's length, so the indexing below is valid; a class
  // the model lacks counts as asking for 0.
  config.RequiredItems.assign(DifficultyClasses, 0);
  int wanted = 0;
  for (int k = 0; k < DifficultyClasses; ++k) {
    const int asked =
        k < static_cast<int>(model.RequiredItems.size()) ? model.RequiredItems[size_t(k)] : 0;
    wanted += std::max(0, asked);
    // The upper bound is raised to at least 0 because std::clamp needs its low bound not to exceed
    // its high one. A negative request counts as 0 here and in wanted alike.
    config.RequiredItems[size_t(k)] = std::clamp(asked, 0, std::max(0, items[size_t(k)]));
  }
  int missing = wanted;
  for (const int n : config.RequiredItems)
    missing -= n;
  // Example: the model asks {2,2,1,0,0} and the picture has {1,5,0,0,3}. The clamped counts are
  // {1,2,0,0,0}, 2 short of 5; class 4 has 3 spare and gives 2, for {1,2,0,0,2}. If the spare
  // items run out first, the level simply asks for fewer than the model.
  for (int k = DifficultyClasses - 1; k >= 0 && missing > 0; --k) {
    const int spare = std::max(0, items[size_t(k)]) - config.RequiredItems[size_t(k)];
    const int taken = std::min(spare, missing);
    config.RequiredItems[size_t(k)] += taken;
    missing -= taken;
  }
  return config;
}

void AddedLevels::AppendTo(std::vector<LevelConfig>& levels) {
  // Counts this call's levels alone, so the list passed in should not already hold added ones.
  appended_ = 0;
  for (const Level& level : found_) {
    levels.push_back({level.LocationID, level.Config});
    ++appended_;
  }
}

int AddedLevels::ShippedCount(int count) {
  // With 3 appended, a count of 23 gives 20; a count below 3 gives 0, not a negative number.
  return std::max(0, count - appended_);
}

}  // namespace quill
