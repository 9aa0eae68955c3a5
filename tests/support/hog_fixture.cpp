/*
 * Builds picture worlds from specs written in code, and the cameras, hub and sound they run with.
 * PictureRig's constructor prepares the surroundings; Pictures() then makes two worlds from the
 * same specs, each through MakeWorld and MakeGroup, and gives them the hub's cameras. Couple()
 * uses both worlds, so it must come after Pictures().
 */
#include "support/hog_fixture.hpp"

#include <array>

#include "app/audio/sound.hpp"
#include "app/profile/profile.hpp"
#include "platform/engine/audio/audio_device.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/render/sprite_renderer.hpp"
#include "platform/engine/scene.hpp"
#include "scenes/location_templates.hpp"
#include "scenes/play_screen_frame.hpp"

namespace quill::test {

// Cell c of row r, counted from the bottom, is bit c + r * width. {"#.", "##"} gives width 2: the
// bottom row sets bits 0 and 1, the top row bit 2. The first row fixes the width; longer rows are
// cut to it.
BitArrayN MaskFromRows(const std::vector<std::string>& topFirst, int& width) {
  width = topFirst.empty() ? 0 : static_cast<int>(topFirst.front().size());
  const int rows = static_cast<int>(topFirst.size());
  BitArrayN bits(width * rows);
  for (int r = 0; r < rows; ++r) {
    const std::string& line = topFirst[static_cast<size_t>(rows - 1 - r)];
    for (int c = 0; c < width && c < static_cast<int>(line.size()); ++c)
      bits.Set(c + r * width, line[static_cast<size_t>(c)] == '#');
  }
  return bits;
}

HogGroup* MakeGroup(SceneObject* parent, const GroupSpec& spec) {
  SceneObject* object = SceneObject::Create(spec.name, parent);
  SceneObject* image = SceneObject::Create(spec.name + "_image", object);
  const Vector2 centre = spec.rect.center();
  image->SetPosition({centre.x, centre.y, 0});
  image->AddComponent<SpriteRenderer>();
  auto* group = object->AddComponent<HogGroup>();
  group->Init(spec.type, spec.difficulty, 0, spec.id.value_or(spec.name));
  group->AddLayer(PhotoshopHog::LayerType::Image, image, spec.name);
  group->SetKinds(spec.kinds);
  int width = 0;
  BitArrayN mask;
  if (!spec.mask.empty()) {
    mask = MaskFromRows(spec.mask, width);
  } else {
    // Fractions of the rectangle are cut off: 20.5 x 10 makes a mask 20 wide with 200 bits, all
    // set.
    width = static_cast<int>(spec.rect.width);
    mask = BitArrayN(width * static_cast<int>(spec.rect.height));
    for (int i = 0; i < mask.Length(); ++i)
      mask.Set(i, true);
  }
  for (const DifferenceKind kind : {DifferenceKind::Colour, DifferenceKind::Variant}) {
    if (!(spec.kinds & KindBit(kind))) continue;
    SceneObject* look = SceneObject::Create(spec.name + "_" + ToString(kind), object);
    look->SetPosition({centre.x, centre.y, 0});
    look->AddComponent<SpriteRenderer>();
    // Indexed by layer type; the braces make every slot null, and only Image is filled.
    std::array<SceneObject*, static_cast<size_t>(PhotoshopHog::LayerType::Count)> layers{};
    layers[static_cast<size_t>(PhotoshopHog::LayerType::Image)] = look;
    int lookWidth = width;
    // A copy, because the next look and the group's own hit data still need the mask; SetHitData
    // moves it away only after the loop.
    BitArrayN lookMask = mask;
    if (kind == DifferenceKind::Variant && !spec.variantMask.empty())
      lookMask = MaskFromRows(spec.variantMask, lookWidth);
    group->AddLook(kind, layers, std::move(lookMask), lookWidth, spec.rect);
  }
  if (spec.collision != PhotoshopHog::CollisionType::None)
    group->SetHitData(spec.collision, std::move(mask), width, spec.rect);
  return group;
}

HogWorld* MakeWorld(const std::string& name, const std::vector<GroupSpec>& groups, int layer,
                    const std::function<void(HogWorld&)>& beforeWake) {
  Engine* engine = Engine::Current();
  // Holds back waking until the groups, layers and beforeWake settings are in place, so no
  // component wakes in a half-built world.
  engine->BeginAwakeBatch();
  SceneObject* object = SceneObject::Create(name);
  object->SetLayer(layer);
  auto* world = object->AddComponent<HogWorld>();
  for (const GroupSpec& spec : groups)
    world->Groups.push_back(MakeGroup(object, spec));
  // Repeated after the loop because the groups and their images did not exist at the first call.
  object->SetLayer(layer, true);
  if (beforeWake) beforeWake(*world);
  engine->EndAwakeBatch();
  // Comes after waking and goes by type alone, so an Element stays untappable even with Box hit
  // data.
  for (HogGroup* g : world->Groups)
    g->EnableCollision(g->GroupType() == PhotoshopHog::GroupType::Item);
  return world;
}

std::vector<std::string> Changes(const HogScene& scene) {
  std::vector<std::string> out;
  for (const auto& e : scene.UIItems())
    if (e) out.push_back(e->ID + " " + ToString(e->Kind) + " " + ToString(e->Changed));
  return out;
}

// Takes the point at z = 0, the depth at which MakeGroup places its images.
Vector2 ScreenOf(const Camera* camera, Vector2 world) {
  return camera->WorldToScreenPoint({world.x, world.y, 0}).XY();
}

PictureRig::PictureRig() {
  // The hub sends a game scene opened without a profile back to the start-up scene.
  Profile::Initialize();
  Device::SetScreenSize(1280, 800);
  // Replaces the fixture directory set by app, whose destructor puts back the one saved before.
  Device::SetAssetDirectory(QUILLMERE_ASSET_DIR);
  AudioDevice::SetCurrent(&audio);
  SceneObject* soundObject = SceneObject::Create("Sound");
  // Inactive until the clips are added, so that Sound wakes with its full list.
  soundObject->SetActive(false);
  auto* sound = soundObject->AddComponent<Sound>();
  for (const char* name :
       {"click", "hint", "hog_end", "item1", "item2", "item3", "item4", "item5", "missclick"})
    sound->Clips.push_back(std::make_shared<AudioClip>(name, 0.5f, 44100, 1));
  soundObject->SetActive(true);
  Scene& scene = *app.engine.activeScene();
  const PlayCameras cameras = BuildPlayCameras(scene);
  camera1 = cameras.first;
  camera2 = cameras.second;
  // Shown whole on the whole screen, as the screen shows it once its layout is done.
  camera2->gameObject().SetActive(true);
  hub = AttachLocationHub(*BuildPlayCanvas(scene), camera1, camera2);
}

// Members die in reverse order, audio before app, so leaving the shutdown to app would tear down
// the scene after its sound device was gone.
PictureRig::~PictureRig() {
  app.engine.Shutdown();
  AudioDevice::SetCurrent(nullptr);
}

void PictureRig::Pictures(const std::vector<GroupSpec>& groups,
                          const std::function<void(HogWorld&)>& beforeWake) {
  world1 = MakeWorld("World", groups, 0, beforeWake);
  world2 = MakeWorld("World2", groups, kLayer2, beforeWake);
  // As the differences screen does: each picture shown by the hub's camera.
  world1->CameraWorld = hub->CameraWorld;
  world2->CameraWorld = hub->CameraWorld2;
}

void PictureRig::Couple() {
  HogWorld::Couple(*world1, *world2);
}

std::vector<SceneObject*> PictureRig::Marks(const HogWorld& world, const std::string& prefix) {
  std::vector<SceneObject*> out;
  for (SceneObject* child : world.gameObject().children()) {
    // rfind from position 0 matches only at the start of the name. Only direct children count, and
    // destroyed ones still listed are skipped.
    if (!child->IsDestroyed() && child->name().rfind(prefix, 0) == 0) out.push_back(child);
  }
  return out;
}

}  // namespace quill::test
