// Arbitrary bytes as the wishing-light messages: byte 0 picks the sub-code
// (74..77), the rest is the body. Lights are made first so that the wish
// records reach them; a grant opens the editor without a window manager.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/errors.h"
#include "world/overlays/qel_wishlight.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t sub = static_cast<uint8_t>(74 + data[0] % 4);
  const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    HandleWishLightMessage(77, std::string(1, '\x01'));
    HandleWishLightMessage(sub, body);
  } catch (const RangeError&) {
  }
  FreeWishLights();
  return 0;
}
