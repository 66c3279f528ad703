// Arbitrary bytes as the setting's school text file: every line is taken or
// skipped, nothing else.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "world/school_texts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  school_texts::LoadFromBytes(std::vector<uint8_t>(data, data + size));
  (void)school_texts::Notice(5, "art", 11);
  school_texts::Clear();
  return 0;
}
