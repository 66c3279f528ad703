/*
 * Runs the builder's wav and sounds commands into temporary folders and checks what they write,
 * then checks the byte layout of the WAV writer directly. The tone is parsed back with
 * ParseWaveFile, while the archives are searched for an entry name and a RIFF mark.
 */
#include "sound_commands.h"

#include <gtest/gtest.h>

#include "databuilder.h"
#include "mrg_writer.h"
#include "platform/wave_file.h"
#include "support/temp_dir.h"
#include "wav_writer.h"

using namespace databuilder;

namespace {

int RunWav(std::vector<std::string> args) {
  // The pointers lead into the strings of args, which is held by value and so outlives the run. No
  // program name comes first: argv[0] is already the output path.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  for (const Command& c : Commands()) {
    if (c.name == "wav") return c.run(static_cast<int>(argv.size()), argv.data());
  }
  ADD_FAILURE() << "no wav command";
  return -1;
}

TEST(WavCommand, WritesAPlayableTone) {
  TempDir dir;
  const std::string out = (dir.path() / "t.wav").string();
  const struct {
    std::vector<std::string> args;
    int code;
    size_t dataSize;
    uint16_t channels;
  } cases[] = {
      {{out, "100"}, 0, 4410, 1},                   // 22050 Hz mono by default
      {{out, "10", "440", "8000", "2"}, 0, 320, 2},
      {{out}, 2, 0, 0},
      {{out, "10", "440", "8000", "3"}, 2, 0, 0},
      {{out, "10", "440", "0"}, 2, 0, 0},
  };
  // The expected sizes are samples times 2 bytes times channels: 100 ms at 22050 Hz is 2205
  // samples, 4410 bytes; 10 ms at 8000 Hz in two channels is 80 * 2 * 2 = 320.
  for (const auto& c : cases) {
    // Without this a case could read the file that an earlier case left behind.
    std::filesystem::remove(out);
    EXPECT_EQ(RunWav(c.args), c.code);
    if (c.code != 0) continue;
    const auto bytes = ReadFileBytes(out);
    WaveFile wave;
    std::string error;
    ASSERT_TRUE(ParseWaveFile(bytes.data(), bytes.size(), wave, &error)) << error;
    EXPECT_EQ(wave.dataSize, c.dataSize);
    EXPECT_EQ(wave.format.channels, c.channels);
  }
}

TEST(SoundsCommand, WritesTheSevenArchives) {
  TempDir dir;
  std::vector<std::string> args = {dir.path().string()};
  std::vector<char*> argv = {args[0].data()};
  for (const Command& c : Commands()) {
    if (c.name == "sounds") {
      EXPECT_EQ(c.run(1, argv.data()), 0);
    }
  }
  const struct {
    const char* archive;
    const char* entry;
  } cases[] = {{"Sound/Sounds.mrg", "Ammu09"}, {"Sound/Lighten.mrg", "lighten"}, {"pic/Laba.mrg", nullptr},
               {"Sound/Radar.mrg", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.archive);
    const auto bytes = ReadFileBytes(dir.path() / c.archive);
    ASSERT_GE(bytes.size(), 8u);
    if (c.entry == nullptr) {
      // An archive without entries is still written, as eight zero bytes.
      EXPECT_EQ(bytes, std::vector<uint8_t>(8, 0));
      continue;
    }
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find(c.entry), std::string::npos);
    EXPECT_NE(text.find("RIFF"), std::string::npos);
  }
}

TEST(WavWriter, ChunkOrderPaddingAndSizes) {
  WavWriter w(8000, 1, 16);
  w.AddSamples16({-1, 2});
  w.AddChunk("odd", {'a'});
  w.SetDataFirst(true);
  const auto padded = w.Bytes();
  // RIFF header, data (8 + 4), fmt (8 + 16), "odd " (8 + 1 + pad).
  ASSERT_EQ(padded.size(), 12u + 12 + 24 + 10);
  EXPECT_EQ(std::string(padded.begin() + 12, padded.begin() + 16), "data");
  EXPECT_EQ(std::string(padded.begin() + 24, padded.begin() + 28), "fmt ");
  EXPECT_EQ(std::string(padded.begin() + 48, padded.begin() + 52), "odd ");
  // The RIFF size leaves out its own 8-byte header: 58 - 8 = 50, which fits the lowest byte of the
  // field.
  EXPECT_EQ(padded[4], padded.size() - 8);
  // The data chunk starts at 12 and its header takes 8 bytes, so the first sample begins at 20.
  EXPECT_EQ(padded[20], 0xFF);  // -1, little-endian
  w.SetPadOdd(false);
  EXPECT_EQ(w.Bytes().size(), padded.size() - 1);
  EXPECT_THROW(WavWriter(8000, 1, 24), std::invalid_argument);
}

}  // namespace
