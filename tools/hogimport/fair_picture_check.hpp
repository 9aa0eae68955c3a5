#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "colour_vision.hpp"
#include "differences/difference_kind.hpp"
#include "differences/level_file.hpp"

class LayerPictures;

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

// How plainly one item's difference of a kind that keeps it in both pictures (colour, variant,
// mirrored) shows: the picture with the item as first drawn against the picture with it
// changed. A colour change is measured over the item's drawn ink and for every vision; a variant
// or a flip over the pixels that differ, with normal vision, a shift of a pixel either way not
// counting as a difference (art drawn a pixel apart is not a change a player can see).
struct FairChangeFigures {
  std::string Name;
  quill::DifferenceKind Kind = quill::DifferenceKind::Colour;
  // Where the item's ink starts, in picture pixels, y down.
  int InkX = 0, InkY = 0;
  // The pixels the rule is measured over, and of them, per vision (indexed by Vision), those
  // whose colour distance exceeds MinDistance.
  int Pixels = 0;
  std::array<int, 4> Visible{};
  // The box of the pixels that differ visibly to normal colour vision.
  int ChangedWidth = 0, ChangedHeight = 0;
  // Mean lightness change and colour change over those pixels, as for an item.
  double MeanLightness = 0.0;
  double MeanColour = 0.0;

  double Share(Vision vision) const {
    return Pixels ? double(Visible[static_cast<std::size_t>(vision)]) / Pixels : 0.0;
  }
  // The vision the change shows least to (normal vision for all but colour).
  Vision Worst() const;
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

  // How each change shows that the level's items allow and keep the item in both pictures:
  // their colour and variant looks, and their flip when they allow mirrored.
  static bool MeasureChanges(const quill::LevelFile& level, const std::filesystem::path& folder,
                             const FairPictureRules& rules, std::vector<FairChangeFigures>& changes,
                             std::string& problem);
  // One change: the group drawn as the kind changes it, its layer pictures from pictures.
  static bool MeasureChange(const quill::LevelFile& level, LayerPictures& pictures,
                            const quill::LevelFile::Group& group, quill::DifferenceKind kind,
                            const FairPictureRules& rules, FairChangeFigures& figures,
                            std::string& problem);
  // A line saying what to change when the change is too subtle or too small, or nothing.
  static std::optional<std::string> ChangeProblem(const FairChangeFigures& change,
                                                  const FairPictureRules& rules);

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
