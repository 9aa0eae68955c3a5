/*
 * Keeps the word vector exactly as long as the bit length needs, whichever way the array is built,
 * so that index checks can rely on its size alone.
 */
#include "differences/bit_array_n.hpp"

#include <bit>
#include <string>

#include "platform/engine/log.hpp"

namespace quill {

BitArrayN::BitArrayN(int length) {
  if (length < 0) {
    Log::Error("BitArrayN: negative length " + std::to_string(length) + " taken as 0");
    length = 0;
  }
  Length_ = length;
  Data_.assign(static_cast<size_t>(WordCount(length)), 0);
}

BitArrayN BitArrayN::FromWords(int length, std::vector<int32_t> words) {
  BitArrayN bits(length);
  const size_t want = bits.Data_.size();
  if (words.size() != want) {
    Log::Error("BitArrayN: " + std::to_string(words.size()) + " words for " +
               std::to_string(bits.Length_) + " bits, " + std::to_string(want) + " expected");
    words.resize(want, 0);
  }
  bits.Data_ = std::move(words);
  return bits;
}

void BitArrayN::Set(int i, bool value) {
  const unsigned word = static_cast<unsigned>(i) >> 5;
  if (i < 0 || word >= Data_.size()) {
    OutOfWords(i);
    return;
  }
  // For i = 37 the word is 1 and the mask is 1 << 5 = 32. Unsigned arithmetic keeps bit 31 clear
  // of the sign.
  const uint32_t mask = 1u << (i & 31);
  uint32_t w = static_cast<uint32_t>(Data_[word]);
  w = value ? (w | mask) : (w & ~mask);
  Data_[word] = static_cast<int32_t>(w);
}

// Counts whole words, so set bits past Length() in the last word are included.
int BitArrayN::CountSet() const {
  int n = 0;
  for (int32_t w : Data_)
    n += std::popcount(static_cast<uint32_t>(w));
  return n;
}

bool BitArrayN::OutOfWords(int i) const {
  Log::Error("BitArrayN: bit " + std::to_string(i) + " outside its " +
             std::to_string(Data_.size()) + " words");
  // The false result lets operator[] return this call directly.
  return false;
}

}  // namespace quill
