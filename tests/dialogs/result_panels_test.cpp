/*
 * Builds the result and time-up dialogs under one canvas per language, lays out each active,
 * non-empty label with the real fonts and compares the measured size with the label's rectangle.
 * Each language is measured three times: after a won level, with all levels done, and after the
 * time ran out. Profile and GameOptions are static state, so they are set before the Show that
 * follows them.
 */
#include "dialogs/result_panels.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/level/game_options.hpp"
#include "dialogs/loose_dialog.hpp"
#include "dialogs/result_dialog.hpp"
#include "dialogs/result_rig.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/ui/text_layout.hpp"
#include "platform/sdl/shared/font_set.hpp"

namespace quill {
namespace {

// Every label of both panels, filled in each of the twelve languages from the game's own string
// table, stays inside its box: one line inside the width, or wrapped lines inside the height.
TEST(ResultPanelsTest, EveryTextFitsInEveryLanguage) {
  FontSet fonts;
  ASSERT_TRUE(fonts.Open(std::filesystem::path(QUILLMERE_ASSET_DIR) / "fonts"));
  constexpr int kLevels = 30;
  for (int language = 0; language < static_cast<int>(LanguageType::Count); ++language) {
    // A new rig per language keeps panels from reaching the next round, since its destructor shuts
    // the engine down. Its constructor calls Profile::Initialize, so the language has to be set
    // after this line.
    test::ResultRig rig(kLevels);
    // The game's table, read again from the assets.
    Localization::Instance()->Strings = Localization::LoadTable(Localization::TablePath());
    Profile::Data().Language = static_cast<LanguageType>(language);
    DataBase::MetagameConfig().AddExtraTime = 120;
    auto* result =
        rig.Build([](SceneObject* canvas) { return ResultPanels::BuildResultDialog(canvas); });
    auto* loose =
        rig.Build([](SceneObject* canvas) { return ResultPanels::BuildLooseDialog(canvas); });
    // The widest numbers each caption takes: level 29 of 30, a five-digit like count.
    rig.session->gameTime = 10;

    auto check = [&](const char* view) {
      for (SceneObject* root : {&result->gameObject(), &loose->gameObject()}) {
        std::vector<Text*> texts;
        root->GetComponentsInChildren(texts);
        for (Text* text : texts) {
          if (!text->gameObject().activeInHierarchy() || text->text.empty()) continue;
          const Rect box = text->gameObject().GetComponent<RectTransform>()->rect();
          TextRun run;
          run.text = text->text;
          run.box = box;
          run.fontSize = text->fontSize;
          run.bold = text->bold;
          run.wrap = text->wrap;
          run.lineSpacing = text->lineSpacing;
          // The size goes in a second time as a whole number, with halves rounded away from zero:
          // 23.5 becomes 24.
          const TextLayout layout =
              TextLayout::Make(run, static_cast<int>(std::lround(text->fontSize)), fonts);
          float widest = 0;
          for (const TextLayout::Line& line : layout.lines)
            widest = std::max(widest, line.width);
          // Three lines of 20 at a spacing of 1.1 make 66, which still passes in a box 64 high
          // because of the tolerance of 2 below.
          const float height = layout.lines.size() * layout.lineHeight * text->lineSpacing;
          const std::string where = std::string(view) + " language " + std::to_string(language) +
                                    " " + text->gameObject().name() + ": " + text->text;
          EXPECT_LE(widest, box.width) << where;
          EXPECT_LE(height, box.height + 2) << where;
        }
      }
    };

    Profile::Data().Level = 28;
    GameOptions::SetupLevel(28);
    result->Show();
    // Written after Show, so nothing that Show puts there can replace it. The caption then reads
    // 29000 likes, five digits.
    result->RandomLike = 28999;
    result->FakeLikeCaption->text = ResultDialog::FormatLikes(28999 + 1);
    check("result");
    Profile::Data().Level = kLevels;
    // Levels count from 0 here: of 30 levels, 29 is the last index, while the profile's 30 lies
    // one past it.
    GameOptions::SetupLevel(kLevels - 1);
    result->Show();
    check("all levels done");
    result->CloseNow();
    loose->Show();
    check("time up");
  }
}

}  // namespace
}  // namespace quill
