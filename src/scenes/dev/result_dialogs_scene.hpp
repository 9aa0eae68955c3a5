#pragma once

namespace quill {

class Engine;

// "ResultDialogs": the result and time-up panels over a level's two pictures, so they can be
// looked at without playing a level to its end. The page goes round four views, five seconds
// each: a won level with the like counter (the heart pressed halfway), the win of the last level
// (every level done), time up, and time up after the extra-time button found no video. Nothing it
// does is kept: the stored profile is put back when the page ends.
void RegisterResultDialogsScene(Engine& engine);

}  // namespace quill
