#pragma once

#include <string>
#include <string_view>

#include "platform/engine/component.hpp"

namespace quill {

// Keeps a one-line label inside its rectangle in every language: whenever its text changes,
// the font shrinks from MaxSize until the text's estimated width fits. The estimate is on the
// generous side (wide letters, bold), so a fitted label never runs past its box.
class MenuTextFit : public Component {
 public:
  float MaxSize = 30;
  float MinSize = 14;

  // Estimated width of text in a bold face at size, in the label's units.
  static float EstimateWidth(std::string_view text, float size);
  // The largest size from maxSize down to minSize at which text fits width.
  static float FitSize(std::string_view text, float width, float maxSize, float minSize);

 protected:
  void LateUpdate() override;

 private:
  std::string Fitted_;
  bool Done_ = false;
};

}  // namespace quill
