#pragma once

#include "platform/engine/prefab.hpp"

namespace quill {

class SceneObject;

// The small self-removing effects the game places, as templates built in code.
namespace EffectTemplates {

// Sparks thrown out of a found mark at the win, in its picture's world; the object removes
// itself once the sparks are gone.
const Prefab& SparkBurst();
// Confetti falling from the top edge of the UI rectangle it is placed in.
const Prefab& Confetti();
// One coin of a hint reward's flight, for FlyingAnimationComponent.
const Prefab& FlyingCoin();
// The red cross a missed tap leaves, added under the miss effect's root: it pops in, then the
// whole effect fades and removes itself.
void AddMissCross(SceneObject& root);

}  // namespace EffectTemplates
}  // namespace quill
