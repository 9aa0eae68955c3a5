#pragma once

#include <string>

#include "controls/button.hpp"
#include "controls/checkbox.hpp"
#include "controls/fab.hpp"
#include "controls/radio_button.hpp"
#include "controls/radio_button_group.hpp"
#include "controls/rating_bar.hpp"
#include "controls/seekbar.hpp"
#include "controls/switch.hpp"

namespace quill::controls {

// The control templates: each builds one control under a UI parent, with the child objects its
// clips and look-ups name and its clips from anim/clips/controls.xml. Build them inside an
// awake batch (a scene builder is one) or set fields before the control first wakes.
class ControlTemplates {
 public:
  static constexpr const char* ClipSet = "controls";
  static constexpr Color Ink{0.36f, 0.27f, 0.21f, 1};
  static constexpr Color Teal{0.16f, 0.62f, 0.56f, 1};
  static constexpr Color Coral{1.0f, 0.48f, 0.42f, 1};
  static constexpr Color Gold{1.0f, 0.78f, 0.3f, 1};
  // The colour of a switch track, check box or radio ring that is off.
  static constexpr Color Off{0.8f, 0.76f, 0.72f, 1};

  // 104 x 56; "Track" blends to the colour, "Knob" slides.
  static Switch* MakeSwitch(SceneObject* parent, Vector2 anchor, Vector2 position, Color color,
                            bool value);
  // 56 x 56; "Box" blends to the colour, "Check" pops in.
  static Checkbox* MakeCheckbox(SceneObject* parent, Vector2 anchor, Vector2 position, Color color,
                                bool value);
  // 56 x 56; "Ring" blends to the colour, "Dot" pops in.
  static RadioButton* MakeRadioButton(SceneObject* parent, Vector2 anchor, Vector2 position,
                                      Color color, RadioButtonGroup* group, bool value);
  // 320 x 64, its pivot at the left edge; "Mask" is the filled image of the lit stars.
  static RatingBar* MakeRatingBar(SceneObject* parent, Vector2 anchor, Vector2 position,
                                  Color color, float value);
  // width x 56: "Background" (its pivot at the left edge) holding "Fill", and "Knob_shadow".
  static Seekbar* MakeSeekbar(SceneObject* parent, Vector2 anchor, Vector2 position, float width,
                              Color color, float minValue, float maxValue, float value,
                              bool wholeNumbers);
  // 96 x 96, a tinted disc with an icon (ui/<icon>.png).
  static FAB* MakeFab(SceneObject* parent, Vector2 anchor, Vector2 position, Color color,
                      const std::string& icon);
  // size, a tinted pill with a white "Caption".
  static Button* MakeButton(SceneObject* parent, Vector2 anchor, Vector2 position, Vector2 size,
                            Color color, const std::string& caption);
};

}  // namespace quill::controls
