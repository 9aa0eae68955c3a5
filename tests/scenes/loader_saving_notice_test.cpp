// A run on a store it must not write tells the player once, on a small notice that goes away,
// in the player's language.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "flow/flow_scenes.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/ui/text.hpp"
#include "scenes/loader_scene.hpp"
#include "scenes/saving_notice.hpp"
#include "support/app_fixture.hpp"
#include "support/full_disk_io.hpp"
#include "support/stored_files.hpp"

namespace quill {
namespace {

namespace fs = std::filesystem;

// An empty folder of the test's own for the store, the log and the analytics.
fs::path FreshDir(const std::string& stem) {
  const fs::path dir = fs::temp_directory_path() / (stem + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// The start-up scene of a run on the store opened in dir; the first level is loaded on the
// way, into the stand-ins for its scenes.
void StartLoader(test::AppFixture& app, const fs::path& dir, const char* language) {
  Device::SetDataDirectory(dir);
  // The game's own string table; a fresh profile takes the system's language.
  Device::SetAssetDirectory(QUILLMERE_ASSET_DIR);
  Device::SetSystemLanguage(language);
  RegisterLoaderScene(app.engine);
  app.engine.LoadScene("Loader", LoadSceneMode::Single);
}

TEST(LoaderSavingNotice, ShownOnceWhenTheStoreIsNotSavedAndGoesAway) {
  enum class Tap { None, Panel, Elsewhere };
  struct Case {
    const char* name;
    bool storeUnreadable;
    Tap tap;        // after one second
    int goneAfter;  // frames from the start until the notice is gone; 0: never shown
  };
  const std::vector<Case> cases = {
      {"healthy store", false, Tap::None, 0},
      {"left alone", true, Tap::None, 6 * 60 + 1},
      {"tapped", true, Tap::Panel, 60 + 1},
      {"tap beside it", true, Tap::Elsewhere, 6 * 60 + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = FreshDir("quill_saving_notice_");
    // A directory where the store file should be: it cannot be read, so it must not be written.
    if (c.storeUnreadable) fs::create_directories(dir / "storage.xml");
    Storage::Open(dir / "storage.xml");
    LogCapture log;
    {
      test::AppFixture app(/*withDataBase=*/false);
      test::FlowScenes scenes(app);
      StartLoader(app, dir, "German");
      app.Frames(1);

      SceneObject* notice = SceneObject::Find("SavingOffNotice");
      ASSERT_EQ(notice != nullptr, c.storeUnreadable);
      if (notice) {
        SceneObject* reason = notice->FindChild("Panel/Reason");
        ASSERT_NE(reason, nullptr);
        EXPECT_EQ(notice->FindChild("Panel/Title")->GetComponent<Text>()->text,
                  "Dein Fortschritt wird nicht gespeichert");
        EXPECT_EQ(reason->GetComponent<Text>()->text, "Dein Spielstand kann nicht gelesen werden");
        EXPECT_FALSE(Storage::ReadOnlyReason().empty()) << "the log's words are kept";
      }
      int frame = 1;
      int goneAt = notice ? -1 : 0;
      for (; frame < 10 * 60 && goneAt < 0; ++frame) {
        if (frame == 60 && c.tap != Tap::None) {
          const RectTransform* panel = SceneObject::Find("SavingOffNotice")
                                           ->FindChild("Panel")
                                           ->GetComponent<RectTransform>();
          const Rect r = panel->screenRect();
          const Vector2 at = c.tap == Tap::Panel ? r.center() : Vector2{r.center().x, r.y - 40};
          app.engine.QueueInput(InputEvent{InputEvent::Kind::PointerDown, 0, at});
          app.engine.QueueInput(InputEvent{InputEvent::Kind::PointerUp, 0, at});
        }
        app.Frames(1);
        if (!SceneObject::Find("SavingOffNotice")) goneAt = frame + 1;
      }
      // A frame's length of slack either way: the clock starts with the first frame.
      if (c.goneAfter <= 0) {
        EXPECT_EQ(goneAt, c.goneAfter);
      } else {
        EXPECT_NEAR(goneAt, c.goneAfter, 1);
      }
    }
    EXPECT_EQ(
        log.Count(LogLevel::Message, "Loader: told the player that progress is not being saved"),
        c.storeUnreadable ? 1 : 0);
    Storage::Close();
    fs::remove_all(dir);
  }
}

// A save that fails while playing puts the notice up with its reason, and it stays until a
// save reaches the disk again: freed space is found by the notice's own retry, without
// waiting for the next save point.
TEST(LoaderSavingNotice, AFailingSaveIsShownUntilASaveSucceedsAgain) {
  struct Case {
    const char* name;
    bool full;
    bool readOnly;
    const char* reason;  // in the log
    const char* language;
    const char* title;  // on the panel
    const char* shown;
  };
  const std::vector<Case> cases = {
      {"full disk", true, false, "The disk is full", "Japanese", "進行状況が保存されていません",
       "ストレージの空き容量がありません"},
      {"read-only folder", false, true, "The data folder is read-only", "Turkish",
       "İlerlemen kaydedilmiyor", "Veri klasörü salt okunur"},
      {"read-only folder in English", false, true, "The data folder is read-only", "English",
       "Your progress is not being saved", "The data folder is read-only"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = FreshDir("quill_saving_fails_");
    Storage::Open(dir / "storage.xml");
    test::FullDiskIo disk;
    LogCapture log;
    {
      test::AppFixture app(/*withDataBase=*/false);
      test::FlowScenes scenes(app);
      StartLoader(app, dir, c.language);
      app.Frames(30);
      ASSERT_EQ(SceneObject::Find("SavingOffNotice"), nullptr) << "saving works at first";

      disk.full = c.full;
      disk.readOnly = c.readOnly;
      Profile::Data().FreeHint += 7;
      EXPECT_FALSE(Profile::Save(false));
      app.Frames(1);
      SceneObject* notice = SceneObject::Find("SavingOffNotice");
      ASSERT_NE(notice, nullptr);
      EXPECT_EQ(notice->FindChild("Panel/Title")->GetComponent<Text>()->text, c.title);
      EXPECT_EQ(notice->FindChild("Panel/Reason")->GetComponent<Text>()->text, c.shown);
      // It does not time out while saving fails, retries included.
      app.Frames(12 * 60);
      EXPECT_NE(SceneObject::Find("SavingOffNotice"), nullptr);

      disk.full = false;
      disk.readOnly = false;
      app.Frames(static_cast<int>(SavingNotice::kRetrySeconds * 60) + 2);
      EXPECT_EQ(SceneObject::Find("SavingOffNotice"), nullptr) << "gone once a save succeeds";
      std::map<std::string, std::string> entries = test::StoredEntries(dir / "storage.xml");
      EXPECT_NE(entries[Profile::Key].find("<FreeHint>" + std::to_string(Profile::Data().FreeHint)),
                std::string::npos)
          << "the retry wrote the last save";
    }
    EXPECT_EQ(log.Count(LogLevel::Message,
                        std::string("Saving: told the player that progress is not being saved (") +
                            c.reason + ")"),
              1);
    EXPECT_EQ(log.Count(LogLevel::Message, "Saving: progress is being saved again"), 1);
    // The retries while it failed are not told again, one by one.
    int writeErrors = 0;
    for (const LogLine& line : log.Lines())
      writeErrors += line.level == LogLevel::Error && line.text.find("cannot write") == 0;
    EXPECT_EQ(writeErrors, 1);
    EXPECT_TRUE(log.ContainsSubstring("written again after 3 failed writes"));
    Storage::Close();
    fs::remove_all(dir);
  }
}

}  // namespace
}  // namespace quill
