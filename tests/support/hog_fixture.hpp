#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "differences/difference_kind.hpp"
#include "differences/hog_group.hpp"
#include "differences/hog_scene.hpp"
#include "differences/hog_world.hpp"
#include "differences/location_api.hpp"
#include "differences/photoshop_hog.hpp"
#include "platform/engine/audio/silent_audio_device.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/math_types.hpp"
#include "platform/engine/scene_object.hpp"
#include "support/app_fixture.hpp"

namespace quill::test {

// One group of a picture made in code. The mask is drawn as text, top row first as on screen:
// '#' is a set cell, anything else a clear one; an empty mask with Pixel collision makes a
// full one of the rectangle's size.
struct GroupSpec {
  std::string name;
  PhotoshopHog::GroupType type = PhotoshopHog::GroupType::Item;
  int difficulty = 0;
  Rect rect;
  PhotoshopHog::CollisionType collision = PhotoshopHog::CollisionType::Pixel;
  std::vector<std::string> mask;
  // The GroupID when it is not the name.
  std::optional<std::string> id;
  // The kinds of difference an item allows. Colour and Variant give the group a look of that
  // kind (an Image layer object named "<name>_colour" or "<name>_variant" at the rectangle's
  // centre), tapping through the group's own mask or, for the variant, variantMask when set.
  DifferenceKinds kinds = kOnlyMissing;
  std::vector<std::string> variantMask = {};
};

inline GroupSpec Item(std::string name, Rect rect, int difficulty = 0) {
  return {std::move(name),
          PhotoshopHog::GroupType::Item,
          difficulty,
          rect,
          PhotoshopHog::CollisionType::Pixel,
          {},
          {}};
}
inline GroupSpec Element(std::string name, Rect rect) {
  return {std::move(name),
          PhotoshopHog::GroupType::Element,
          0,
          rect,
          PhotoshopHog::CollisionType::Box,
          {},
          {}};
}

// The mask of the text rows, bottom row first as the group stores it.
BitArrayN MaskFromRows(const std::vector<std::string>& topFirst, int& width);

// A group object under parent with an Image layer (a sprite renderer without a picture) at the
// rectangle's centre, set up as the level builder does; it wakes when the caller's batch ends.
HogGroup* MakeGroup(SceneObject* parent, const GroupSpec& spec);

// A picture world on a render layer with the groups in order, woken, its items tappable (its
// elements not, as in play). beforeWake sets up the world's own settings.
HogWorld* MakeWorld(const std::string& name, const std::vector<GroupSpec>& groups, int layer = 0,
                    const std::function<void(HogWorld&)>& beforeWake = {});

// What an assembly made of each difference still to find: "name kind changed-picture".
std::vector<std::string> Changes(const HogScene& scene);

// Screen position of a world point through a camera.
Vector2 ScreenOf(const Camera* camera, Vector2 world);

// The application frame with a 1280 x 800 screen, the game's assets, a silent sound device
// with the find sounds, and the play screen's own picture cameras, canvas and hub with its
// templates (BuildPlayCameras, BuildPlayCanvas, AttachLocationHub), each camera showing its
// 1280 x 800 picture whole: screen (640, 400) is world (0, 0). Worlds are made with
// Pictures(); Couple() joins them as the differences screen does.
struct PictureRig {
  static constexpr int kLayer2 = HogScene::LayerWorld2;
  PictureRig();
  ~PictureRig();
  PictureRig(const PictureRig&) = delete;
  PictureRig& operator=(const PictureRig&) = delete;

  // Both pictures with the same groups in the same order; the second on layer 8.
  void Pictures(const std::vector<GroupSpec>& groups,
                const std::function<void(HogWorld&)>& beforeWake = {});
  // A take in either picture takes the counterpart in the other.
  void Couple();
  void Frames(int n) { app.Frames(n); }
  // Marks (found mark copies) under a world.
  static std::vector<SceneObject*> Marks(const HogWorld& world, const std::string& prefix);

  AppFixture app;
  SilentAudioDevice audio;
  Camera* camera1 = nullptr;
  Camera* camera2 = nullptr;
  LocationAPI* hub = nullptr;
  HogWorld* world1 = nullptr;
  HogWorld* world2 = nullptr;
};

}  // namespace quill::test
