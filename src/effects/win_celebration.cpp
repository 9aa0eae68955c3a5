/*
 * Start subscribes to the hub's before-win event, whose handler spawns the confetti; LateUpdate
 * then polls it through Confetti_ and destroys it once its particles are done.
 */
#include "effects/win_celebration.hpp"

#include "differences/location_api.hpp"
#include "effects/effect_templates.hpp"
#include "effects/ui_particle_system.hpp"
#include "platform/engine/log.hpp"

namespace quill {

void WinCelebration::Start() {
  LocationAPI* hub = LocationAPI::Instance();
  if (!hub) {
    Log::Warning("WinCelebration: no game screen hub, no confetti at the win");
    return;
  }
  hub->BeforeWinEvent.Add(this, &WinCelebration::BeforeWinHandler);
}

void WinCelebration::BeforeWinHandler() {
  // A repeated event while confetti is still falling adds no second one.
  if (Confetti_) return;
  SceneObject* confetti =
      EffectTemplates::Confetti().Instantiate(&gameObject(), gameObject().position());
  if (!confetti) return;
  confetti->SetAsLastSibling();
  Confetti_.Reset(confetti);
}

void WinCelebration::LateUpdate() {
  SceneObject* confetti = Confetti_.Get();
  if (!confetti) return;
  const auto* fx = confetti->GetComponent<UIParticleSystem>();
  // Without a UIParticleSystem nothing could report the end, so the object goes at once.
  if (!fx || !fx->IsAlive()) SceneObject::Destroy(confetti);
}

}  // namespace quill
