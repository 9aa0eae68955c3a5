#pragma once

namespace quill {

class Engine;

// "Monetisation": a check screen for ads and purchases. Watch a rewarded ad, show an
// interstitial, toggle the banner, buy a hint pack or remove-ads, with the profile's hints and
// flags shown live.
void RegisterMonetisationScene(Engine& engine);

}  // namespace quill
