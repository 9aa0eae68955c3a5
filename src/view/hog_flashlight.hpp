#pragma once

#include <array>
#include <map>
#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/math_types.hpp"
#include "platform/engine/render/draw_context.hpp"
#include "platform/engine/render/sprite.hpp"
#include "view/overlay_mesh.hpp"

namespace quill {

class Camera;

// A darkening overlay over a picture: a flat mesh covering the camera's view in black with a
// square window around a movable centre, where the spot picture draws a round light. The
// light follows a screen point, kept a little above it (so a finger does not hide it), fades
// in and out, and answers whether a screen point lies in it. It does nothing until Initialize.
//
// The engine has no mesh renderer, so the overlay draws its own mesh; its "material" is the
// spot sprite with named float parameters, of which it reads "_Opacity".
class HogFlashlight : public Component, public Drawable {
 public:
  enum class State { Normal = 0, Grow = 1, Shrink = 2, Big = 3 };

  static constexpr float RelativeRadius = 0.3f;
  static constexpr float AnimTime = 0.5f;

  // The window's picture, drawn across it corner to corner.
  SpritePtr Spot;
  int order = 2000;

  void Initialize(Camera* worldCamera);
  void Grow();
  void Shrink();
  // Follows a screen point (pixels), clamped to the screen.
  void SetPosition(Vector2 center);
  void SetDeltaPosition(Vector2 delta);
  Vector2 Center() const { return {Center_.x, Center_.y}; }
  void SetCenter(Vector2 center);
  // Whether a screen point is in the light (always, while a fade runs or when grown).
  bool InRadius(Vector2 pos, float multiplier) const;

  State state() const { return State_; }
  float Radius() const { return Radius_; }
  Vector2 UICenter() const { return UICenter_; }
  const OverlayMesh& Mesh() const { return Mesh_; }
  // The overlay's material parameters; "_Opacity" starts at 0, so nothing shows before a Grow.
  float GetMaterialFloat(const std::string& name) const;
  void SetMaterialFloat(const std::string& name, float value) { Material_[name] = value; }

  void Draw(DrawContext& context) const override;
  int sortingOrder() const override { return order; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void SetRaidus(float relativeAmount);
  void GenerateMesh();
  void UpdateMesh();
  void UpdateColors(float alpha);

  std::string OpacityID_;
  State State_ = State::Normal;
  float AnimTimer_ = 0;
  Vector3 Offset_;
  Camera* WorldCamera_ = nullptr;
  Vector3 Min_, Max_;
  Vector2 UICenter_;
  Vector3 Center_;
  float Radius_ = 0;
  OverlayMesh Mesh_;
  std::array<Vector3, 8> Vertices_{};
  std::array<Color, 8> VertColors_{};
  std::map<std::string, float> Material_;
};

}  // namespace quill
