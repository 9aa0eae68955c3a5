#pragma once

namespace quill {

class Engine;

// The scene every level change passes through: a plain dark screen while the last level's
// assets are released and an interstitial may show, then the game scene and the level's
// picture scene load in its place.
void RegisterCleanupLoaderScene(Engine& engine);

}  // namespace quill
