/*
 * Checks that a wave stored as an archive entry is opened by walking its chunks, and that reads
 * stay inside its sample data. The fixture puts the wave between two other entries of a temporary
 * archive, so a read that runs too far would pick up foreign bytes. A stream is built on an
 * archive and an entry index, and Open comes before the reads.
 */
#include "res/gk_wavestream.h"

#include <gtest/gtest.h>

#include "mrg_writer.h"
#include "res/gk_file.h"
#include "support/temp_dir.h"
#include "wav_writer.h"

using databuilder::MrgWriter;
using databuilder::WavWriter;

namespace {

std::vector<uint8_t> Samples(bool dataFirst, bool extra) {
  WavWriter w(8000, 1, 16);
  // Five 16-bit samples make 10 data bytes, and sample n starts at byte 2 * (n - 1).
  w.AddSamples16({1, 2, 3, 4, 5});
  w.SetDataFirst(dataFirst);
  if (extra) w.AddChunk("LIST", {'o', 'd', 'd'});
  return w.Bytes();
}

class WaveStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = DataDir;
    DataDir = dir_.path().string() + "/";
  }
  void TearDown() override { DataDir = saved_; }
  Tgk_MrgFile& Archive(const std::vector<uint8_t>& entry) {
    MrgWriter writer;
    writer.Add("before", std::string("xxxx"));
    writer.Add("music", entry);
    writer.Add("zafter", std::string("yyyy"));
    writer.Write(dir_.path() / "m.mrg");
    // Each call replaces the archive that the previous call returned, so a stream built on the
    // earlier one must not be used afterwards.
    archive_ = std::make_unique<Tgk_MrgFile>("m.mrg");
    return *archive_;
  }
  TempDir dir_;
  std::unique_ptr<Tgk_MrgFile> archive_;
  std::string saved_;
};

// The RIFF header takes 12 bytes and each chunk header 8. With the format first, data starts at 12
// + 8 + 16 + 8 = 44; with data first, at 12 + 8 = 20.
TEST_F(WaveStreamTest, ChunkWalk) {
  std::vector<uint8_t> cut = Samples(false, false);
  cut.erase(cut.end() - 3, cut.end());  // the data chunk says 10 bytes, 7 are there
  std::vector<uint8_t> zeroId = Samples(true, false);
  // Bytes 12 to 15 are the first chunk's id. The walk stops there, so neither data nor format is
  // found, yet Open succeeds with size 0.
  zeroId[12] = zeroId[13] = zeroId[14] = zeroId[15] = 0;
  const struct {
    const char* label;
    std::vector<uint8_t> entry;
    int64_t size;
    int64_t dataStart;
    size_t formatSize;
  } cases[] = {
      {"fmt first", Samples(false, false), 10, 44, 16},
      {"data before fmt", Samples(true, false), 10, 20, 16},
      {"odd extra chunk", Samples(true, true), 10, 20, 16},
      {"data cut by the entry end", cut, 7, 44, 16},
      {"zero id ends the walk", zeroId, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Tgk_MrgFile& archive = Archive(c.entry);
    Tgk_WaveStream wave(archive, archive.IndexOf("music"));
    EXPECT_EQ(wave.Size(), 0);
    wave.Open();
    EXPECT_EQ(wave.Size(), c.size);
    EXPECT_EQ(wave.DataStart(), c.dataStart);
    EXPECT_EQ(wave.FormatRecord().size(), c.formatSize);
    std::vector<uint8_t> all(32, 0xEE);
    EXPECT_EQ(wave.Read(all.data(), 32), c.size);
    if (c.size >= 4) {
      EXPECT_EQ(all[0], 1);
      EXPECT_EQ(all[2], 2);
    }
    EXPECT_EQ(all[static_cast<size_t>(c.size)], 0xEE);  // nothing from the next entry
  }
}

TEST_F(WaveStreamTest, ReadsFromThePosition) {
  Tgk_MrgFile& archive = Archive(Samples(true, true));
  Tgk_WaveStream wave(archive, archive.IndexOf("music"));
  wave.Open();
  wave.SetPosition(6);
  uint8_t buf[8] = {};
  // Position 6 of 10 leaves 4 bytes, samples 4 and 5, although more chunks follow in the entry.
  EXPECT_EQ(wave.Read(buf, 8), 4);
  EXPECT_EQ(buf[0], 4);
  EXPECT_EQ(buf[2], 5);
}

TEST_F(WaveStreamTest, Errors) {
  const struct {
    const char* label;
    std::vector<uint8_t> entry;
  } invalid[] = {
      {"not RIFF", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
      {"not WAVE", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}},
      {"shorter than the header", {'R', 'I', 'F', 'F'}},
      {"empty", {}},
  };
  for (const auto& c : invalid) {
    SCOPED_TRACE(c.label);
    Tgk_MrgFile& archive = Archive(c.entry);
    Tgk_WaveStream wave(archive, archive.IndexOf("music"));
    try {
      wave.Open();
      ADD_FAILURE() << "opened";
    } catch (const WaveStreamError& e) {
      EXPECT_STREQ(e.what(), "Wave is invalid");
    }
  }
  Tgk_MrgFile& archive = Archive(Samples(false, false));
  Tgk_WaveStream wave(archive, archive.IndexOf("music"));
  // Setting a position beforehand does not count as opening, so only the second Open fails.
  wave.SetPosition(0);
  wave.Open();
  try {
    wave.Open();
    ADD_FAILURE() << "opened twice";
  } catch (const WaveStreamError& e) {
    EXPECT_STREQ(e.what(), "Stream has already been opened");
  }
  // An index the archive does not have is an empty entry.
  Tgk_WaveStream outside(archive, 99);
  EXPECT_THROW(outside.Open(), WaveStreamError);
}

}  // namespace
