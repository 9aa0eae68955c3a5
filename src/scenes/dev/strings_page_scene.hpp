#pragma once

namespace quill {

class Engine;

// "StringsPage": every row of the string table in the device's language (--lang), one page, so
// a translator or tester can see each text drawn with the game's fonts.
void RegisterStringsPageScene(Engine& engine);

}  // namespace quill
