#pragma once

#include <functional>

#include "platform/engine/component.hpp"
#include "platform/engine/sequence.hpp"
#include "platform/engine/single_instance.hpp"

namespace quill {

// The start-up scene's level chooser, kept for the whole run: picks the level a run starts
// with (the next one in order, or a random one once every level is done), sets it up and
// loads it through the cleanup scene. Waking switches multi-touch on when the pictures zoom.
class GameAPI : public Component, public SingleInstance<GameAPI> {
 public:
  // The level played before the last random choice; -1 until one was made.
  int previousRandom = -1;
  // Cleared by the update prompts, so a run shows at most one.
  bool NeedShowUpdateDLG = true;

  // Called when no level is left to play after a refused one, so the screen can say so.
  std::function<void()> NoLevelHandler;

  // Chooses the level from the profile's progress, sets it up and loads it. A configuration
  // without levels, or whose levels were all refused, leaves nothing to play: logged, nothing
  // is loaded, and false comes back. showAds: whether an interstitial may come on the way.
  bool OnPlay(bool showAds = true);
  // The current level's picture scene could not be built: leaves it out for the rest of the
  // run and loads the level the player would go on to instead (no interstitial on the way),
  // or calls NoLevelHandler when none is left.
  void SkipRefusedLevel();
  // Saves the profile (without time) and, one frame later, loads the game scene through the
  // cleanup scene, with an interstitial allowed on the way unless showAds is false.
  void LoadHog(bool showAds = true);

  // The start-up choice among levelCount levels (at least one): nextLevel while levels remain;
  // once all are done, previousRandom becomes levelIndex and a uniform draw below
  // levelCount - 1 that differs from it decides, so the last level and the current one never
  // come. Fewer than three levels leave that draw nothing to choose, so they are replayed in
  // order instead: the one after levelIndex, wrapping round. Refused levels (PlayableLevels)
  // are never chosen: in order the next playable one comes, and when none is left in order
  // the random choice; when the draw has nothing left, the last level and then the current
  // one. -1 when no level can be played.
  static int ChooseLevel(int levelCount, int nextLevel, bool allCompleted, int levelIndex,
                         int& previousRandom);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Sequence LoadHogNextFrame(bool showAds);
};

}  // namespace quill
