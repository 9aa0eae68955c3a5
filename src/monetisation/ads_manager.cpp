/*
 * Loads, shows and paces full-screen ads and places a banner, all through one ads service. Once
 * the service reports that it is initialised, the handlers are attached and the first loads go
 * out. From then on a closed or undisplayable ad leads to a request for the next one, and a failed
 * load is repeated after a pause. A show call parks the caller's callback in a member, and later
 * service events decide whether it runs or is dropped. LoseSeries and LastTimeAds carry the pacing
 * from one show to the next check.
 */
#include "monetisation/ads_manager.hpp"

#include <limits>
#include <string>

#include "app/audio/music.hpp"
#include "app/config/data_base.hpp"
#include "app/profile/profile.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/time.hpp"
#include "platform/outside/ads_service.hpp"
#include "services/ads_analytics.hpp"
#include "services/metrics_manager.hpp"

namespace quill {
namespace {

// Each pause made by a show call is undone by the hidden or the display-failed handler, so a
// further way for an ad to end must call this with false as well.
void PauseMusic(bool paused) {
  if (Music* music = Music::Instance()) music->Pause(paused);
}

// Raises the profile tally picked by the member pointer, reports the new total and saves. Without
// a profile nothing is counted or reported.
void CountWatched(int ProfileData::*counter, const std::string& attribute) {
  if (!Profile::Instance()) return;
  int& tally = Profile::Data().*counter;
  // The tally stays at the largest int once it gets there, because stepping past it would be
  // undefined behaviour.
  if (tally < std::numeric_limits<int>::max()) ++tally;
  const int count = tally;
  if (MetricsManager* metrics = MetricsManager::Instance())
    metrics->ReportUserProfileUpdate(attribute, static_cast<double>(count));
  Profile::Save(false);
}

}  // namespace

void AdsManager::Awake() {
  ClaimInstance();
  if (!service) service = AdsService::Instance();
  if (!service) {
    Log::Warning("AdsManager: no ads service installed, ads stay off");
    return;
  }
  // The ad handlers and the first loads wait for this notification.
  service->InitializedEvent.Add(this, &AdsManager::SdkInitializedHandler);
}

void AdsManager::OnDestroy() {
  Unsubscribe();
  ReleaseInstance();
}

void AdsManager::Unsubscribe() {
  if (!service) return;
  for (auto* e : {&service->InterstitialLoadedEvent, &service->InterstitialDisplayedEvent,
                  &service->InterstitialHiddenEvent, &service->RewardedLoadedEvent,
                  &service->RewardedDisplayedEvent, &service->RewardedClickedEvent,
                  &service->RewardedHiddenEvent, &service->RewardReceivedEvent})
    e->RemoveAllOf(this);
  // A second loop is needed because a braced list must hold pointers of one type, and these events
  // pass an error text besides the ad unit.
  for (auto* e : {&service->InterstitialLoadFailedEvent, &service->InterstitialDisplayFailedEvent,
                  &service->RewardedLoadFailedEvent, &service->RewardedDisplayFailedEvent})
    e->RemoveAllOf(this);
  service->InitializedEvent.RemoveAllOf(this);
}

void AdsManager::SdkInitializedHandler() {
  InitializeInterstitialAds();
  InitializeRewardedAds();
  InitializeBannerAds();
}

void AdsManager::InitializeInterstitialAds() {
  if (!service) return;
  // The flag keeps a repeated initialisation from adding the handlers again, which would run each
  // of them twice per event. The load is requested either way.
  if (!InterstitialSubscribed_) {
    InterstitialSubscribed_ = true;
    // Loaded needs no handler: readiness is asked of the service when it matters.
    service->InterstitialLoadFailedEvent.Add(this, &AdsManager::InterstitialLoadFailedHandler);
    service->InterstitialDisplayFailedEvent.Add(this,
                                                &AdsManager::InterstitialDisplayFailedHandler);
    service->InterstitialHiddenEvent.Add(this, &AdsManager::InterstitialHiddenHandler);
  }
  LoadInterstitial();
}

void AdsManager::InitializeRewardedAds() {
  if (!service) return;
  if (!RewardedSubscribed_) {
    RewardedSubscribed_ = true;
    service->RewardedLoadFailedEvent.Add(this, &AdsManager::RewardedLoadFailedHandler);
    service->RewardedDisplayFailedEvent.Add(this, &AdsManager::RewardedDisplayFailedHandler);
    service->RewardedHiddenEvent.Add(this, &AdsManager::RewardedHiddenHandler);
    service->RewardReceivedEvent.Add(this, &AdsManager::RewardReceivedHandler);
  }
  LoadRewardedAd();
  StartSequence(RewardedCheck());
}

// Runs without end beside the event handlers and asks for a load whenever no rewarded ad is ready.
// It waits first because InitializeRewardedAds has just asked for one.
Sequence AdsManager::RewardedCheck() {
  for (;;) {
    co_await Seconds(kRewardedCheckSeconds);
    if (!IsRewardedVideoReady()) LoadRewardedAd();
  }
}

void AdsManager::InitializeBannerAds() {
  if (!service) return;
  service->CreateBanner(AdsConfig::bannerAdUnitId());
  service->SetBannerBackgroundColor(AdsConfig::bannerAdUnitId(), Color::White());
}

void AdsManager::LoadInterstitial() {
  if (service) service->LoadInterstitial(AdsConfig::interstitialAdUnitId());
}

void AdsManager::LoadRewardedAd() {
  if (service) service->LoadRewardedAd(AdsConfig::rewardedAdUnitId());
}

bool AdsManager::IsInterstitialReady() const {
  return service && service->IsInterstitialReady(AdsConfig::interstitialAdUnitId());
}

bool AdsManager::IsRewardedVideoReady() const {
  return service && service->IsRewardedAdReady(AdsConfig::rewardedAdUnitId());
}

// The callback means "go on with the game": it runs at once when no ad can be shown, otherwise
// when the ad closes or fails to display. The lose series starts over in both cases.
void AdsManager::ShowInterstitial(Action callback) {
  LoseSeries = 0;
  const bool enabled = Profile::Instance() && Profile::IsInterstitialEnabled();
  Log::Message(std::string("ShowInterstitial <") + (enabled ? "True" : "False") + ">");
  if (enabled && IsInterstitialReady()) {
    PauseMusic(true);
    // Stored before the service is called, so an event raised from within that call already finds
    // it.
    OnInterstitialEvent = std::move(callback);
    service->ShowInterstitial(AdsConfig::interstitialAdUnitId());
    CountWatched(&ProfileData::interstitial_ads_watched, "interstitial_ads_watched");
    AdsAnalytics::LogAds("video_ads_watch", "AppMax", "video", "watched", "interstitial");
    return;
  }
  if (callback) callback();
}

void AdsManager::InterstitialLoadFailedHandler(const std::string& adUnitId,
                                               const std::string& error) {
  Log::Message("Interstitial " + adUnitId + " failed to load: " + error);
  // A retry that fails comes back here, so the attempts go on every 3 seconds until a load
  // succeeds.
  Invoke([this] { LoadInterstitial(); }, kRetrySeconds, "LoadInterstitial");
}

void AdsManager::InterstitialDisplayFailedHandler(const std::string& adUnitId,
                                                  const std::string& error) {
  Log::Message("Interstitial " + adUnitId + " failed to display: " + error);
  PauseMusic(false);
  // The game goes on although no ad was seen. LastTimeAds is left alone, so the failure does not
  // push back the next ad.
  if (Action done = std::exchange(OnInterstitialEvent, nullptr)) done();
  LoadInterstitial();
}

void AdsManager::InterstitialHiddenHandler(const std::string&) {
  PauseMusic(false);
  // The member is emptied before the callback runs, so a callback that asks for another
  // interstitial can store its own there.
  if (Action done = std::exchange(OnInterstitialEvent, nullptr)) done();
  LastTimeAds = Time::time();
  LoadInterstitial();
}

// Unlike ShowInterstitial, this drops the request when no ad is ready: neither the callback nor
// the start event fires, so callers check IsRewardedVideoReady first.
void AdsManager::ShowRewardedVideo(AdsConfig::AdsPlacement placement, Action rewardedCallback) {
  if (!IsRewardedVideoReady()) return;
  OnStartShowRewardedEvent.Invoke();
  OnRewardedEvent = std::move(rewardedCallback);
  currentPlacement = placement;
  PauseMusic(true);
  service->ShowRewardedAd(AdsConfig::rewardedAdUnitId());
}

// Only notes the reward; RewardedHiddenHandler pays it out once the ad is closed.
void AdsManager::RewardReceivedHandler(const std::string&) {
  Rewarded = true;
}

void AdsManager::RewardedHiddenHandler(const std::string&) {
  PauseMusic(false);
  const char* placement = AdsConfig::PlacementName(currentPlacement);
  if (Rewarded) {
    if (Action done = std::exchange(OnRewardedEvent, nullptr)) done();
    LastTimeAds = Time::time();
    AdsAnalytics::LogAds("video_ads_watch", "AppMax", placement, "watched", "rewarded");
    CountWatched(&ProfileData::rewarded_ads_watched, "rewarded_ads_watched");
  } else {
    AdsAnalytics::LogAds("video_ads_watch", "AppMax", placement, "cancelled", "rewarded");
  }
  // Raised for watched and cancelled ads alike, and before the reset, so listeners can still read
  // Rewarded and currentPlacement.
  OnEndShowRewardedEvent.Invoke();
  ResetRewarded();
  LoadRewardedAd();
}

void AdsManager::RewardedDisplayFailedHandler(const std::string& adUnitId,
                                              const std::string& error) {
  Log::Message("Rewarded " + adUnitId + " failed to display: " + error);
  PauseMusic(false);
  OnEndShowRewardedEvent.Invoke();
  // Drops the pending callback without running it, as no reward was earned.
  ResetRewarded();
  LoadRewardedAd();
}

void AdsManager::RewardedLoadFailedHandler(const std::string& adUnitId, const std::string& error) {
  Log::Message("Rewarded " + adUnitId + " failed to load: " + error);
  Invoke([this] { LoadRewardedAd(); }, kRetrySeconds, "LoadRewardedAd");
}

// Must run after the flag and the placement have been read. A Rewarded left true would pay out the
// next ad even if it is cancelled.
void AdsManager::ResetRewarded() {
  OnRewardedEvent = nullptr;
  currentPlacement = AdsConfig::AdsPlacement::none;
  Rewarded = false;
}

void AdsManager::ShowBanner() {
  Invoke([this] { ShowBottomBanner(); }, kFirstBannerSeconds, "ShowBottomBanner");
  Invoke([this] { ShowBottomBanner(); }, kSecondBannerSeconds, "ShowBottomBanner");
}

void AdsManager::ShowBottomBanner() {
  if (service) service->ShowBanner(AdsConfig::bannerAdUnitId());
}

// The comparison is strict: with a duration of 60 and the last ad at 100, time 160 is too early
// and 161 is due.
bool AdsManager::NeedShowAdsAfterWin() const {
  return Time::time() - LastTimeAds > DataBase::MetagameConfig().DurationBetweenAds;
}

// Each call counts one loss, so call it once per restart. With LosesForAds at 3, the third call in
// a row answers true however recent the last ad was.
bool AdsManager::NeedShowAdsAfterRestart() {
  ++LoseSeries;
  return NeedShowAdsAfterWin() || LoseSeries >= DataBase::MetagameConfig().LosesForAds;
}

}  // namespace quill
