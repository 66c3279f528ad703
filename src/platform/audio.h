// The sound device: short sounds (chunks) that play on mixer channels, and
// one music channel fed with PCM bytes by its owner. Built on SDL2_mixer; runs
// under SDL's dummy audio driver. Tests replace the device with a fake that
// records the calls, through the opener the sound player is given.
//
// Volumes are in hundredths of a decibel as the game gives them: 0 is full
// volume, -10000 silence. Frequency 0 is the wave's own sample rate; any other
// value plays the samples at that rate. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/wave_file.h"

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Loads a whole RIFF WAVE file (see wave_file.h); the bytes are not kept.
  // Returns a chunk handle >= 0, or -1 with the reason in *error.
  virtual int LoadChunk(const uint8_t* bytes, size_t size, int frequency, std::string* error) = 0;
  // Stops the chunk wherever it plays and frees it. Unknown handles are ignored.
  virtual void FreeChunk(int chunk) = 0;
  // Starts the chunk from its beginning on a free channel, adding channels
  // when all are busy, so one chunk can sound several times at once. Does not
  // wait. False (and the reason) when it cannot play.
  virtual bool PlayChunk(int chunk, bool looped, int volume, std::string* error) = 0;
  // Stops every channel that plays the chunk.
  virtual void StopChunk(int chunk) = 0;
  // The number of channels playing the chunk now.
  virtual int ChunkPlaying(int chunk) const = 0;

  // Makes the music channel take PCM in this format (frequency as above),
  // stopped and empty. False (and the reason) when the format cannot play.
  virtual bool OpenMusic(const WaveFormat& format, int frequency, std::string* error) = 0;
  // Stops the music channel and drops what it holds.
  virtual void CloseMusic() = 0;
  // Appends PCM bytes of the open format (whole blocks); returns the bytes taken.
  virtual size_t QueueMusic(const uint8_t* bytes, size_t size) = 0;
  // Milliseconds of queued music not played yet.
  virtual uint32_t MusicQueuedMs() const = 0;
  // Starts or pauses the music channel; pausing keeps what is queued.
  virtual void SetMusicPlaying(bool playing) = 0;
  virtual void SetMusicVolume(int volume) = 0;
};

// Opens the system's sound device; null (and the reason) when there is none.
std::unique_ptr<AudioDevice> OpenAudioDevice(std::string* error);

// How the sound player gets its device; tests pass one that returns a fake.
using AudioDeviceOpener = std::function<std::unique_ptr<AudioDevice>(std::string* error)>;

// The mixer volume 0..128 of a game volume (see above).
int MixVolumeOf(int volume);
