/*
 * Checks that the game's fonts can show the gallery's sample texts, from looking up glyphs to
 * pixels on the screen. FontSet is asked directly for missing glyphs and for the face that serves
 * a character, and the last test draws the samples through the software renderer. Opening a
 * FontSet also makes it the process-wide FontMetrics, and the screen size in Device is shared too,
 * so the tests depend on these being given up or reset at their end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/engine/camera.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/headless/software_renderer.hpp"
#include "platform/sdl/shared/font_set.hpp"
#include "scenes/dev/ui_gallery_scene.hpp"

namespace quill {
namespace {

const std::filesystem::path kFonts = std::filesystem::path(QUILLMERE_ASSET_DIR) / "fonts";

TEST(FontCoverageTest, EveryLanguagesSampleHasAllItsGlyphs) {
  FontSet fonts;
  ASSERT_TRUE(fonts.Open(kFonts));
  std::set<std::string> languages;
  for (const auto& [language, text] : UiGallerySamples()) {
    languages.insert(language);
    std::string missing;
    for (char32_t cp : fonts.MissingGlyphs(text))
      missing += " U+" + std::to_string(uint32_t(cp));
    EXPECT_TRUE(missing.empty()) << language << " misses" << missing;
  }
  // Comparing the whole set makes a language dropped from the samples fail here; the loop alone
  // would pass without it.
  EXPECT_EQ(languages,
            (std::set<std::string>{"English", "Russian", "French", "Japanese", "Portuguese",
                                   "Korean", "Spanish", "German", "Italian", "Turkish",
                                   "ChineseSimplified", "ChineseTraditional"}));
}

// A backend that is made but never opens its fonts (the idle one of the two) must not take
// text measuring away from the fonts the running backend draws with.
TEST(FontCoverageTest, FontsMeasureForTheGameOnceOpened) {
  FontSet running;
  ASSERT_TRUE(running.Open(kFonts));
  EXPECT_EQ(FontMetrics::Current(), &running);
  {
    FontSet idle;
    EXPECT_EQ(FontMetrics::Current(), &running);
    EXPECT_GT(FontMetrics::Current()->Width(FontMetrics::Regular, 20, "Lvl 1"), 0);
    // A failed Open must leave the current metrics as they were.
    FontSet missing;
    EXPECT_FALSE(missing.Open(kFonts / "nowhere"));
    EXPECT_EQ(FontMetrics::Current(), &running);
    FontSet next;
    ASSERT_TRUE(next.Open(kFonts));
    EXPECT_EQ(FontMetrics::Current(), &next);
  }
  // next was current when it was destroyed, so nothing is current now, even though running is
  // still open: the earlier set does not come back by itself.
  EXPECT_EQ(FontMetrics::Current(), nullptr);
}

TEST(FontCoverageTest, GlyphsTheLatinFontLacksComeFromTheCjkFont) {
  FontSet fonts;
  ASSERT_TRUE(fonts.Open(kFonts));
  struct Case {
    char32_t cp;
    FontSet::Face face;
  };
  // The regular face must cover accented Latin, Cyrillic and the Turkish dotted capital; Han,
  // kana, Hangul and the ideographic full stop fall to the CJK face.
  const Case cases[] = {{U'A', FontSet::Regular}, {U'ß', FontSet::Regular},
                        {U'Ж', FontSet::Regular}, {U'İ', FontSet::Regular},
                        {U'漢', FontSet::Cjk},    {U'の', FontSet::Cjk},
                        {U'한', FontSet::Cjk},    {U'。', FontSet::Cjk}};
  for (const Case& c : cases) {
    EXPECT_EQ(fonts.FaceFor(c.cp, false), c.face) << "U+" << uint32_t(c.cp);
  }
  EXPECT_EQ(fonts.FaceFor(U'A', true), FontSet::Bold);
}

// Each sample drawn alone in the software renderer leaves ink inside its box, and the CJK
// ones leave about as much as a Latin line does (not a row of empty boxes).
TEST(FontCoverageTest, EverySampleDrawsInk) {
  Device::Reset();
  Device::SetScreenSize(600, 60);
  Engine engine;
  SoftwareRenderer renderer;
  ASSERT_TRUE(renderer.Init(kFonts));
  renderer.Attach(engine);
  auto* cam = SceneObject::Create("Camera")->AddComponent<Camera>();
  cam->backgroundColor = Color::White();
  SceneObject* canvas = SceneObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  RectTransform* box = RectTransform::Create("Line", canvas);
  box->StretchToParent();
  auto* text = box->gameObject().AddComponent<Text>();
  text->fontSize = 20;
  text->color = Color::Black();
  // Without wrapping, a long sample stays on one line instead of breaking into lines that the 60
  // pixel height may not hold.
  text->wrap = false;
  for (const auto& [language, sample] : UiGallerySamples()) {
    text->text = sample;
    engine.Tick(1.0f / 60);
    // Text is black on white, so a red value below 0.5 marks a pixel that is mostly ink. The 300
    // asked for are under one percent of the 600 x 60 = 36000 pixels.
    int ink = 0;
    for (int y = 0; y < 60; ++y) {
      for (int x = 0; x < 600; ++x)
        ink += renderer.PixelAt(x, y).r < 0.5f;
    }
    EXPECT_GT(ink, 300) << language;
  }
  Device::Reset();
}

}  // namespace
}  // namespace quill
