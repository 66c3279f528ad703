/*
 * Collects PCM samples and extra chunks in memory and assembles them into a RIFF WAVE file on
 * request. The Add methods append in call order; Bytes builds the file from copies, so it can be
 * called again after more has been added.
 */
#include "wav_writer.h"
#include "le_bytes.h"

#include <stdexcept>

namespace databuilder {

namespace {

// Writes exactly four bytes, because the size field must follow at once: longer ids are cut,
// shorter ones padded.
void PutId(std::vector<uint8_t>& out, const std::string& id) {
  for (size_t i = 0; i < 4; ++i) out.push_back(i < id.size() ? static_cast<uint8_t>(id[i]) : ' ');
}

}  // namespace

WavWriter::WavWriter(uint32_t sampleRate, uint16_t channels, uint16_t bitsPerSample)
    : rate_(sampleRate), channels_(channels), bits_(bitsPerSample) {
  if (bits_ != 8 && bits_ != 16) throw std::invalid_argument("WAV: 8 or 16 bits");
  if (channels_ < 1) throw std::invalid_argument("WAV: no channels");
}

// Goes into the data as two bytes a sample whatever bits_ says, so it belongs to a 16-bit writer.
void WavWriter::AddSamples16(const std::vector<int16_t>& samples) {
  for (int16_t s : samples) PutU16(data_, static_cast<uint16_t>(s));
}

void WavWriter::AddSamples8(const std::vector<uint8_t>& samples) {
  data_.insert(data_.end(), samples.begin(), samples.end());
}

void WavWriter::AddTone(uint32_t milliseconds, uint32_t hertz, int16_t amplitude) {
  const uint64_t frames = static_cast<uint64_t>(rate_) * milliseconds / 1000;
  // Half a period in whole frames, rounded down: 440 Hz at 8000 Hz gives 9, so the tone really
  // runs at about 444 Hz. Above half the sample rate this is 0, and the test below then holds the
  // level high instead of dividing by zero.
  const uint64_t half = hertz ? rate_ / (2 * hertz) : 0;
  for (uint64_t i = 0; i < frames; ++i) {
    const bool high = half == 0 || (i / half) % 2 == 0;
    const int v = hertz == 0 ? 0 : (high ? amplitude : -amplitude);
    for (uint16_t c = 0; c < channels_; ++c) {
      if (bits_ == 16) {
        PutU16(data_, static_cast<uint16_t>(static_cast<int16_t>(v)));
      } else {
        // 8-bit WAV samples are unsigned with silence at 128; amplitude 8000 swings between 159
        // and 97.
        data_.push_back(static_cast<uint8_t>(128 + v / 256));
      }
    }
  }
}

void WavWriter::AddChunk(const std::string& id, std::vector<uint8_t> bytes) {
  extra_.push_back({id, std::move(bytes)});
}

std::vector<uint8_t> WavWriter::FormatRecord() const {
  std::vector<uint8_t> f;
  // Bytes per frame over all channels: 16-bit stereo gives 4.
  const uint16_t block = static_cast<uint16_t>(channels_ * (bits_ / 8));
  PutU16(f, 1);
  PutU16(f, channels_);
  PutU32(f, rate_);
  PutU32(f, rate_ * block);
  PutU16(f, block);
  PutU16(f, bits_);
  return f;
}

std::vector<uint8_t> WavWriter::Bytes() const {
  std::vector<WavChunk> chunks;
  WavChunk fmt{"fmt ", FormatRecord()};
  WavChunk data{"data", data_};
  if (dataFirst_) {
    chunks.push_back(data);
    chunks.push_back(fmt);
  } else {
    chunks.push_back(fmt);
    chunks.push_back(data);
  }
  chunks.insert(chunks.end(), extra_.begin(), extra_.end());
  std::vector<uint8_t> body;
  PutId(body, "WAVE");
  for (const WavChunk& c : chunks) {
    PutId(body, c.id);
    PutU32(body, static_cast<uint32_t>(c.bytes.size()));
    body.insert(body.end(), c.bytes.begin(), c.bytes.end());
    // The pad byte is left out of the chunk's own size but counts in the RIFF size, which is taken
    // from the finished body.
    if (padOdd_ && c.bytes.size() % 2 == 1) body.push_back(0);
  }
  std::vector<uint8_t> out;
  PutId(out, "RIFF");
  PutU32(out, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

std::vector<uint8_t> ToneWav(uint32_t milliseconds, uint32_t hertz, uint32_t sampleRate, uint16_t channels) {
  WavWriter w(sampleRate, channels, 16);
  w.AddTone(milliseconds, hertz, 8000);
  return w.Bytes();
}

}  // namespace databuilder
