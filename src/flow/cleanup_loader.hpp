#pragma once

#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/sequence.hpp"

namespace quill {

// Every level change passes through the small cleanup scene: it frees what the last level held,
// may show an interstitial on the way, and then loads the game scene with the current level's
// picture scene beside it. The component drives the cleanup scene; the request it serves is
// process-wide, because the scene that asked is gone by the time the cleanup runs.
class CleanupLoader : public Component {
 public:
  static constexpr float CleanupDelay = 0.05f;

  // Leaves the current scene for sceneName plus the current level's picture scene; showAds
  // allows the interstitial on the way.
  static void LoadScene(const std::string& sceneName, bool showAds);

  static bool ShowAds() { return ShowAds_; }
  static const std::string& RequestedScene() { return SceneName_; }
  // Back to the values of a new process (tests).
  static void Reset();

  // Whether the rate dialog is to be offered in level number levelNumber (1-based): not once
  // rated, never in the first level, and in rateFirstLevel or every |rateEachLevel|-th level
  // (0: only rateFirstLevel).
  static bool RateDialogDue(int levelNumber, bool rated, int rateFirstLevel, int rateEachLevel);

 protected:
  void Start() override;

 private:
  Sequence Cleanup();

  static inline bool ShowAds_ = false;
  static inline std::string SceneName_;
};

}  // namespace quill
