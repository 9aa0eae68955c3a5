/*
 * Checks a bit array stored in 32-bit words: how many words a length takes, where a bit lands,
 * what an index out of range does and how an array is rebuilt from given words. Bounds go by whole
 * words and not by the length, and misuse is logged, not thrown.
 */
#include <gtest/gtest.h>

#include "differences/bit_array_n.hpp"
#include "platform/engine/log.hpp"

namespace quill {
namespace {

// The count is the length divided by 32, rounded up: 33 bits need two words, and 0 bits need none.
TEST(BitArrayNTest, WordsCoverTheLength) {
  struct Case {
    int length;
    size_t words;
  };
  const Case cases[] = {{0, 0}, {1, 1}, {31, 1}, {32, 1}, {33, 2}, {64, 2}, {65, 3}};
  for (const Case& c : cases) {
    BitArrayN bits(c.length);
    EXPECT_EQ(bits.Length(), c.length);
    EXPECT_EQ(bits.Data().size(), c.words) << c.length << " bits";
    EXPECT_EQ(BitArrayN::WordCount(c.length), static_cast<int>(c.words));
    for (int32_t w : bits.Data())
      EXPECT_EQ(w, 0);
  }
}

TEST(BitArrayNTest, BitsLiveInTheirWordLeastSignificantFirst) {
  struct Case {
    int bit;
    size_t word;
    uint32_t value;
  };
  // Index divided by 32 gives the word, the remainder the position: 33 is bit 1 of word 1, value
  // 2. Words are signed, so the comparison casts them for bit 31.
  const Case cases[] = {{0, 0, 1u}, {5, 0, 1u << 5}, {31, 0, 1u << 31}, {32, 1, 1u}, {33, 1, 2u}};
  for (const Case& c : cases) {
    BitArrayN bits(64);
    bits.Set(c.bit, true);
    EXPECT_TRUE(bits[c.bit]);
    EXPECT_EQ(static_cast<uint32_t>(bits.Data()[c.word]), c.value) << "bit " << c.bit;
    EXPECT_EQ(bits.CountSet(), 1);
    bits.Set(c.bit, false);
    EXPECT_FALSE(bits[c.bit]);
  }
}

// Only the word is checked: bit 40 of a 33-bit array is still in word 1.
TEST(BitArrayNTest, IndexPastTheLengthInsideTheLastWordWorks) {
  BitArrayN bits(33);
  LogCapture log;
  bits.Set(40, true);
  EXPECT_TRUE(bits[40]);
  EXPECT_TRUE(log.Lines().empty());
}

TEST(BitArrayNTest, IndexOutsideEveryWordIsLoggedAndReadsFalse) {
  // 40 bits take two words, indexes 0 to 63, so 64 is the first one outside.
  for (int index : {64, -1, 1000}) {
    BitArrayN bits(40);
    LogCapture log;
    bits.Set(index, true);
    EXPECT_FALSE(bits[index]);
    EXPECT_EQ(bits.CountSet(), 0);
    // One line comes from the write and one from the read.
    EXPECT_EQ(log.Lines().size(), 2u) << index;
    EXPECT_TRUE(log.ContainsSubstring("BitArrayN: bit " + std::to_string(index)));
  }
}

TEST(BitArrayNTest, FromWordsKeepsTheBitsAndMendsAWrongWordCount) {
  // The first word sets bits 0 and 31, the second sets bit 32: three in all.
  BitArrayN exact = BitArrayN::FromWords(33, {static_cast<int32_t>(0x80000001u), 1});
  EXPECT_TRUE(exact[0]);
  EXPECT_TRUE(exact[31]);
  EXPECT_TRUE(exact[32]);
  EXPECT_EQ(exact.CountSet(), 3);

  LogCapture log;
  // 7 has three bits set; the count stays 3, so the two added words are zero. In the other
  // direction, the surplus word is dropped.
  BitArrayN shortOne = BitArrayN::FromWords(65, {7});
  EXPECT_EQ(shortOne.Data().size(), 3u);
  EXPECT_EQ(shortOne.CountSet(), 3);
  BitArrayN longOne = BitArrayN::FromWords(1, {1, 1});
  EXPECT_EQ(longOne.Data().size(), 1u);
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_TRUE(log.ContainsSubstring("1 words for 65 bits, 3 expected"));
}

}  // namespace
}  // namespace quill
