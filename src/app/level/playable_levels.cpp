/*
 * Keeps a process-wide set of refused location IDs and picks levels around it. Refuse fills the
 * set, IsRefusedAt turns an index into its configured LocationID and looks that up, and the three
 * choosers pass over the indices it reports. Levels that share a LocationID are therefore refused
 * together.
 */
#include "app/level/playable_levels.hpp"

#include "app/config/data_base.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/random.hpp"

namespace quill {

void PlayableLevels::Refuse(const std::string& locationId) {
  if (refused_.insert(locationId).second)
    Log::Warning("Level " + locationId + " cannot be played in this run; it is passed over");
}

bool PlayableLevels::IsRefused(const std::string& locationId) {
  return refused_.count(locationId) > 0;
}

bool PlayableLevels::IsRefusedAt(int levelIndex) {
  if (refused_.empty() || !DataBase::Instance()) return false;
  const std::vector<LevelConfig>& levels = DataBase::MetagameConfig().Levels;
  if (levelIndex < 0 || levelIndex >= static_cast<int>(levels.size())) return false;
  return IsRefused(levels[static_cast<size_t>(levelIndex)].LocationID);
}

int PlayableLevels::NextInOrder(int from, int count) {
  for (int i = from < 0 ? 0 : from; i < count; ++i) {
    if (!IsRefusedAt(i)) return i;
  }
  return -1;
}

int PlayableLevels::NextWrapping(int from, int count) {
  if (count <= 0) return -1;
  // With count 4, a from of 4 starts at 0 and a from of 6 at 2.
  const int start = from < 0 ? 0 : from % count;
  for (int step = 0; step < count; ++step) {
    const int candidate = (start + step) % count;
    if (!IsRefusedAt(candidate)) return candidate;
  }
  return -1;
}

int PlayableLevels::Draw(int count, int excluded) {
  bool any = false;
  // Proves that some index fits before the loop below, which would otherwise never end: count 1
  // with excluded 0 leaves here with -1.
  for (int i = 0; i < count && !any; ++i)
    any = i != excluded && !IsRefusedAt(i);
  if (!any) return -1;
  int candidate = 0;
  do {
    candidate = Random::Range(0, count);
  } while (candidate == excluded || IsRefusedAt(candidate));
  return candidate;
}

}  // namespace quill
