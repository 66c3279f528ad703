// Arbitrary plaintext into the message splitter, as one buffer and as
// consecutive pieces appended as frames would append them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "net/gk_commute.h"
#include "net/key_schedule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  KeyScheduleOutputs = KeyScheduleState{};
  Tgk_Commute link;
  link.OnReceiveError = [](const std::string&) {};
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  // Whole buffer, split directly.
  std::string buffer = bytes;
  link.SplitMessages(buffer);
  // Pieces split by 0xFF bytes, appended one by one as frames would be.
  std::string plain;
  size_t start = 0;
  for (size_t i = 0; i <= bytes.size(); ++i) {
    if (i == bytes.size() || static_cast<uint8_t>(bytes[i]) == 0xFF) {
      link.PlainBuffer += bytes.substr(start, i - start);
      link.SplitMessages(link.PlainBuffer);
      start = i + 1;
    }
  }
  return 0;
}
