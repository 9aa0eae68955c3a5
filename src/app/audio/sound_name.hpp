#pragma once

namespace quill {

// The effects, by their position in the effect table.
enum class SoundName { Click, Hint, HogEnd, Item1, Item2, Item3, Item4, Item5, Missclick, Count };

inline constexpr int SoundNameCount = static_cast<int>(SoundName::Count);

}  // namespace quill
