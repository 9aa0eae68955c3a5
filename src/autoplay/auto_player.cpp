#include "autoplay/auto_player.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "app/input/ui_manager.hpp"
#include "app/level/game_options.hpp"
#include "dialogs/dialog_directory.hpp"
#include "dialogs/dialogs_dump.hpp"
#include "dialogs/loose_dialog.hpp"
#include "dialogs/message_box_dialog.hpp"
#include "dialogs/result_dialog.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "session/game_differences_dialog.hpp"
#include "view/world_controller.hpp"

namespace quill {
namespace {

// The visible, active object's centre on screen, if it is on screen at all.
std::optional<Vector2> ScreenCentre(const SceneObject* object) {
  if (!object || !object->activeInHierarchy()) return std::nullopt;
  const auto* rt = object->GetComponent<RectTransform>();
  if (!rt) return std::nullopt;
  const Rect r = rt->screenRect();
  if (r.width <= 0 || r.height <= 0) return std::nullopt;
  return Vector2{r.x + r.width / 2, r.y + r.height / 2};
}

bool Visible(DialogKind kind) {
  const Dialog* d = DialogDirectory::Find(kind);
  return d && d->IsVisible();
}

std::string SecondsText(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", s);
  return text;
}

}  // namespace

AutoPlayer::AutoPlayer(int levels) : levels_(levels) {}

void AutoPlayer::Attach(Engine& engine) {
  engine.AddSystem(FramePhase::EndOfFrame, [this, &engine] { Step(engine); });
  Log::Message("autoplay: playing " + std::to_string(levels_) + " levels");
}

int AutoPlayer::ExitCode() const {
  if (failed_) return 1;
  if (won_ < levels_) {
    Log::Error("autoplay: the run ended after " + std::to_string(won_) + " of " +
               std::to_string(levels_) + " levels");
    return 1;
  }
  return 0;
}

float AutoPlayer::Uniform(float min, float max) {
  return std::uniform_real_distribution<float>(min, max)(random_);
}

void AutoPlayer::Tap(Engine& engine, Vector2 screen) {
  engine.QueueInput({InputEvent::Kind::PointerDown, 0, screen});
  release_ = screen;
  ++taps_;
}

void AutoPlayer::Fail(Engine& engine, const std::string& why) {
  Log::Error("autoplay: " + why);
  failed_ = true;
  engine.RequestQuit();
}

void AutoPlayer::Step(Engine& engine) {
  if (failed_ || engine.QuitRequested()) return;
  // A press is released on the next frame, as a finger lifts.
  if (release_) {
    engine.QueueInput({InputEvent::Kind::PointerUp, 0, *release_});
    release_.reset();
    cooldown_ = 12;
    return;
  }
  if (cooldown_ > 0) {
    --cooldown_;
    return;
  }
  if (AdStep(engine) || ResultStep(engine) || LooseStep(engine) || MenuStep(engine)) return;
  PlayStep(engine);
}

bool AutoPlayer::AdStep(Engine& engine) {
  // The house ad's close button shows once its countdown has run out.
  const SceneObject* overlay = SceneObject::Find("HouseAdOverlay");
  if (!overlay) return false;
  if (auto close = ScreenCentre(overlay->FindChild("Close"))) Tap(engine, *close);
  return true;
}

bool AutoPlayer::ResultStep(Engine& engine) {
  ResultDialog* result = ResultDialog::Instance();
  if (!result || !result->IsVisible()) return false;
  // Input comes back once the panel has opened.
  // The result has recorded the win by now, so the run may end here.
  if (won_ >= levels_) {
    Log::Message("autoplay: " + std::to_string(won_) + " levels won, quitting");
    engine.RequestQuit();
    return true;
  }
  if (const UIManager* ui = UIManager::Instance(); ui && ui->Blocked()) return true;
  if (auto ok = ScreenCentre(result->OkButtonAndroid.Get())) {
    Tap(engine, *ok);
    cooldown_ = 60;
  }
  return true;
}

bool AutoPlayer::LooseStep(Engine& engine) {
  if (!Visible(DialogKind::Loose)) return false;
  if (const UIManager* ui = UIManager::Instance(); ui && ui->Blocked()) return true;
  const Dialog* loose = DialogDirectory::Find(DialogKind::Loose);
  if (auto restart = ScreenCentre(loose->gameObject().FindChild("RestartButton"))) {
    Log::Message("autoplay: time ran out on " + level_ + ", restarting it");
    ++restarts_;
    Tap(engine, *restart);
    cooldown_ = 60;
  }
  return true;
}

bool AutoPlayer::MenuStep(Engine& engine) {
  // Any other panel in front of play (the rating request, a menu) is declined or closed, the
  // way a player who just wants to play on would.
  static const char* const kDismiss[] = {"NoButton", "CloseButton", "ResumeButton", "OkButton"};
  if (const UIManager* ui = UIManager::Instance(); ui && ui->Blocked()) return false;
  for (const nlohmann::json& dialog : DialogsDump::Build()) {
    if (dialog.value("name", "") == "GameDifferencesDialog" || !dialog.contains("buttons"))
      continue;
    if (dialog.value("state", "open") != "open") return true;
    for (const char* name : kDismiss) {
      for (const nlohmann::json& b : dialog["buttons"]) {
        if (b.value("name", "") != name || !b.value("interactable", true)) continue;
        Log::Message("autoplay: " + dialog.value("name", std::string("a dialog")) + ": " + name);
        Tap(engine, {b["x"].get<float>(), b["y"].get<float>()});
        cooldown_ = 30;
        return true;
      }
    }
  }
  return false;
}

bool AutoPlayer::PlayStep(Engine& engine) {
  GameDifferencesDialog* screen = GameDifferencesDialog::Instance();
  if (!screen) return false;
  const double now = Time::timeAsDouble();
  // Every level, a restart included, comes with a new screen (which may take the old one's
  // place in memory, so a screen no longer won counts as new too, and so does one showing
  // another level: a refused level's screen is replaced before it plays).
  if (screen != screen_ || (reported_ && screen->State() != GameDialog::StateName::Win) ||
      GameOptions::LevelIndex() != levelIndex_ || GameOptions::LocationSceneName() != level_) {
    screen_ = screen;
    levelIndex_ = GameOptions::LevelIndex();
    level_ = GameOptions::LocationSceneName();
    levelStart_ = lastProgress_ = now;
    lastRemaining_ = screen->RemainingCount();
    reported_ = false;
  }
  if (screen->State() == GameDialog::StateName::Win && !reported_) {
    reported_ = true;
    ++won_;
    Log::Message("autoplay: level " + std::to_string(levelIndex_ + 1) + " (" + level_ +
                 ") won in " + SecondsText(screen->GameTime()) + " of play with " +
                 std::to_string(screen->MissCount()) + " wrong taps, " +
                 std::to_string(screen->TotalItemCount()) + " differences, " +
                 SecondsText(now - levelStart_) + " in all");
    return true;
  }
  if (!screen->IsPlay() || screen->IsPaused()) return true;
  if (const UIManager* ui = UIManager::Instance(); ui && ui->Blocked()) return true;
  // A message box in front (no video, an update offer) is answered with its OK or No.
  if (MessageBoxDialog* box = MessageBoxDialog::Instance(); box && box->IsVisible()) {
    for (SceneObject* button : {box->NoButton.Get(), box->OkButton.Get()}) {
      if (auto p = ScreenCentre(button)) {
        Tap(engine, *p);
        return true;
      }
    }
    return true;
  }

  if (screen->RemainingCount() != lastRemaining_) {
    lastRemaining_ = screen->RemainingCount();
    lastProgress_ = now;
  }
  if (now - lastProgress_ > StuckSeconds) {
    Fail(engine, "no progress on " + level_ + " for " + SecondsText(now - lastProgress_));
    return true;
  }

  const auto targets = screen->RemainingTargets();
  std::vector<Vector2> points;
  for (const auto& t : targets) {
    if (t.first) points.push_back(*t.first);
    if (t.second) points.push_back(*t.second);
  }
  if (points.empty()) {
    // What is left lies outside the zoomed view: zoom out over the upper picture, as a
    // player would.
    if (screen->Controller) {
      if (const RectTransform* rt = screen->Controller->RT.Get()) {
        const Rect area = rt->screenRect();
        InputEvent wheel{
            InputEvent::Kind::Wheel, 0, {area.x + area.width / 2, area.y + area.height / 2}};
        wheel.wheel = -0.3f;
        engine.QueueInput(wheel);
      }
    }
    cooldown_ = 20;
    return true;
  }

  // Now and then a tap where no difference is still to find, inside the upper picture.
  if (taps_ % WrongTapEvery == WrongTapEvery - 1 && screen->Controller) {
    if (const RectTransform* rt = screen->Controller->RT.Get()) {
      const Rect area = rt->screenRect();
      for (int attempt = 0; attempt < 8; ++attempt) {
        const Vector2 p{area.x + area.width * Uniform(0.15f, 0.85f),
                        area.y + area.height * Uniform(0.15f, 0.85f)};
        const bool clear = std::all_of(points.begin(), points.end(), [&](Vector2 q) {
          return std::hypot(p.x - q.x, p.y - q.y) > 90;
        });
        if (clear) {
          Tap(engine, p);
          return true;
        }
      }
    }
  }
  // Alternate between the pictures, as a player's eye does.
  const auto& pick = targets[std::uniform_int_distribution<size_t>(0, targets.size() - 1)(random_)];
  std::optional<Vector2> p = (taps_ % 2 == 0 ? pick.first : pick.second);
  if (!p) p = pick.first ? pick.first : pick.second;
  if (!p) p = points.front();
  Tap(engine, *p);
  return true;
}

}  // namespace quill
