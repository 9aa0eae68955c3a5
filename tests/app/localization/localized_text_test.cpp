/*
 * Checks the component that replaces a label's authored text with the translated one.
 * LocalizedText sits on the same object as a Text, and in its first frame it looks its term up in
 * the Localization table and writes the result into the label. It does so once, and it leaves the
 * label alone when there is no table.
 */
#include "app/localization/localized_text.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/app_fixture.hpp"
#include "app/localization/localization.hpp"
#include "app/profile/profile.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/ui/text.hpp"

namespace quill {
namespace {

using test::AppFixture;

// Hands back the label, and the component through localized. The term can be set after the
// component is added because the lookup waits for the first frame.
Text* Label(LocalizedText** localized, StringName term) {
  SceneObject* object = SceneObject::Create("Label");
  Text* text = object->AddComponent<Text>();
  text->text = "authored";
  *localized = object->AddComponent<LocalizedText>();
  (*localized)->term = term;
  return text;
}

TEST(LocalizedTextTest, FillsTheLabelOnceWhenItStarts) {
  AppFixture app;
  Profile::Initialize();
  Profile::Data().Language = LanguageType::De;
  SceneObject* tableObject = SceneObject::Create("Localization");
  tableObject->SetActive(false);
  Localization* table = tableObject->AddComponent<Localization>();
  for (int i = 0; i < StringNameCount; ++i) {
    LocalizedString row{std::string(ToString(static_cast<StringName>(i)))};
    // German is column 7: the English text, six empty cells, then the German one. The empty cells
    // would fall back to English, so "Shop de" proves the right column was read.
    row.Names = {row.ID + " en", "", "", "", "", "", "", row.ID + " de"};
    table->Strings.push_back(row);
  }
  tableObject->SetActive(true);

  LocalizedText* localized = nullptr;
  Text* text = Label(&localized, StringName::Shop);
  EXPECT_EQ(text->text, "authored");
  app.Frames(1);
  EXPECT_EQ(text->text, "Shop de");
  // The table is changed after the label was filled; a component that looked its text up each
  // frame would now show "changed".
  table->Strings[static_cast<int>(StringName::Shop)].Names[7] = "changed";
  app.Frames(1);
  EXPECT_EQ(text->text, "Shop de");
}

TEST(LocalizedTextTest, WithoutTableTheLabelKeepsItsText) {
  AppFixture app;
  int loaderBuilt = 0;
  app.engine.RegisterScene("Loader", [&](Scene&) { ++loaderBuilt; });
  LocalizedText* localized = nullptr;
  Text* text = Label(&localized, StringName::Pause);
  app.Frames(2);
  EXPECT_EQ(text->text, "authored");
  // Asking Localization::Get() without a table would load the Loader scene, so a count of 0 shows
  // that the component does not get that far. The second frame gives such a request time to act.
  EXPECT_EQ(loaderBuilt, 0);
}

}  // namespace
}  // namespace quill
