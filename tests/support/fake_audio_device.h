// A sound device that records what it is asked to do, for tests. Waves are
// checked with the same parser the real device uses, so a bad wave is refused
// here too. Played music is consumed only when a test calls Consume.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/audio.h"

// Keeps loaded sounds and a music queue in memory and logs the calls in public fields for a test
// to read. LoadChunk hands out indexes into a vector that the class only appends to, so a freed
// sound keeps its number and its record stays readable. Music runs apart from the sounds:
// OpenMusic sets the format that converts between bytes and milliseconds, QueueMusic appends
// bytes, and Consume takes them from the front whether or not music is set to playing.
class FakeAudioDevice : public AudioDevice {
 public:
  struct Chunk {
    size_t dataSize = 0;
    int frequency = 0;
    bool freed = false;
    int playing = 0;  // copies started and not stopped
    bool looped = false;
    int volume = 0;
  };

  int LoadChunk(const uint8_t* bytes, size_t size, int frequency, std::string* error) override {
    // Counts attempts, so a refused load or a bad wave raises it too, though neither adds a chunk.
    ++loads;
    if (failLoads) {
      if (error) *error = "device refuses";
      return -1;
    }
    WaveFile wave;
    if (!ParseWaveFile(bytes, size, wave, error)) return -1;
    Chunk c;
    c.dataSize = wave.dataSize;
    c.frequency = frequency;
    chunks.push_back(c);
    return static_cast<int>(chunks.size()) - 1;
  }
  void FreeChunk(int chunk) override {
    if (Valid(chunk)) {
      chunks[static_cast<size_t>(chunk)].freed = true;
      chunks[static_cast<size_t>(chunk)].playing = 0;
    }
  }
  bool PlayChunk(int chunk, bool looped, int volume, std::string* error) override {
    if (!Valid(chunk) || chunks[static_cast<size_t>(chunk)].freed || failPlays) {
      if (error) *error = "cannot play";
      return false;
    }
    Chunk& c = chunks[static_cast<size_t>(chunk)];
    ++c.playing;
    c.looped = looped;
    c.volume = volume;
    // Logs only plays that succeeded, whereas stops also takes invalid chunk numbers.
    plays.push_back(chunk);
    return true;
  }
  void StopChunk(int chunk) override {
    stops.push_back(chunk);
    if (Valid(chunk)) chunks[static_cast<size_t>(chunk)].playing = 0;
  }
  int ChunkPlaying(int chunk) const override {
    return Valid(chunk) ? chunks[static_cast<size_t>(chunk)].playing : 0;
  }

  bool OpenMusic(const WaveFormat& f, int frequency, std::string* error) override {
    if (failMusic) {
      if (error) *error = "no music";
      return false;
    }
    ++musicOpens;
    format = f;
    musicFrequency = frequency;
    queued.clear();
    musicPlaying = false;
    musicOpen = true;
    return true;
  }
  void CloseMusic() override {
    queued.clear();
    musicPlaying = false;
    musicOpen = false;
  }
  size_t QueueMusic(const uint8_t* bytes, size_t size) override {
    if (!musicOpen) return 0;
    queued.insert(queued.end(), bytes, bytes + size);
    queuedTotal += size;
    return size;
  }
  uint32_t MusicQueuedMs() const override {
    const uint32_t perSecond = WaveBytesPerSecond(format);
    // A format with a rate of 0 reports 0 ms instead of dividing by zero. At 22050 bytes per
    // second, 11025 queued bytes give 500 ms.
    return perSecond ? static_cast<uint32_t>(static_cast<uint64_t>(queued.size()) * 1000 / perSecond) : 0;
  }
  void SetMusicPlaying(bool playing) override { musicPlaying = playing; }
  void SetMusicVolume(int volume) override { musicVolume = volume; }

  // Plays ms of the queued music.
  void Consume(uint32_t ms) {
    // Rounds down to whole bytes: at 22050 bytes per second, 1 ms takes 22 bytes.
    size_t bytes = static_cast<size_t>(static_cast<uint64_t>(WaveBytesPerSecond(format)) * ms / 1000);
    // Asking for more than is queued empties the queue; without the limit, erase would run past
    // its end.
    if (bytes > queued.size()) bytes = queued.size();
    queued.erase(queued.begin(), queued.begin() + static_cast<std::ptrdiff_t>(bytes));
  }
  int PlayingChunks() const {
    int n = 0;
    for (const Chunk& c : chunks) n += c.playing;
    return n;
  }

  bool failLoads = false;
  bool failPlays = false;
  bool failMusic = false;
  int loads = 0;
  std::vector<Chunk> chunks;
  std::vector<int> plays;
  std::vector<int> stops;
  WaveFormat format;
  int musicFrequency = 0;
  int musicOpens = 0;
  bool musicOpen = false;
  bool musicPlaying = false;
  int musicVolume = 0;
  std::vector<uint8_t> queued;
  // Running total of accepted bytes, which Consume, CloseMusic and a new OpenMusic leave
  // unchanged.
  size_t queuedTotal = 0;

 private:
  bool Valid(int chunk) const { return chunk >= 0 && static_cast<size_t>(chunk) < chunks.size(); }
};
