#pragma once

namespace quill {

class Engine;

// "Menus": a level's two pictures with a bar of buttons that open each menu of the play screen
// (pause, shop, invite, rate, exit, start) over them, on the profile and the local ads and
// store, for screenshots and for trying by hand. Two more buttons set what the shop offers
// (nothing bought, a hint pack bought, ads removed) and whether the free hint is waiting.
// The back key opens the exit dialog when nothing is open.
void RegisterMenusScene(Engine& engine);

}  // namespace quill
