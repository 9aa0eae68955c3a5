/*
 * Acts as an ad network inside the game, promoting the game's own levels: a load succeeds or fails
 * by mode after a random delay, and a show draws a full-screen canvas or a strip at the bottom. A
 * full-screen ad runs from load to ready, through StartShow and BuildOverlay, then CountDown until
 * Close. Results reach the game as events raised from callbacks of the clock, which also drives
 * the countdown. Interstitial and rewarded ads share one set of show fields, so one plays at a
 * time, and the banner shares promotedLevel_ with them. Initialize has to finish before a load
 * ends or a banner is shown, or there is no ad.
 */
#include "platform/outside/ads_service_local.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/engine/component.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/render/asset_cache.hpp"
#include "platform/engine/render/sprite.hpp"
#include "platform/engine/render/texture.hpp"
#include "platform/engine/state_dump.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/canvas_scaler.hpp"
#include "platform/engine/ui/event_system.hpp"
#include "platform/engine/ui/graphic_raycaster.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/ui/text.hpp"

namespace quill {
namespace {

constexpr Color kInk{0.22f, 0.2f, 0.27f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kNight{0.09f, 0.11f, 0.19f, 1};
constexpr Color kGold{1, 0.83f, 0.35f, 1};

Text* AddLabel(SceneObject* parent, const std::string& name, Vector2 anchor, Vector2 size,
               Vector2 position, const std::string& s, float fontSize, Color color,
               bool bold = false) {
  Text* t =
      Text::AddTo(RectTransform::Create(name, parent, anchor, size, position), s, fontSize, color);
  t->bold = bold;
  return t;
}

// The root is kept across scene loads, so whoever builds one must also destroy it: Close,
// HideBanner and the destructor do. Positions and sizes below are in units of a 540 by 960 screen,
// scaled half by width and half by height.
SceneObject* MakeCanvasRoot(const std::string& name, int sortingOrder) {
  SceneObject* root = SceneObject::Create(name);
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {540, 960};
  scaler->matchWidthOrHeight = 0.5f;
  root->AddComponent<GraphicRaycaster>();
  SceneManager::DontDestroyOnLoad(root);
  return root;
}

// The whole picture with its items, written by the level export; a level exported without
// one shows its background.
std::string PictureFile(const std::string& level) {
  // The result is relative to the asset directory, while the existence test needs the full path.
  // An error during the test counts as no preview.
  const std::string dir = "levels/" + level + "/";
  std::error_code ec;
  return std::filesystem::exists(Device::assetDirectory() / dir / "preview.png", ec)
             ? dir + "preview.png"
             : dir + "background.png";
}

// The picture with its corners cut round, so it lies inside a rounded frame instead of poking
// out of it: shown `shownWidth` units wide, its corners are `radius` units round, each edge
// softened over a pixel.
SpritePtr RoundedPicture(const std::string& path, float radius, float shownWidth) {
  std::shared_ptr<Texture> decoded = AssetCache::DecodePng(Device::assetDirectory() / path);
  // Null tells AddPicture to fall back to its plain colour. The width test also keeps the division
  // below from dividing by zero.
  if (!decoded || decoded->pixels().empty() || shownWidth <= 0) return nullptr;
  const int w = decoded->width();
  const int h = decoded->height();
  // Turns the radius from canvas units into texture pixels: a picture 960 pixels wide, shown 480
  // units wide with radius 24, gets r = 48. The cap at half the shorter side keeps neighbouring
  // corners from overlapping.
  const float r = std::min(radius * static_cast<float>(w) / shownWidth,
                           0.5f * static_cast<float>(std::min(w, h)));
  std::vector<uint8_t> rgba = decoded->pixels();
  const int reach = static_cast<int>(std::ceil(r));
  for (int y = 0; y < h; ++y) {
    // This test and the one on x leave just the four corner squares to work on; every other pixel
    // keeps its alpha.
    if (y >= reach && y < h - reach) continue;
    for (int x = 0; x < w; ++x) {
      if (x >= reach && x < w - reach) continue;
      const float px = static_cast<float>(x) + 0.5f;
      const float py = static_cast<float>(y) + 0.5f;
      // Distance from the pixel's centre to the centre of the nearest corner circle, zero between
      // the circles. With w = 960 and r = 48, x = 0 gives 47.5 and so does x = 959.
      const float dx = std::max({r - px, px - (static_cast<float>(w) - r), 0.0f});
      const float dy = std::max({r - py, py - (static_cast<float>(h) - r), 0.0f});
      if (dx == 0 || dy == 0) continue;
      // Full cover half a pixel inside the circle, none half a pixel outside. With r = 48, a
      // distance of 48 gives 0.5, while the outermost corner pixel, about 67.2 away, gives 0.
      const float cover = std::clamp(r - std::hypot(dx, dy) + 0.5f, 0.0f, 1.0f);
      uint8_t& a = rgba[(static_cast<size_t>(y) * w + x) * 4 + 3];
      // Scales the alpha instead of replacing it, so parts of the picture that were already
      // transparent stay so.
      a = static_cast<uint8_t>(std::lround(a * cover));
    }
  }
  return Sprite::Whole(std::make_shared<Texture>(w, h, std::move(rgba), path + " (rounded)"));
}

// A picture area showing the level, rounded to the given radius in canvas units; a plain sky
// when there is no level to show.
void AddPicture(RectTransform* area, const std::string& level, float radius) {
  Image* image = Image::AddTo(area, "", Image::Type::Simple, kWhite);
  // The width comes from sizeDelta, so the area must be created with a fixed size, not stretched
  // to its parent.
  const SpritePtr sprite =
      level.empty() ? nullptr : RoundedPicture(PictureFile(level), radius, area->sizeDelta.x);
  if (sprite)
    image->sprite = sprite;
  else
    image->color = {0.55f, 0.75f, 0.95f, 1};
}

// Gives JSON null for a missing or inactive object. That is how a close button still hidden by
// UpdateOverlay comes out as null in the dump.
nlohmann::json ScreenBox(SceneObject* object) {
  const auto* rt = object ? object->GetComponent<RectTransform>() : nullptr;
  if (!rt || !object->activeInHierarchy()) return nullptr;
  const Rect r = rt->screenRect();
  return {{"name", object->name()},
          {"x", r.center().x},
          {"y", r.center().y},
          {"width", r.width},
          {"height", r.height}};
}

// "ChristmasEve" reads "Christmas Eve" on the ad.
std::string Spaced(const std::string& name) {
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    // A space goes in only where a capital follows a lowercase letter, so "ABCTown" and "Level2B"
    // stay as they are. The casts are needed because these functions are undefined for negative
    // char values.
    if (i > 0 && std::isupper(static_cast<unsigned char>(name[i])) &&
        std::islower(static_cast<unsigned char>(name[i - 1])))
      out += ' ';
    out += name[i];
  }
  return out;
}

}  // namespace

// Compares with AdsModeName, so reading and printing share one spelling. A new mode must be added
// to this list too, or it cannot be chosen by name. Without a match, mode keeps its value.
bool ParseAdsMode(const std::string& text, AdsMode& mode) {
  for (AdsMode m : {AdsMode::Fill, AdsMode::Empty, AdsMode::FailLoad, AdsMode::FailShow}) {
    if (text == AdsModeName(m)) {
      mode = m;
      return true;
    }
  }
  return false;
}

const char* AdsModeName(AdsMode mode) {
  switch (mode) {
    case AdsMode::Fill:
      return "fill";
    case AdsMode::Empty:
      return "empty";
    case AdsMode::FailLoad:
      return "fail-load";
    case AdsMode::FailShow:
      return "fail-show";
  }
  return "fill";
}

LocalAdsService::LocalAdsService(AdsMode mode) : mode_(mode) {
  // A second service does not take the dump from the first just by existing; it does so once it
  // builds an ad or a banner.
  if (!dumpOwner_) ClaimDump();
}

LocalAdsService::~LocalAdsService() {
  // Only the current owner removes the section, so destroying an older service does not take away
  // the dump of the one that claimed it later.
  if (dumpOwner_ == this) {
    dumpOwner_ = nullptr;
    StateDump::Unregister(DumpSection);
  }
  // The canvases outlive scene loads and their buttons call back into this object, so they must go
  // with it.
  for (SceneObject* o : {overlay_.Get(), bannerStrip_.Get()}) {
    if (o) SceneObject::Destroy(o);
  }
}

std::vector<std::string> LocalAdsService::PromotableLevels() {
  std::vector<std::string> levels;
  std::error_code ec;
  const auto dir = Device::assetDirectory() / "levels";
  // With the error code, a missing levels folder gives an empty list instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (entry.is_directory(ec) && std::filesystem::exists(entry.path() / "background.png", ec))
      levels.push_back(entry.path().filename().string());
  }
  // Directory order is unspecified. Sorting makes the index drawn in PickLevel mean the same level
  // on every run with the same seed and folders.
  std::sort(levels.begin(), levels.end());
  return levels;
}

void LocalAdsService::PickLevel() {
  const std::vector<std::string> levels = PromotableLevels();
  if (levels.empty()) {
    if (promotedLevel_.empty())
      Log::Warning("House ads: no level picture under " +
                   (Device::assetDirectory() / "levels").string() + ", the ad shows text only");
    promotedLevel_.clear();
    return;
  }
  promotedLevel_ = levels[static_cast<size_t>(Random::Range(0, static_cast<int>(levels.size())))];
}

void LocalAdsService::CountDown(float unscaledDeltaTime) {
  // Once the time has reached zero this returns early, so the code below sees zero just once per
  // ad.
  if (showing_ == Showing::None || secondsLeft_ <= 0) return;
  // The clamp lands on exactly 0, which makes the equality test below sound: 0.01 s left and a
  // step of 0.016 s gives 0, not -0.006.
  secondsLeft_ = std::max(0.0f, secondsLeft_ - unscaledDeltaTime);
  if (secondsLeft_ == 0 && showing_ == Showing::Rewarded && !rewardGranted_) {
    // Set before the event, so a handler that closes the ad finds the reward already counted.
    rewardGranted_ = true;
    Log::Message("House ads: reward earned on " + showingUnit_);
    RewardReceivedEvent.Invoke(showingUnit_);
  }
  // Runs after the event on purpose: it shows "Reward earned!" and, for an interstitial, brings up
  // the close button. If a handler has closed the ad, it finds no overlay and returns.
  UpdateOverlay();
}

void LocalAdsService::SetSdkKey(const std::string& key) {
  sdkKey_ = key;
}

void LocalAdsService::Initialize() {
  // Calls made while starting or after it do nothing, so InitializedEvent is raised once per
  // service.
  if (initialized_ || initializing_) return;
  initializing_ = true;
  Log::Message(std::string("House ads: starting in mode ") + AdsModeName(mode_) +
               (sdkKey_.empty() ? " without an SDK key" : ""));
  After(kInitializeSeconds, [this] {
    // Both flags change before the event, so a handler sees IsInitialized() as true.
    initializing_ = false;
    initialized_ = true;
    Log::Message("House ads: initialised");
    InitializedEvent.Invoke();
  });
}

// The timer keeps a reference to units, so it must be one of the member maps, never a local one.
// The identifier is copied because the caller's string may be gone by then.
void LocalAdsService::Load(std::map<std::string, Unit>& units, const std::string& adUnitId,
                           bool rewarded) {
  Unit& unit = units[adUnitId];
  // A repeated request while loading, or with an ad already waiting, is dropped without any event.
  if (unit.loading || unit.ready) return;
  unit.loading = true;
  const float latency = Random::Range(kMinLoadSeconds, kMaxLoadSeconds);
  After(latency, [this, &units, adUnitId, rewarded] {
    Unit& u = units[adUnitId];
    // Cleared before the events, so a handler of the failure can ask for another load straight
    // away.
    u.loading = false;
    std::string failure;
    // Judged when the delay ends, not when the load is asked for. A load requested together with
    // Initialize fails if its delay is 0.4 s, as starting takes 0.5 s, but can succeed with 1.0 s.
    // A mode set in the meantime counts too.
    if (!initialized_)
      failure = "not initialised";
    else if (mode_ == AdsMode::Empty)
      failure = "no fill";
    else if (mode_ == AdsMode::FailLoad)
      failure = "network error";
    if (failure.empty()) {
      u.ready = true;
      (rewarded ? RewardedLoadedEvent : InterstitialLoadedEvent).Invoke(adUnitId);
    } else {
      (rewarded ? RewardedLoadFailedEvent : InterstitialLoadFailedEvent).Invoke(adUnitId, failure);
    }
  });
}

void LocalAdsService::LoadInterstitial(const std::string& adUnitId) {
  Load(interstitials_, adUnitId, false);
}

void LocalAdsService::LoadRewardedAd(const std::string& adUnitId) {
  Load(rewardeds_, adUnitId, true);
}

bool LocalAdsService::IsInterstitialReady(const std::string& adUnitId) const {
  // Uses find so that asking about an unknown unit adds no entry for it.
  auto it = interstitials_.find(adUnitId);
  return it != interstitials_.end() && it->second.ready;
}

bool LocalAdsService::IsRewardedAdReady(const std::string& adUnitId) const {
  auto it = rewardeds_.find(adUnitId);
  return it != rewardeds_.end() && it->second.ready;
}

void LocalAdsService::ShowInterstitial(const std::string& adUnitId) {
  StartShow(Showing::Interstitial, adUnitId);
}

void LocalAdsService::ShowRewardedAd(const std::string& adUnitId) {
  StartShow(Showing::Rewarded, adUnitId);
}

// Either refuses the show and reports why, or takes the ad and starts it. A refusal because
// another ad is on screen leaves the unit ready, so it can be shown later without a new load.
void LocalAdsService::StartShow(Showing kind, const std::string& adUnitId) {
  const bool rewarded = kind == Showing::Rewarded;
  Unit& unit = (rewarded ? rewardeds_ : interstitials_)[adUnitId];
  std::string failure;
  if (!unit.ready)
    failure = "no ad loaded";
  else if (showing_ != Showing::None)
    failure = "another ad is on screen";
  else if (mode_ == AdsMode::FailShow)
    failure = "display failed";
  // A failed display uses the loaded ad up, as a network does.
  if (failure == "display failed") unit.ready = false;
  if (!failure.empty()) {
    Log::Message("House ads: cannot show " + adUnitId + ": " + failure);
    After(0, [this, rewarded, adUnitId, failure] {
      (rewarded ? RewardedDisplayFailedEvent : InterstitialDisplayFailedEvent)
          .Invoke(adUnitId, failure);
    });
    return;
  }
  // Used up at the start of the show, so the next ad for this unit can be loaded while this one
  // plays.
  unit.ready = false;
  showing_ = kind;
  showingUnit_ = adUnitId;
  secondsLeft_ = rewarded ? kRewardedSeconds : kInterstitialSeconds;
  rewardGranted_ = false;
  // The order matters: BuildOverlay draws the level picked here and reads the kind and time set
  // above.
  PickLevel();
  BuildOverlay();
  Log::Message(std::string("House ads: showing ") + (rewarded ? "rewarded" : "interstitial") +
               " ad for " + (promotedLevel_.empty() ? "the game" : promotedLevel_));
  After(0, [this, rewarded, adUnitId] {
    if (rewarded)
      RewardedDisplayedEvent.Invoke(adUnitId);
    else
      InterstitialDisplayedEvent.Invoke(adUnitId);
  });
}

bool LocalAdsService::CloseButtonShown() const {
  if (showing_ == Showing::None) return false;
  // A rewarded ad can be closed from its first moment, an interstitial only at zero.
  return showing_ == Showing::Rewarded || secondsLeft_ <= 0;
}

// Closing a rewarded ad early forfeits the reward, since CountDown stops as soon as showing_ is
// None.
void LocalAdsService::Close() {
  if (!CloseButtonShown()) return;
  // Kind and unit are copied because the fields are cleared before the event goes out.
  const bool rewarded = showing_ == Showing::Rewarded;
  const std::string unit = showingUnit_;
  Log::Message(std::string("House ads: ") + (rewarded ? "rewarded" : "interstitial") +
               " ad closed" + (rewarded && !rewardGranted_ ? " before its reward" : ""));
  // Everything is reset before the hidden event, so its handler can start the next ad without
  // being told that one is on screen.
  showing_ = Showing::None;
  showingUnit_.clear();
  secondsLeft_ = 0;
  if (SceneObject* o = overlay_.Get()) SceneObject::Destroy(o);
  overlay_.Reset(nullptr);
  After(0, [this, rewarded, unit] {
    (rewarded ? RewardedHiddenEvent : InterstitialHiddenEvent).Invoke(unit);
  });
}

// Neither closes the ad nor touches the countdown. An interstitial's click is only logged; a
// rewarded one also raises an event.
void LocalAdsService::Click() {
  if (showing_ == Showing::None) return;
  Log::Message("House ads: ad clicked, promoting " +
               (promotedLevel_.empty() ? std::string("the game") : promotedLevel_));
  if (showing_ == Showing::Rewarded) {
    const std::string unit = showingUnit_;
    After(0, [this, unit] { RewardedClickedEvent.Invoke(unit); });
  }
}

void LocalAdsService::BuildOverlay() {
  // Without an engine nothing is drawn, though StartShow has already set the state of the show.
  if (!Engine::Current()) return;
  if (SceneObject* old = overlay_.Get()) SceneObject::Destroy(old);
  // The player must be able to close the ad on any screen, also one without its own events.
  if (!EventSystem::current()) {
    if (SceneObject* o = clock_.Object()) o->AddComponent<EventSystem>();
  }

  // Sorted above the banner, which uses 1500, so a full-screen ad covers the strip.
  SceneObject* root = MakeCanvasRoot("HouseAdOverlay", 2000);
  overlay_.Reset(root);
  ClaimDump();
  RectTransform* back = RectTransform::Create("Backdrop", root);
  back->StretchToParent();
  Image::AddTo(back, "", Image::Type::Simple, kNight);

  const bool rewarded = showing_ == Showing::Rewarded;
  // The countdown beside it says what a rewarded ad pays, so this label stays short enough
  // to leave it room on a narrow screen.
  AddLabel(root, "Sponsored", {0, 1}, {300, 30}, {162, -34}, "Sponsored", 16,
           {0.75f, 0.78f, 0.88f, 1});
  // Placed further left for a rewarded ad, whose close button is there from the start. An
  // interstitial's text goes blank at the moment its button appears, so the two can share the
  // corner. UpdateOverlay fills in the text.
  Text* countdown = AddLabel(root, "Countdown", {1, 1}, {200, 36},
                             {rewarded ? -170.0f : -110.0f, -34}, "", 18, kWhite, true);
  countdownLabel_.Reset(&countdown->gameObject());

  // The game's own close button, a light cross on a coral disc, bright on the night sky.
  RectTransform* close = RectTransform::Create("Close", root, {1, 1}, {64, 64}, {-42, -38});
  Image::AddTo(close, "ui/icon_close.png", Image::Type::Simple, kWhite);
  close->gameObject().AddComponent<Button>()->ClickEvent.Add([this] { Close(); });
  closeButton_.Reset(&close->gameObject());

  AddLabel(root, "Brand", {0.5f, 0.5f}, {480, 56}, {0, 300}, "Quillmere", 44, kGold, true);
  AddLabel(root, "Tagline", {0.5f, 0.5f}, {480, 30}, {0, 256}, "Spot the difference", 20,
           {0.85f, 0.87f, 0.95f, 1});

  // The picture lies inside the frame's inner line (20 units in, its corners 28 round).
  RectTransform* frame = RectTransform::Create("Frame", root, {0.5f, 0.5f}, {520, 340}, {0, 60});
  Image::AddTo(frame, "ui/panel.png", Image::Type::Sliced, kWhite);
  RectTransform* picture =
      RectTransform::Create("Picture", &frame->gameObject(), {0.5f, 0.5f}, {480, 300}, {0, 0});
  AddPicture(picture, promotedLevel_, 24);
  picture->gameObject().AddComponent<Button>()->ClickEvent.Add([this] { Click(); });

  const std::string place = promotedLevel_.empty() ? "every picture" : Spaced(promotedLevel_);
  AddLabel(root, "Headline", {0.5f, 0.5f}, {500, 40}, {0, -140},
           "Can you spot them all in " + place + "?", 24, kWhite, true);
  AddLabel(root, "Body", {0.5f, 0.5f}, {500, 30}, {0, -180},
           "Two pictures, a handful of differences, one sharp eye.", 17, {0.8f, 0.83f, 0.92f, 1});

  RectTransform* cta = RectTransform::Create("PlayNow", root, {0.5f, 0.5f}, {300, 72}, {0, -280});
  Image::AddTo(cta, "ui/button_coral.png", Image::Type::Sliced, kWhite);
  cta->gameObject().AddComponent<Button>()->ClickEvent.Add([this] { Click(); });
  RectTransform* ctaLabel = RectTransform::Create("Label", &cta->gameObject());
  ctaLabel->StretchToParent();
  ctaLabel->anchoredPosition = {0, 4};
  Text::AddTo(ctaLabel, "Play now", 26, kWhite)->bold = true;

  RectTransform* bar = RectTransform::Create("Progress", root, {0.5f, 0}, {420, 22}, {0, 70});
  Image::AddTo(bar, "ui/progress_frame.png", Image::Type::Sliced, kWhite);
  RectTransform* fill = RectTransform::Create("Fill", &bar->gameObject());
  fill->StretchToParent();
  Image::AddTo(fill, "ui/progress_fill.png", Image::Type::Filled, kWhite)->fillAmount = 0;
  progressFill_.Reset(&fill->gameObject());
  // Must come last, when the label, button and bar are all in place. It sets the first text and
  // hides an interstitial's close button before the first tick.
  UpdateOverlay();
}

void LocalAdsService::UpdateOverlay() {
  if (!overlay_.Get()) return;
  const bool rewarded = showing_ == Showing::Rewarded;
  const float total = rewarded ? kRewardedSeconds : kInterstitialSeconds;
  // Rounded up, so 4.2 s left reads 5 and 0.3 s reads 1; 0 appears only when the time is really
  // over.
  const int left = static_cast<int>(std::ceil(secondsLeft_));
  if (SceneObject* label = countdownLabel_.Get()) {
    auto* t = label->GetComponent<Text>();
    if (rewarded) {
      t->text = rewardGranted_ ? "Reward earned!" : "Reward in " + std::to_string(left) + " s";
    } else {
      t->text = left > 0 ? "Closes in " + std::to_string(left) + " s" : "";
    }
  }
  if (SceneObject* close = closeButton_.Get()) close->SetActive(CloseButtonShown());
  // The bar fills as time passes: 4.5 s left of a rewarded ad's 6 s gives 0.25.
  if (SceneObject* fill = progressFill_.Get())
    fill->GetComponent<Image>()->fillAmount = total > 0 ? 1 - secondsLeft_ / total : 1;
}

void LocalAdsService::ClaimDump() {
  if (dumpOwner_ == this) return;
  dumpOwner_ = this;
  // The callback looks up dumpOwner_ when the dump is taken and uses it unchecked. The destructor
  // therefore has to unregister the section whenever it clears the pointer.
  StateDump::Register(DumpSection, [] { return dumpOwner_->Dump(); });
}

nlohmann::json LocalAdsService::Dump() const {
  // Both keys are there even with nothing on screen, so a reader can test for null instead of a
  // missing key.
  nlohmann::json out = {{"overlay", nullptr}, {"banner", nullptr}};
  if (SceneObject* root = overlay_.Get()) {
    const bool rewarded = showing_ == Showing::Rewarded;
    out["overlay"] = {{"name", root->name()},
                      {"kind", rewarded ? "rewarded" : "interstitial"},
                      {"unit", showingUnit_},
                      {"promotes", promotedLevel_},
                      {"secondsLeft", secondsLeft_},
                      {"rewardEarned", rewardGranted_},
                      {"closeButton", ScreenBox(closeButton_.Get())}};
  }
  // The path to the play button relies on the object names given in BuildBanner; rename them
  // together.
  if (SceneObject* strip = bannerStrip_.Get()) {
    out["banner"] = {{"name", strip->name()},
                     {"promotes", promotedLevel_},
                     {"playButton", ScreenBox(strip->FindChild("Strip/Play"))}};
  }
  return out;
}

void LocalAdsService::CreateBanner(const std::string& adUnitId) {
  // Creating the same banner again keeps its colour and shown flag.
  banners_.try_emplace(adUnitId);
}

void LocalAdsService::SetBannerBackgroundColor(const std::string& adUnitId, Color color) {
  auto it = banners_.find(adUnitId);
  if (it == banners_.end()) {
    Log::Warning("House ads: no banner " + adUnitId + " to colour");
    return;
  }
  // Read when the strip is built, so set the colour before ShowBanner; a strip already on screen
  // keeps its old one.
  it->second.background = color;
}

void LocalAdsService::ShowBanner(const std::string& adUnitId) {
  auto it = banners_.find(adUnitId);
  if (it == banners_.end()) {
    Log::Warning("House ads: no banner " + adUnitId + " to show");
    return;
  }
  // Unlike a failed load, this raises no event, only a log line. FailShow is not among the cases,
  // so banners still appear in that mode.
  if (!initialized_ || mode_ == AdsMode::Empty || mode_ == AdsMode::FailLoad) {
    Log::Message(std::string("House ads: banner ") + adUnitId + " has nothing to show");
    return;
  }
  // The flag alone is not enough: without an engine BuildBanner makes no strip, and a later call
  // must be able to try again.
  if (it->second.shown && bannerStrip_.Get()) return;
  it->second.shown = true;
  BuildBanner(adUnitId);
}

void LocalAdsService::HideBanner(const std::string& adUnitId) {
  auto it = banners_.find(adUnitId);
  if (it == banners_.end()) return;
  it->second.shown = false;
  if (SceneObject* strip = bannerStrip_.Get()) SceneObject::Destroy(strip);
  bannerStrip_.Reset(nullptr);
}

bool LocalAdsService::IsBannerShown(const std::string& adUnitId) const {
  auto it = banners_.find(adUnitId);
  return it != banners_.end() && it->second.shown && bannerStrip_.Get();
}

void LocalAdsService::BuildBanner(const std::string& adUnitId) {
  if (!Engine::Current()) return;
  clock_.Object();  // the countdown runs on it
  // While a full-screen ad is up the strip takes over its level, so promotedLevel_ goes on naming
  // what that ad shows.
  if (showing_ == Showing::None) PickLevel();
  // The click handler keeps its own copy, so its log names the level on this strip even after a
  // later ad picks another.
  const std::string level = promotedLevel_;
  SceneObject* root = MakeCanvasRoot("HouseAdBanner", 1500);
  bannerStrip_.Reset(root);
  ClaimDump();
  RectTransform* strip = RectTransform::Create("Strip", root);
  // Anchored to both bottom corners: a sizeDelta of 0 across means the full width of the screen,
  // with a height of 72 units growing upwards from the edge.
  strip->anchorMin = {0, 0};
  strip->anchorMax = {1, 0};
  strip->pivot = {0.5f, 0};
  strip->sizeDelta = {0, 72};
  strip->anchoredPosition = {0, 0};
  // ShowBanner has already found this entry, so the lookup does not create one.
  Image::AddTo(strip, "", Image::Type::Simple, banners_[adUnitId].background);
  RectTransform* rule = RectTransform::Create("Rule", &strip->gameObject());
  rule->anchorMin = {0, 1};
  rule->anchorMax = {1, 1};
  rule->pivot = {0.5f, 1};
  rule->sizeDelta = {0, 2};
  Image::AddTo(rule, "", Image::Type::Simple, {0.85f, 0.84f, 0.88f, 1})->raycastTarget = false;

  RectTransform* thumb =
      RectTransform::Create("Thumb", &strip->gameObject(), {0, 0.5f}, {96, 60}, {58, 0});
  AddPicture(thumb, level, 8);

  RectTransform* badge =
      RectTransform::Create("Badge", &strip->gameObject(), {0, 1}, {26, 16}, {124, -12});
  Image::AddTo(badge, "", Image::Type::Simple, kGold)->raycastTarget = false;
  RectTransform* badgeText = RectTransform::Create("Label", &badge->gameObject());
  badgeText->StretchToParent();
  Text::AddTo(badgeText, "Ad", 11, kInk)->bold = true;

  RectTransform* title =
      RectTransform::Create("Title", &strip->gameObject(), {0, 0.5f}, {250, 26}, {251, 10});
  Text* t = Text::AddTo(title, "Quillmere", 19, kInk, TextAlignment::MiddleLeft);
  t->bold = true;
  RectTransform* line =
      RectTransform::Create("Line", &strip->gameObject(), {0, 0.5f}, {250, 22}, {251, -14});
  Text::AddTo(line,
              level.empty() ? "Spot the differences" : "Spot the differences in " + Spaced(level),
              14, {0.38f, 0.36f, 0.44f, 1}, TextAlignment::MiddleLeft)
      ->wrap = false;

  RectTransform* play =
      RectTransform::Create("Play", &strip->gameObject(), {1, 0.5f}, {96, 44}, {-60, 0});
  Image::AddTo(play, "ui/button_teal.png", Image::Type::Sliced, kWhite);
  // A banner click is only logged and raises no event. The handler holds just the level, not the
  // service.
  play->gameObject().AddComponent<Button>()->ClickEvent.Add([level] {
    Log::Message("House ads: banner clicked, promoting " + (level.empty() ? "the game" : level));
  });
  RectTransform* playLabel = RectTransform::Create("Label", &play->gameObject());
  playLabel->StretchToParent();
  playLabel->anchoredPosition = {0, 2};
  Text::AddTo(playLabel, "Play", 20, kWhite)->bold = true;
  Log::Message("House ads: banner " + adUnitId + " shown");
}

}  // namespace quill
