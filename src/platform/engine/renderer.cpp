/*
 * Walks the loaded scenes once per frame, sorts what it finds into one list, and draws that list
 * through each camera and then the canvases on top. A camera may have its lowest drawables
 * recorded and shown as a kept picture, with the rest drawn straight over it. Those pictures live
 * in the device under numbers held in views_, so the device must outlive the renderer.
 */
#include "platform/engine/renderer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/camera.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/render/asset_cache.hpp"
#include "platform/engine/render/mapped_draw_context.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/canvas.hpp"

namespace quill {

Renderer::Renderer(Engine& engine, RenderDevice& device) : engine_(engine), device_(device) {
  system_ = engine_.AddSystem(FramePhase::Render, [this] { RenderFrame(); });
  current_ = this;
}

Renderer::~Renderer() {
  for (auto& [camera, view] : views_)
    view.Release(device_);
  // The callback holds this renderer, so it must be unregistered; an engine that is no longer
  // current is compared by address only.
  if (Engine::Current() == &engine_) engine_.RemoveSystem(system_);
  // A renderer made later has taken this pointer over, and must keep it when an older one goes.
  if (current_ == this) current_ = nullptr;
}

void Renderer::Collect(SceneObject* object, std::vector<Entry>& drawables,
                       std::vector<Canvas*>& canvases) {
  if (!object->activeInHierarchy() || object->IsDestroyed()) return;
  // A canvas draws its own subtree on top of the world.
  if (auto* canvas = object->GetComponent<Canvas>()) {
    // Returning here also skips the object's other components and any canvas nested below it.
    canvases.push_back(canvas);
    return;
  }
  for (const auto& c : object->components()) {
    if (!c->isActiveAndEnabled() || c->IsDestroyed()) continue;
    if (auto* d = dynamic_cast<const Drawable*>(c.get())) {
      // The running number keeps visiting order, parent before children and siblings by index, so
      // among equal sorting orders the later visited one is drawn on top.
      drawables.push_back({d, object->layer(), d->sortingOrder(), sequence_++});
    }
  }
  for (size_t i = 0; i < object->childCount(); ++i)
    Collect(object->GetChild(i), drawables, canvases);
}

bool Renderer::SaveScreenshot(const std::filesystem::path& file) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  return device_.ReadPixels(rgba, w, h) && AssetCache::EncodePng(file, rgba, w, h);
}

void Renderer::RenderFrame() {
  const int w = Device::screenWidth();
  const int h = Device::screenHeight();
  device_.BeginFrame(w, h);
  device_.SetClip(std::nullopt);
  // The screen's own background only shows where no camera clears: skip it when one clears all.
  const std::vector<Camera*> cameras = Camera::AllCameras();
  bool covered = false;
  for (Camera* camera : cameras) {
    if (camera->clearFlags != Camera::ClearFlags::SolidColor || camera->orthographicSize <= 0)
      continue;
    const Rect pr = camera->pixelRect();
    // Rounded as the viewport is below: on a 1080 wide screen, edges at 0.3 and 1079.6 become 0
    // and 1080 and count as covering. One camera has to cover everything alone; two halves do not
    // add up.
    covered = covered || (std::lround(pr.x) <= 0 && std::lround(pr.y) <= 0 &&
                          std::lround(pr.xMax()) >= w && std::lround(pr.yMax()) >= h);
  }
  if (!covered) device_.Clear(screenColor);

  std::vector<Entry> drawables;
  std::vector<Canvas*> canvases;
  sequence_ = 0;
  for (Scene* scene : engine_.LoadedScenes()) {
    for (SceneObject* root : scene->GetRootObjects())
      Collect(root, drawables, canvases);
  }
  std::stable_sort(drawables.begin(), drawables.end(), [](const Entry& a, const Entry& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  });

  for (Camera* camera : cameras) {
    const Rect pr = camera->pixelRect();
    // Edges are rounded, not sizes, so two viewports meeting at 540.5 both use 541 and leave
    // neither gap nor overlap.
    const int x0 = int(std::lround(pr.x)), y0 = int(std::lround(pr.y));
    const int x1 = int(std::lround(pr.xMax())), y1 = int(std::lround(pr.yMax()));
    if (x1 <= x0 || y1 <= y0 || camera->orthographicSize <= 0) continue;
    device_.SetClip(PixelRect{x0, y0, x1 - x0, y1 - y0});
    // World to screen: one uniform scale about the camera's centre (the camera does not turn).
    const float scale = pr.height / (2 * camera->orthographicSize);
    const Vector3 c = camera->gameObject().position();
    // For a viewport 1080 high centred on (960, 540) with orthographicSize 5, scale is 108. A
    // camera at x = 2 gives offset 960 - 216 = 744, so world x = 2 lands on 216 + 744 = 960, the
    // centre.
    const Vector2 offset = pr.center() - Vector2{c.x, c.y} * scale;
    DrawCamera(*camera, PixelRect{x0, y0, x1 - x0, y1 - y0},
               Affine2{scale, 0, 0, scale, offset.x, offset.y}, drawables);
  }
  ForgetViews(cameras);

  device_.SetClip(std::nullopt);
  // In the order raycasts take them (sorting order, then enabling order), so the canvas drawn
  // on top is the one whose controls receive the taps.
  for (Canvas* canvas : Canvas::AllCanvases()) {
    if (std::find(canvases.begin(), canvases.end(), canvas) != canvases.end())
      canvas->Render(device_);
  }
  lastDrawCalls_ = device_.drawCalls();
  device_.EndFrame();
}

void Renderer::DrawCamera(const Camera& camera, PixelRect area, const Affine2& map,
                          const std::vector<Entry>& drawables) {
  const bool clears = camera.clearFlags == Camera::ClearFlags::SolidColor;
  // Shared by both loops below. With orders -5, 0, 0, 10 and composedBelowOrder 10, the first
  // three are recorded, next stops at 3 and the last is drawn directly. Without composing it stays
  // 0 and everything is drawn directly.
  size_t next = 0;
  if (composeViews && clears && camera.composedBelowOrder) {
    const int below = *camera.composedBelowOrder;
    // One recorder serves all cameras and this empties it, so each recording is shown before the
    // next camera starts.
    recorder_.BeginFrame(device_.width(), device_.height());
    MappedDrawContext recording(recorder_, map);
    // Drawables come by sorting order, so the composed ones are the first.
    for (; next < drawables.size() && drawables[next].order < below; ++next) {
      if (camera.SeesLayer(drawables[next].layer)) drawables[next].drawable->Draw(recording);
    }
    auto view = views_.find(&camera);
    if (view == views_.end()) view = views_.emplace(&camera, ComposedView(nextTargetId_++)).first;
    view->second.Show(device_, area, camera.backgroundColor, recorder_);
  } else {
    // A camera that stopped keeping a picture lets it go (not while views are drawn straight
    // for a comparison: they come back to theirs).
    if (auto view = views_.find(&camera); composeViews && view != views_.end()) {
      view->second.Release(device_);
      views_.erase(view);
    }
    if (clears) device_.Clear(camera.backgroundColor);
  }
  MappedDrawContext context(device_, map);
  for (; next < drawables.size(); ++next) {
    if (camera.SeesLayer(drawables[next].layer)) drawables[next].drawable->Draw(context);
  }
}

void Renderer::ForgetViews(const std::vector<Camera*>& cameras) {
  for (auto it = views_.begin(); it != views_.end();) {
    // The keys are compared but never followed, since a camera missing from the list may already
    // be destroyed.
    if (std::find(cameras.begin(), cameras.end(), it->first) != cameras.end()) {
      ++it;
    } else {
      it->second.Release(device_);
      it = views_.erase(it);
    }
  }
}

const ComposedView* Renderer::ComposedViewOf(const Camera& camera) const {
  auto it = views_.find(&camera);
  return it == views_.end() ? nullptr : &it->second;
}

}  // namespace quill
