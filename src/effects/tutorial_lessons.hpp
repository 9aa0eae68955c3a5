#pragma once

namespace quill {

// What the tutorial pointers ask of the play screen: which lessons are still open, and the
// start of the tap lesson that follows the zoom lesson. The running play screen answers (it
// puts itself in place while it exists); a test or a check scene sets its own answers over it.
class TutorialLessons {
 public:
  virtual ~TutorialLessons() = default;
  // The first level's tap lesson: nothing found yet.
  virtual bool NeedTutorialTap() const = 0;
  // The second level's tap lesson, opened by the zoom lesson's end.
  virtual bool NeedTutorialTap2() const = 0;
  // The second level's zoom lesson: nothing found and the first picture not fully zoomed in.
  virtual bool NeedTutorialZoom() const = 0;
  virtual void StartZoom2Tutorial() = 0;

  // The answers in force: the override when one is set, else the running play screen's. Without
  // a play screen every lesson counts as open, so a pointer shown on its own stays.
  static TutorialLessons& Current();
  static void SetOverride(TutorialLessons* lessons) { Override_ = lessons; }
  static void SetPlayScreen(TutorialLessons* lessons) { PlayScreen_ = lessons; }
  static const TutorialLessons* PlayScreen() { return PlayScreen_; }

 private:
  static inline TutorialLessons* Override_ = nullptr;
  static inline TutorialLessons* PlayScreen_ = nullptr;
};

}  // namespace quill
