/*
 * Checks how a control's colour reaches the images that follow it, and the helpers this rests on:
 * the HSV conversion and the search for a child by name. DynamicColor tints its image by scaling
 * saturation and value, while InterpolateColor blends between its own colour and the control's by
 * an animated ratio. UpdateColors on a control pushes its colour to its followers. The follower
 * tests write the image's colour first, so that a kept alpha or an untouched image shows.
 */
#include <gtest/gtest.h>

#include <string>

#include "controls/color_hsv.hpp"
#include "controls/controls_rig.hpp"
#include "controls/dynamic_color.hpp"
#include "controls/interpolate_color.hpp"
#include "controls/utils.hpp"
#include "platform/engine/ui/image.hpp"

namespace quill::controls {
namespace {

using test::ControlsRig;

// Compares channel by channel with a small tolerance, since a trip through HSV and back need not
// give the exact floats.
void ExpectColorNear(Color a, Color b) {
  EXPECT_NEAR(a.r, b.r, 1e-4);
  EXPECT_NEAR(a.g, b.g, 1e-4);
  EXPECT_NEAR(a.b, b.b, 1e-4);
  EXPECT_NEAR(a.a, b.a, 1e-4);
}

struct TintCase {
  const char* label;
  Color base;
  float sFactor, vFactor;
  bool keepAlpha;
  Color expected;
};

class DynamicColorTest : public testing::TestWithParam<TintCase> {};

// The image starts at alpha 0.4 and two cases use a base alpha of 0.2, so the result tells which
// one was used: 0.4 with keepAlpha, otherwise 1, not the base's 0.2.
TEST_P(DynamicColorTest, TintsWithScaledSaturationAndValue) {
  const TintCase& c = GetParam();
  Engine engine;
  SceneObject* o = SceneObject::Create("Graphic");
  auto* image = o->AddComponent<Image>();
  image->color = {1, 1, 1, 0.4f};
  auto* tint = o->AddComponent<DynamicColor>();
  tint->sFactor = c.sFactor;
  tint->vFactor = c.vFactor;
  tint->keepAlpha = c.keepAlpha;
  tint->UpdateColor(c.base);
  ExpectColorNear(image->color, c.expected);
}

// Halving the value of {1, 0.5, 0} halves each channel. Halving the saturation of pure blue lifts
// red and green to 0.5 and leaves blue at 1. With no saturation the colour turns white because its
// value is 1, and a value factor of 3 is held at 1.
INSTANTIATE_TEST_SUITE_P(
    Factors, DynamicColorTest,
    testing::Values(TintCase{"Plain", {1, 0.5f, 0, 0.2f}, 1, 1, false, {1, 0.5f, 0, 1}},
                    TintCase{"KeepsAlpha", {1, 0.5f, 0, 0.2f}, 1, 1, true, {1, 0.5f, 0, 0.4f}},
                    TintCase{"HalfValue", {1, 0.5f, 0, 1}, 1, 0.5f, false, {0.5f, 0.25f, 0, 1}},
                    TintCase{"NoSaturation", {1, 0.5f, 0, 1}, 0, 1, false, {1, 1, 1, 1}},
                    TintCase{"HalfSaturation", {0, 0, 1, 1}, 0.5f, 1, false, {0.5f, 0.5f, 1, 1}},
                    TintCase{"ValueKeptAtOne", {0, 1, 0, 1}, 1, 3, false, {0, 1, 0, 1}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(InterpolateColorTest, BlendsFromItsColourToTheControlsByRatioKeepingAlpha) {
  ControlsRig rig;
  SceneObject* o = SceneObject::Create("Track", rig.canvas);
  auto* image = o->AddComponent<Image>();
  image->color = {1, 1, 1, 0.5f};
  auto* blend = o->AddComponent<InterpolateColor>();
  blend->colorA = {0, 0, 0, 1};
  blend->UpdateColor({1, 0.5f, 0, 1});
  // The ratio is still 0, so the image shows colorA, but with its own alpha of 0.5 instead of
  // colorA's 1.
  ExpectColorNear(image->color, {0, 0, 0, 0.5f});
  EXPECT_TRUE(blend->SetAnimatedValue(AnimatedProperty::Ratio, 0.5f));
  // The return value tells whether the component takes that property; the fill amount is refused.
  EXPECT_FALSE(blend->SetAnimatedValue(AnimatedProperty::FillAmount, 0.5f));
  rig.Frames(1);
  ExpectColorNear(image->color, {0.5f, 0.25f, 0, 0.5f});
  ExpectColorNear(blend->newColor, image->color);
  // A foreign colour is planted here, so a blend written again in the next frame would be seen.
  image->color = {0.9f, 0.9f, 0.9f, 0.5f};
  rig.Frames(1);
  EXPECT_EQ(image->color, Color(0.9f, 0.9f, 0.9f, 0.5f)) << "an unchanged ratio leaves it be";
}

// A control tints its own followers only, not those of a control nested inside it.
TEST(AnimatedControlTest, UpdateColorsReachesOnlyItsOwnFollowers) {
  ControlsRig rig;
  FAB* outer = rig.Make([](SceneObject* parent) {
    return ControlTemplates::MakeFab(parent, {0.5f, 0.5f}, {}, {1, 0, 0, 1}, "icon_hint");
  });
  // The lambda ignores the canvas it is given and builds under the outer FAB, so the inner image
  // lies inside the outer one's hierarchy, where a plain walk through the children would tint it
  // as well.
  FAB* inner = rig.Make([&](SceneObject*) {
    return ControlTemplates::MakeFab(&outer->gameObject(), {0.5f, 0.5f}, {}, {0, 0, 1, 1},
                                     "icon_hint");
  });
  rig.Frames(1);
  ExpectColorNear(outer->GetComponent<Image>()->color, {1, 0, 0, 1});
  ExpectColorNear(inner->GetComponent<Image>()->color, {0, 0, 1, 1});
  outer->color = {0, 1, 0, 1};
  outer->UpdateColors();
  ExpectColorNear(outer->GetComponent<Image>()->color, {0, 1, 0, 1});
  ExpectColorNear(inner->GetComponent<Image>()->color, {0, 0, 1, 1});
}

// Three objects are named "Fill": an inactive one under A, one under B inside A, and one directly
// under the root. The second wins, so the search goes down through A before it reaches the root's
// later child, and depth does not matter.
TEST(UtilsTest, GetChildByNameTakesTheFirstActiveMatchInHierarchyOrder) {
  Engine engine;
  SceneObject* root = SceneObject::Create("Root");
  SceneObject* a = SceneObject::Create("A", root);
  SceneObject* hidden = SceneObject::Create("Fill", a);
  hidden->AddComponent<Image>();
  hidden->SetActive(false);
  SceneObject* deep = SceneObject::Create("Fill", SceneObject::Create("B", a));
  auto* deepImage = deep->AddComponent<Image>();
  SceneObject::Create("Fill", root)->AddComponent<Image>();
  EXPECT_EQ(Utils::GetChildByName<Image>("Fill", root), deepImage);
  EXPECT_EQ(Utils::GetChildByName<Image>("Nothing", root), nullptr);
  // The root takes part in the search too, but a matching name without the wanted component gives
  // null; once the image is added the same call finds it.
  EXPECT_EQ(Utils::GetChildByName<Image>("Root", root), nullptr) << "the root has no image";
  root->AddComponent<Image>();
  EXPECT_EQ(Utils::GetChildByName<Image>("Root", root), root->GetComponent<Image>());
}

TEST(ColorHsvTest, RoundTripsColours) {
  for (const Color c : {Color{0.16f, 0.62f, 0.56f}, Color{1, 0.48f, 0.42f}, Color{0.3f, 0.3f, 0.3f},
                        Color{0.9f, 0.1f, 0.8f}, Color{0, 0, 0}}) {
    Color back = HsvToRgb(RgbToHsv(c));
    // The comparison is about red, green and blue, so alpha is copied over. Grey and black are
    // among the colours because they have no hue of their own to restore.
    back.a = c.a;
    ExpectColorNear(back, c);
  }
}

}  // namespace
}  // namespace quill::controls
