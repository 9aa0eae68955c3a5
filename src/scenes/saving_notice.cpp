#include "scenes/saving_notice.hpp"

#include "app/localization/localization.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/render/asset_cache.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/storage.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/canvas_scaler.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/ui/text.hpp"
#include "view/layout/fit_labels.hpp"

namespace quill {
namespace {

Text* AddNoticeText(SceneObject* parent, const std::string& name, const std::string& text,
                    float size, float top, float height) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->anchorMin = {0, 1};
  rt->anchorMax = {1, 1};
  rt->pivot = {0.5f, 1};
  rt->sizeDelta = {-36, height};
  rt->anchoredPosition = {0, -top};
  auto* t = rt->gameObject().AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = {0.22f, 0.2f, 0.27f, 1};
  t->raycastTarget = false;
  // One line each: a longer language shrinks its text instead (FitLabelsToWidth).
  t->wrap = false;
  return t;
}

}  // namespace

namespace {

// The row in the player's language; the English words given when there is no table (a check
// scene, a start-up that never made one) or the row is empty in it.
std::string Localized(StringName row, const std::string& english) {
  if (!Localization::Instance()) return english;
  std::string text = Localization::Get(row);
  return text.empty() ? english : text;
}

}  // namespace

std::string SavingNotice::Title() {
  return Localized(StringName::SavingOffTitle, "Your progress is not being saved");
}

std::string SavingNotice::Reason(Storage::Problem problem, const std::string& fallback) {
  switch (problem) {
    case Storage::Problem::StoreUnreadable:
      return Localized(StringName::SavingOffUnreadable, fallback);
    case Storage::Problem::StoreDamaged:
      return Localized(StringName::SavingOffDamaged, fallback);
    case Storage::Problem::DiskFull:
      return Localized(StringName::SavingOffDiskFull, fallback);
    case Storage::Problem::ReadOnlyFolder:
      return Localized(StringName::SavingOffReadOnly, fallback);
    case Storage::Problem::WriteFailed:
      return Localized(StringName::SavingOffFailed, fallback);
    case Storage::Problem::None:
      break;
  }
  return fallback;
}

void SavingNotice::Start() {
  Storage::FlushedEvent.Add(this, &SavingNotice::FlushedHandler);
  handlerAdded_ = true;
  if (Storage::IsReadOnly()) {
    Show(Storage::ReadOnlyProblem(), Storage::ReadOnlyReason());
    timed_ = true;
    Log::Message("Loader: told the player that progress is not being saved");
  }
}

void SavingNotice::OnDestroy() {
  if (handlerAdded_) Storage::FlushedEvent.Remove(this, &SavingNotice::FlushedHandler);
  Hide();
}

void SavingNotice::FlushedHandler(bool written) {
  if (written) {
    if (!failing_) return;
    failing_ = false;
    Log::Message("Saving: progress is being saved again");
    if (!timed_) Hide();
    return;
  }
  const std::string& reason = Storage::SaveFailure();
  const Storage::Problem problem = Storage::SaveProblem();
  // Told again only when something new is to be told: a first failure, or another reason.
  const bool news = !failing_ || (root_ && shownProblem_ != problem);
  failing_ = true;
  sinceRetry_ = 0;
  if (!news) return;
  timed_ = false;
  Show(problem, reason);
  Log::Message("Saving: told the player that progress is not being saved (" + reason + ")");
}

void SavingNotice::Update() {
  if (failing_) {
    sinceRetry_ += Time::unscaledDeltaTime();
    // What the last save point handed to storage is written as soon as there is room for it.
    if (sinceRetry_ >= kRetrySeconds) {
      sinceRetry_ = 0;
      Storage::Flush();
    }
  }
  if (!root_) return;
  shown_ += Time::unscaledDeltaTime();
  bool tapped = false;
  // Events rather than pointer states: a tap may go down and up within one frame.
  for (const InputEvent& e : Input::FrameEvents()) {
    const bool down = e.kind == InputEvent::Kind::PointerDown;
    if (down && panel_ && panel_->ContainsScreenPoint(e.position)) tapped = true;
  }
  if (tapped || (timed_ && shown_ >= kStartUpSeconds)) Hide();
}

void SavingNotice::Show(Storage::Problem problem, const std::string& fallback) {
  shown_ = 0;
  shownProblem_ = problem;
  const std::string reason = Reason(problem, fallback);
  if (root_) {
    reason_->text = reason;
    return;
  }
  SceneObject* root = SceneObject::Create("SavingOffNotice");
  root_.Reset(root);
  root->AddComponent<RectTransform>();
  // Above every other screen of the game.
  root->AddComponent<Canvas>()->sortingOrder = 1000;
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {540, 960};
  // Halfway between width and height: the same size on a phone held either way.
  scaler->matchWidthOrHeight = 0.5f;
  // Level changes come and go while it is up.
  SceneManager::DontDestroyOnLoad(root);

  panel_ = RectTransform::Create("Panel", root);
  panel_->SetAnchor({0.5f, 1}, {480, 100}, {0, -66});
  auto* back = panel_->gameObject().AddComponent<Image>();
  back->sprite = AssetCache::LoadSprite("ui/panel.png");
  back->type = Image::Type::Sliced;
  AddNoticeText(&panel_->gameObject(), "Title", Title(), 21, 20, 28)->bold = true;
  reason_ = AddNoticeText(&panel_->gameObject(), "Reason", reason, 15, 50, 28);
  FitLabelsToWidth(&panel_->gameObject(), {"Title", "Reason"});
}

void SavingNotice::Hide() {
  if (SceneObject* root = root_.Get()) SceneObject::Destroy(root);
  root_.Reset(nullptr);
  panel_ = nullptr;
  reason_ = nullptr;
}

}  // namespace quill
