#pragma once

#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill {

// The row of stars under the pictures: all off when the level starts, one more on per find.
class RemainingStars : public Component {
 public:
  // The lit pictures, in the order in which they light up.
  std::vector<Ref<SceneObject>> stars;

  // Switches on the first star that is off; nothing once all are on.
  void LightNext();
  void BeforeWin() {}
  int LitCount() const;

 protected:
  void Start() override;
};

}  // namespace quill
