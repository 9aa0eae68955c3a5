#pragma once

#include <cstdint>
#include <vector>

namespace quill {

// A fixed number of bits packed into 32-bit words: bit i lives in word i >> 5 at position
// i & 31, the least significant bit first. The hit mask of a group is one of these.
class BitArrayN {
 public:
  BitArrayN() = default;
  // length bits, all clear; a negative length is logged and taken as 0.
  explicit BitArrayN(int length);
  // Bits as stored in a level file; words beyond those the length needs are dropped and
  // missing ones are clear, each with a logged error.
  static BitArrayN FromWords(int length, std::vector<int32_t> words);

  // Only the word is checked, not i against Length(): bits past the length inside the last word
  // read and write like any other. An index outside every word is logged and reads false.
  bool operator[](int i) const {
    const unsigned word = static_cast<unsigned>(i) >> 5;
    if (i < 0 || word >= Data_.size()) return OutOfWords(i);
    return (static_cast<uint32_t>(Data_[word]) >> (i & 31)) & 1u;
  }
  // An index outside every word is logged and changes nothing.
  void Set(int i, bool value);

  int Length() const { return Length_; }
  const std::vector<int32_t>& Data() const { return Data_; }
  // Words needed for length bits: 0 for 0, 1 for 32, 2 for 33.
  static int WordCount(int length) {
    return length <= 0 ? 0 : (length >> 5) + ((length & 31) != 0);
  }
  int CountSet() const;

 private:
  bool OutOfWords(int i) const;

  int Length_ = 0;
  std::vector<int32_t> Data_;
};

}  // namespace quill
