/*
 * Parses a RIFF WAVE held in one archive entry and then serves its sample bytes on demand. Open
 * walks the chunk headers, hands the format record on through SetFormatRecord and notes where the
 * samples lie. ReadWave combines that start with the stream's Position, so it needs Open first.
 */
#include "res/gk_wave_stream.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "res/gk_file.h"
#include "res/record_bytes.h"

Tgk_WaveStream::Tgk_WaveStream(Tgk_MrgFile& archive, int32_t entryIndex)
    : archive_(archive), entry_(entryIndex), entrySize_(std::max(archive.EntrySize(entryIndex), 0)) {}

void Tgk_WaveStream::Open() {
  if (opened_) throw WaveStreamError("Stream has already been opened");
  // Set before the header check, so an entry that fails the check cannot be tried again on this
  // object.
  opened_ = true;
  uint8_t head[12] = {};
  if (archive_.ReadAt(entry_, head, 12, 0) != 12 || std::memcmp(head, "RIFF", 4) != 0 ||
      std::memcmp(head + 8, "WAVE", 4) != 0) {
    throw WaveStreamError("Wave is invalid");
  }
  int64_t pos = 12;
  while (pos + 8 <= entrySize_) {
    // Sets the position anew for each header, since a chunk body may have been skipped or only
    // partly read.
    archive_.Seek(entry_, static_cast<int32_t>(pos));
    uint8_t header[8];
    if (archive_.ReadNext(entry_, header, 8) != 8 || recbytes::U32(header) == 0) break;
    const int64_t length = recbytes::U32(header + 4);
    pos += 8;
    const int64_t left = entrySize_ - pos;
    if (std::memcmp(header, "fmt ", 4) == 0) {
      std::vector<uint8_t> record(static_cast<size_t>(std::min(length, left)));
      const int32_t got = archive_.ReadNext(entry_, record.data(), static_cast<int32_t>(record.size()));
      record.resize(static_cast<size_t>(std::max(got, 0)));
      SetFormatRecord(std::move(record));
    } else if (std::memcmp(header, "data", 4) == 0) {
      dataStart_ = pos;
      dataSize_ = std::min(length, left);
    }
    // The pad byte is not counted in length: a body of 5 bytes at 20 puts the next header at 26.
    pos += length + (length & 1);
  }
  if (dataSize_ < 0) dataSize_ = 0;
}

int32_t Tgk_WaveStream::ReadWave(void* buffer, int32_t count) {
  if (!opened_) throw WaveStreamError("Stream not opend");
  archive_.Seek(entry_, static_cast<int32_t>(dataStart_ + Position()));
  return archive_.ReadNext(entry_, buffer, count);
}
