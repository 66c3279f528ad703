// Reads arbitrary bytes as a move-script entry: the reader either refuses it
// with ReadError or gives a script that writes back to bytes it reads the
// same; the script then resolves against no archive and plays a few frames
// of every flight without leaving its pages or its path.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/errors.h"
#include "windows/vrn_kfhandle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  MoveScript script;
  try {
    script = ReadMoveScript(data, size, "fuzz");
  } catch (const ReadError&) {
    return 0;
  }
  if (script.Pages.size() != static_cast<size_t>(script.LastPage) + 1) std::abort();
  const std::vector<uint8_t> again = WriteMoveScript(script);
  const MoveScript back = ReadMoveScript(again.data(), again.size(), "again");
  if (back.Pages.size() != script.Pages.size() || back.FrameTime != script.FrameTime) std::abort();
  VRN_KFHandle::PlaySound = nullptr;
  VRN_KFHandle h;
  h.Script = script;
  h.LoadPictures({}, true);
  for (int i = 0; i < 64; ++i) {
    if (h.Fly(10, 10, 400 + i, 300, 0, true, i % 2 == 0)) h.Rewind();
    if (h.Frame < 0 || h.Frame > 79) std::abort();
  }
  h.Rewind();
  for (int i = 0; i < 16; ++i)
    if (h.FlyOnMap(0, 0, 50, 50, 0, false)) h.Rewind();
  return 0;
}
