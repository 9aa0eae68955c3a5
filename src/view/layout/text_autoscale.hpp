#pragma once

#include <string>

#include "platform/engine/component.hpp"

namespace quill {

class Text;

// A label that keeps its width: a text wider than the label's rectangle gets a smaller font,
// in proportion, never below MinFontSize. Needs a Text on the same object, added before it.
// A text written straight into the Text (by a screen that does not know about the label's
// width), or a rectangle that a layout resized, is fitted after the frame's updates, before it
// is drawn.
class TextAutoscale : public Component {
 public:
  // The smallest size the label shrinks to, so the longest language stays readable.
  float MinFontSize = 12;

  const std::string& text() const;
  void SetText(const std::string& value);

  float DefaultTitleWidth() const { return DefaultTitleWidth_; }
  float DefaultFontSize() const { return DefaultFontSize_; }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  // The widest line of the text as laid out now, in the label's units; 0 when there are no
  // fonts to measure with.
  float RenderedWidth() const;

  Text* Text_ = nullptr;
  float DefaultTitleWidth_ = 0;
  float DefaultFontSize_ = 0;
  std::string Fitted_;
  float FittedWidth_ = 0;
};

}  // namespace quill
