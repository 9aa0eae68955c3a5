#include "effects/tutorial_lessons.hpp"

#include "session/game_differences_dialog.hpp"

namespace quill {
namespace {

// The running differences screen's answers. Without one (a pointer shown by a check scene)
// every lesson stays open and nothing follows.
class PlayScreenLessons final : public TutorialLessons {
 public:
  bool NeedTutorialTap() const override {
    const GameDifferencesDialog* screen = GameDifferencesDialog::Instance();
    return !screen || screen->NeedTutorialTap();
  }
  bool NeedTutorialTap2() const override {
    const GameDifferencesDialog* screen = GameDifferencesDialog::Instance();
    return !screen || screen->NeedTutorialTap2();
  }
  bool NeedTutorialZoom() const override {
    const GameDifferencesDialog* screen = GameDifferencesDialog::Instance();
    return !screen || screen->NeedTutorialZoom();
  }
  void StartZoom2Tutorial() override {
    if (GameDifferencesDialog* screen = GameDifferencesDialog::Instance()) {
      screen->StartZoom2Tutorial();
    }
  }
};

}  // namespace

TutorialLessons& TutorialLessons::Current() {
  static PlayScreenLessons playScreen;
  return Override_ ? *Override_ : playScreen;
}

}  // namespace quill
