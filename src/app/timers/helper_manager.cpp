#include "app/timers/helper_manager.hpp"

#include <cmath>
#include <string>

#include "app/analytics/custom_analytics.hpp"
#include "app/config/globals.hpp"
#include "app/profile/profile.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/number_format.hpp"
#include "platform/engine/numbers.hpp"
#include "platform/engine/time.hpp"

namespace quill {
namespace {

// The session length goes out as the device writes numbers ("3,20" in Germany).
std::string MinutesText(float minutes) {
  return NumberFormat::ForLocale(Device::locale()).Fixed(static_cast<double>(minutes), 2);
}

}  // namespace

Event<>& HelperManager::TimerTickEvent() {
  static Event<> event;
  static const bool seeded = (event.Add([] {}), true);
  (void)seeded;
  return event;
}

Event<>& HelperManager::ResumeEvent() {
  static Event<> event;
  return event;
}

void HelperManager::Awake() {
  ClaimInstance();
}

void HelperManager::OnDestroy() {
  ReleaseInstance();
}

void HelperManager::Start() {
  StartSession();
}

void HelperManager::Update() {
  if (InBackground_) return;
  Time_ += Time::deltaTime();
  // One tick a frame at most: a long frame carries its remainder into the frames after it.
  if (Time_ >= 1.0f) {
    Time_ -= 1.0f;
    Tick();
  }
}

void HelperManager::Tick() {
  if (Profile::Instance()) Profile::UpdateFreeHintTimer(1);
  TimerTickEvent().Invoke();
}

void HelperManager::UpdateLongTimers() {
  if (!Profile::Instance()) return;
  const float now = Globals::GetGlobalTime();
  const float gap = now - Profile::Data().LastTime;
  // A gap no clock could show (NaN, infinite, or beyond the int range of seconds) is a broken
  // timestamp, not a long absence: like a clock moved back, it counts as no time.
  if (!std::isfinite(gap) || std::fabs(gap) >= 2147483648.0f) return;
  int elapsed = RoundToInt(gap);
  if (elapsed >= MaxCatchUpSeconds) elapsed = 0;
  if (elapsed <= 0) return;
  Profile::UpdateFreeHintTimer(elapsed);
  Profile::Data().LastTime = now;
}

void HelperManager::StartSession() {
  if (SessionStarted_) return;
  SessionStarted_ = true;
  StartSessionTime_ = Globals::GetGlobalTime();
  CustomAnalytics::Log("start_session");
}

void HelperManager::EndSession() {
  if (!SessionStarted_) return;
  SessionStarted_ = false;
  const float minutes = (Globals::GetGlobalTime() - StartSessionTime_) / 60.0f;
  CustomAnalytics::Log("end_session", "level_time", MinutesText(minutes));
}

void HelperManager::OnApplicationPause(bool paused) {
  InBackground_ = paused;
  if (paused) {
    EndSession();
    if (Profile::Instance()) Profile::Save(true);
    return;
  }
  StartSession();
  ResumeEvent().Invoke();
  UpdateLongTimers();
}

void HelperManager::OnApplicationQuit() {
  EndSession();
  if (Profile::Instance()) Profile::Save(true);
}

}  // namespace quill
