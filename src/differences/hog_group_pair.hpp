#pragma once

namespace quill {

class HogGroup;

// Two items of one picture that share a GroupID, as the pair index of a picture world holds
// them; Group2 is null until the second one turns up.
struct HogGroupPair {
  HogGroupPair(HogGroup* group1, HogGroup* group2) : Group1(group1), Group2(group2) {}
  HogGroup* Group1;
  HogGroup* Group2;
};

}  // namespace quill
