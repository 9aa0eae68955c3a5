/*
 * Drives the reminder manager through queued pause and resume input, one frame at a time, and
 * judges it by the pending notifications file rather than by the manager's own state. Setup gives
 * a test an empty data directory, a running app, a profile set to Russian and a full string table,
 * so an expected text such as LocalPush1/1 names a key and a language column. The test then
 * creates the manager itself, once the profile or the file is in the state it needs. A separate
 * parameterised suite checks the colour parser, which needs no app.
 */
#include "app/notifications/local_notification_manager.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/level/daily_picture.hpp"
#include "app/localization/localization.hpp"
#include "app/profile/profile.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/log.hpp"
#include "platform/outside/local_notifications_file.hpp"
#include "support/app_fixture.hpp"
#include "support/case_name.hpp"
#include "support/string_table_fixture.hpp"

namespace quill {
namespace {

namespace fs = std::filesystem;
using test::AppFixture;

class LocalNotificationManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("quill_notify_" +
            std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that was cut short never reached TearDown, and reminders it left here would be counted
    // as this test's own.
    fs::remove_all(dir_);
    app_ = std::make_unique<AppFixture>();
    Device::SetDataDirectory(dir_);
    Profile::Initialize();
    Profile::Data().Language = LanguageType::Ru;
    SceneObject* table = SceneObject::Create("Localization");
    // Held inactive until Strings is filled, so the component does not come alive with an empty
    // table.
    table->SetActive(false);
    table->AddComponent<Localization>()->Strings = test::FullStringTable();
    table->SetActive(true);
  }
  void TearDown() override {
    // The app goes before its directory, so nothing written while it shuts down can bring the
    // directory back.
    app_.reset();
    fs::remove_all(dir_);
  }

  // Not part of SetUp because starting the manager already clears pending reminders, so a test
  // must arrange its profile or old reminder first.
  LocalNotificationManager* CreateManager() {
    return SceneObject::Create("Notifications")->AddComponent<LocalNotificationManager>();
  }
  // The event is handled while the frame runs, so the file can be read as soon as this returns.
  void Send(InputEvent::Kind kind) {
    app_->engine.QueueInput({kind});
    app_->Frames(1);
  }
  std::vector<LocalNotificationsFile::Pending> Pending() const {
    return LocalNotificationsFile().PendingNotifications();
  }

  fs::path dir_;
  std::unique_ptr<AppFixture> app_;
};

TEST_F(LocalNotificationManagerTest, BackgroundingTwiceLeavesTwoRemindersFromTheLastTime) {
  CreateManager();
  Send(InputEvent::Kind::Pause);
  // Moving the clock makes the two pauses tell apart: reminders left from the first would raise
  // the count to four or fire at the wrong time.
  Device::SetLocalNow(DateTime::FromCivil(2026, 12, 23, 12, 0, 0));
  Send(InputEvent::Kind::Pause);
  const DateTime lastPause = Device::LocalNow();

  const auto pending = Pending();
  ASSERT_EQ(pending.size(), 2u);
  // One day and one week, in seconds: 86400 and 604800.
  const double delays[] = {24 * 3600.0, 168 * 3600.0};
  const char* messages[] = {"LocalPush1/1", "LocalPush2/1"};
  for (int i = 0; i < 2; ++i) {
    const LocalNotification& n = pending[i].notification;
    EXPECT_NEAR(pending[i].fireAt - lastPause, delays[i], 1.0) << i;
    EXPECT_EQ(n.Title, "FriendHelpSubject/1");
    EXPECT_EQ(n.Message, messages[i]);
    EXPECT_EQ(n.Ticker, "Ticker");
    EXPECT_TRUE(n.Sound && n.Vibrate && n.Light);
    EXPECT_EQ(n.LargeIcon, "app_icon");
    EXPECT_EQ(n.SmallIconColor, Color(1, 0, 1, 1));
    EXPECT_GE(n.Id, 0);
  }
}

// Once the player has won a daily picture, the reminder a day later names the new one; the
// week's reminder stays as it was.
TEST_F(LocalNotificationManagerTest, TheDayReminderNamesTheDailyPictureOnceOneWasWon) {
  Profile::Data().DailyLastDay = DailyPicture::DayOf(DateTime::FromCivil(2026, 12, 22));
  CreateManager();
  Send(InputEvent::Kind::Pause);
  const auto pending = Pending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_NEAR(pending[0].fireAt - Device::LocalNow(), 24 * 3600.0, 1.0);
  EXPECT_EQ(pending[0].notification.Message, "DailyReminder/1");
  EXPECT_EQ(pending[1].notification.Message, "LocalPush2/1");
}

// A window may lose focus while it opens, before the Loader has read the profile.
TEST_F(LocalNotificationManagerTest, APauseBeforeTheProfileIsReadSchedulesTheUsualReminders) {
  Profile::Destroy();
  CreateManager();
  LogCapture log;
  Send(InputEvent::Kind::Pause);
  const auto pending = Pending();
  ASSERT_EQ(pending.size(), 2u);
  // Without a profile there is no chosen language yet: the first column answers.
  EXPECT_EQ(pending[0].notification.Message, "LocalPush1/0");
  EXPECT_FALSE(log.Contains(LogLevel::Warning,
                            "Profile: used before there is one; a fresh record stands in and "
                            "keeps nothing"));
}

TEST_F(LocalNotificationManagerTest, ResumingRemovesThePendingReminders) {
  CreateManager();
  Send(InputEvent::Kind::Pause);
  ASSERT_EQ(Pending().size(), 2u);
  Send(InputEvent::Kind::Resume);
  EXPECT_TRUE(Pending().empty());
}

TEST_F(LocalNotificationManagerTest, StartingRemovesRemindersOfTheLastRun) {
  LocalNotification old;
  old.DelaySeconds = 60;
  old.Title = "old";
  LocalNotificationsFile().Schedule(old);
  ASSERT_EQ(Pending().size(), 1u);
  LocalNotificationManager* manager = CreateManager();
  EXPECT_TRUE(Pending().empty());
  EXPECT_EQ(manager->iconColor, Color(1, 0, 1, 1));
}

struct ColorCase {
  const char* text;
  bool ok;
  Color color;
};

class HtmlColorTest : public testing::TestWithParam<ColorCase> {};

TEST_P(HtmlColorTest, ReadsSixOrEightHexDigits) {
  // A grey that no accepted text below produces, so a refused text that still wrote to the colour
  // would show.
  Color color{0.5f, 0.5f, 0.5f, 1};
  EXPECT_EQ(LocalNotificationManager::TryParseHtmlColor(GetParam().text, color), GetParam().ok);
  EXPECT_EQ(color, GetParam().color);
}

// Six digits leave alpha at 1, while eight take it from the last pair, so #00000000 is fully
// transparent. A missing #, five digits or a non-hex letter is refused and the grey stays.
INSTANTIATE_TEST_SUITE_P(Texts, HtmlColorTest,
                         testing::Values(ColorCase{"#ff00ff", true, {1, 0, 1, 1}},
                                         ColorCase{"#00000000", true, {0, 0, 0, 0}},
                                         ColorCase{"ff00ff", false, {0.5f, 0.5f, 0.5f, 1}},
                                         ColorCase{"#ff00f", false, {0.5f, 0.5f, 0.5f, 1}},
                                         ColorCase{"#gg00ff", false, {0.5f, 0.5f, 0.5f, 1}}),
                         [](const auto& info) { return test::CaseName(info.param.text); });

}  // namespace
}  // namespace quill
