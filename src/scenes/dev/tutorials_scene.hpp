#pragma once

namespace quill {

class Engine;

// "Tutorials": the first two levels' lessons over their pictures, stacked as the game shows
// them, without the rest of the play screen: the tap hand on the first level, the pinch hand
// on the second that hands over to a tap pointer once the first picture is zoomed all the way
// in. A tap on the strip below the pictures grants three hints, which fly as coins to the hint
// icon there. "Tutorials2" starts from the second level.
void RegisterTutorialsScene(Engine& engine);

}  // namespace quill
