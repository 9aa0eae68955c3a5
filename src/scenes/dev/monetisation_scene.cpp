/*
 * Runs ads and purchases by hand on an in-memory copy of the player's profile. The registered
 * builder creates the managers, the canvas, three text lines and five buttons, and each button
 * calls a handler on the page component. The handlers pass the request to the ads manager, the ads
 * service or the purchase manager. Ad callbacks answer through Say, while purchases show up
 * because Update rereads the profile and the prices every frame. Storage has to be switched to
 * memory in Start before the profile is loaded, since everything after that may change it.
 */
#include "scenes/dev/monetisation_scene.hpp"

#include <algorithm>
#include <functional>
#include <string>

#include "app/config/data_base.hpp"
#include "app/profile/profile.hpp"
#include "monetisation/ads_config.hpp"
#include "monetisation/ads_manager.hpp"
#include "monetisation/purshase_manager.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/render/asset_cache.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/storage.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/canvas_scaler.hpp"
#include "platform/engine/ui/event_system.hpp"
#include "platform/engine/ui/graphic_raycaster.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/outside/ads_service.hpp"

namespace quill {
namespace {

constexpr Color kInk{0.22f, 0.2f, 0.27f, 1};
constexpr Color kWhite{1, 1, 1, 1};

// Starts the profile and both services as the start-up sequence does, then keeps the status
// lines up to date.
class MonetisationPage : public Component {
 public:
  // The scene builder fills these three after adding the component. Update and Say skip a line
  // whose Get() returns null.
  Ref<SceneObject> status;
  Ref<SceneObject> prices;
  Ref<SceneObject> lastResult;
  // What the page last asked for, not a state reported by the ads service.
  bool bannerOn = false;

  void OnRewarded() {
    AdsManager* ads = AdsManager::Instance();
    // Asking first gives the press an answer in the result line when there is no manager or no
    // loaded video.
    if (!ads || !ads->IsRewardedVideoReady()) {
      Say("No rewarded video ready yet");
      return;
    }
    // The hint is granted inside the callback, so asking for the video changes nothing by itself.
    // The callback keeps a raw this, so the page has to be alive when it runs.
    ads->ShowRewardedVideo(AdsConfig::AdsPlacement::shop, [this] {
      Profile::ChangeResourceAmount(DifferenceResourceName::Hint, 1);
      Say("Rewarded: +1 hint");
    });
  }
  void OnInterstitial() {
    // Readiness isn't checked here, unlike in OnRewarded. The result line changes only if the
    // manager runs the callback.
    if (AdsManager* ads = AdsManager::Instance())
      ads->ShowInterstitial([this] { Say("Interstitial finished"); });
  }
  void OnBanner() {
    AdsService* service = AdsService::Instance();
    // Flipped before the call, so the first press turns false into true and shows the banner, and
    // the second hides it. Both calls must name the same ad unit.
    bannerOn = !bannerOn;
    if (bannerOn)
      service->ShowBanner(AdsConfig::bannerAdUnitId());
    else
      service->HideBanner(AdsConfig::bannerAdUnitId());
  }
  void OnHintPack() {
    // The purchase takes the id with its prefix, while the config lookup in Update uses the short
    // form, hint_pack_1. A change to the product has to reach both.
    if (PurshaseManager* p = PurshaseManager::Instance()) p->BuyProductID("quillmere.hint_pack_1");
  }
  void OnRemoveAds() {
    // No callback is passed, so the outcome is seen through the RemoveAds flag that Update prints.
    if (PurshaseManager* p = PurshaseManager::Instance()) p->BuyNonConsumable();
  }

 protected:
  void Start() override {
    // The page buys, rewards and raises the level for real, on a copy of the player's profile:
    // none of it is theirs to keep.
    Storage::KeepInMemory();
    Profile::Initialize();
    // The level is raised only after this load, so that max compares with the stored level: 3
    // becomes 10, and 25 stays 25.
    Profile::LoadProfile();
    // Interstitials are off below the configured level; this page shows them at once.
    Profile::Data().Level = std::max(Profile::Data().Level, 10);
    AdsService* service = AdsService::Instance();
    // The key goes in before Initialize, so the service has it when it starts up.
    service->SetSdkKey(AdsConfig::sdkKey());
    service->Initialize();
    // Purchasing starts once the profile is loaded, so a purchase is recorded on top of the loaded
    // data.
    if (PurshaseManager* p = PurshaseManager::Instance()) p->InitializePurchasing();
    Log::Message("Monetisation page started");
  }
  // Polls instead of listening for changes, so a reward, a purchase or a price that arrives late
  // appears on the next frame without any wiring.
  void Update() override {
    if (SceneObject* s = status.Get()) {
      const ProfileData& d = Profile::Data();
      // Without a manager both readiness answers read "no".
      AdsManager* ads = AdsManager::Instance();
      s->GetComponent<Text>()->text =
          "Hints: " + std::to_string(d.FreeHint) +
          "    Remove ads: " + (d.RemoveAds ? "yes" : "no") +
          "    Hint pack bought: " + (d.BuyedHintsPack ? "yes" : "no") +
          "\nAds watched: " + std::to_string(d.interstitial_ads_watched) + " interstitial, " +
          std::to_string(d.rewarded_ads_watched) + " rewarded\nReady: interstitial " +
          (ads && ads->IsInterstitialReady() ? "yes" : "no") + ", rewarded " +
          (ads && ads->IsRewardedVideoReady() ? "yes" : "no");
    }
    if (SceneObject* p = prices.Get()) {
      const ProductConfig* pack = DataBase::MetagameConfig().GetProductConfig("hint_pack_1");
      const ProductConfig* noAds = DataBase::MetagameConfig().GetProductConfig("remove_ads");
      // A product that isn't in the config (null) and one whose store price is still empty both
      // show as dots. Any other price is printed as it stands.
      auto price = [](const ProductConfig* c) {
        return c && !c->LocalizedPrice.empty() ? c->LocalizedPrice : std::string("...");
      };
      p->GetComponent<Text>()->text =
          "Hint pack: " + price(pack) + "    Remove ads: " + price(noAds);
    }
  }

 private:
  // Replaces the previous result, so only the latest one is on screen; the log keeps them all,
  // even when the text line is gone.
  void Say(const std::string& text) {
    if (SceneObject* l = lastResult.Get()) l->GetComponent<Text>()->text = text;
    Log::Message("Monetisation page: " + text);
  }
};

Text* AddText(RectTransform* rt, const std::string& s, float size, Color color) {
  auto* t = rt->gameObject().AddComponent<Text>();
  t->text = s;
  t->fontSize = size;
  t->color = color;
  // Labels don't take raycasts, so one stretched over a button leaves the press to the button's
  // image. The text is returned for callers that also want it bold.
  t->raycastTarget = false;
  return t;
}

// Places a button by its distance from the canvas's top edge, so y is negative going down. Steps
// of 80, such as -300 and -380, leave 14 units between buttons 66 high.
void AddButton(SceneObject* parent, const std::string& name, const std::string& label, float y,
               const std::string& sprite, std::function<void()> ClickEvent) {
  RectTransform* rt = RectTransform::Create(name, parent, {0.5f, 1}, {360, 66}, {0, y});
  auto* image = rt->gameObject().AddComponent<Image>();
  image->sprite = AssetCache::LoadSprite(sprite);
  image->type = Image::Type::Sliced;
  rt->gameObject().AddComponent<Button>()->ClickEvent.Add(std::move(ClickEvent));
  RectTransform* text = RectTransform::Create("Label", &rt->gameObject());
  text->StretchToParent();
  text->anchoredPosition = {0, 4};
  AddText(text, label, 24, kWhite)->bold = true;
}

}  // namespace

void RegisterMonetisationScene(Engine& engine) {
  engine.RegisterScene("Monetisation", [](Scene& scene) {
    // The page reaches these three through their Instance() calls, so they are created before it.
    SceneObject* managers = scene.CreateRoot("Managers");
    managers->AddComponent<DataBase>();
    managers->AddComponent<AdsManager>();
    managers->AddComponent<PurshaseManager>();

    SceneObject* canvas = scene.CreateRoot("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // All sizes below are in this portrait space. A 1080 x 1920 screen scales them by 2; on other
    // shapes the 0.5 match weighs width and height equally.
    scaler->referenceResolution = {540, 960};
    scaler->matchWidthOrHeight = 0.5f;
    canvas->AddComponent<GraphicRaycaster>();
    scene.CreateRoot("EventSystem")->AddComponent<EventSystem>();

    RectTransform* back = RectTransform::Create("Background", canvas);
    // Created before the other children of the canvas, so they are drawn over it.
    back->StretchToParent();
    back->gameObject().AddComponent<Image>()->color = {0.96f, 0.93f, 0.87f, 1};

    RectTransform* title = RectTransform::Create("Title", canvas, {0.5f, 1}, {420, 60}, {0, -50});
    auto* titleImage = title->gameObject().AddComponent<Image>();
    titleImage->sprite = AssetCache::LoadSprite("ui/panel_title.png");
    titleImage->type = Image::Type::Sliced;
    RectTransform* titleText = RectTransform::Create("Label", &title->gameObject());
    titleText->StretchToParent();
    titleText->anchoredPosition = {0, 4};
    AddText(titleText, "Ads and purchases", 26, kWhite)->bold = true;

    // The button callbacks below capture this pointer. The page sits on the canvas that also holds
    // the buttons, so they share one lifetime.
    auto* page = canvas->AddComponent<MonetisationPage>();
    RectTransform* status =
        RectTransform::Create("Status", canvas, {0.5f, 1}, {500, 96}, {0, -140});
    // Left empty, as Update writes the text. The Text component must exist before the page gets
    // the object, because Update uses it without a check.
    AddText(status, "", 18, kInk);
    page->status = &status->gameObject();
    RectTransform* prices =
        RectTransform::Create("Prices", canvas, {0.5f, 1}, {500, 30}, {0, -206});
    AddText(prices, "", 18, kInk);
    page->prices = &prices->gameObject();
    RectTransform* result =
        RectTransform::Create("Result", canvas, {0.5f, 1}, {500, 30}, {0, -240});
    AddText(result, "", 18, {0.13f, 0.5f, 0.47f, 1})->bold = true;
    page->lastResult = &result->gameObject();

    AddButton(canvas, "Rewarded", "Watch a video: +1 hint", -300, "ui/button_teal.png",
              [page] { page->OnRewarded(); });
    AddButton(canvas, "Interstitial", "Show an interstitial", -380, "ui/button_teal.png",
              [page] { page->OnInterstitial(); });
    AddButton(canvas, "Banner", "Toggle the banner", -460, "ui/button_teal.png",
              [page] { page->OnBanner(); });
    AddButton(canvas, "HintPack", "Buy 5 hints", -540, "ui/button_coral.png",
              [page] { page->OnHintPack(); });
    AddButton(canvas, "RemoveAds", "Buy remove ads", -620, "ui/button_coral.png",
              [page] { page->OnRemoveAds(); });
  });
}

}  // namespace quill
