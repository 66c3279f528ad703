/*
 * Checks LzssDecode and LzssUnpackedSize in three ways: on packed bytes written out by hand, on
 * buffers that LzssEncode packs and the decoder must restore, and against WindowDecode, a plain
 * reference unpacker that gets the same random input. Decode wraps the call for the tests that
 * only want the output, while the capacity tests call LzssDecode directly so they can inspect the
 * bytes behind the limit. The tests share no state, and their random data comes from fixed seeds,
 * so a failing case fails again the same way.
 */
#include "res/lzss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "lzss_encoder.h"

using databuilder::LzssEncode;
using Bytes = std::vector<uint8_t>;

namespace {

// The output is cut to the count LzssDecode returns, so comparing the result checks both length
// and content. The default capacity of 1 MiB is far above what these tests unpack, so it never
// cuts a result.
Bytes Decode(const Bytes& packed, int32_t capacity = 1 << 20) {
  Bytes out(static_cast<size_t>(capacity));
  const int32_t n = LzssDecode(static_cast<int32_t>(packed.size()), packed.data(), out.data(), capacity);
  out.resize(static_cast<size_t>(n));
  return out;
}

Bytes Str(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The standard fixes the sequence of mt19937, so a seed gives the same bytes everywhere. The
// packed size limits further down depend on that.
Bytes Random(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  Bytes out(n);
  for (auto& b : out) b = static_cast<uint8_t>(rng());
  return out;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace

// Flag bits are used lowest first: 1 is a literal byte, 0 a two-byte match. The match EE F0 holds
// position 0xFEE = 4078 (the high nibble of the second byte goes on top) and length 0 + 3. In the
// overlap case F2 means 2 + 3 = 5 bytes copied from two behind, so "ab" grows by "ababa".
TEST(LzssTest, HandBuiltBlocks) {
  const Bytes headerOnly = {0x56, 0x8D, 0x0F, 0x20, 5, 0, 0, 0};
  const Bytes zeroSizeHeader = {0x56, 0x8D, 0x0F, 0x20, 0, 0, 0, 0};
  struct Case {
    const char* what;
    Bytes packed;
    Bytes unpacked;
  } cases[] = {
      {"eight literals", {0xFF, 1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"a first match reads the spaces at 4078", {0x00, 0xEE, 0xF0}, Str("   ")},
      {"a match one behind the write position repeats the last byte",
       {0x01, 'x', 0xEE, 0xFF}, Str(std::string(19, 'x'))},
      {"a match that overlaps what it writes", {0x03, 'a', 'b', 0xEE, 0xF2}, Str("abababa")},
      {"the ninth item takes a new flag byte",
       {0xFF, 1, 2, 3, 4, 5, 6, 7, 8, 0x01, 9}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"a header with packed size 8 gives nothing", headerOnly, {}},
      {"the header is skipped", Concat({headerOnly, {0x01, 'z'}}), Str("z")},
      // Flag 0x56: match 8D 0F (18 spaces), literals 20 and 00, match 00 00
      // (window slots 0..2: 20 00 and the 20 it just wrote), literal 00.
      {"a header with size 0 is packed data", zeroSizeHeader,
       Concat({Str(std::string(19, ' ')), {0x00, 0x20, 0x00, 0x20, 0x00}})},
      {"a match cut after its first byte is dropped", {0x01, 'a', 0xEE}, Str("a")},
      {"a flag byte with nothing after it", {0xFF}, {}},
      {"a flag byte after eight items with nothing after it",
       {0xFF, 1, 2, 3, 4, 5, 6, 7, 8, 0x00}, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"empty", {}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Decode(c.packed), c.unpacked) << c.what;
  }
}

// The size is little-endian: 10 27 00 00 is 0x2710 = 10000. A result of 0 is ambiguous, since it
// stands for a missing header as well as for a stored size of 0, and the decoder treats both as
// packed data from the first byte.
TEST(LzssTest, UnpackedSizeReadsOnlyARecognisedHeader) {
  struct Case {
    const char* what;
    Bytes packed;
    int32_t size;
  } cases[] = {
      {"header", {0x56, 0x8D, 0x0F, 0x20, 0x10, 0x27, 0, 0, 0xFF}, 10000},
      {"header, nothing after it", {0x56, 0x8D, 0x0F, 0x20, 5, 0, 0, 0}, 5},
      {"size 0", {0x56, 0x8D, 0x0F, 0x20, 0, 0, 0, 0}, 0},
      {"negative size as stored", {0x56, 0x8D, 0x0F, 0x20, 0xFF, 0xFF, 0xFF, 0xFF}, -1},
      {"other magic", {0x56, 0x8D, 0x0F, 0x21, 5, 0, 0, 0}, 0},
      {"too short for a header", {0x56, 0x8D, 0x0F, 0x20, 5, 0, 0}, 0},
      {"empty", {}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LzssUnpackedSize(c.packed.data(), static_cast<int32_t>(c.packed.size())), c.size)
        << c.what;
  }
}

TEST(LzssTest, EachCallStartsWithAFreshWindow) {
  // This frame reads the window before writing it, so a window carried over
  // from an earlier call would change its output.
  const Bytes frame = {0x00, 0x00, 0x0F, 0x00, 0x0F};  // slots 0..17, twice
  const Bytes first = Decode(frame);
  // The first match fills slots 4078 to 4095 and the second slots 0 to 17, each reading 18 spaces
  // from slots 0 to 17. The block of 'x' decoded next puts 'x' in those very slots, so a window
  // that outlived its call would show up as 'x' in the frame below.
  ASSERT_EQ(first, Str(std::string(36, ' ')));
  // 37 bytes of 'x': slots 4078..4095 and 0..18.
  ASSERT_EQ(Decode({0x01, 'x', 0xEE, 0xFF, 0xEE, 0xFF}), Str(std::string(37, 'x')));
  EXPECT_EQ(Decode(frame), first);
  EXPECT_EQ(Decode(frame), first);
}

// Capacity 10 ends inside the match: one literal and 9 of its 18 bytes are written. A negative
// capacity counts as 0.
TEST(LzssTest, OutputStopsAtTheCapacity) {
  const Bytes literals = {0xFF, 1, 2, 3, 4, 5, 6, 7, 8};
  const Bytes match = {0x01, 'x', 0xEE, 0xFF};  // 19 bytes
  struct Case {
    const Bytes* packed;
    int32_t capacity;
    int32_t written;
  } cases[] = {
      {&literals, 8, 8}, {&literals, 5, 5}, {&literals, 0, 0}, {&literals, -3, 0},
      {&match, 19, 19},  {&match, 10, 10},  {&match, 1, 1},
  };
  for (const auto& c : cases) {
    // The buffer is larger than the longest output here, 19 bytes, so a write past the capacity
    // lands on a 0xAA byte and is seen without leaving the vector.
    Bytes out(32, 0xAA);
    const int32_t n = LzssDecode(static_cast<int32_t>(c.packed->size()), c.packed->data(), out.data(),
                                 c.capacity);
    EXPECT_EQ(n, c.written) << "capacity " << c.capacity;
    for (size_t i = static_cast<size_t>(std::max(c.capacity, 0)); i < out.size(); ++i) {
      ASSERT_EQ(out[i], 0xAA) << "wrote past capacity " << c.capacity << " at " << i;
    }
    // A cut output must be a prefix of the uncut one.
    const Bytes full = Decode(*c.packed);
    EXPECT_TRUE(std::equal(out.begin(), out.begin() + n, full.begin())) << "capacity " << c.capacity;
  }
  // A packed size of 0 or below reads nothing.
  Bytes out(4);
  EXPECT_EQ(LzssDecode(0, literals.data(), out.data(), 4), 0);
  EXPECT_EQ(LzssDecode(-1, literals.data(), out.data(), 4), 0);
}

TEST(LzssTest, EncodedBuffersDecodeBackToThemselves) {
  const Bytes far = Random(3000, 7);
  std::string text;
  while (text.size() < 20000) text += "The quick brown fox jumps over the lazy dog; ";
  Bytes map;
  for (int row = 0; row < 200; ++row) {
    for (int col = 0; col < 64; ++col) map.push_back(static_cast<uint8_t>((col / 8 + row / 16) % 5));
  }
  struct Case {
    const char* what;
    Bytes input;
    // The bound shows that matches are really found, as a literal-only encoder would pass the
    // round trip too. For 40 spaces and an 'x' the best is matches of 18, 18 and 4 plus one
    // literal: 1 flag byte + 6 + 1 = 8, reached only if the first match already uses the initial
    // window.
    size_t maxPacked;  // 0: no bound (incompressible)
  } cases[] = {
      {"empty", {}, 0},
      {"one byte", {0x42}, 0},
      {"one space", {' '}, 0},
      {"leading spaces match the initial window", Str(std::string(40, ' ') + "x"), 8},
      {"a run", Bytes(10000, 0x07), 1300},
      {"random", Random(5000, 1), 0},
      {"text", Str(text), 4000},
      {"map rows", map, 2500},
      // The repeat lies 4000 bytes back: only a match across most of the
      // window finds it.
      {"far matches", Concat({far, Random(1000, 9), far}), 5000},
      {"repeat exactly one window back", Concat({far, Random(1096, 5), far}), 5200},
      {"bytes that look like a header", {0x56, 0x8D, 0x0F, 0x20, 1, 0, 0, 0, 0x56}, 0},
  };
  for (const auto& c : cases) {
    for (bool header : {false, true}) {
      const Bytes packed = LzssEncode(c.input, header);
      const auto packedSize = static_cast<int32_t>(packed.size());
      const int32_t size = LzssUnpackedSize(packed.data(), packedSize);
      // Without a header the size must read as 0, or the decoder would skip the first 8 bytes of
      // packed data. This matters for the input that itself starts with the header's bytes.
      EXPECT_EQ(size, header ? static_cast<int32_t>(c.input.size()) : 0) << c.what;
      // Exactly the room the input needs.
      Bytes out(c.input.size() + 1, 0xAA);
      // The capacity is the input size with no slack, so the decoder may not ask for spare room.
      // The extra byte in the vector only keeps it from being empty for the empty input.
      const int32_t n = LzssDecode(packedSize, packed.data(), out.data(),
                                   static_cast<int32_t>(c.input.size()));
      out.resize(static_cast<size_t>(n));
      EXPECT_EQ(out, c.input) << c.what << (header ? " with header" : "");
      if (c.maxPacked) {
        EXPECT_LE(packed.size(), c.maxPacked + (header ? 8 : 0)) << c.what;
      }
    }
  }
}

TEST(LzssTest, HeaderlessFramesUnpackBackToBack) {
  // Sprite frames: headerless blocks stored one after another, each unpacked
  // on its own into the next part of one output area.
  const Bytes frames[] = {Str(std::string(300, 'a')), Random(200, 3), Str("   spaces   ")};
  Bytes packed;
  std::vector<size_t> ends;
  Bytes expected;
  for (const auto& f : frames) {
    const Bytes p = LzssEncode(f, false);
    packed.insert(packed.end(), p.begin(), p.end());
    ends.push_back(packed.size());
    expected.insert(expected.end(), f.begin(), f.end());
  }
  Bytes out(expected.size());
  size_t start = 0;
  int32_t at = 0;
  for (size_t end : ends) {
    // Each call gets only its own packed range and the room still left. The last frame begins with
    // spaces, so a match there may refer to the initial window and must give spaces, not the tail
    // of the frame stored just before it in the output.
    at += LzssDecode(static_cast<int32_t>(end - start), packed.data() + start, out.data() + at,
                     static_cast<int32_t>(out.size()) - at);
    start = end;
  }
  EXPECT_EQ(out, expected);
}

namespace {

// The unpacker as the format describes it: a 4096-byte window of spaces,
// every output byte written to it, a match read from it a byte at a time.
int32_t WindowDecode(const Bytes& in, Bytes& out) {
  uint8_t window[LzssWindowSize];
  std::fill(std::begin(window), std::end(window), LzssWindowFill);
  uint32_t w = LzssStartPosition;
  // A header with size 0 is not skipped, in line with the hand-built case above.
  size_t pos = LzssUnpackedSize(in.data(), static_cast<int32_t>(in.size())) != 0 ? LzssHeaderSize : 0;
  size_t written = 0;
  // The byte comes in by value, so it is read from the window before its slot is overwritten. A
  // match exactly 4096 bytes back, where p equals w, therefore still gets the old byte.
  const auto put = [&](uint8_t c) {
    out[written++] = c;
    window[w] = c;
    w = (w + 1) % LzssWindowSize;
  };
  while (pos < in.size()) {
    const uint8_t flags = in[pos++];
    for (int bit = 0; bit < 8; ++bit) {
      if (flags >> bit & 1) {
        if (pos >= in.size() || written >= out.size()) return static_cast<int32_t>(written);
        put(in[pos++]);
        continue;
      }
      // pos never exceeds the input size, so the unsigned subtraction cannot wrap. A lone first
      // byte of a match is dropped.
      if (in.size() - pos < 2) return static_cast<int32_t>(written);
      uint32_t p = in[pos] | (in[pos + 1] & 0xF0) << 4;
      const int length = (in[pos + 1] & 0x0F) + LzssMinMatch;
      pos += 2;
      for (int k = 0; k < length; ++k, p = (p + 1) % LzssWindowSize) {
        // Room is checked for each byte, so a match that does not fit still writes its first part.
        if (written >= out.size()) return static_cast<int32_t>(written);
        put(window[p]);
      }
    }
  }
  return static_cast<int32_t>(written);
}

}  // namespace

// The unpacker reads matches straight from its output in wide steps; on
// damaged and random blocks, cut at every kind of capacity, it must give what
// the byte-at-a-time window gives, and leave the rest of the buffer alone.
TEST(LzssTest, MatchesTheByteAtATimeWindowOnAnyInput) {
  std::mt19937 rng(81);
  for (int round = 0; round < 1500; ++round) {
    Bytes packed;
    if (round % 10 != 0) {
      packed.resize(rng() % 300);
      // About a quarter of the bytes are forced to 0, because a 0 used as a flag byte announces
      // eight matches in a row.
      for (auto& b : packed) b = static_cast<uint8_t>(rng() % 4 == 0 ? 0 : rng());
      // Purely random bytes would hardly ever form the magic, so some rounds get it planted to
      // reach the header path with a random size field.
      if (round % 4 == 1 && packed.size() >= 8) std::copy(std::begin(LzssMagic), std::end(LzssMagic), packed.begin());
    } else {
      // Short-distance repeats (overlapping matches) and runs.
      Bytes plain(rng() % 300);
      for (size_t i = 0; i < plain.size(); ++i)
        plain[i] = i == 0 || rng() % 6 == 0 ? static_cast<uint8_t>(rng() % 7) : plain[i - 1 - rng() % std::min<size_t>(i, 20)];
      // Every byte after the first is a new small value or a copy from 1 to 20 bytes back, so many
      // matches reach into their own output. Rounds 0, 20, 40 and so on carry a header, rounds 10,
      // 30, 50 do not.
      packed = LzssEncode(plain, round % 20 == 0);
    }
    const auto capacity = static_cast<int32_t>(1 + rng() % 1000);
    // Both buffers start with the same filler, so comparing them whole also catches bytes written
    // beyond the returned count.
    Bytes expected(static_cast<size_t>(capacity), 0xAB), got(static_cast<size_t>(capacity), 0xAB);
    const int32_t n = WindowDecode(packed, expected);
    ASSERT_EQ(LzssDecode(static_cast<int32_t>(packed.size()), packed.data(), got.data(), capacity), n)
        << "round " << round;
    ASSERT_EQ(got, expected) << "round " << round;
  }
}
