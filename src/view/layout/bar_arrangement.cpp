/*
 * Switches a bar's controls between two stored placements. Add saves both for an element, and
 * Arrange copies the chosen one onto each element whose reference still resolves.
 */
#include "view/layout/bar_arrangement.hpp"

namespace quill {

BarArrangement::Placement BarArrangement::Placement::Of(const RectTransform& rt) {
  return {rt.anchorMin, rt.anchorMax, rt.pivot, rt.sizeDelta, rt.anchoredPosition};
}

BarArrangement::Placement BarArrangement::Placement::At(Vector2 anchor, Vector2 size,
                                                        Vector2 offset) {
  return {anchor, anchor, {0.5f, 0.5f}, size, offset};
}

void BarArrangement::Placement::ApplyTo(RectTransform& rt) const {
  rt.anchorMin = anchorMin;
  rt.anchorMax = anchorMax;
  rt.pivot = pivot;
  rt.sizeDelta = sizeDelta;
  rt.anchoredPosition = anchoredPosition;
}

void BarArrangement::Add(RectTransform* element, const Placement& column) {
  if (!element) return;
  entries_.push_back({Ref<RectTransform>(element), Placement::Of(*element), column});
  // An element added while the column is in force moves at once. Its row placement has to be read
  // before this, or the column would be saved as the row.
  if (column_) column.ApplyTo(*element);
}

void BarArrangement::Arrange(bool column) {
  column_ = column;
  for (Entry& e : entries_) {
    if (RectTransform* rt = e.element.Get()) (column ? e.column : e.row).ApplyTo(*rt);
  }
}

}  // namespace quill
