#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "differences/difference_kind.hpp"
#include "differences/level_file.hpp"

// What makes a level picture fair to play: each item, drawn, stands out from what lies beneath
// it (so the player can spot it in one picture missing from the other), is big enough to find
// with a finger, and owns its tap area alone (so a tap resolves to one item).
struct FairPictureRules {
  // An item's ink (its mask before the tap margin) spans at least this many pixels each way.
  int MinSide = 24;
  // A pixel of an item differs visibly when its colour distance (ColourDistance) to the picture
  // without the item exceeds this.
  double MinDistance = 12.0;
  // At least this share of an item's ink pixels differs visibly.
  double MinVisibleShare = 0.5;
  // A layer pixel belongs to the ink from this alpha up, as in the import step.
  int OpaqueAlpha = 128;
};

// One item's measured figures.
struct FairItemFigures {
  std::string Name;
  // The ink: the Mask layer's half-opaque pixels, or the Image layer's (what the import step
  // grows into the tap area), in picture pixels, y down.
  int InkX = 0, InkY = 0, InkWidth = 0, InkHeight = 0;
  bool Tappable = false;
  // The drawn ink (the Image layer's half-opaque pixels, whatever the mask): its pixel count,
  // and how many of them differ from the picture without the item by more than MinDistance.
  int InkPixels = 0;
  int VisiblePixels = 0;
  double MedianDistance = 0.0;
  // Mean lightness change and mean change of colour (a, b) over the drawn ink, to tell the author
  // whether the item only differs in brightness.
  double MeanLightness = 0.0;
  double MeanColour = 0.0;
  // The kinds of difference the item allows.
  quill::DifferenceKinds Kinds = quill::kOnlyMissing;

  double VisibleShare() const { return InkPixels ? double(VisiblePixels) / InkPixels : 0.0; }
};

// Two items whose tap areas share cells.
struct FairOverlap {
  std::string First, Second;
  int Cells = 0;
  // The shared cells' box, in picture pixels, y down.
  int X = 0, Y = 0, Width = 0, Height = 0;
};

class FairPictureCheck {
 public:
  // The distance between two sRGB colours (0 to 255 a channel): CIE L*a*b* distance with the
  // lightness difference counted at half weight. A change of colour counts in full, a change of
  // lightness alone must be twice as large to count the same: on a phone in daylight, or to a
  // player's eye adapted to a picture's own light and shade, a patch that is only lighter or
  // darker than its surroundings reads as lighting, not as a thing that is there.
  static double ColourDistance(const unsigned char a[3], const unsigned char b[3]);

  // Measures every item of a level whose layer pictures are in folder. On a layer picture that
  // cannot be read, answers false with the reason in problem.
  static bool Measure(const quill::LevelFile& level, const std::filesystem::path& folder,
                      const FairPictureRules& rules, std::vector<FairItemFigures>& items,
                      std::vector<FairOverlap>& overlaps, std::string& problem);

  // One line per broken rule, naming the item, the figures measured and what to change; empty
  // when the picture is fair.
  static std::vector<std::string> Problems(const std::vector<FairItemFigures>& items,
                                           const std::vector<FairOverlap>& overlaps,
                                           const FairPictureRules& rules);

  // Loads the level file and checks it: every problem line, prefixed with the level's path
  // (a level file that cannot be loaded gives one line saying why).
  static std::vector<std::string> CheckFile(const std::filesystem::path& levelPath,
                                            const FairPictureRules& rules);
};
