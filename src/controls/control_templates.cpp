/*
 * Builds each control from nested UI rectangles, images and clips, then adds the control component
 * and fills in its fields. The child names matter, because the clips and the controls' look-ups
 * find their parts by them. Each coloured part gets a follower, either a blend that clips move
 * between off and on or a plain tint. Switches, check boxes, radio buttons and rating bars are
 * built in the off or empty look whatever their value; the seekbar is laid out at its value here.
 */
#include "controls/control_templates.hpp"

#include "controls/dynamic_color.hpp"
#include "controls/interpolate_color.hpp"
#include "controls/ui_factory.hpp"
#include "platform/engine/anim/animation.hpp"
#include "platform/engine/anim/clip_library.hpp"

namespace quill::controls {

namespace {

// The player sits on the control's own object, where LookUpAnim searches for it.
Animation* AddClips(SceneObject& object, const std::vector<std::string>& clips) {
  auto* player = object.AddComponent<Animation>();
  ClipLibrary::AddTo(*player, ControlTemplates::ClipSet, clips);
  return player;
}

// control has to be the object carrying the control component: UpdateColors skips followers that
// name another parent, and colorB, the other end of the blend, arrives through that call.
InterpolateColor* Blend(RectTransform* rt, SceneObject* control, Color off) {
  auto* blend = rt->gameObject().AddComponent<InterpolateColor>();
  blend->parentObject = control;
  blend->colorA = off;
  return blend;
}

DynamicColor* Tint(RectTransform* rt, SceneObject* control, bool keepAlpha = false) {
  auto* tint = rt->gameObject().AddComponent<DynamicColor>();
  tint->parentObject = control;
  tint->keepAlpha = keepAlpha;
  return tint;
}

}  // namespace

Switch* ControlTemplates::MakeSwitch(SceneObject* parent, Vector2 anchor, Vector2 position,
                                     Color color, bool value) {
  RectTransform* root = UiFactory::Rect("Switch", parent, anchor, {104, 56}, position);
  SceneObject* o = &root->gameObject();
  RectTransform* track = UiFactory::Stretch("Track", o);
  UiFactory::AddImage(track, "switch_track")->color = Off;
  Blend(track, o, Off);
  RectTransform* knob = UiFactory::Rect("Knob", o, {0.5f, 0.5f}, {56, 56}, {0, 2});
  UiFactory::AddImage(knob, "control_knob");
  // The knob has (104 - 56) / 2 = 24 of room on either side of the centre, so it starts at the
  // left end.
  knob->gameObject().SetLocalPosition({-24, 0, 0});
  AddClips(*o, {"switch_on", "switch_off"});
  auto* s = o->AddComponent<Switch>();
  s->color = color;
  s->value = value;
  return s;
}

Checkbox* ControlTemplates::MakeCheckbox(SceneObject* parent, Vector2 anchor, Vector2 position,
                                         Color color, bool value) {
  RectTransform* root = UiFactory::Rect("Checkbox", parent, anchor, {56, 56}, position);
  SceneObject* o = &root->gameObject();
  RectTransform* box = UiFactory::Stretch("Box", o);
  UiFactory::AddImage(box, "checkbox_box")->color = Off;
  Blend(box, o, Off);
  RectTransform* check = UiFactory::Stretch("Check", o);
  // The mark takes no pointer hits, so presses land on the box beneath it.
  UiFactory::AddImage(check, "checkbox_check")->raycastTarget = false;
  // Scaled to nothing in x and y, the mark stays invisible until the on clip grows it.
  check->gameObject().SetLocalScale({0, 0, 1});
  AddClips(*o, {"checkbox_on", "checkbox_off"});
  auto* c = o->AddComponent<Checkbox>();
  c->color = color;
  c->value = value;
  return c;
}

RadioButton* ControlTemplates::MakeRadioButton(SceneObject* parent, Vector2 anchor,
                                               Vector2 position, Color color,
                                               RadioButtonGroup* group, bool value) {
  RectTransform* root = UiFactory::Rect("RadioButton", parent, anchor, {56, 56}, position);
  SceneObject* o = &root->gameObject();
  RectTransform* ring = UiFactory::Stretch("Ring", o);
  UiFactory::AddImage(ring, "radio_ring")->color = Off;
  Blend(ring, o, Off);
  RectTransform* dot = UiFactory::Rect("Dot", o, {0.5f, 0.5f}, {28, 28});
  UiFactory::AddImage(dot, "radio_dot")->raycastTarget = false;
  dot->gameObject().SetLocalScale({0, 0, 1});
  AddClips(*o, {"radiobutton_on", "radiobutton_off"});
  auto* r = o->AddComponent<RadioButton>();
  r->color = color;
  // RadioButton::Awake already calls the group and plays the on clip when value is true, so both
  // fields have to be in place before it wakes.
  r->buttonGroup = group;
  r->value = value;
  return r;
}

RatingBar* ControlTemplates::MakeRatingBar(SceneObject* parent, Vector2 anchor, Vector2 position,
                                           Color color, float value) {
  RectTransform* root = UiFactory::Rect("RatingBar", parent, anchor, {320, 64}, position);
  // TakePointer divides the local x by the width, so x has to count from the left edge: 160 of 320
  // gives 0.5, which is 2.5 stars.
  root->pivot = {0, 0.5f};
  SceneObject* o = &root->gameObject();
  UiFactory::AddImage(UiFactory::Stretch("Stars", o), "rating_stars_off");
  RectTransform* lit = UiFactory::Stretch("Mask", o);
  Image* mask = UiFactory::AddImage(lit, "rating_stars_on", Image::Type::Filled);
  // Start glides the fill from here to value / 5, so 3 stars run from 0 to 0.6.
  mask->fillAmount = 0;
  mask->raycastTarget = false;
  Tint(lit, o);
  // Holds no clips, since the stars fill by a sequence; it is there for LookUpAnim to find.
  o->AddComponent<Animation>();
  auto* r = o->AddComponent<RatingBar>();
  r->color = color;
  r->value = value;
  return r;
}

Seekbar* ControlTemplates::MakeSeekbar(SceneObject* parent, Vector2 anchor, Vector2 position,
                                       float width, Color color, float minValue, float maxValue,
                                       float value, bool wholeNumbers) {
  RectTransform* root = UiFactory::Rect("Seekbar", parent, anchor, {width, 56}, position);
  SceneObject* o = &root->gameObject();
  RectTransform* back = RectTransform::Create("Background", o);
  // The anchors span the parent's width and sizeDelta adds nothing to it, so the track is as wide
  // as the control and 24 high.
  back->anchorMin = {0, 0.5f};
  back->anchorMax = {1, 0.5f};
  back->pivot = {0, 0.5f};
  back->sizeDelta = {0, 24};
  UiFactory::AddImage(back, "seekbar_track");
  RectTransform* fill = UiFactory::Stretch("Fill", &back->gameObject());
  Image* fillImage = UiFactory::AddImage(fill, "seekbar_fill", Image::Type::Filled);
  fillImage->raycastTarget = false;
  Tint(fill, o);
  // Anchored at the left edge, because Apply sets the knob's x as a distance from there.
  RectTransform* knob = UiFactory::Rect("Knob_shadow", o, {0, 0.5f}, {56, 56}, {0, 2});
  UiFactory::AddImage(knob, "control_knob");
  AddClips(*o, {"seekbar_down", "seekbar_up"});
  auto* s = o->AddComponent<Seekbar>();
  s->color = color;
  s->minValue = minValue;
  s->maxValue = maxValue;
  s->wholeNumbers = wholeNumbers;
  // Laid out now from the template's own children; the look-ups when it wakes find the same.
  s->background = back;
  s->knob = knob;
  s->SetFill(fillImage);
  // The range has to be set by now, since SetValue clamps to it and derives the fill from it.
  // Neither this nor Apply reports a change.
  s->SetValue(value);
  s->Apply();
  return s;
}

FAB* ControlTemplates::MakeFab(SceneObject* parent, Vector2 anchor, Vector2 position, Color color,
                               const std::string& icon) {
  RectTransform* root = UiFactory::Rect("FAB", parent, anchor, {96, 96}, position);
  SceneObject* o = &root->gameObject();
  UiFactory::AddImage(root, "fab_circle");
  // Only the disc follows the colour; the icon gets no follower.
  Tint(root, o);
  RectTransform* glyph = UiFactory::Rect("Icon", o, {0.5f, 0.5f}, {60, 60}, {0, 2});
  UiFactory::AddImage(glyph, icon)->raycastTarget = false;
  AddClips(*o, {"fab_down", "fab_up"});
  auto* f = o->AddComponent<FAB>();
  f->color = color;
  return f;
}

Button* ControlTemplates::MakeButton(SceneObject* parent, Vector2 anchor, Vector2 position,
                                     Vector2 size, Color color, const std::string& caption) {
  RectTransform* root = UiFactory::Rect("Button", parent, anchor, size, position);
  SceneObject* o = &root->gameObject();
  UiFactory::AddImage(root, "button_cream", Image::Type::Sliced);
  // The follower may sit on the control's own object, because UpdateColors searches that as well
  // as its descendants.
  Tint(root, o);
  RectTransform* label = UiFactory::Stretch("Caption", o);
  label->anchoredPosition = {0, 3};
  UiFactory::AddText(label, caption, 24, Color::White())->bold = true;
  AddClips(*o, {"button_down", "button_up"});
  auto* b = o->AddComponent<Button>();
  b->color = color;
  return b;
}

}  // namespace quill::controls
