#pragma once

#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/storage.hpp"

namespace quill {

class RectTransform;
class Text;

// Tells the player when progress is not being saved, on a small panel at the top of the
// screen ("SavingOffNotice", over every other screen) with the reason in a few words. A store
// that could not be read at start-up is told once, for a few seconds. A save that fails while
// playing (a full disk, a folder made read-only) keeps the panel up until a save reaches the
// disk again; the panel is retried every few seconds meanwhile, so freed space is noticed
// without waiting for the next save point. A tap hides the panel until saving fails for another
// reason, or again after it worked. Sits on the start-up scene's kept object.
class SavingNotice : public Component {
 public:
  static constexpr float kStartUpSeconds = 6;
  static constexpr float kRetrySeconds = 5;

  // The panel's texts in the player's language: its title, and the words for a kind of
  // problem (storage's own English words, fallback, without a string table).
  static std::string Title();
  static std::string Reason(Storage::Problem problem, const std::string& fallback);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void FlushedHandler(bool written);
  void Show(Storage::Problem problem, const std::string& fallback);
  void Hide();

  // The panel's object may go before this component when the run ends.
  Ref<SceneObject> root_;
  RectTransform* panel_ = nullptr;
  Text* reason_ = nullptr;
  Storage::Problem shownProblem_ = Storage::Problem::None;
  // The start-up notice goes by itself; a failing save's stays until a save succeeds.
  bool timed_ = false;
  float shown_ = 0;
  bool failing_ = false;
  float sinceRetry_ = 0;
  bool handlerAdded_ = false;
};

}  // namespace quill
