#pragma once

#include <string>

#include "differences/difference_kind.hpp"

namespace quill {

class HogWorld;

// One difference of a level: the item's name (the same in both pictures), the picture that
// shows it and the other one.
struct ItemWorldPair {
  ItemWorldPair(std::string id, HogWorld* world, std::string pairID, std::string secondID)
      : ID(std::move(id)), World(world), PairID(std::move(pairID)), SecondID(std::move(secondID)) {}

  std::string ID;
  HogWorld* World;
  HogWorld* World2 = nullptr;
  // The item's GroupID in pair-location mode; empty otherwise.
  std::string PairID;
  // A second item of World belonging to the same entry; empty in every entry the assembly makes.
  std::string SecondID;
  // Which picture shows the item: 0, the first.
  int WorldIndex = 0;
  // How the difference shows, and in which picture the item is left out, flipped or moved.
  DifferenceKind Kind = DifferenceKind::Missing;
  ChangedPicture Changed = ChangedPicture::Second;
};

}  // namespace quill
