// Writes RIFF WAVE files of 8- or 16-bit PCM, mono or stereo, for the sound
// archives. Extra chunks and the chunk order can be chosen, so that files the
// reader must also take ("data" before "fmt ", unknown chunks, odd lengths)
// can be made on purpose.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace databuilder {

struct WavChunk {
  std::string id;  // 4 bytes; shorter ids are padded with blanks
  std::vector<uint8_t> bytes;
};

class WavWriter {
 public:
  WavWriter(uint32_t sampleRate, uint16_t channels, uint16_t bitsPerSample = 16);

  // Interleaved 16-bit samples (or 8-bit ones, as unsigned bytes).
  void AddSamples16(const std::vector<int16_t>& samples);
  void AddSamples8(const std::vector<uint8_t>& samples);
  // Silence or a square tone of the given length, on every channel.
  void AddTone(uint32_t milliseconds, uint32_t hertz, int16_t amplitude);

  // An extra chunk written after the format and data chunks (or where Order puts it).
  void AddChunk(const std::string& id, std::vector<uint8_t> bytes);
  // Puts "data" before "fmt ".
  void SetDataFirst(bool dataFirst) { dataFirst_ = dataFirst; }
  // Writes the pad byte after chunks of odd length (default, as RIFF has it).
  void SetPadOdd(bool pad) { padOdd_ = pad; }

  std::vector<uint8_t> Bytes() const;
  // The format record alone (16 bytes).
  std::vector<uint8_t> FormatRecord() const;
  size_t DataSize() const { return data_.size(); }

 private:
  uint32_t rate_;
  uint16_t channels_;
  uint16_t bits_;
  std::vector<uint8_t> data_;
  std::vector<WavChunk> extra_;
  bool dataFirst_ = false;
  bool padOdd_ = true;
};

// A short 16-bit mono tone, the usual fixture: ms milliseconds at 8000 Hz.
std::vector<uint8_t> ToneWav(uint32_t milliseconds, uint32_t hertz = 440, uint32_t sampleRate = 8000,
                             uint16_t channels = 1);

}  // namespace databuilder
