// Arbitrary bytes as the stable list (the payload of 172/8 after its
// sub-code) into the stable window: at most four whole records are taken,
// the pages stay inside them, and painting and taking out the shown horse
// never read past a record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "chars/gk_role.h"
#include "features/pets/gk_horseforms.h"
#include "platform/surface.h"
#include "res/frame_now.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Surface screen(800, 600);
  Tgk_Role role;
  OwnRole = &role;
  role.Money = size > 0 ? data[0] * 10u : 0;
  FrameNow = 1000;
  Tgk_HorseForm w;
  w.LoadRecords(std::string_view(reinterpret_cast<const char*>(data), size));
  const size_t whole = size / Tgk_HorseForm::RecordSize;
  if (static_cast<size_t>(w.Count) != (whole < 4 ? whole : 4) || w.LastIndex != w.Count - 1) std::abort();
  for (int32_t step = 0; step < 6; ++step) {
    w.Paint(screen);
    w.Retrieve();
    (step < 3) ? w.NextRecord() : w.PreviousRecord();
    if (w.Count > 0 && (w.ShownIndex < 0 || w.ShownIndex > w.LastIndex)) std::abort();
    for (int32_t i = 0; i < w.Count; ++i)
      if (w.Records[static_cast<size_t>(i)].Name.size() > 14) std::abort();
    FrameNow += 200;
  }
  OwnRole = nullptr;
  return 0;
}
