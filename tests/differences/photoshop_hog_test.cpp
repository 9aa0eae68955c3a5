/*
 * Checks that a picture description survives being written as XML and read back, and that
 * unreadable input is refused with a logged error. Sample builds one description holding a plain
 * group and an item; the first test compares its text before and after the round trip and then
 * looks up layers in the copy. The second feeds in broken texts and a missing path, capturing the
 * log to see that the error is reported.
 */
#include <gtest/gtest.h>

#include <string>

#include "differences/photoshop_hog.hpp"
#include "platform/engine/log.hpp"

namespace quill {
namespace {

using PH = PhotoshopHog;

PH Sample() {
  PH d;
  d.Name = "Kitchen";
  d.Width = 1280;
  d.Height = 800;
  PH::Group cup;
  cup.GroupType = PH::GroupType::Item;
  cup.Name = cup.ID = "cup";
  cup.Difficulty = 3;
  cup.Variant = 2;
  PH::Layer image;
  image.Name = "cup";
  image.X = 100.5f;
  image.Y = 40;
  image.Width = 32;
  image.Height = 20;
  image.MaterialType = PH::MaterialType::Multiply;
  image.CollisionType = PH::CollisionType::Pixel;
  image.Index = 7;
  // Copying image keeps its place, size, collision type and index; only the kind, name and
  // material name differ.
  PH::Layer mask = image;
  mask.LayerType = PH::LayerType::Mask;
  mask.Name = "cup_mask";
  mask.MaterialName = "MaskOnly";
  cup.Layers = {image, mask};
  PH::Group floor;
  floor.Name = floor.ID = "floor";
  floor.Layers = {image};
  d.Groups = {floor, cup};
  return d;
}

TEST(PhotoshopHogTest, TheDescriptionRoundTripsWithEnumerationsByName) {
  const PH d = Sample();
  const std::string text = d.ToXml();
  for (const char* piece : {"<GroupType>Item</GroupType>", "<LayerType>Mask</LayerType>",
                            "<MaterialType>Multiply</MaterialType>",
                            "<CollisionType>Pixel</CollisionType>", "<X>100.5</X>"})
    EXPECT_NE(text.find(piece), std::string::npos) << piece;
  EXPECT_EQ(text.find("Index"), std::string::npos) << "a working value of the import only";

  const auto back = PH::FromXml(text, "sample");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->ToXml(), text);
  ASSERT_EQ(back->Groups.size(), 2u);
  const PH::Group& cup = back->Groups[1];
  EXPECT_EQ(cup.GroupType, PH::GroupType::Item);
  EXPECT_EQ(cup.Difficulty, 3);
  EXPECT_EQ(cup.Variant, 2);
  ASSERT_EQ(cup.Layers.size(), 2u);
  // The sample had 7; as the index is not written, the copy comes back with -1.
  EXPECT_EQ(cup.Layers[0].Index, -1);
  EXPECT_EQ(cup.Layers[1].MaterialName, "MaskOnly");
  EXPECT_TRUE(cup.HasMaskLayer());
  EXPECT_FALSE(back->Groups[0].HasMaskLayer());
  EXPECT_EQ(cup.FindLayer(PH::LayerType::Mask), &cup.Layers[1]);
  EXPECT_EQ(cup.FindLayer(PH::LayerType::Cover), nullptr);
}

TEST(PhotoshopHogTest, TextThatIsNoDescriptionIsLoggedWithItsOrigin) {
  // In turn: no XML at all, a number field holding a word, a foreign root element, and an
  // enumeration name that does not exist.
  const char* texts[] = {"", "<PhotoshopHog><Width>wide</Width></PhotoshopHog>", "<Other/>",
                         "<PhotoshopHog><Groups><Group><GroupType>Thing</GroupType></Group>"
                         "</Groups></PhotoshopHog>"};
  for (const char* text : texts) {
    LogCapture log;
    EXPECT_FALSE(PH::FromXml(text, "art/Kitchen.xml")) << text;
    ASSERT_EQ(log.Lines().size(), 1u) << text;
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.ContainsSubstring("Picture description art/Kitchen.xml is unreadable"));
  }
  LogCapture log;
  EXPECT_FALSE(PH::Load("/nonexistent/Kitchen.xml"));
  EXPECT_TRUE(log.ContainsSubstring("cannot be read"));
}

}  // namespace
}  // namespace quill
