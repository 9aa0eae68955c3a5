#pragma once

#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/math_types.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/rect_transform.hpp"

namespace quill {

// A bar's controls in two arrangements: in a row, as the scene builds them, and in a column,
// for the bar stood on its side beside the pictures. Each element listed here has its column
// placement; the row placement is what the element had when it was listed.
class BarArrangement : public Component {
 public:
  // Where an element sits inside its parent: the rectangle's anchors, pivot, size and offset.
  struct Placement {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{};
    Vector2 anchoredPosition{};

    static Placement Of(const RectTransform& rt);
    // Anchored at one point of the parent, centred there, moved by offset.
    static Placement At(Vector2 anchor, Vector2 size, Vector2 offset = {0, 0});
    void ApplyTo(RectTransform& rt) const;
  };

  // Lists element with its column placement, taking its current one as the row placement.
  void Add(RectTransform* element, const Placement& column);

  // Puts every listed element in its column (true) or row (false) placement.
  void Arrange(bool column);
  bool InColumn() const { return column_; }

 private:
  struct Entry {
    Ref<RectTransform> element;
    Placement row, column;
  };
  std::vector<Entry> entries_;
  bool column_ = false;
};

}  // namespace quill
