// Drives the message field reader with arbitrary bodies and arbitrary
// sequences of reads. The first bytes of the input choose the reads; the rest
// is the body.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "res/net_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // Up to 32 operation bytes; each low nibble picks a read.
  const size_t opCount = data[0] % 33;
  if (size < 1 + opCount) return 0;
  const uint8_t* ops = data + 1;
  const std::string body(reinterpret_cast<const char*>(data + 1 + opCount), size - 1 - opCount);

  NetIn.SetData(body, 1);
  std::vector<unsigned char> buffer(2000);
  for (size_t i = 0; i < opCount; ++i) {
    const int32_t before = NetIn.Position();
    try {
      switch (ops[i] & 0x0F) {
        case 0: NetIn.ReadByte(); break;
        case 1: NetIn.ReadWord(); break;
        case 2: NetIn.ReadInteger(); break;
        case 3: NetIn.ReadLongWord(); break;
        case 4: NetIn.ReadInt64(); break;
        case 5: NetIn.ReadString(); break;
        case 6: {
          // Sizes 0..2000 in steps, so both the accepted and the refused
          // sizes are reached.
          const int blockSize = static_cast<int>((ops[i] >> 4) * 134);
          NetIn.ReadBlock(buffer.data(), blockSize);
          break;
        }
        case 7: NetIn.ReadRest(); break;
        case 8: NetIn.HasBytes(ops[i] >> 4); break;
        default: NetIn.AtEnd(); break;
      }
    } catch (const RangeError&) {
      if (NetIn.Position() != before) std::abort();  // a refused field leaves the cursor
    }
    // The cursor never leaves the body (one past its end at most).
    if (NetIn.Position() < 1 || static_cast<size_t>(NetIn.Position()) > body.size() + 1) std::abort();
  }
  return 0;
}
