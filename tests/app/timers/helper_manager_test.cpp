#include "app/timers/helper_manager.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "support/app_fixture.hpp"
#include "app/config/globals.hpp"
#include "app/profile/profile.hpp"
#include "platform/engine/input.hpp"
#include "services/analytics_rig.hpp"

namespace quill {
namespace {

using test::AppFixture;

struct TimerRig {
  TimerRig() {
    Profile::Initialize();
    helper = SceneObject::Create("Helper")->AddComponent<HelperManager>();
    token = HelperManager::TimerTickEvent().Add([this] { ++ticks; });
  }
  ~TimerRig() { HelperManager::TimerTickEvent().Remove(token); }

  // Answers the profile's LastTime as the pause saved it.
  float Background(double seconds) {
    app.engine.QueueInput({InputEvent::Kind::Pause});
    app.Frames(1);
    const float saved = Profile::Data().LastTime;
    Device::SetLocalNow(Device::LocalNow().AddSeconds(seconds));
    app.engine.QueueInput({InputEvent::Kind::Resume});
    app.Frames(1);
    return saved;
  }

  AppFixture app;
  HelperManager* helper = nullptr;
  Event<>::Token token = 0;
  int ticks = 0;
};

TEST(HelperManagerTest, LongFrameGivesOneTickPerFrame) {
  TimerRig rig;
  rig.app.Frames(1);  // Start
  Profile::Data().NextFreeHintTimer = 100;
  std::vector<int> ticksPerFrame;
  rig.app.engine.Tick(3.0f);
  ticksPerFrame.push_back(rig.ticks);
  for (int i = 0; i < 3; ++i) {
    const int before = rig.ticks;
    rig.app.engine.Tick(1.0f / 60);
    ticksPerFrame.push_back(rig.ticks - before);
  }
  EXPECT_EQ(ticksPerFrame, (std::vector<int>{1, 1, 1, 0}));
  EXPECT_EQ(Profile::Data().NextFreeHintTimer, 97);
}

TEST(HelperManagerTest, TickEventStartsWithItsEmptyHandler) {
  EXPECT_GE(HelperManager::TimerTickEvent().Count(), 1u);
}

struct CatchUpCase {
  const char* label;
  double awaySeconds;
  int timer;
  int expectedDrop;  // within one step of global time
  bool lastTimeMoves;
};

class HelperManagerCatchUpTest : public testing::TestWithParam<CatchUpCase> {};

TEST_P(HelperManagerCatchUpTest, ResumeCountsTheTimerDownForTheTimeAway) {
  const CatchUpCase& c = GetParam();
  TimerRig rig;
  rig.app.Frames(1);
  Profile::Data().NextFreeHintTimer = c.timer;
  const float savedAtPause = rig.Background(c.awaySeconds);
  const int drop = c.timer - Profile::Data().NextFreeHintTimer;
  // Global time is a float of about 3e8 s: it moves in steps of 32 s.
  EXPECT_NEAR(drop, c.expectedDrop, 32) << "timer " << Profile::Data().NextFreeHintTimer;
  if (!c.lastTimeMoves) {
    EXPECT_EQ(drop, 0);
    EXPECT_EQ(Profile::Data().LastTime, savedAtPause);
  } else {
    EXPECT_NEAR(Profile::Data().LastTime, Globals::GetGlobalTime(), 32);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Gaps, HelperManagerCatchUpTest,
    testing::Values(CatchUpCase{"OneHourAway", 3600, 7200, 3600, true},
                    CatchUpCase{"LongerThanTheTimer", 5 * 3600, 7200, 7200, true},
                    CatchUpCase{"ClockMovedBack", -3600, 7200, 0, false},
                    CatchUpCase{"OverAYear", 366.0 * 86400, 7200, 0, false},
                    CatchUpCase{"JustUnderAYear", 364.0 * 86400, 7200, 7200, true}),
    [](const auto& info) { return info.param.label; });

// A window that loses focus keeps running frames; the catch-up on coming back already counts
// that time, so the ticks must not count it as well.
TEST(HelperManagerTest, FramesInTheBackgroundAreCountedOnceByTheCatchUp) {
  TimerRig rig;
  rig.app.Frames(1);
  Profile::Data().NextFreeHintTimer = 7200;
  rig.app.engine.QueueInput({InputEvent::Kind::Pause});
  rig.app.Frames(1);
  const int ticksBefore = rig.ticks;
  for (int i = 0; i < 600; ++i)
    rig.app.engine.Tick(1.0f);  // the device clock moves with every frame
  EXPECT_EQ(rig.ticks, ticksBefore) << "no ticks while in the background";
  rig.app.engine.QueueInput({InputEvent::Kind::Resume});
  rig.app.Frames(1);
  EXPECT_NEAR(7200 - Profile::Data().NextFreeHintTimer, 600, 32);
  rig.app.engine.Tick(1.0f);
  EXPECT_EQ(rig.ticks, ticksBefore + 1) << "ticking goes on after coming back";
}

TEST(HelperManagerTest, CatchUpWithoutProfileDoesNothing) {
  AppFixture app;
  HelperManager* helper = SceneObject::Create("Helper")->AddComponent<HelperManager>();
  helper->UpdateLongTimers();
  EXPECT_EQ(Profile::Instance(), nullptr);
}

// A stored time that is no number of seconds, or a gap beyond what an int holds, is a broken
// timestamp: the catch-up counts no time and leaves LastTime as it was, as for a clock moved back.
TEST(HelperManagerTest, ABrokenLastTimeCountsAsNoTime) {
  const float inf = std::numeric_limits<float>::infinity();
  const float cases[] = {std::numeric_limits<float>::quiet_NaN(), inf, -inf, -3e9f, 3e9f,
                         -std::numeric_limits<float>::max()};
  for (const float lastTime : cases) {
    TimerRig rig;
    rig.app.Frames(1);
    Profile::Data().NextFreeHintTimer = 7200;
    Profile::Data().FirstOpenShop = true;
    Profile::Data().LastTime = lastTime;
    rig.helper->UpdateLongTimers();
    EXPECT_EQ(Profile::Data().NextFreeHintTimer, 7200) << lastTime;
    EXPECT_TRUE(Profile::Data().FirstOpenShop) << lastTime;
    const float after = Profile::Data().LastTime;
    EXPECT_EQ(std::memcmp(&after, &lastTime, sizeof after), 0) << lastTime << " became " << after;
  }
}

TEST(HelperManagerTest, PauseSavesTheProfileWithTime) {
  TimerRig rig;
  rig.app.Frames(1);
  Profile::Data().LastTime = 0;
  rig.app.engine.QueueInput({InputEvent::Kind::Pause});
  rig.app.Frames(1);
  EXPECT_NEAR(Profile::Data().LastTime, Globals::GetGlobalTime(), 32);
  EXPECT_NE(Storage::GetString(Profile::Key, ""), "");
}

struct SessionCase {
  const char* label;
  const char* locale;
  double seconds;
  const char* levelTime;
};

class HelperManagerSessionTest : public testing::TestWithParam<SessionCase> {};

TEST_P(HelperManagerSessionTest, SessionsAreReportedWithTheirLengthInMinutes) {
  const SessionCase& c = GetParam();
  TimerRig rig;
  Device::SetLocale(c.locale);
  test::AnalyticsRig analytics;
  rig.app.Frames(1);  // Start: the first session
  Device::SetLocalNow(Device::LocalNow().AddSeconds(c.seconds));
  rig.app.engine.QueueInput({InputEvent::Kind::Pause});
  rig.app.Frames(1);
  rig.app.engine.QueueInput({InputEvent::Kind::Pause});  // no session running: nothing sent
  rig.app.Frames(1);
  rig.app.engine.QueueInput({InputEvent::Kind::Resume});
  rig.app.Frames(1);

  const auto events = analytics.engine.Events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].name, "start_session");
  EXPECT_EQ(events[1].name, "end_session");
  ASSERT_FALSE(events[1].params.empty());
  EXPECT_EQ(events[1].params[0], (std::pair<std::string, std::string>{"level_time", c.levelTime}));
  EXPECT_EQ(events[2].name, "start_session");
}

// Start times fall on the 32-second grid of global time, so these lengths are exact.
INSTANTIATE_TEST_SUITE_P(Sessions, HelperManagerSessionTest,
                         testing::Values(SessionCase{"English", "en_US", 192, "3.20"},
                                         SessionCase{"German", "de_DE", 192, "3,20"},
                                         SessionCase{"Short", "en_GB", 0, "0.00"}),
                         [](const auto& info) { return info.param.label; });

}  // namespace
}  // namespace quill
