/*
 * Checks sound output on two levels: the real device under SDL's dummy driver, for chunks and
 * queued music, and the music stream on top of a fake device that records what it is fed. The
 * stream reads from a wave and keeps a set length of sound queued: Play fills the queue, and
 * Update tops it up after some has been consumed. MemoryWave serves a known byte pattern, so a
 * queued byte tells which position it came from.
 */
#include "platform/audio.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio_stream.h"
#include "support/fake_audio_device.h"
#include "wav_writer.h"

using databuilder::ToneWav;
using databuilder::WavWriter;

namespace {

// The result is a factor on 128: -600 gives 128 * 10^(-6/20) = 64.15, so 64, and -2000 gives 12.8,
// rounded to 13. Volumes above 0 are held at 128.
TEST(MixVolume, FromHundredthsOfDecibels) {
  const struct {
    int volume;
    int mix;
  } cases[] = {{0, 128}, {100, 128}, {-10000, 0}, {-20000, 0}, {-2000, 13}, {-600, 64}};
  for (const auto& c : cases) EXPECT_EQ(MixVolumeOf(c.volume), c.mix) << c.volume;
}

// The real device under SDL's dummy driver. CTest's environment list only
// passes its first entry (the video driver), so the audio driver is chosen
// here unless the caller chose one.
class SdlAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    device_ = OpenAudioDevice(&error_);
    // A fatal failure in SetUp keeps the test body from running, so the tests use device_ without
    // checking it.
    ASSERT_NE(device_, nullptr) << error_;
  }
  std::unique_ptr<AudioDevice> device_;
  std::string error_;
};

TEST_F(SdlAudio, ChunksPlayOverlapAndStop) {
  // Long enough to be still playing when looked at; data before "fmt ".
  WavWriter w(22050, 2, 16);
  w.AddTone(5000, 300, 4000);
  w.SetDataFirst(true);
  const auto wav = w.Bytes();
  const int chunk = device_->LoadChunk(wav.data(), wav.size(), 0, &error_);
  ASSERT_GE(chunk, 0) << error_;
  EXPECT_EQ(device_->ChunkPlaying(chunk), 0);
  // More copies than the mixer starts with: channels are added.
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(device_->PlayChunk(chunk, false, 0, &error_)) << error_;
  EXPECT_EQ(device_->ChunkPlaying(chunk), 20);
  device_->StopChunk(chunk);
  EXPECT_EQ(device_->ChunkPlaying(chunk), 0);
  ASSERT_TRUE(device_->PlayChunk(chunk, true, -600, &error_));
  // Freed while a looping copy still plays: the copy has to stop, and the number can no longer be
  // played.
  device_->FreeChunk(chunk);
  EXPECT_EQ(device_->ChunkPlaying(chunk), 0);
  EXPECT_FALSE(device_->PlayChunk(chunk, false, 0, &error_));
}

// The first entry has the WAVE tag but not the RIFF one, and the last is a wave without samples. A
// refusal returns -1 and gives a reason.
TEST_F(SdlAudio, RefusedChunks) {
  const struct {
    const char* label;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"not RIFF", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 'W', 'A', 'V', 'E'}},
      {"empty", {}},
      {"no samples", ToneWav(0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::string error;
    EXPECT_EQ(device_->LoadChunk(c.bytes.data(), c.bytes.size(), 0, &error), -1);
    EXPECT_FALSE(error.empty());
  }
}

TEST_F(SdlAudio, OnlyOneDeviceAtATime) {
  std::string error;
  EXPECT_EQ(OpenAudioDevice(&error), nullptr);
  EXPECT_FALSE(error.empty());
  // The first device has to be destroyed before another can be opened.
  device_.reset();
  EXPECT_NE(OpenAudioDevice(&error), nullptr) << error;
}

TEST_F(SdlAudio, MusicQueuesAndPauses) {
  WaveFormat f;
  std::string error;
  ASSERT_TRUE(ParseWaveFormat(WavWriter(8000, 1, 16).FormatRecord().data(), 16, f, &error)) << error;
  ASSERT_TRUE(device_->OpenMusic(f, 0, &error)) << error;
  // At 8000 samples a second and 2 bytes each, 16000 bytes are one second, hence the 1000 ms bound
  // below. A single byte is half a sample and is not taken.
  std::vector<uint8_t> second(16000, 0);
  EXPECT_EQ(device_->QueueMusic(second.data(), second.size()), second.size());
  EXPECT_EQ(device_->QueueMusic(second.data(), 1), 0u);  // no whole block
  // Paused music keeps what it holds (nothing plays it); the resampler holds
  // a few milliseconds back until more comes.
  EXPECT_GE(device_->MusicQueuedMs(), 900u);
  EXPECT_LE(device_->MusicQueuedMs(), 1000u);
  device_->SetMusicVolume(-600);
  device_->SetMusicPlaying(true);
  device_->SetMusicPlaying(false);
  device_->CloseMusic();
  EXPECT_EQ(device_->MusicQueuedMs(), 0u);
  EXPECT_EQ(device_->QueueMusic(second.data(), second.size()), 0u);
}

// A wave held in memory: bytes 0, 1, 2, ... as samples.
class MemoryWave : public CustomWaveStream {
 public:
  // The pattern starts again at 0 after 255, so byte i holds i % 256.
  MemoryWave(uint32_t rate, size_t size) : bytes_(size) {
    for (size_t i = 0; i < size; ++i) bytes_[i] = static_cast<uint8_t>(i);
    SetFormatRecord(WavWriter(rate, 1, 16).FormatRecord());
  }
  int64_t Size() const override { return static_cast<int64_t>(bytes_.size()); }
  int reads = 0;

 protected:
  // Copies without a bounds check: it relies on Read having cut count to the bytes left, and on
  // Position still being the start of this read.
  int32_t ReadWave(void* buffer, int32_t count) override {
    ++reads;
    std::copy_n(bytes_.begin() + Position(), count, static_cast<uint8_t*>(buffer));
    return count;
  }

 private:
  std::vector<uint8_t> bytes_;
};

// From position 6 of 10 only 4 bytes are left, and at the end a read gives 0. Positions outside
// the wave are moved to the nearest end.
TEST(CustomWaveStream, ReadsAreCutToTheSize) {
  MemoryWave wave(1000, 10);
  uint8_t buf[16] = {};
  wave.SetPosition(6);
  EXPECT_EQ(wave.Read(buf, 16), 4);
  EXPECT_EQ(buf[0], 6);
  EXPECT_EQ(wave.Position(), 10);
  EXPECT_EQ(wave.Read(buf, 16), 0);
  wave.SetPosition(-5);
  EXPECT_EQ(wave.Position(), 0);
  wave.SetPosition(99);
  EXPECT_EQ(wave.Position(), 10);
}

// 1000 samples a second, 16-bit mono: 2 bytes a millisecond.
TEST(AudioStream, KeepsTheBufferFullAndLoops) {
  // A 2000 ms buffer holds 4000 bytes. The long wave loses 500 ms, or 1000 bytes, and Update feeds
  // as many again. The looped wave of 1000 bytes is read four times to fill the buffer, then gives
  // 600 more. Without looping, feeding ends with the wave at 1000 bytes.
  const struct {
    const char* label;
    size_t waveBytes;
    bool looped;
    uint32_t consumeMs;
    size_t queuedAfterPlay;  // bytes fed by Play
    size_t queuedTotal;      // after Consume and Update
  } cases[] = {
      {"long wave", 10000, true, 500, 4000, 5000},
      {"short looped wave wraps", 1000, true, 300, 4000, 4600},
      {"short wave not looped stops feeding", 1000, false, 300, 1000, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    FakeAudioDevice device;
    MemoryWave wave(1000, c.waveBytes);
    AudioStream stream(device);
    stream.SetBufferLength(2000);
    stream.SetLooped(c.looped);
    ASSERT_TRUE(stream.SetWaveStream(&wave));
    EXPECT_EQ(device.musicOpens, 1);
    EXPECT_TRUE(device.queued.empty());
    stream.Play();
    EXPECT_TRUE(device.musicPlaying);
    EXPECT_EQ(device.queuedTotal, c.queuedAfterPlay);
    device.Consume(c.consumeMs);
    stream.Update();
    EXPECT_EQ(device.queuedTotal, c.queuedTotal);
    // Only the wrapping case is checked here: byte 4600 comes from position 4599 % 1000 = 599,
    // which is 87 in one byte.
    if (c.looped && c.waveBytes < 4000) {
      EXPECT_EQ(device.queued.back(), static_cast<uint8_t>((c.queuedTotal - 1) % c.waveBytes));
    }
  }
}

// No length is set, and Play feeds 4000 bytes, or 2000 ms. The 2000 bytes consumed while stopped
// are not replaced by Update but by the next Play, which reads on from where the wave stood.
TEST(AudioStream, StopKeepsThePlaceAndUpdateFeedsOnlyWhilePlaying) {
  FakeAudioDevice device;
  MemoryWave wave(1000, 100000);
  AudioStream stream(device);
  ASSERT_TRUE(stream.SetWaveStream(&wave));
  stream.Play();
  stream.Stop();
  EXPECT_FALSE(device.musicPlaying);
  device.Consume(1000);
  stream.Update();
  EXPECT_EQ(device.queuedTotal, 4000u);
  stream.Play();
  EXPECT_EQ(device.queuedTotal, 6000u);
  EXPECT_EQ(wave.Position(), 6000);
}

// An empty wave is accepted and only Play declines it, while a broken format record or a device
// that fails to open is refused by SetWaveStream. After such a refusal Play must not start, even
// though another wave was set before.
TEST(AudioStream, NothingToPlay) {
  FakeAudioDevice device;
  AudioStream stream(device);
  stream.Play();  // no wave
  EXPECT_FALSE(stream.Playing());
  MemoryWave empty(1000, 0);
  ASSERT_TRUE(stream.SetWaveStream(&empty));
  stream.Play();
  EXPECT_FALSE(stream.Playing());
  MemoryWave bad(1000, 100);
  bad.SetFormatRecord({1, 2, 3});
  EXPECT_FALSE(stream.SetWaveStream(&bad));
  stream.Play();
  EXPECT_FALSE(stream.Playing());
  device.failMusic = true;
  MemoryWave good(1000, 100);
  EXPECT_FALSE(stream.SetWaveStream(&good));
  stream.Play();
  EXPECT_FALSE(stream.Playing());
  EXPECT_EQ(device.queuedTotal, 0u);
}

TEST(AudioStream, RecreateAppliesFrequencyAndVolumeAndResumes) {
  FakeAudioDevice device;
  MemoryWave wave(1000, 100000);
  AudioStream stream(device);
  ASSERT_TRUE(stream.SetWaveStream(&wave));
  stream.Play();
  stream.SetFrequency(2000);
  stream.SetVolume(-600);
  ASSERT_TRUE(stream.RecreateBuffer());
  EXPECT_EQ(device.musicOpens, 2);
  EXPECT_EQ(device.musicFrequency, 2000);
  EXPECT_EQ(device.musicVolume, -600);
  EXPECT_TRUE(device.musicPlaying);
  // The queue starts anew with the second open, and its first byte is 4000 % 256 = 160.
  EXPECT_EQ(device.queued.front(), static_cast<uint8_t>(4000));  // goes on after what was fed
}

}  // namespace
