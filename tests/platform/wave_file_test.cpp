/*
 * Builds small wave files in memory, some valid and some damaged in one place, and runs
 * ParseWaveFile over them. The helpers start from one short tone and rearrange, cut or patch its
 * bytes, so the expected sizes follow from that tone. The parser has to cope with chunks in
 * varying order and report a reason when it refuses.
 */
#include "platform/wave_file.h"

#include <gtest/gtest.h>

#include "wav_writer.h"

using databuilder::WavWriter;

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// The size and channel count are compared for accepted files alone; rows that must fail carry
// zeros there.
struct WaveCase {
  const char* label;
  std::vector<uint8_t> bytes;
  bool ok;
  size_t dataSize;
  uint16_t channels;
};

WavWriter Tone(uint16_t channels = 1, uint16_t bits = 16) {
  WavWriter w(8000, channels, bits);
  // Ten milliseconds at 8000 frames a second are 80 frames: 160 bytes in 16-bit mono, 320 in
  // stereo and 80 in 8-bit mono.
  w.AddTone(10, 440, 1000);  // 80 frames
  return w;
}

std::vector<uint8_t> DataFirst() {
  WavWriter w = Tone();
  w.SetDataFirst(true);
  return w.Bytes();
}
std::vector<uint8_t> WithOddExtra() {
  WavWriter w = Tone(2);
  w.SetDataFirst(true);
  w.AddChunk("LIST", Bytes("abc"));
  return w.Bytes();
}
std::vector<uint8_t> ExtraFirst() {
  // An unknown chunk of odd length in front of everything, padded.
  std::vector<uint8_t> tone = Tone().Bytes();
  // The first 12 bytes are the RIFF tag, the size and the WAVE tag; chunks begin after them. The
  // size field is copied as it was and does not count the inserted bytes.
  std::vector<uint8_t> out(tone.begin(), tone.begin() + 12);
  // The length says 3, little-endian, and leaves out the final zero, which pads the chunk to an
  // even size. A walk that forgot the padding would read the next id one byte off.
  const std::vector<uint8_t> extra = {'j', 'u', 'n', 'k', 3, 0, 0, 0, 'x', 'y', 'z', 0};
  out.insert(out.end(), extra.begin(), extra.end());
  out.insert(out.end(), tone.begin() + 12, tone.end());
  return out;
}
std::vector<uint8_t> ZeroIdBeforeData() {
  // Offset 12 is the id of the first chunk, here the data. With the walk ending there, the format
  // chunk behind it is not reached and parsing fails.
  std::vector<uint8_t> b = DataFirst();
  b[12] = b[13] = b[14] = b[15] = 0;  // the walk ends at the first chunk
  return b;
}
std::vector<uint8_t> DataPastEnd() {
  std::vector<uint8_t> b = Tone().Bytes();
  b.erase(b.end() - 31, b.end());  // cut inside the data: 129 bytes stay, 128 whole blocks
  return b;
}
std::vector<uint8_t> Patched(size_t offset, uint8_t value) {
  // Starting from a valid file means that a single field is wrong. A block size of 4, for
  // instance, contradicts one channel of 16 bits, which needs 2. Clearing bytes 24 and 25 is
  // enough for rate 0, because 8000 is 0x1F40 and fits in two bytes.
  std::vector<uint8_t> b = Tone().Bytes();
  b[offset] = value;
  return b;
}

TEST(WaveFile, ChunkWalk) {
  // fmt record starts at 20: tag 20, channels 22, rate 24, block 32, bits 34.
  const WaveCase cases[] = {
      {"fmt first", Tone().Bytes(), true, 160, 1},
      {"data before fmt", DataFirst(), true, 160, 1},
      {"stereo, odd extra chunk after", WithOddExtra(), true, 320, 2},
      {"8-bit", Tone(1, 8).Bytes(), true, 80, 1},
      {"unknown chunk first", ExtraFirst(), true, 160, 1},
      {"data cut at the end", DataPastEnd(), true, 128, 1},
      {"zero id ends the walk", ZeroIdBeforeData(), false, 0, 0},
      {"not RIFF", Bytes("RIFX\x10\0\0\0WAVEfmt "), false, 0, 0},
      {"not WAVE", Patched(8, 'X'), false, 0, 0},
      {"too short", Bytes("RIFF"), false, 0, 0},
      {"empty", {}, false, 0, 0},
      {"not PCM", Patched(20, 3), false, 0, 0},
      {"24 bits", Patched(34, 24), false, 0, 0},
      {"block size wrong", Patched(32, 4), false, 0, 0},
      {"no channels", Patched(22, 0), false, 0, 0},
      {"rate 0", [] { auto b = Tone().Bytes(); b[24] = b[25] = 0; return b; }(), false, 0, 0},
  };
  for (const WaveCase& c : cases) {
    SCOPED_TRACE(c.label);
    WaveFile wave;
    std::string error;
    EXPECT_EQ(ParseWaveFile(c.bytes.data(), c.bytes.size(), wave, &error), c.ok) << error;
    if (!c.ok) {
      // Refused files must come with some text; what is left in the wave structure is not checked.
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(wave.dataSize, c.dataSize);
    EXPECT_EQ(wave.format.channels, c.channels);
    EXPECT_EQ(wave.format.samplesPerSec, 8000u);
    // The data must lie inside the buffer even for the cut file, whose chunk header still
    // announces more bytes than remain.
    ASSERT_LE(wave.dataStart + wave.dataSize, c.bytes.size());
  }
}

TEST(WaveFile, NotRiffSaysWaveIsInvalid) {
  // WAVE stands in its usual place at offset 8, so it is the leading tag that gives the file away.
  const auto b = Bytes("OggS0000WAVE");
  WaveFile wave;
  std::string error;
  EXPECT_FALSE(ParseWaveFile(b.data(), b.size(), wave, &error));
  EXPECT_EQ(error, "Wave is invalid");
}

TEST(WaveFile, DataBeforeFmtPointsAtTheSamples) {
  WavWriter w(8000, 1, 16);
  w.AddSamples16({0x1122, 0x3344});
  w.SetDataFirst(true);
  const auto b = w.Bytes();
  WaveFile wave;
  // The error pointer may be null.
  ASSERT_TRUE(ParseWaveFile(b.data(), b.size(), wave, nullptr));
  ASSERT_EQ(wave.dataSize, 4u);
  // The samples follow 12 bytes of file header and 8 bytes of chunk header.
  EXPECT_EQ(wave.dataStart, 20u);
  // Samples are little-endian: 0x1122 and 0x3344 are stored as 22 11 44 33.
  EXPECT_EQ(b[wave.dataStart], 0x22);
  EXPECT_EQ(b[wave.dataStart + 3], 0x33);
}

}  // namespace
