// Drives the RIFF WAVE chunk walk with arbitrary bytes: whatever it accepts
// must lie inside the input and have a playable format.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/wave_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WaveFile wave;
  std::string error;
  if (!ParseWaveFile(data, size, wave, &error)) return 0;
  if (wave.dataStart > size || wave.dataSize > size - wave.dataStart) std::abort();
  if (wave.format.blockAlign == 0 || wave.dataSize % wave.format.blockAlign != 0) std::abort();
  volatile uint8_t sum = 0;
  for (size_t i = 0; i < wave.dataSize; ++i) sum = static_cast<uint8_t>(sum + data[wave.dataStart + i]);
  return 0;
}
