#include "effects/tutorial_lessons.hpp"

namespace quill {
namespace {

// No play screen (a pointer shown by a check scene): every lesson stays open and nothing
// follows.
class AllOpen final : public TutorialLessons {
 public:
  bool NeedTutorialTap() const override { return true; }
  bool NeedTutorialTap2() const override { return true; }
  bool NeedTutorialZoom() const override { return true; }
  void StartZoom2Tutorial() override {}
};

}  // namespace

TutorialLessons& TutorialLessons::Current() {
  static AllOpen allOpen;
  if (Override_) return *Override_;
  return PlayScreen_ ? *PlayScreen_ : allOpen;
}

}  // namespace quill
