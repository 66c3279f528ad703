/*
 * Opens a RIFF WAVE inside an archive entry by lending the platform's chunk walker a reader over
 * that entry. The walk's callback stores the format record and the sample range, which ReadWave
 * later adds to Position to find its bytes. Open must therefore come before ReadWave.
 */
#include "res/gk_wavestream.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "res/gk_file.h"
#include "platform/wave_file.h"

Tgk_WaveStream::Tgk_WaveStream(Tgk_MrgFile& archive, int32_t entryIndex)
    : archive_(archive), entry_(entryIndex), entrySize_(std::max(archive.EntrySize(entryIndex), 0)) {}

void Tgk_WaveStream::Open() {
  if (opened_) throw WaveStreamError("Stream has already been opened");
  opened_ = true;
  // The platform's walk, reading the entry piece by piece instead of whole.
  auto read = [this](uint64_t offset, uint8_t* buffer, size_t n) -> size_t {
    // An offset past the entry, or a failed read below, counts as 0 bytes, so the unsigned result
    // never carries a negative code.
    if (offset > static_cast<uint64_t>(entrySize_)) return 0;
    const int32_t got = archive_.ReadAt(entry_, buffer, static_cast<int32_t>(n), static_cast<int32_t>(offset));
    return got > 0 ? static_cast<size_t>(got) : 0;
  };
  const bool riff = WalkRiffWave(static_cast<uint64_t>(entrySize_), read, [&](const RiffChunk& c) {
    if (std::memcmp(c.id, "fmt ", 4) == 0) {
      std::vector<uint8_t> record(static_cast<size_t>(c.length));
      // Shrinks the record to the bytes that really arrived, so a short read passes no filler on
      // to SetFormatRecord.
      record.resize(read(c.start, record.data(), record.size()));
      SetFormatRecord(std::move(record));
    } else if (std::memcmp(c.id, "data", 4) == 0) {
      dataStart_ = static_cast<int64_t>(c.start);
      dataSize_ = static_cast<int64_t>(c.length);
    }
    return true;
  });
  if (!riff) throw WaveStreamError("Wave is invalid");
}

int32_t Tgk_WaveStream::ReadWave(void* buffer, int32_t count) {
  if (!opened_) throw WaveStreamError("Stream not opend");
  archive_.Seek(entry_, static_cast<int32_t>(dataStart_ + Position()));
  return archive_.ReadNext(entry_, buffer, count);
}
