#pragma once

namespace quill {

// What the tutorial pointers ask of the play screen: which lessons are still open, and the
// start of the tap lesson that follows the zoom lesson. The play screen answers by default;
// a test (or a check scene) puts its own answers in place.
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

 private:
  static inline TutorialLessons* Override_ = nullptr;
};

}  // namespace quill
