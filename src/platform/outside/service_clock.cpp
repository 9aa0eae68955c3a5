/*
 * Turns the per-frame update of a scene object into one-shot timers for a service. After makes the
 * object if needed and queues a callback under an absolute due time; the object's component calls
 * Tick on each update, which runs what is due and then onFrame. Clock and component point at each
 * other, so whichever goes first clears the link.
 */
#include "platform/outside/service_clock.hpp"

#include <algorithm>

#include "platform/engine/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/time.hpp"

namespace quill {
namespace {

class ServiceClockDriver : public Component {
 public:
  ServiceClock* clock = nullptr;

 protected:
  void Update() override {
    if (clock) clock->Tick(Time::unscaledDeltaTime());
  }
  void OnDestroy() override {
    if (clock) clock->Gone();
  }
};

}  // namespace

ServiceClock::ServiceClock(std::string objectName, std::function<void(float)> onFrame)
    : objectName_(std::move(objectName)), onFrame_(std::move(onFrame)) {}

ServiceClock::~ServiceClock() {
  if (SceneObject* o = object_.Get()) {
    // Cleared before the object is destroyed, so that OnDestroy cannot call Gone on a clock that
    // no longer exists.
    if (auto* d = o->GetComponent<ServiceClockDriver>()) d->clock = nullptr;
    SceneObject::Destroy(o);
  }
}

SceneObject* ServiceClock::Object() {
  if (SceneObject* o = object_.Get()) return o;
  if (!Engine::Current()) return nullptr;
  SceneObject* o = SceneObject::Create(objectName_);
  o->AddComponent<ServiceClockDriver>()->clock = this;
  SceneManager::DontDestroyOnLoad(o);
  object_.Reset(o);
  return o;
}

void ServiceClock::After(float seconds, std::function<void()> run) {
  Object();
  timers_.push_back({Time::unscaledTimeAsDouble() + seconds, std::move(run)});
}

void ServiceClock::Tick(float unscaledDeltaTime) {
  // Run what is due now, earliest first; a timer may add timers, which wait for a later frame.
  const double now = Time::unscaledTimeAsDouble();
  std::vector<Timer> due;
  for (auto it = timers_.begin(); it != timers_.end();) {
    if (it->at <= now) {
      due.push_back(std::move(*it));
      it = timers_.erase(it);
    } else {
      ++it;
    }
  }
  // Stable, so timers due at the same moment run in the order they were added.
  std::stable_sort(due.begin(), due.end(),
                   [](const Timer& a, const Timer& b) { return a.at < b.at; });
  for (Timer& t : due)
    t.run();
  if (onFrame_) onFrame_(unscaledDeltaTime);
}

void ServiceClock::Gone() {
  object_.Reset(nullptr);
  timers_.clear();
}

}  // namespace quill
