// Arbitrary art-record payloads (184/5) for the record window, with the
// own role knowing some arts: nothing may read past the payload; every whole
// record becomes one row or one asked id, and the scrolling keeps the top
// line inside the list.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "chars/gk_role.h"
#include "features/arts/mir_recordwugon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Tgk_Role role = [] {
    Tgk_Role r;
    for (uint16_t i = 0; i < 8; ++i) r.MartialArts[i] = MartialArtSlot{0, 10, 0, static_cast<uint16_t>(256 * i + 1)};
    return r;
  }();
  OwnRole = &role;
  const std::string payload(reinterpret_cast<const char*>(data), size);
  auto* w = new TMir_RecordWugon();
  ArtRecordWindow = w;
  w->ShowRecords(payload);
  if (w->Names.size() != w->Levels.size() || w->Names.size() > size / 4) std::abort();
  for (size_t i = 0; i < size % 7; ++i) w->LineDown();
  if (w->TopLine < 0 || (w->TotalLines > w->PageLines && w->TopLine > w->TotalLines - w->PageLines)) std::abort();
  w->LineUp();
  w->CloseClick();  // no window manager: freed at once
  if (ArtRecordWindow != nullptr) std::abort();
  OwnRole = nullptr;
  return 0;
}
