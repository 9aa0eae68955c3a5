/*
 * Darkens a picture around a square window that can be moved over it. Initialize must come first
 * with a camera: it sizes the mesh, and until then moving and drawing do nothing. Position and
 * radius changes rebuild the vertices, Grow and Shrink start a timed run of the opacity that
 * Update carries out, and Draw combines both into a black frame and the spot picture.
 */
#include "view/hog_flashlight.hpp"

#include <algorithm>

#include "platform/engine/camera.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/time.hpp"

namespace quill {
namespace {

constexpr float kWideAspect = 1.7777778f;

}  // namespace

void HogFlashlight::Awake() {
  OpacityID_ = "_Opacity";
  Material_[OpacityID_] = 0;
}

float HogFlashlight::GetMaterialFloat(const std::string& name) const {
  const auto it = Material_.find(name);
  return it == Material_.end() ? 0.0f : it->second;
}

void HogFlashlight::Initialize(Camera* worldCamera) {
  if (!worldCamera) return;
  WorldCamera_ = worldCamera;
  // The orthographic size is half the view's height: a size of 5 gives a mesh 10 units high and
  // about 17.78 wide.
  const float h = 2 * worldCamera->orthographicSize;
  const float w = h * kWideAspect;
  Min_ = {-w / 2, -h / 2, 0};
  Max_ = {w / 2, h / 2, 0};
  Offset_ = {0, 0.3f * worldCamera->orthographicSize, 0};
  // The mesh is made before the radius and position are set, as both rewrite its vertices.
  GenerateMesh();
  SetRaidus(RelativeRadius);
  // SetPosition adds the offset again, so starting from its negative puts the window's centre at
  // the world origin, unless the screen clamp moves it.
  UICenter_ = worldCamera->WorldToScreenPoint(-Offset_).XY();
  SetPosition(UICenter_);
}

// The timer restarts at zero, so a call in the middle of a run begins the opacity at its starting
// end, not where it stood.
void HogFlashlight::Grow() {
  State_ = State::Grow;
  AnimTimer_ = 0;
}

void HogFlashlight::Shrink() {
  State_ = State::Shrink;
  AnimTimer_ = 0;
}

void HogFlashlight::SetPosition(Vector2 center) {
  if (!WorldCamera_) return;
  // The clamp applies to the screen point before the offset is added, so the window's centre
  // itself can lie above the screen's top edge.
  UICenter_ = {std::clamp(center.x, 0.0f, static_cast<float>(Device::screenWidth())),
               std::clamp(center.y, 0.0f, static_cast<float>(Device::screenHeight()))};
  Vector3 world = WorldCamera_->ScreenToWorldPoint({UICenter_.x, UICenter_.y, 0});
  world.z = 0;
  Center_ = world + Offset_;
  UpdateMesh();
}

// Steps add to the clamped point, so dragging past an edge stores no extra distance to be undone
// on the way back.
void HogFlashlight::SetDeltaPosition(Vector2 delta) {
  SetPosition(UICenter_ + delta);
}

// Takes the centre directly, with neither clamp nor offset, and leaves UICenter_ as it was.
void HogFlashlight::SetCenter(Vector2 center) {
  Center_ = {center.x, center.y, 0};
  UpdateMesh();
}

bool HogFlashlight::InRadius(Vector2 pos, float multiplier) const {
  if (State_ != State::Normal) return true;
  if (!WorldCamera_) return false;
  const Vector3 world = WorldCamera_->ScreenToWorldPoint({pos.x, pos.y, 0});
  const float dx = world.x - Center_.x, dy = world.y - Center_.y;
  // The multiplier acts on the squared radius: 4 doubles the reach, and 1.21 widens it by a tenth.
  return dx * dx + dy * dy <= Radius_ * Radius_ * multiplier;
}

void HogFlashlight::SetRaidus(float relativeAmount) {
  if (!WorldCamera_) return;
  Radius_ = 2 * relativeAmount * WorldCamera_->orthographicSize;
  UpdateMesh();
}

void HogFlashlight::GenerateMesh() {
  Mesh_ = OverlayMesh{};
  Mesh_.name = gameObject().name();
  Vertices_ = {};
  Mesh_.uv = {{0, 0}, {1, 0}, {0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 1}, {1, 1}};
  Mesh_.triangles = {{0, 1, 2}, {1, 2, 3}, {0, 2, 6}, {6, 2, 4}, {6, 4, 7},
                     {7, 4, 5}, {1, 7, 3}, {3, 7, 5}, {2, 3, 4}, {3, 5, 4}};
  VertColors_.fill(Color::Black());
  Mesh_.colors.assign(VertColors_.begin(), VertColors_.end());
  UpdateMesh();
}

// Vertices 0, 1, 6 and 7 are the outer corners and 2 to 5 the window's, lower pair before upper
// and left before right. Draw, the UVs and the triangles rely on this order.
void HogFlashlight::UpdateMesh() {
  const Vector3 c = Center_;
  const float r = Radius_;
  Vertices_ = {Vector3{Min_.x, Min_.y, 0},   Vector3{Max_.x, Min_.y, 0},
               Vector3{c.x - r, c.y - r, 0}, Vector3{c.x + r, c.y - r, 0},
               Vector3{c.x - r, c.y + r, 0}, Vector3{c.x + r, c.y + r, 0},
               Vector3{Min_.x, Max_.y, 0},   Vector3{Max_.x, Max_.y, 0}};
  Mesh_.vertices.assign(Vertices_.begin(), Vertices_.end());
  Mesh_.RecalculateBounds();
}

void HogFlashlight::UpdateColors(float alpha) {
  VertColors_.fill(Color{0, 0, 0, alpha});
  Mesh_.colors.assign(VertColors_.begin(), VertColors_.end());
}

void HogFlashlight::Update() {
  if (State_ == State::Normal || State_ == State::Big) return;
  // Stopping the timer exactly at AnimTime lets the last step write the end value before the state
  // changes and updates go idle.
  AnimTimer_ = std::min(AnimTimer_ + Time::deltaTime(), AnimTime);
  const float opacity = State_ == State::Shrink ? 1 - 2 * AnimTimer_ : 2 * AnimTimer_;
  Material_[OpacityID_] = opacity;
  if (AnimTimer_ >= AnimTime) State_ = State_ == State::Shrink ? State::Normal : State::Big;
}

void HogFlashlight::Draw(DrawContext& context) const {
  if (!WorldCamera_ || Mesh_.vertices.size() != 8) return;
  const float opacity = std::clamp(GetMaterialFloat(OpacityID_), 0.0f, 1.0f);
  if (opacity <= 0) return;
  const SceneObject& o = gameObject();
  auto at = [&](int i) { return o.TransformPoint(Mesh_.vertices[static_cast<size_t>(i)]).XY(); };
  auto tint = [&](int i) {
    Color c = Mesh_.colors[static_cast<size_t>(i)];
    // Vertex alpha and opacity multiply: 0.5 with 0.5 gives 0.25.
    c.a *= opacity;
    return c;
  };
  // The frame: four quads between the outer rectangle and the window, each two triangles of
  // the list, filled with the vertex colour (the material samples only its texture's edge
  // there, which is black).
  // The frame reaches a pixel into the window, whose edge is black too, so no seam of the
  // picture shows where the two meet.
  const float e = context.PixelsPerUnit() > 0 ? 1 / context.PixelsPerUnit() : 0;
  // The side of the centre on which a vertex lies sets the sign of its shift. With the centre at x
  // 0 and e 0.01, a window corner at -2 moves to -1.99 and an outer corner at -8 to -8.01.
  const Vector3 c = Center_;
  auto inner = [&](int i) {
    const Vector3 v = Mesh_.vertices[static_cast<size_t>(i)];
    return o.TransformPoint({v.x < c.x ? v.x + e : v.x - e, v.y < c.y ? v.y + e : v.y - e, 0}).XY();
  };
  // Its outer corners reach a pixel past the view on every side (the view clips them), so
  // rounding at the view's edge never leaves a row of the picture undarkened.
  auto outer = [&](int i) {
    const Vector3 v = Mesh_.vertices[static_cast<size_t>(i)];
    return o.TransformPoint({v.x < c.x ? v.x - e : v.x + e, v.y < c.y ? v.y - e : v.y + e, 0}).XY();
  };
  auto corner = [&](int i) { return i >= 2 && i <= 5 ? inner(i) : outer(i); };
  const int frame[4][4] = {{0, 1, 3, 2}, {0, 2, 4, 6}, {4, 5, 7, 6}, {3, 1, 7, 5}};
  for (const auto& q : frame) {
    context.FillQuad({corner(q[0]), corner(q[1]), corner(q[2]), corner(q[3])}, tint(q[0]));
  }
  // The window: the spot picture from UV (0, 0) at vertex 2 to (1, 1) at vertex 5.
  const Quad window{at(2), at(3), at(5), at(4)};
  // Without a spot picture only the frame is drawn, and the window stays a plain undarkened
  // square.
  if (Spot && Spot->texture) {
    context.DrawQuad(Spot->texture.get(), Spot->rect, window, tint(2), BlendMode::Standard);
  }
}

}  // namespace quill
