// The play screen's two picture views keep their assembled pictures (their groups below the
// marks and pointers) and draw the rest over them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "differences/location_api.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/render/composed_view.hpp"
#include "platform/headless/software_renderer.hpp"
#include "scenes/hog_rig.hpp"
#include "view/world_controller.hpp"

namespace quill::test {
namespace {

// Checks picture caching in two ways at once: by pixels, since a frame built from kept pictures
// must match one drawn without them, and by counters, since the pictures must be assembled no more
// often than expected. PictureViews attaches a software renderer to the rig's engine, and its
// Frames both advances the game and compares. The test first lets the screen settle, then runs a
// find, a hint, a zoom and a pan on the same rig, so each step starts from the state the last one
// left. PictureViews holds the rig by reference, so the rig must outlive it.
struct PictureViews {
  explicit PictureViews(HogRig& rig) : rig(rig) {
    // The result is kept in ok because a gtest ASSERT cannot be used in a constructor; the test
    // asserts it before drawing.
    ok = renderer.Init(std::filesystem::path(QUILLMERE_ASSET_DIR) / "fonts");
    renderer.Attach(rig.app.engine);
  }
  std::vector<const Camera*> Cameras() const {
    const LocationAPI* hub = LocationAPI::Instance();
    return {hub->CameraWorld, hub->CameraWorld2};
  }
  // Both views' counts added up.
  ComposedView::Counts Counts() {
    ComposedView::Counts sum;
    for (const Camera* camera : Cameras()) {
      // A camera without a composed view adds nothing to the sums.
      if (const ComposedView* view = renderer.renderer()->ComposedViewOf(*camera)) {
        sum.assembled += view->counts().assembled;
        sum.reused += view->counts().reused;
        sum.direct += view->counts().direct;
      }
    }
    return sum;
  }
  int Assembled() { return Counts().assembled; }
  int Reused() { return Counts().reused; }
  std::vector<uint8_t> Pixels() {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(renderer.device().ReadPixels(rgba, w, h));
    return rgba;
  }
  // Runs frames, holding each drawn from the kept pictures to the same frame drawn straight.
  void Frames(int n, const std::string& what) {
    for (int i = 0; i < n; ++i) {
      rig.Frames(1);
      const std::vector<uint8_t> composed = Pixels();
      // The second drawing happens with no rig frame in between, so both images show the same game
      // state. The flag must be back to true before the next rig frame, or that frame would not be
      // drawn from the kept pictures.
      renderer.renderer()->composeViews = false;
      renderer.renderer()->RenderFrame();
      renderer.renderer()->composeViews = true;
      const std::vector<uint8_t> straight = Pixels();
      size_t differ = 0;
      for (size_t b = 0; b < composed.size() && b < straight.size(); ++b)
        differ += composed[b] != straight[b];
      ASSERT_EQ(composed.size(), straight.size());
      EXPECT_EQ(differ, 0u) << what << ", frame " << i;
    }
  }
  HogRig& rig;
  SoftwareRenderer renderer;
  bool ok = false;
};

TEST(HogPictureViewsTest, FramesFromTheKeptPicturesEqualFramesDrawnStraight) {
  HogRig rig(540, 960);
  PictureViews views(rig);
  ASSERT_TRUE(views.ok);
  GameDifferencesDialog* screen = rig.screen();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->IsPlay());
  views.Frames(3, "still");
  // Two views assembled once each give 2; the third frame then shows both as kept, hence at least
  // 2 reused.
  EXPECT_EQ(views.Assembled(), 2) << "each view once, on its second frame";
  EXPECT_GE(views.Reused(), 2);

  const Rect area = screen->Controller->RT->screenRect();
  const Vector2 middle{area.x + area.width / 2, area.y + area.height / 2};
  // A find's mark and a hint's pointer are drawn over the pictures, which stay as they were;
  // a zoom or a pan assembles both pictures again once, when it has stopped.
  struct Step {
    const char* name;
    std::function<void()> act;
    int frames;
    int assembled;
  };
  const Step steps[] = {
      {"find",
       [&] {
         const auto targets = screen->RemainingTargets();
         ASSERT_FALSE(targets.empty());
         ASSERT_TRUE(targets.front().first);
         rig.app.engine.QueueInput({InputEvent::Kind::PointerDown, 1, *targets.front().first});
         // The press gets a frame of its own; the release is taken up by the first of the step's
         // 40 frames.
         views.Frames(1, "pressing");
         rig.app.engine.QueueInput({InputEvent::Kind::PointerUp, 1, *targets.front().first});
       },
       40, 0},
      {"hint", [&] { screen->OnHint(); }, 40, 0},
      {"zoom",
       [&] {
         rig.app.engine.QueueInput({InputEvent::Kind::PointerMove, 0, middle});
         // The view changes over four successive frames, yet the step allows only 2 assemblies,
         // one for each view.
         for (int i = 0; i < 4; ++i) {
           InputEvent wheel{InputEvent::Kind::Wheel, 0, middle};
           wheel.wheel = 0.1f;
           rig.app.engine.QueueInput(wheel);
           views.Frames(1, "zooming");
         }
       },
       60, 2},
      {"pan",
       [&] {
         rig.app.engine.QueueInput({InputEvent::Kind::PointerDown, 1, middle});
         for (int i = 1; i <= 6; ++i) {
           views.Frames(1, "panning");
           // The sixth move ends at 6 * 7.5 = 45 and 6 * 4 = 24, the point of the release, so
           // letting go adds no further movement.
           rig.app.engine.QueueInput(
               {InputEvent::Kind::PointerMove, 1, middle + Vector2{float(i) * 7.5f, float(i) * 4}});
         }
         views.Frames(1, "panning");
         rig.app.engine.QueueInput({InputEvent::Kind::PointerUp, 1, middle + Vector2{45, 24}});
       },
       60, 2},
  };
  const int toFind = screen->RemainingCount();
  const int hints = Profile::Data().FreeHint;
  for (const Step& step : steps) {
    // The counters run on from step to step, so each step is judged by the difference, which
    // includes the frames drawn inside act.
    const int assembled = views.Assembled(), reused = views.Reused();
    step.act();
    views.Frames(step.frames, step.name);
    EXPECT_EQ(views.Assembled() - assembled, step.assembled) << step.name;
    // Two views over all but two of the frames: 2 * 38 = 76 for a step of 40 frames, 116 for one
    // of 60.
    EXPECT_GE(views.Reused() - reused, 2 * (step.frames - 2)) << step.name << ": shown as kept";
  }
  // Measured across all four steps, so the pan's press and release must not count as a find
  // either.
  EXPECT_EQ(screen->RemainingCount(), toFind - 1) << "the find was made";
  EXPECT_EQ(Profile::Data().FreeHint, hints - 1) << "the hint was given";
}

}  // namespace
}  // namespace quill::test
