#pragma once

namespace quill {

class Engine;

// "Pictures": a configured level's two pictures stacked as the game shows them, assembled, with
// a found mark on one difference and the hint pointer on another, so the level art, masks and
// marks can be looked at without playing. A tap below the pictures shows the next level.
void RegisterPicturesScene(Engine& engine);

}  // namespace quill
