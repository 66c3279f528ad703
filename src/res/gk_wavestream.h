// Music read straight from an archive entry that holds a whole RIFF WAVE file,
// so that music is streamed and never loaded whole.
#pragma once

#include <cstdint>

#include "platform/audio_stream.h"
#include "platform/errors.h"

class Tgk_MrgFile;

// Raised by the wave reader: "Stream has already been opened", "Wave is
// invalid", "Stream not opend".
class WaveStreamError : public GameError {
 public:
  using GameError::GameError;
};

class Tgk_WaveStream : public CustomWaveStream {
 public:
  // The archive is not owned and must outlive the reader. The entry size is
  // taken now.
  Tgk_WaveStream(Tgk_MrgFile& archive, int32_t entryIndex);

  // Checks "RIFF" and "WAVE" and walks the chunks: "fmt " gives the format
  // record, "data" the sample bytes; other ids are skipped; a zero id, a
  // short header or the entry's end ends the walk. Chunks may come in any
  // order; a chunk of odd length is followed by a pad byte. Throws
  // WaveStreamError when opened twice or when the entry is not RIFF WAVE.
  void Open();
  bool Opened() const { return opened_; }

  // The sample bytes when opened (cut to what the entry holds), else 0.
  int64_t Size() const override { return opened_ ? dataSize_ : 0; }
  int64_t DataStart() const { return dataStart_; }

 protected:
  int32_t ReadWave(void* buffer, int32_t count) override;

 private:
  Tgk_MrgFile& archive_;
  int32_t entry_;
  int64_t entrySize_;
  bool opened_ = false;
  int64_t dataStart_ = 0;
  int64_t dataSize_ = 0;
};
