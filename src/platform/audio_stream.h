// Streamed music: a wave reader (CustomWaveStream) and the stream that feeds
// it into the device's music channel a buffer's length ahead (AudioStream).
// The stream is refilled only by Update, which the frame loop calls; nothing
// reads the wave on another thread. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio.h"

// The base of wave readers: the format record and the read position over
// the sample bytes. Read cuts the count to what is left of Size and moves the
// position by what was read.
class CustomWaveStream {
 public:
  virtual ~CustomWaveStream() = default;

  const std::vector<uint8_t>& FormatRecord() const { return format_; }
  void SetFormatRecord(std::vector<uint8_t> record) { format_ = std::move(record); }

  int64_t Position() const { return position_; }
  // Clamped to 0..Size().
  void SetPosition(int64_t position);
  // Sample bytes in all.
  virtual int64_t Size() const = 0;
  // Reads up to count bytes at the position; returns the bytes read.
  int32_t Read(void* buffer, int32_t count);

 protected:
  // Reads count bytes (already cut to what is left) at Position().
  virtual int32_t ReadWave(void* buffer, int32_t count) = 0;

 private:
  std::vector<uint8_t> format_;
  int64_t position_ = 0;
};

class AudioStream {
 public:
  // The device is not owned and must outlive the stream.
  explicit AudioStream(AudioDevice& device) : device_(device) {}
  ~AudioStream();
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  void SetBufferLength(uint32_t ms) { bufferMs_ = ms; }
  uint32_t BufferLength() const { return bufferMs_; }

  // Stops and attaches the wave (not owned; null detaches) from its position
  // 0. False when its format record cannot be played: the wave stays
  // attached but Play does nothing.
  bool SetWaveStream(CustomWaveStream* wave);
  CustomWaveStream* WaveStream() const { return wave_; }

  void SetLooped(bool looped) { looped_ = looped; }
  void SetVolume(int volume);
  void SetFrequency(int frequency) { frequency_ = frequency; }
  // Makes the device channel anew for the attached wave, applying the
  // frequency and volume and keeping the position; plays on only if it was
  // playing.
  bool RecreateBuffer();

  // Plays from the current position; nothing when no wave is attached, its
  // format cannot be played or its size is 0.
  void Play();
  // Stops; a later Play continues where it stopped.
  void Stop();
  bool Playing() const { return playing_; }
  // Tops the device channel up to the buffer length from the wave. At the
  // end of the data a looped stream goes on from the start; one that is not
  // looped stops feeding.
  void Update();

 private:
  void Fill();

  AudioDevice& device_;
  CustomWaveStream* wave_ = nullptr;
  WaveFormat format_;
  bool ready_ = false;  // the device channel takes the wave's format
  bool playing_ = false;
  bool looped_ = false;
  int volume_ = 0;
  int frequency_ = 0;
  uint32_t bufferMs_ = 2000;
  int64_t fedPosition_ = 0;  // wave position of the next byte to queue
};
