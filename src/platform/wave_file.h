// RIFF WAVE files held in memory: the format record and where the samples are.
//
// The walk: "RIFF", a length that is ignored, "WAVE", then chunks of a 4-byte
// id and a 32-bit little-endian length. "fmt " holds the format record, "data"
// the samples; other ids are skipped. A zero id or the end of the bytes ends
// the walk. Chunks may come in any order, so "data" before "fmt " is read the
// same way. A chunk of odd length is followed by one pad byte, as RIFF has it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// The fields of a wave format record that playing needs.
struct WaveFormat {
  uint16_t formatTag = 0;  // 1 = integer PCM, the only kind played
  uint16_t channels = 0;
  uint32_t samplesPerSec = 0;
  uint32_t avgBytesPerSec = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
};

// Reads a format record of at least 16 bytes and checks that it can be
// played: PCM, 1 to 8 channels, 8 or 16 bits, 1 to 384000 samples a second
// and a block size of channels * bits / 8. False with the reason otherwise.
bool ParseWaveFormat(const uint8_t* record, size_t size, WaveFormat& out, std::string* error);

// Bytes a second of the format as played (from the block size, not from the
// record's own average, which files often get wrong).
inline uint32_t WaveBytesPerSecond(const WaveFormat& f) { return f.samplesPerSec * f.blockAlign; }

struct WaveFile {
  WaveFormat format;
  size_t dataStart = 0;  // offset of the first sample byte
  size_t dataSize = 0;   // sample bytes, whole blocks inside the given bytes
};

// One chunk of the walk: its id, where its bytes start and how many of them
// lie inside the file (the length the chunk claims, cut to what is there).
struct RiffChunk {
  char id[4];
  uint64_t start = 0;
  uint64_t length = 0;
};

// The one RIFF WAVE walk, for files in memory and streamed ones alike: read
// answers how many bytes it put into buffer from offset. Checks "RIFF" and
// "WAVE", then hands each chunk to visit (which answers false to stop), as
// described at the top. False when the file is no RIFF WAVE.
bool WalkRiffWave(uint64_t size, const std::function<size_t(uint64_t offset, uint8_t* buffer, size_t n)>& read,
                  const std::function<bool(const RiffChunk&)>& visit);

// Walks a whole RIFF WAVE file. False with the reason when it is not one, has
// no playable format or no "data" chunk. A data length that runs past the
// bytes is cut to what is there.
bool ParseWaveFile(const uint8_t* bytes, size_t size, WaveFile& out, std::string* error);
