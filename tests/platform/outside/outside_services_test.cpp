/*
 * Checks that the record of outside services given to Install is what the accessors hand back, and
 * what they answer when slots are empty. Reached collects the accessors' answers into a record,
 * and ExpectSame compares two records. The installed record outlives a test, so the first test
 * ends by installing an empty one, while the second relies on the remote configuration taking
 * itself out.
 */
#include "platform/outside/outside_services.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "platform/outside/local_services.hpp"
#include "services/analytics_services.hpp"

namespace quill {
namespace {

// What the game reaches through each interface, as one record.
OutsideServices Reached() {
  OutsideServices r;
  r.ads = AdsService::Instance();
  r.store = StoreService::Instance();
  r.engineAnalytics = &AnalyticsServices::Engine();
  r.metrics = &AnalyticsServices::Metrics();
  r.attribution = &AnalyticsServices::Attribution();
  r.social = &AnalyticsServices::Social();
  r.remoteConfig = RemoteConfig::Instance();
  r.notifications = &LocalNotifications::Instance();
  r.share = &ShareService::Instance();
  return r;
}

// Compares addresses, not contents. A slot added to the record needs a line here and in Reached,
// or these tests would not notice it.
void ExpectSame(const OutsideServices& a, const OutsideServices& b) {
  EXPECT_EQ(a.ads, b.ads);
  EXPECT_EQ(a.store, b.store);
  EXPECT_EQ(a.engineAnalytics, b.engineAnalytics);
  EXPECT_EQ(a.metrics, b.metrics);
  EXPECT_EQ(a.attribution, b.attribution);
  EXPECT_EQ(a.social, b.social);
  EXPECT_EQ(a.remoteConfig, b.remoteConfig);
  EXPECT_EQ(a.notifications, b.notifications);
  EXPECT_EQ(a.share, b.share);
}

TEST(OutsideServicesTest, TheInstalledRecordIsWhatEveryInterfaceReaches) {
  LocalServices mine(AdsMode::Empty, StoreMode::Fail, [] { return 7.0; });
  OutsideServices::Install(mine.Record());
  ExpectSame(Reached(), mine.Record());
  EXPECT_EQ(&OutsideServices::Installed(), &OutsideServices::Installed()) << "not a copy a call";

  // Emptied, every slot falls back to one local stand-in (the same on every call), and there
  // is no remote configuration.
  OutsideServices::Install({});
  // The baseline for the rest of the test: the partly filled record below may differ from it only
  // in store and social.
  const OutsideServices local = Reached();
  ExpectSame(Reached(), local);
  EXPECT_EQ(local.remoteConfig, nullptr);
  EXPECT_NE(local.ads, mine.Record().ads);
  EXPECT_NE(local.share, mine.Record().share);
  EXPECT_NE(local.engineAnalytics, local.metrics);

  // A record with some slots filled keeps the local stand-ins in the others.
  OutsideServices some;
  some.store = mine.Record().store;
  some.social = mine.Record().social;
  OutsideServices::Install(some);
  OutsideServices expected = local;
  expected.store = some.store;
  expected.social = some.social;
  ExpectSame(Reached(), expected);
  // mine ends with this test, so its services must not stay installed after it.
  OutsideServices::Install({});
}

TEST(OutsideServicesTest, ARemoteConfigurationGoingAwayLeavesTheRecord) {
  auto remote = std::make_unique<RemoteConfigFile>();
  OutsideServices::Install({.remoteConfig = remote.get()});
  EXPECT_EQ(RemoteConfig::Instance(), remote.get());
  remote.reset();
  EXPECT_EQ(RemoteConfig::Instance(), nullptr);
}

}  // namespace
}  // namespace quill
