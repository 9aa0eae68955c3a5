/*
 * Sends events in through the app's own entry points (CustomAnalytics, AdsAnalytics, profile level
 * changes, level set-up, revenue reports) and compares what comes out at four in-memory sinks.
 * AnalyticsRig installs the sinks and puts the adapters on one scene object, so each test builds
 * AppFixture first to have a running engine. Where events should be delivered, the profile is also
 * initialised before anything is logged, because the dispatcher drops events without one. The
 * sinks keep events and other calls in one list: Events() gives the events alone, while entries
 * also shows flushes and profile attributes and their order.
 */
#include "services/analytics_manager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/app_fixture.hpp"
#include "app/level/game_options.hpp"
#include "app/profile/profile.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/random.hpp"
#include "services/ads_analytics.hpp"
#include "services/analytics_rig.hpp"
#include "app/analytics/custom_analytics.hpp"
#include "support/case_name.hpp"

namespace quill {
namespace {

using test::AnalyticsRig;
using test::AppFixture;
using test::P;
using Kind = AnalyticsSinkRecording::Kind;

struct DispatchCase {
  const char* label;
  // Becomes the "level" parameter and decides completion: with three levels configured, 2 gives
  // "False" and 3 gives "True".
  int profileLevel;
  // A flat list of alternating names and values. A last name without a value is sent with an empty
  // one, so {"result", "restart", "dangling"} yields result=restart and dangling="".
  CustomAnalytics::Arguments arguments;
  AnalyticsSink::Params expected;
};

class AnalyticsDispatchTest : public testing::TestWithParam<DispatchCase> {};

// The dispatcher turns the flat list into parameters and then adds its own two, which win over the
// sender's: "level", "99" sent with a profile at level 2 arrives as level=2. Names therefore have
// to be unique in the result, and of two equal names the later value stays.
TEST_P(AnalyticsDispatchTest, EveryServiceGetsTheParametersWithLevelAndCompletion) {
  const DispatchCase& c = GetParam();
  AppFixture app;
  Profile::Initialize();
  Profile::Data().Level = c.profileLevel;
  AnalyticsRig rig;
  CustomAnalytics::Log("some_event", c.arguments);
  for (AnalyticsSinkRecording* sink : {&rig.social, &rig.engine, &rig.metrics}) {
    const auto events = sink->Events();
    // An assertion that ends the test, because events[0] is read next and must exist.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "some_event");
    EXPECT_EQ(events[0].params, c.expected);
  }
  // General events stop at three services; the attribution sink must stay empty even though it is
  // installed.
  EXPECT_TRUE(rig.attribution.entries.empty());
  // The metrics service is asked to send at once, after the event.
  ASSERT_EQ(rig.metrics.entries.size(), 2u);
  EXPECT_EQ(rig.metrics.entries[1].kind, Kind::Flush);
}

// The fixture configuration has three levels.
INSTANTIATE_TEST_SUITE_P(
    Lists, AnalyticsDispatchTest,
    testing::Values(
        DispatchCase{"NoParameters", 1, {}, P({{"level", "1"}, {"all_levels_completed", "False"}})},
        DispatchCase{"OddLength",
                     0,
                     {"result", "restart", "dangling"},
                     P({{"result", "restart"},
                        {"dangling", ""},
                        {"level", "0"},
                        {"all_levels_completed", "False"}})},
        DispatchCase{"SendersLevelOverwritten",
                     2,
                     {"lvl", "3", "level", "99"},
                     P({{"lvl", "3"}, {"level", "2"}, {"all_levels_completed", "False"}})},
        DispatchCase{"RepeatedNameKeepsTheLaterValue",
                     3,
                     {"source", "paid", "clue_number", "2", "source", "ad_reward"},
                     P({{"source", "ad_reward"},
                        {"clue_number", "2"},
                        {"level", "3"},
                        {"all_levels_completed", "True"}})}),
    [](const auto& info) { return info.param.label; });

// The rig has subscribed the dispatcher, so the absent profile is the only reason for the empty
// sinks. The drop must also be silent, which is why the log is captured from before the rig is
// built.
TEST(AnalyticsManagerTest, EventsBeforeTheProfileAreDropped) {
  AppFixture app;
  LogCapture log;
  AnalyticsRig rig;
  CustomAnalytics::Log("before_profile", "a", "b");
  AdsAnalytics::LogAds("video_ads_watch", "AppMax", "video", "watched", "interstitial");
  EXPECT_TRUE(rig.engine.entries.empty());
  EXPECT_TRUE(rig.metrics.entries.empty());
  EXPECT_TRUE(log.Lines().empty());
}

// With subscribe=false the sinks are installed but the manager's Initialize() is not called. The
// same event is logged before and after that call and the engine sink ends with one event, so the
// early one is lost and not held back for later delivery.
TEST(AnalyticsManagerTest, EventsBeforeTheDispatcherSubscribesAreDropped) {
  AppFixture app;
  Profile::Initialize();
  AnalyticsRig rig(/*subscribe=*/false);
  CustomAnalytics::Log("start_session");
  EXPECT_TRUE(rig.engine.entries.empty());
  EXPECT_TRUE(rig.metrics.entries.empty());
  rig.manager->Initialize();
  CustomAnalytics::Log("start_session");
  EXPECT_EQ(rig.engine.Events().size(), 1u);
}

// The rig's constructor has already called Initialize(), so the call here is the second one. A
// handler added twice would deliver the event twice and give a count of 2.
TEST(AnalyticsManagerTest, SubscribingTwiceDispatchesOnce) {
  AppFixture app;
  Profile::Initialize();
  AnalyticsRig rig;
  rig.manager->Initialize();
  CustomAnalytics::Log("share_dialogue");
  EXPECT_EQ(rig.engine.Events().size(), 1u);
}

TEST(AnalyticsManagerTest, DestroyedDispatcherDetaches) {
  AppFixture app;
  Profile::Initialize();
  AnalyticsRig rig;
  SceneObject::Destroy(&rig.manager->gameObject());
  // The frame gives the engine the chance to finish the destruction before the subscription list
  // is checked.
  app.Frames(1);
  // An empty list means more than a silent dispatcher: no handler at all is left on the event that
  // could be called on a destroyed component.
  EXPECT_TRUE(CustomAnalytics::LogEvent.Empty());
  CustomAnalytics::Log("share_dialogue");
  EXPECT_TRUE(rig.engine.Events().empty());
}

TEST(AnalyticsManagerTest, AdsEventsCarryTheirFourParametersInOrder) {
  AppFixture app;
  Profile::Initialize();
  AnalyticsRig rig;
  // After the event name the arguments are positional: network, placement, result and ad type.
  // They are all strings, so swapping two would still compile and only the expected parameters
  // below would show it.
  AdsAnalytics::LogAds("video_ads_watch", "AppMax", "get_hint", "cancelled", "rewarded");
  const auto events = rig.engine.Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].params, P({{"network", "AppMax"},
                                 {"placement", "get_hint"},
                                 {"result", "cancelled"},
                                 {"ad_type", "rewarded"},
                                 {"level", "0"},
                                 {"all_levels_completed", "False"}}));
}

// The first game start draws one of three segments, stores it in the profile and reports it; a
// later start with that profile reports only "game_start". The fixed seed makes the draw
// repeatable, but the test accepts A, B or C so that it does not depend on the generator's
// sequence.
TEST(AnalyticsManagerTest, SegmentIsDrawnOncePerProfile) {
  AppFixture app;
  Profile::Initialize();
  Random::InitState(7);
  std::string segment;
  {
    // The rig lives in its own block so that its destructor removes this dispatcher's handlers and
    // restores the local services before the second launch installs new sinks.
    AnalyticsRig rig;
    rig.manager->OnGameStart();
    segment = Profile::Data().Segment;
    ASSERT_TRUE(segment == "A" || segment == "B" || segment == "C") << segment;
    for (AnalyticsSinkRecording* sink : {&rig.social, &rig.engine, &rig.metrics}) {
      const auto events = sink->Events();
      ASSERT_EQ(events.size(), 2u);
      EXPECT_EQ(events[0].name, "game_start");
      // Game start carries the level alone, without the completion flag that events logged through
      // CustomAnalytics get.
      EXPECT_EQ(events[0].params, P({{"level", "0"}}));
      EXPECT_EQ(events[1].name, "user_property");
      EXPECT_EQ(events[1].params, P({{"segment", segment}}));
    }
    // Three entries in order: the "game_start" event, the segment as a profile attribute, then the
    // "user_property" event. No flush is among them.
    ASSERT_EQ(rig.metrics.entries.size(), 3u);
    EXPECT_EQ(rig.metrics.entries[1].kind, Kind::Profile);
    EXPECT_EQ(rig.metrics.entries[1].name, "segment");
    EXPECT_EQ(rig.metrics.entries[1].params, P({{"value", segment}}));
  }
  // The next launch reads the saved profile and draws nothing.
  Profile::Destroy();
  Profile::Initialize();
  Profile::LoadProfile();
  // The test makes no save call of its own, so this holds only if the code under test stored the
  // segment before the profile was loaded again.
  EXPECT_EQ(Profile::Data().Segment, segment);
  AnalyticsRig next;
  next.manager->OnGameStart();
  const auto events = next.engine.Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "game_start");
  // Counts entries and not just events, so a repeated profile attribute would fail here too.
  EXPECT_EQ(next.metrics.entries.size(), 1u);
}

struct LevelStartCase {
  const char* label;
  int profileLevel;
  // Zero-based, while the "lvl" parameter is one-based: index 1 is reported as "2".
  int levelIndex;
  // Names in the order they must arrive; each of them carries the same parameters.
  std::vector<std::string> events;
  std::string allLevelsCompleted;
};

class AnalyticsLevelStartTest : public testing::TestWithParam<LevelStartCase> {};

// "lvl" is the level being set up and "level" is the player's progress, and the two may differ. In
// the AllDone case index 0 with profile level 3 gives lvl=1 and level=3, and since no level is
// left to complete, "random_started" follows "level_started".
TEST_P(AnalyticsLevelStartTest, LevelSetUpReachesTheServicesWithItsParameters) {
  const LevelStartCase& c = GetParam();
  AppFixture app;
  Profile::Initialize();
  Profile::Data().Level = c.profileLevel;
  AnalyticsRig rig;
  GameOptions::SetupLevel(c.levelIndex);
  const auto events = rig.engine.Events();
  ASSERT_EQ(events.size(), c.events.size());
  const std::string lvl = std::to_string(c.levelIndex + 1);
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].name, c.events[i]);
    EXPECT_EQ(events[i].params, P({{"lvl", lvl},
                                   {"location_game_type", "Differences"},
                                   {"level", std::to_string(c.profileLevel)},
                                   {"all_levels_completed", c.allLevelsCompleted}}));
  }
}

// The fixture configuration has three levels.
INSTANTIATE_TEST_SUITE_P(
    Progress, AnalyticsLevelStartTest,
    testing::Values(LevelStartCase{"InProgress", 1, 1, {"level_started"}, "False"},
                    LevelStartCase{"AllDone", 3, 0, {"level_started", "random_started"}, "True"}),
    [](const auto& info) { return info.param.label; });

struct LevelCase {
  int level;
  // True where the attribution service must hear of the level as well, which is at level 4 only; 3
  // and 5 check both neighbours.
  bool milestone;
};

class AnalyticsLevelTest : public testing::TestWithParam<LevelCase> {};

// One ChangeLevel call raises the profile's level event, which the analytics and attribution
// managers handle separately. Each service expects its own event and parameter names, so the sinks
// are compared one by one and not in a single loop.
TEST_P(AnalyticsLevelTest, LevelChangeReachesEveryServiceAndAttributionOnlyAtFour) {
  const LevelCase& c = GetParam();
  AppFixture app;
  Profile::Initialize();
  AnalyticsRig rig;
  rig.attributionManager->Subsribe();
  // Repeated on purpose: a second handler would report level 4 twice and break the count of one
  // below.
  rig.attributionManager->Subsribe();
  Profile::ChangeLevel(c.level);
  const std::string level = std::to_string(c.level);

  const auto social = rig.social.Events();
  ASSERT_EQ(social.size(), 1u);
  EXPECT_EQ(social[0].name, "fb_mobile_level_achieved");
  EXPECT_EQ(social[0].params, P({{"fb_level", level}}));
  for (AnalyticsSinkRecording* sink : {&rig.engine, &rig.metrics}) {
    const auto events = sink->Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "level");
    EXPECT_EQ(events[0].params, P({{"level", level}}));
  }
  ASSERT_EQ(rig.metrics.entries.size(), 2u);
  EXPECT_EQ(rig.metrics.entries[1].kind, Kind::Profile);
  EXPECT_EQ(rig.metrics.entries[1].name, "level");
  // The level attribute travels as a number, unlike the segment, which is sent as a "value" text
  // parameter.
  EXPECT_EQ(rig.metrics.entries[1].number, c.level);

  const auto attribution = rig.attribution.Events();
  ASSERT_EQ(attribution.size(), c.milestone ? 1u : 0u);
  if (c.milestone) {
    EXPECT_EQ(attribution[0].name, "af_level_achieved");
    EXPECT_EQ(attribution[0].params, P({{"af_level", "4"}}));
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, AnalyticsLevelTest,
                         testing::Values(LevelCase{3, false}, LevelCase{4, true},
                                         LevelCase{5, false}),
                         [](const auto& info) {
                           // Test names have to be unique within the suite, so the level is made
                           // part of the name.
                           return "Level" + test::CaseName(info.param.level);
                         });

// Until the social manager is initialised its events are discarded while the other services still
// get theirs. Initialising reports "activate_app" at once, and so does each resume.
TEST(SocialManagerTest, EventsWaitForInitialisationAndResumeReportsActivation) {
  AppFixture app;
  Profile::Initialize();
  AnalyticsRig rig(/*subscribe=*/true, /*socialReady=*/false);
  CustomAnalytics::Log("share_dialogue");
  EXPECT_TRUE(rig.social.entries.empty());
  EXPECT_EQ(rig.engine.Events().size(), 1u);

  rig.socialManager->Initialize();
  CustomAnalytics::Log("share_dialogue");
  // Pause and resume get a frame each, so that the resume is handled as a separate step after the
  // pause.
  app.engine.QueueInput({InputEvent::Kind::Pause});
  app.Frames(1);
  app.engine.QueueInput({InputEvent::Kind::Resume});
  app.Frames(1);
  std::vector<std::string> names;
  for (const auto& e : rig.social.Events())
    names.push_back(e.name);
  // Only one "share_dialogue" appears although two were logged, so the early one was not kept.
  // Pausing adds nothing; the second activation comes from the resume.
  EXPECT_EQ(names, (std::vector<std::string>{"activate_app", "share_dialogue", "activate_app"}));
}

struct RevenueCase {
  const char* label;
  // A JSON object whose "Payload" is a string that holds JSON again, with the fields "json" and
  // "signature".
  std::string receipt;
  std::string data;
  std::string signature;
  // Whether an unread receipt must be logged. An empty receipt is a normal case and gives no
  // warning.
  bool warns;
};

class MetricsRevenueTest : public testing::TestWithParam<RevenueCase> {};

// A revenue entry is recorded whatever the receipt looks like; a bad receipt costs only its data
// and signature. The manager is called directly and not through the dispatcher, so no profile is
// needed here.
TEST_P(MetricsRevenueTest, RevenueCarriesTheReceiptItCanRead) {
  const RevenueCase& c = GetParam();
  AppFixture app;
  AnalyticsRig rig;
  LogCapture log;
  MetricsManager::Instance()->ReportRevenue({1.99, "EUR", "quillmere.hints_10", c.receipt});
  ASSERT_EQ(rig.metrics.entries.size(), 1u);
  const AnalyticsSink::Revenue& revenue = rig.metrics.entries[0].revenue;
  // Exact equality holds only while the price is handed on without arithmetic or a narrower type.
  EXPECT_EQ(revenue.Price, 1.99);
  EXPECT_EQ(revenue.Currency, "EUR");
  EXPECT_EQ(revenue.ProductId, "quillmere.hints_10");
  EXPECT_EQ(revenue.ReceiptData, c.data);
  EXPECT_EQ(revenue.ReceiptSignature, c.signature);
  EXPECT_EQ(log.ContainsSubstring("Revenue receipt not read"), c.warns);
}

// In the Readable case the two raw strings join into one receipt; decoding it gives the payload
// text, and decoding that gives {"orderId":1} and the signature, passed on as it stands. The
// receipt is taken whole or not at all: NoSignature has a "json" field, yet the data stays empty
// and a warning is logged.
INSTANTIATE_TEST_SUITE_P(
    Receipts, MetricsRevenueTest,
    testing::Values(RevenueCase{"NoReceipt", "", "", "", false},
                    RevenueCase{
                        "Readable",
                        R"({"Store":"GooglePlay","TransactionID":"T1",)"
                        R"("Payload":"{\"json\":\"{\\\"orderId\\\":1}\",\"signature\":\"c2ln\"}"})",
                        R"({"orderId":1})", "c2ln", false},
                    RevenueCase{"PayloadNotJson", R"({"Store":"GooglePlay","Payload":"not json"})",
                                "", "", true},
                    RevenueCase{"NotJson", "<receipt/>", "", "", true},
                    RevenueCase{"NoSignature", R"({"Payload":"{\"json\":\"x\"}"})", "", "", true}),
    [](const auto& info) { return info.param.label; });

}  // namespace
}  // namespace quill
