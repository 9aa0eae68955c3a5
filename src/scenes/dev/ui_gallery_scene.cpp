/*
 * Puts the engine's drawing, motion, input, sound and text features on one screen. BuildWorld
 * makes a backdrop camera, a picture camera and a strip camera with the sprites they show, and
 * returns the picture and its camera. BuildUi then lays a canvas over them and ties those two to a
 * touch area, so the world has to be built first. From there small components run on their own:
 * dragging and zooming, click counting, tweens, a fill sweep and the back key. Canvas and
 * viewports share a 960-high layout, which keeps them lined up.
 */
#include "scenes/dev/ui_gallery_scene.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/anim/animation.hpp"
#include "platform/engine/anim/skeleton_animation.hpp"
#include "platform/engine/anim/skeleton_data.hpp"
#include "platform/engine/audio/audio_clip.hpp"
#include "platform/engine/audio/audio_source.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/particles/particle_system.hpp"
#include "platform/engine/render/asset_cache.hpp"
#include "platform/engine/render/sprite_renderer.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/tween/tweens.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/canvas_scaler.hpp"
#include "platform/engine/ui/event_system.hpp"
#include "platform/engine/ui/graphic_raycaster.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/engine/ui/viewport_touch_area.hpp"

namespace quill {

namespace {

// Layout of the 540 x 960 reference screen, in fractions of its height.
constexpr Rect kPictureViewport{0, 560.0f / 960, 1, 330.0f / 960};
// Covers 440 to 550 of the 960, leaving a gap of 10 below the picture, which starts at 560.
constexpr Rect kToyViewport{0, 440.0f / 960, 1, 110.0f / 960};
// The strip's sprites sit on this layer and the picture's on layer 0, so neither camera draws the
// other's.
constexpr int kToyLayer = 1;

// A small landscape drawn in code, so the gallery needs no level art to show a picture.
std::shared_ptr<Texture> MakeLandscape(int w, int h) {
  // Four bytes per pixel, red, green, blue and alpha. Widening to size_t first keeps the product
  // from overflowing int.
  std::vector<uint8_t> px(size_t(w) * h * 4);
  // Expects colours from 0 to 1 and a position inside the image, as it checks neither; a channel
  // of 0.5 becomes 127, the fraction being cut off.
  auto put = [&](int x, int y, float r, float g, float b) {
    uint8_t* p = &px[(size_t(y) * w + x) * 4];
    p[0] = uint8_t(r * 255);
    p[1] = uint8_t(g * 255);
    p[2] = uint8_t(b * 255);
    p[3] = 255;
  };
  // Each pixel starts as sky and later tests paint over earlier ones: sun, far hill, near hill,
  // path, then house. Reordering them changes what covers what.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float fx = float(x) / w, fy = float(y) / h;  // fy = 0 at the top row
      float r = 0.55f + 0.3f * fy, g = 0.75f + 0.15f * fy, b = 0.97f;
      // Scaling the vertical distance by h / w measures both axes in picture widths, so the sun is
      // round. At 600 x 400 its radius is 0.07 * 600 = 42 pixels.
      const float sun = std::hypot(fx - 0.78f, (fy - 0.22f) * h / w);
      if (sun < 0.07f) r = 1, g = 0.85f, b = 0.35f;
      // The crest waves between 0.54 and 0.70 of the height, the nearer one below between 0.70 and
      // 0.80. As fy grows downwards, a larger value is lower in the picture.
      const float hill1 = 0.62f + 0.08f * std::sin(fx * 7.0f + 1.0f);
      const float hill2 = 0.75f + 0.05f * std::sin(fx * 11.0f + 4.0f);
      if (fy > hill1) r = 0.45f, g = 0.72f, b = 0.38f;
      if (fy > hill2) r = 0.32f, g = 0.6f, b = 0.3f;
      // A path winding to the hills.
      const float pathX = 0.35f + 0.15f * std::sin(fy * 9.0f);
      // The path widens towards the viewer: its half-width is 0.02 at the crest and, where the
      // crest is at 0.75, reaches 0.04 at the bottom edge.
      if (fy > hill2 && std::fabs(fx - pathX) < 0.02f + 0.08f * (fy - hill2)) {
        r = 0.86f, g = 0.76f, b = 0.55f;
      }
      // A checker on the house front makes dragging and zoom easy to see.
      if (fx > 0.12f && fx < 0.28f && fy > 0.52f && fy < 0.72f) {
        // Squares of 8 pixels: adding the column and row numbers gives an even sum for one colour
        // and an odd sum for its neighbours.
        const bool c = ((x / 8) + (y / 8)) % 2 == 0;
        r = c ? 0.93f : 0.82f, g = c ? 0.42f : 0.33f, b = c ? 0.35f : 0.3f;
      }
      put(x, y, r, g, b);
    }
  }
  return std::make_shared<Texture>(w, h, std::move(px), "gallery_landscape");
}

// Pans the picture with drags and zooms the camera with the wheel while the pointer is over
// the picture's viewport.
class PictureDragZoom : public Component,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
 public:
  Ref<SceneObject> picture;
  // Limits for the camera's orthographic size, where smaller means closer. From the starting 165,
  // 330 shows the picture at half size and 40 at about four times.
  float minSize = 40, maxSize = 330;
  int drags = 0;

  void OnBeginDrag(PointerEventData&) override { ++drags; }
  // Moves the picture and leaves the camera alone. Pixels are turned into world units at the
  // current zoom, so the picture keeps up with the pointer however far it is zoomed.
  void OnDrag(PointerEventData& data) override {
    auto* area = GetComponent<ViewportTouchArea>();
    SceneObject* pic = picture.Get();
    if (!area || !pic) return;
    const float k = area->WorldPerPixel();
    pic->SetLocalPosition(pic->localPosition() + Vector3{data.delta.x * k, data.delta.y * k});
  }
  // Nothing to settle here, as the picture has already moved with each drag event.
  void OnEndDrag(PointerEventData&) override {}

 protected:
  void Update() override {
    const float wheel = Input::mouseScrollDelta();
    auto* area = GetComponent<ViewportTouchArea>();
    Camera* cam = area ? area->camera() : nullptr;
    // A null area also gives a null camera, so the camera test guards the raycast that follows it.
    if (wheel == 0 || !cam || !area->Raycast(Input::mousePosition())) return;
    // One notch is 0.1 on the axis; each notch zooms by a sixth.
    cam->orthographicSize =
        std::clamp(cam->orthographicSize * std::pow(0.85f, wheel * 10), minSize, maxSize);
  }
};

// Counts the clicks of the Button on its own object and reports them in the label, the log and a
// sound.
class ClickCounter : public Component {
 public:
  Ref<SceneObject> label;
  int clicks = 0;
  void OnClick() {
    ++clicks;
    // The label is optional; without it the click is still counted, logged and heard.
    if (SceneObject* l = label.Get()) {
      l->GetComponent<Text>()->text = "Clicks: " + std::to_string(clicks);
    }
    Log::Message("UiGallery button clicked " + std::to_string(clicks) + " times");
    // Plays when both an AudioSource on this object and a loaded clip are there; otherwise the
    // click is silent.
    if (auto* source = GetComponent<AudioSource>(); source && sound_) source->PlayOneShot(sound_);
  }

 protected:
  void Start() override {
    if (auto* b = GetComponent<Button>()) b->ClickEvent.Add(this, &ClickCounter::OnClick);
    // Loaded once and kept, so a click does not read the file again.
    sound_ = AudioClip::Load(Device::assetDirectory() / "sound" / "click.wav");
  }

 private:
  std::shared_ptr<AudioClip> sound_;
};

// Swings its object between two x positions with eased tweens, each leg starting the next.
class Swing : public Component {
 public:
  // The tween runs for this many seconds per leg, so a full swing there and back takes 2.4 at the
  // default. The range and time must be set before Start to shape the first leg.
  float from = 0, to = 100, seconds = 1.2f;

 protected:
  void Start() override { Leg(from, to); }

 private:
  // Runs one leg and, when the tween completes, starts the opposite one, so the swing goes on
  // without an Update. The height is read once per leg and held through it; a change made
  // meanwhile is overwritten until the next leg.
  void Leg(float a, float b) {
    const float y = gameObject().localPosition().y;
    Tweens::Float(
        this, a, b, seconds, Ease::ExponentialOut,
        [this, y](float x) {
          gameObject().SetLocalPosition({x, y});
        },
        [this, a, b] { Leg(b, a); });
  }
};

// Sweeps the bar's fill so the filled image is seen at work.
class FillSweep : public Component {
 public:
  Ref<SceneObject> label;

 protected:
  void Update() override {
    auto* image = GetComponent<Image>();
    if (!image) return;
    // The sine keeps the fill between 0.05 and 0.95, so the bar is never quite empty or full; a
    // round trip takes about 4.8 seconds.
    image->fillAmount = 0.5f + 0.45f * std::sin(Time::time() * 1.3f);
    if (SceneObject* l = label.Get()) {
      // Rounds to the nearest percent instead of cutting off, so 0.946 reads as 95%.
      l->GetComponent<Text>()->text =
          std::to_string(int(std::lround(image->fillAmount * 100))) + "%";
    }
  }
};

// Turns its object at a steady rate. Scaling by the frame time makes the speed independent of the
// frame rate: at 45 degrees per second, a frame of 1/60 second adds 0.75.
class Spin : public Component {
 public:
  float degreesPerSecond = 45;

 protected:
  void Update() override {
    gameObject().SetLocalRotation(gameObject().localRotation() +
                                  degreesPerSecond * Time::deltaTime());
  }
};

// The back key leaves the gallery, as it leaves the game from its first screen.
class BackKeyQuits : public Component {
 protected:
  void Update() override {
    if (!Input::BackKeyDown()) return;
    Log::Message("UiGallery: back key, quitting");
    Engine::Current()->RequestQuit();
  }
};

// The mascot as a skeletal-animation stand-in: its parts idle with nodding ears and a bob.
constexpr const char* kRabbitXml = R"(<Skeleton name="gallery_rabbit">
  <Part name="ear_left" sprite="rabbit_ear_left" x="-30" y="200" order="1"/>
  <Part name="ear_right" sprite="rabbit_ear_right" x="30" y="200" order="1"/>
  <Part name="body" sprite="rabbit_body" x="0" y="0" order="2"/>
  <Part name="arm_left" sprite="rabbit_arm" x="-62" y="10" rotation="-15" order="3"/>
  <Part name="arm_right" sprite="rabbit_arm" x="62" y="10" rotation="15" order="3"/>
  <Part name="head" sprite="rabbit_head" x="0" y="125" order="4"/>
  <Part name="eye_left" sprite="rabbit_eye" x="-26" y="130" order="5"/>
  <Part name="eye_right" sprite="rabbit_eye" x="26" y="130" order="5"/>
  <Animation name="idle" duration="1.6">
    <Timeline part="ear_left" property="rotation">
      <Key time="0" value="0" smooth="1"/><Key time="0.8" value="14" smooth="1"/><Key time="1.6" value="0" smooth="1"/>
    </Timeline>
    <Timeline part="ear_right" property="rotation">
      <Key time="0" value="0" smooth="1"/><Key time="0.8" value="-14" smooth="1"/><Key time="1.6" value="0" smooth="1"/>
    </Timeline>
    <Timeline part="head" property="y">
      <Key time="0" value="125" smooth="1"/><Key time="0.8" value="133" smooth="1"/><Key time="1.6" value="125" smooth="1"/>
    </Timeline>
  </Animation>
</Skeleton>)";

// Creates a child with a sprite renderer and returns it, so callers can scale or restyle it. The
// layer decides which camera draws it.
SceneObject* MakeSprite(const std::string& name, SceneObject* parent, SpritePtr sprite, Vector3 at,
                        int layer) {
  SceneObject* o = SceneObject::Create(name, parent);
  o->SetLocalPosition(at);
  o->SetLayer(layer);
  auto* r = o->AddComponent<SpriteRenderer>();
  r->sprite = std::move(sprite);
  return o;
}

// What BuildUi needs from BuildWorld: the camera to zoom and the object to drag.
struct World {
  SceneObject* pictureCamera;
  SceneObject* picture;
};

World BuildWorld(Scene& scene) {
  SceneObject* backdrop = scene.CreateRoot("BackdropCamera");
  auto* bg = backdrop->AddComponent<Camera>();
  bg->depth = -1;
  // No layers are drawn: this camera fills the screen with colour behind the other two, whose
  // viewports leave parts of it uncovered.
  bg->cullingMask = 0;
  bg->backgroundColor = {0.24f, 0.31f, 0.42f, 1};

  SceneObject* picCamObj = scene.CreateRoot("PictureCamera");
  auto* picCam = picCamObj->AddComponent<Camera>();
  picCam->SetRect(kPictureViewport);
  // Half of the viewport's 330 reference units, so one world unit matches one reference pixel
  // until the wheel changes it. The strip's camera uses 55 for its 110 in the same way.
  picCam->orthographicSize = 165;
  picCam->cullingMask = 1u << 0;
  picCam->backgroundColor = {0.16f, 0.2f, 0.27f, 1};

  SceneObject* toyCamObj = scene.CreateRoot("ToyCamera");
  // The strip's camera and objects are both 2000 up, far from the picture, so the two must move
  // together if this changes.
  toyCamObj->SetLocalPosition({0, 2000});
  auto* toyCam = toyCamObj->AddComponent<Camera>();
  toyCam->SetRect(kToyViewport);
  toyCam->orthographicSize = 55;
  toyCam->depth = 1;
  toyCam->cullingMask = 1u << kToyLayer;
  toyCam->backgroundColor = {0.99f, 0.94f, 0.84f, 1};

  // The picture: a landscape with a few things on it, all moved together by drags.
  SceneObject* picture = SceneObject::Create("Picture", nullptr);
  MakeSprite("Landscape", picture, Sprite::Whole(MakeLandscape(600, 400)), {0, 0}, 0);
  MakeSprite("Star", picture, AssetCache::LoadSprite("ui/icon_star_on.png"), {130, -90}, 0)
      ->SetLocalScale({0.6f, 0.6f, 1});
  auto* heart =
      MakeSprite("Heart", picture, AssetCache::LoadSprite("ui/icon_heart_on.png"), {-200, -120}, 0);
  heart->SetLocalScale({0.5f, 0.5f, 1});
  // Above the landscape's order, so the heart is drawn over it. The rabbit and the fountain
  // further down take 2 and 3.
  heart->GetComponent<SpriteRenderer>()->order = 1;

  // The strip: sprite features side by side, the last one cut by the viewport's right edge.
  SceneObject* toys = SceneObject::Create("Toys", nullptr);
  toys->SetLocalPosition({0, 2000});
  // One row of the strip's table: where a sprite stands and how its renderer is set.
  struct Toy {
    const char* name;
    const char* sprite;
    float x;
    Color tint;
    BlendMode blend;
    bool flip;
  };
  // The strip's camera sees 55 * 540 / 110 = 270 units to either side at the reference shape, so a
  // sprite centred at 262 runs over the right edge. The others stand 90 apart.
  const Toy list[] = {
      {"Plain", "ui/icon_star_on.png", -215, Color::White(), BlendMode::Standard, false},
      {"Tinted", "ui/icon_heart_on.png", -125, {0.5f, 0.7f, 1, 0.8f}, BlendMode::Standard, false},
      {"Flipped", "ui/tap_hand.png", -35, Color::White(), BlendMode::Standard, true},
      {"Additive", "ui/found_burst.png", 55, {1, 0.8f, 0.4f, 1}, BlendMode::Additive, false},
      {"Multiply", "ui/coin_hint.png", 145, Color::White(), BlendMode::Multiply, false},
      {"Clipped", "ui/icon_shop.png", 262, Color::White(), BlendMode::Standard, false},
  };
  for (const Toy& t : list) {
    SceneObject* o =
        MakeSprite(t.name, toys, AssetCache::LoadSprite(t.sprite), {t.x, 0}, kToyLayer);
    o->SetLocalScale({0.62f, 0.62f, 1});
    auto* r = o->GetComponent<SpriteRenderer>();
    r->color = t.tint;
    r->blendMode = t.blend;
    r->flipX = t.flip;
  }
  // Found by the name given in the table above, so renaming that row means changing this lookup
  // too.
  toys->FindChild("Plain")->AddComponent<Spin>();

  // Motion on the picture: the heart swings by tween, the star pulses by a looping clip, the
  // rabbit idles as a skeleton and a fountain of rings plays beside it.
  auto* swing = heart->AddComponent<Swing>();
  // Replaces the default range before Start reads it. The first leg begins at -220, so the heart
  // leaves the -200 it was created at.
  swing->from = -220;
  swing->to = -110;
  auto pulse = std::make_shared<AnimationClip>("Pulse", 1.0f, WrapMode::Loop);
  AnimationCurve scale;
  // First and last keys are equal, so the loop has no jump at its seam, and 0.6 is also the scale
  // the star was given.
  scale.AddKey(0, 0.6f);
  scale.AddKey(0.5f, 0.75f);
  scale.AddKey(1, 0.6f);
  pulse->SetCurve("", AnimatedProperty::Scale, scale);
  auto* clip = picture->FindChild("Star")->AddComponent<Animation>();
  clip->AddClip(pulse, "Pulse");
  clip->playAutomatically = true;

  SceneObject* rabbit = SceneObject::Create("Rabbit", picture);
  rabbit->SetLocalPosition({40, -95});
  rabbit->SetLocalScale({0.42f, 0.42f, 1});
  auto* skeleton = rabbit->AddComponent<SkeletonAnimation>();
  skeleton->sortingOrder = 2;
  // The skeleton must be set before the animation, because "idle" is defined in its XML. That
  // clip's keys also end on their starting values, so it loops smoothly.
  skeleton->SetSkeleton(SkeletonData::Parse(kRabbitXml, "UiGallery rabbit"));
  skeleton->SetAnimation(0, "idle", true);

  SceneObject* fountain = SceneObject::Create("Fountain", picture);
  fountain->SetLocalPosition({225, -150});
  auto* particles = fountain->AddComponent<ParticleSystem>();
  particles->sprite = AssetCache::LoadSprite("ui/tap_ring.png");
  particles->blendMode = BlendMode::Additive;
  // At 24 rings a second, each living 1.3 seconds, about 31 are in the air once the fountain has
  // settled.
  particles->emissionRate = 24;
  particles->startLifetime = 1.3f;
  particles->startSpeed = 150;
  particles->startSize = 0.16f;
  particles->coneAngle = 35;
  // A ring sent straight up at 150 stops rising after 150 / 160, about 0.94 seconds, so it is
  // already falling when its 1.3 seconds run out.
  particles->gravity = {0, -160};
  particles->startColor = {0.6f, 0.85f, 1, 1};
  // Alpha falls from 1 to 0 over the lifetime, so a ring fades out instead of vanishing.
  particles->colorOverLifetime = {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
  particles->order = 3;
  return {picCamObj, picture};
}

// Lays out the canvas in 540 x 960 reference units, from the picture's touch area up to the panel
// with its text samples, bar and button. Later siblings are drawn over earlier ones, so the order
// of creation matters.
void BuildUi(Scene& scene, const World& world) {
  SceneObject* canvasObj = scene.CreateRoot("Canvas");
  canvasObj->AddComponent<RectTransform>();
  canvasObj->AddComponent<Canvas>();
  auto* scaler = canvasObj->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {540, 960};
  // Heights follow the screen so the UI lines up with the cameras' viewports at any aspect.
  scaler->matchWidthOrHeight = 1;
  canvasObj->AddComponent<GraphicRaycaster>();
  SceneObject* events = scene.CreateRoot("EventSystem");
  events->AddComponent<EventSystem>();
  events->AddComponent<BackKeyQuits>();

  const Color ink{0.22f, 0.2f, 0.27f, 1};
  const Color white{1, 1, 1, 1};

  // The picture's touch area: first in the canvas, so every other control wins over it.
  RectTransform* area = RectTransform::Create("PictureTouchArea", canvasObj);
  area->StretchToParent();
  auto* touch = area->gameObject().AddComponent<ViewportTouchArea>();
  // The touch area spans the whole canvas, and this camera ties it to the picture's viewport.
  touch->cameraObject = world.pictureCamera;
  auto* dragZoom = area->gameObject().AddComponent<PictureDragZoom>();
  dragZoom->picture = world.picture;

  RectTransform* title = RectTransform::Create("Title", canvasObj, {0.5f, 1}, {380, 60}, {0, -36});
  Image::AddTo(title, "ui/panel_title.png", Image::Type::Sliced);
  RectTransform* titleText = RectTransform::Create("Label", &title->gameObject());
  titleText->StretchToParent();
  titleText->anchoredPosition = {0, 4};
  Text::AddTo(titleText, "Quillmere UI gallery", 26, white)->bold = true;

  // The picture's lower edge is 960 - 560 = 400 below the top of the screen, so 392 puts the hint
  // along that edge.
  RectTransform* hint =
      RectTransform::Create("PictureHint", canvasObj, {0.5f, 1}, {300, 30}, {0, -392});
  Image* hintBack = Image::AddTo(hint, "", Image::Type::Simple);
  hintBack->color = {0, 0, 0, 0.45f};
  // The hint lies over the picture, and its background must not take the pointer from a drag that
  // starts there.
  hintBack->raycastTarget = false;
  RectTransform* hintText = RectTransform::Create("Label", &hint->gameObject());
  hintText->StretchToParent();
  Text::AddTo(hintText, "Drag the picture, wheel to zoom", 16, white);

  RectTransform* panel = RectTransform::Create("Panel", canvasObj);
  panel->anchorMin = {0, 0};
  panel->anchorMax = {1, 0};
  panel->pivot = {0.5f, 0};
  // Stretched across the width with 12 free on each side. Raised by 10, its top comes to 435, just
  // under the strip that starts at 440.
  panel->sizeDelta = {-24, 425};
  panel->anchoredPosition = {0, 10};
  Image::AddTo(panel, "ui/panel.png", Image::Type::Sliced);

  const auto& samples = UiGallerySamples();
  for (size_t i = 0; i < samples.size(); ++i) {
    RectTransform* line = RectTransform::Create(samples[i].first, &panel->gameObject());
    line->anchorMin = {0, 1};
    line->anchorMax = {1, 1};
    line->pivot = {0.5f, 1};
    line->sizeDelta = {-64, 21};
    // Steps down 20.5 per sample: the twelfth starts 28 + 225.5 = 253.5 down and ends at 274.5,
    // which leaves about 150 of the panel's 425 for the bar and button. Further samples would soon
    // run into the bar.
    line->anchoredPosition = {0, -28 - 20.5f * float(i)};
    Text::AddTo(line, samples[i].second, 16, ink, TextAlignment::MiddleLeft)->wrap = false;
  }

  RectTransform* frame =
      RectTransform::Create("Bar", &panel->gameObject(), {0.5f, 0}, {300, 40}, {-70, 120});
  Image::AddTo(frame, "ui/progress_frame.png", Image::Type::Sliced);
  RectTransform* fill = RectTransform::Create("Fill", &frame->gameObject());
  // The fill covers the whole frame and keeps its size; FillSweep changes the share of the image
  // that is drawn.
  fill->StretchToParent();
  Image::AddTo(fill, "ui/progress_fill.png", Image::Type::Filled);
  RectTransform* percent =
      RectTransform::Create("Percent", &panel->gameObject(), {0.5f, 0}, {90, 40}, {135, 120});
  // A first text that FillSweep replaces on its first update.
  Text::AddTo(percent, "50%", 22, ink)->bold = true;
  fill->gameObject().AddComponent<FillSweep>()->label = &percent->gameObject();

  RectTransform* button =
      RectTransform::Create("Button", &panel->gameObject(), {0.5f, 0}, {240, 64}, {0, 58});
  Image::AddTo(button, "ui/button_teal.png", Image::Type::Sliced);
  button->gameObject().AddComponent<Button>();
  RectTransform* label = RectTransform::Create("Label", &button->gameObject());
  label->StretchToParent();
  label->anchoredPosition = {0, 4};
  Text::AddTo(label, "Clicks: 0", 24, white)->bold = true;
  // The source and the Button share the object with ClickCounter, which looks both up there by
  // type.
  button->gameObject().AddComponent<AudioSource>();
  button->gameObject().AddComponent<ClickCounter>()->label = &label->gameObject();
}

}  // namespace

// Builds the list on the first call and returns the same one from then on, so the reference stays
// valid. The first text of a pair names the line's object and the second is what is drawn, in list
// order.
const std::vector<std::pair<std::string, std::string>>& UiGallerySamples() {
  static const std::vector<std::pair<std::string, std::string>> samples = {
      {"English", "Find every difference between the two pictures."},
      {"Russian", "Найдите все отличия между двумя картинками."},
      {"French", "Trouvez toutes les différences entre les images."},
      {"Japanese", "二枚の絵の間違いをすべて見つけてください。"},
      {"Portuguese", "Encontre todas as diferenças entre as imagens."},
      {"Korean", "두 그림 사이의 다른 점을 모두 찾으세요."},
      {"Spanish", "¡Encuentra todas las diferencias entre los dibujos!"},
      {"German", "Finde alle Unterschiede: große, kleine und versteckte."},
      {"Italian", "Trova tutte le differenze tra le due immagini."},
      {"Turkish", "İki resim arasındaki bütün farkları bulun."},
      {"ChineseSimplified", "找出两幅图之间的所有不同之处。"},
      {"ChineseTraditional", "找出兩幅圖之間的所有不同之處。"},
  };
  return samples;
}

// Registers the builder under its scene name; BuildWorld must come before BuildUi, which takes the
// objects it returns.
void RegisterUiGalleryScene(Engine& engine) {
  engine.RegisterScene("UiGallery", [](Scene& scene) {
    const World world = BuildWorld(scene);
    BuildUi(scene, world);
  });
}

}  // namespace quill
