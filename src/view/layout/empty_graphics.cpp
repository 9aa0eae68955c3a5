/*
 * Paints nothing; the override exists because the graphic must provide Draw.
 */
#include "view/layout/empty_graphics.hpp"

namespace quill {

void EmptyGraphics::Draw(DrawContext& context) const {
  (void)context;
}

}  // namespace quill
