/*
 * Schedules notifications, reads them back and cancels them, with a new service object for nearly
 * every call, so that what one call sees of another must have gone through notifications.json. The
 * device's clock is fixed, which makes firing times exact. The other tests give the service a
 * damaged schedule and a disk without room.
 */
#include "platform/outside/local_notifications_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/device.hpp"
#include "platform/engine/log.hpp"

namespace quill {
namespace {

namespace fs = std::filesystem;

class LocalNotificationsFileTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("quill_schedule_" +
            std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    Device::Reset();
    Device::SetDataDirectory(dir_);
    // With this clock a delay of 3600 seconds fires at 19:30 the same day.
    Device::SetLocalNow(DateTime::FromCivil(2026, 12, 23, 18, 30, 0));
  }
  void TearDown() override {
    Device::Reset();
    Device::SetDataDirectory(".");
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_F(LocalNotificationsFileTest, ScheduleSurvivesANewServiceAndCancelEmptiesIt) {
  LocalNotification n;
  // One below the largest 32-bit signed integer, to show that big ids come back unchanged.
  n.Id = 2147483646;
  n.DelaySeconds = 3600;
  n.Title = "Подсказка";
  n.Message = "Come back";
  n.SmallIconColor = {1, 0, 1, 1};
  LocalNotificationsFile().Schedule(n);

  const auto pending = LocalNotificationsFile().PendingNotifications();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].notification.Id, 2147483646);
  EXPECT_EQ(pending[0].notification.Title, "Подсказка");
  EXPECT_EQ(pending[0].notification.SmallIconColor, Color(1, 0, 1, 1));
  EXPECT_EQ(pending[0].fireAt, DateTime::FromCivil(2026, 12, 23, 19, 30, 0));
  // The temporary file must be gone once a schedule has been written.
  EXPECT_FALSE(fs::exists(dir_ / "notifications.json.tmp"));

  LocalNotificationsFile().CancelAll();
  EXPECT_TRUE(LocalNotificationsFile().PendingNotifications().empty());
  // Cancelling leaves a file with no entries instead of deleting it.
  EXPECT_TRUE(fs::exists(dir_ / "notifications.json"));
}

TEST_F(LocalNotificationsFileTest, UnreadableScheduleCountsAsEmptyAndIsReplaced) {
  // The set-up removed the directory, and an ofstream does not create one.
  fs::create_directories(dir_);
  // Cut off in the middle: neither the list nor the outer object is closed, so it does not parse.
  std::ofstream(dir_ / "notifications.json") << "{\"pending\": [{\"id\": \"x\"}";
  LogCapture log;
  EXPECT_TRUE(LocalNotificationsFile().PendingNotifications().empty());
  EXPECT_TRUE(log.ContainsSubstring("not read"));
  LocalNotification next;
  next.DelaySeconds = 60;
  LocalNotificationsFile().Schedule(next);
  EXPECT_EQ(LocalNotificationsFile().PendingNotifications().size(), 1u);
}

// A schedule the disk has no room for is not written, and leaves no empty temporary file
// beside the one it would have replaced.
TEST_F(LocalNotificationsFileTest, AScheduleTheDiskHasNoRoomForLeavesNoTemporaryFile) {
  LocalNotification n;
  n.Id = 7;
  n.DelaySeconds = 60;
  n.Title = "Hint";
  LocalNotificationsFile().Schedule(n);
  const fs::path temp = dir_ / "notifications.json.tmp";
  // Occupies the temporary file's name, so writing the new schedule fails there, before the
  // existing file has been replaced.
  fs::create_symlink("/dev/full", temp);
  LogCapture log;
  n.Id = 8;
  LocalNotificationsFile().Schedule(n);
  EXPECT_TRUE(log.ContainsSubstring("cannot be written"));
  // Asks about the name itself without following the link, so a link left behind would count
  // whatever it points to.
  EXPECT_FALSE(fs::exists(fs::symlink_status(temp)));
  // One entry, not two: the second notification is lost and the first remains.
  ASSERT_EQ(LocalNotificationsFile().PendingNotifications().size(), 1u) << "the old one stands";
}

}  // namespace
}  // namespace quill
