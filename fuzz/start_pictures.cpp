// Arbitrary bytes as the splash or login-background JPEG, made into a
// surface as the stage machine does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/jpeg_decoder.h"
#include "platform/surface.h"
#include "stage/gk_stagectrl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Large pictures are valid but slow to decode; the work per input stays small.
  JpegDecoder peek;
  if (peek.Open(data, size) && static_cast<int64_t>(peek.Width()) * peek.Height() > (1 << 18)) return 0;
  const auto surface = SurfaceFromJpeg(std::string(reinterpret_cast<const char*>(data), size));
  if (surface && (surface->Width() != peek.Width() || surface->Height() != peek.Height())) std::abort();
  return 0;
}
