#pragma once

#include <set>
#include <string>

namespace quill {

// The configured levels this run can still play. A level whose picture scene could not be
// built (its level file or one of its pictures refused) is left out of every later choice of
// the run, so the player is never sent to it again; the files are looked at afresh next run.
class PlayableLevels {
 public:
  static void Refuse(const std::string& locationId);
  static bool IsRefused(const std::string& locationId);
  // Whether the configured level at levelIndex was refused; an index beyond the configured
  // levels names no level and is not.
  static bool IsRefusedAt(int levelIndex);
  // The first level at or after from, below count, that was not refused; -1 when none is.
  static int NextInOrder(int from, int count);
  // The same, going on from level 0 past the last: every level below count is looked at once,
  // from (a negative one as 0, one past the last as 0) first; -1 when none can be played.
  static int NextWrapping(int from, int count);
  // A uniform draw below count of a level that is not excluded and was not refused, as
  // Random::Range(0, count) drawn until one fits (so with nothing refused the draw is the one
  // the game always made); -1 when none fits.
  static int Draw(int count, int excluded);

  // Back to a new process (tests).
  static void Reset() { refused_.clear(); }

 private:
  static inline std::set<std::string> refused_;
};

}  // namespace quill
