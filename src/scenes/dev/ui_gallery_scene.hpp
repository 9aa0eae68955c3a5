#pragma once

#include <string>
#include <utility>
#include <vector>

namespace quill {

class Engine;

// "UiGallery": the engine's own demo and screenshot fixture. Two world cameras with stacked
// viewports, nine-slice panels, a filled bar, a line of text in each of the game's languages,
// a button that counts its clicks and a picture that can be dragged and wheel-zoomed.
void RegisterUiGalleryScene(Engine& engine);

// The gallery's sample line for each language, by the language's English name.
const std::vector<std::pair<std::string, std::string>>& UiGallerySamples();

}  // namespace quill
