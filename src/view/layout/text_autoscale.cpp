/*
 * Shrinks a label's font until its widest line fits the rectangle. SetText measures from the
 * default size and scales down, while LateUpdate repeats this when the text or width differs from
 * the last fitted pair. Awake must run first, as it finds the Text and records that size.
 */
#include "view/layout/text_autoscale.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/font_metrics.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/engine/ui/text_layout.hpp"

namespace quill {
namespace {

const std::string kNoText;

}  // namespace

void TextAutoscale::Awake() {
  Text_ = GetComponent<Text>();
  if (!Text_) {
    Log::Error("TextAutoscale on " + gameObject().name() + " has no text");
    return;
  }
  DefaultTitleWidth_ = Text_->rectTransform()->rect().width;
  DefaultFontSize_ = Text_->fontSize;
}

const std::string& TextAutoscale::text() const {
  return Text_ ? Text_->text : kNoText;
}

void TextAutoscale::SetText(const std::string& value) {
  if (!Text_) return;
  // Starting from the default size lets a shorter text grow back and keeps repeated fits from
  // compounding.
  Text_->fontSize = DefaultFontSize_;
  Text_->text = value;
  Fitted_ = value;
  // The rectangle as it stands: a layout (a bar stood on its side) may have narrowed it since.
  FittedWidth_ = Text_->rectTransform()->rect().width;
  const float width = RenderedWidth();
  if (width > FittedWidth_) {
    Text_->fontSize =
        std::max(FittedWidth_ / width * DefaultFontSize_, std::min(MinFontSize, DefaultFontSize_));
  }
}

void TextAutoscale::LateUpdate() {
  if (!Text_) return;
  if (Text_->text != Fitted_ || Text_->rectTransform()->rect().width != FittedWidth_)
    SetText(Text_->text);
}

float TextAutoscale::RenderedWidth() const {
  FontMetrics* fonts = FontMetrics::Current();
  const RectTransform* rt = Text_->rectTransform();
  // A width of 0 never exceeds the rectangle's, so SetText keeps the default size.
  if (!fonts || !rt || Text_->text.empty()) return 0;
  // Measured at the size it draws on the screen, then brought back to the label's units.
  const float scale = rt->LocalToWorld().ScaleY();
  if (scale <= 0) return 0;
  TextRun run;
  run.text = Text_->text;
  run.box = rt->screenRect();
  run.fontSize = Text_->fontSize * scale;
  run.wrap = Text_->wrap;
  run.lineSpacing = Text_->lineSpacing;
  run.bold = Text_->bold;
  run.alignment = Text_->alignment;
  const int px = std::clamp(static_cast<int>(std::lround(run.fontSize)), 4, 512);
  const TextLayout layout = TextLayout::Make(run, px, *fonts);
  float widest = 0;
  for (const TextLayout::Line& line : layout.lines)
    widest = std::max(widest, line.width);
  return widest / scale;
}

}  // namespace quill
