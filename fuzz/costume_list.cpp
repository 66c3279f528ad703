// Arbitrary costume names into the costume list: the names come from the
// world-text file (byte 0 odd) or straight from the input, one a line; the
// list then lays out, hit-tests and draws every category and confirms a
// pick without a link.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/surface.h"
#include "res/const_texts.h"
#include "windows/qel_cutbbinfoform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const uint8_t mode = data[0];
  const int32_t probeX = data[1] * 3, probeY = data[2] * 2;
  const std::vector<uint8_t> bytes(data + 3, data + size);
  try {
    if ((mode & 1) != 0) {
      (void)LoadWorldTextsFromBytes(bytes);
    } else {
      for (std::string& n : CostumeNames) n.clear();
      size_t entry = 0;
      std::string line;
      for (uint8_t b : bytes) {
        if (b == '\n') {
          if (entry < CostumeNames.size()) CostumeNames[entry++] = line;
          line.clear();
        } else {
          line.push_back(static_cast<char>(b));
        }
      }
      if (entry < CostumeNames.size()) CostumeNames[entry] = line;
    }
  } catch (const GameError&) {
    return 0;
  }
  static Surface screen(800, 600);
  OpenCostumeList(1, 0);
  for (int32_t code : {1, 2, 3, 4, 5, 100, 200, static_cast<int32_t>(mode >> 1)}) {
    if (CostumeListForm == nullptr) OpenCostumeList(code, 0);
    Tqel_CutBBInfoForm& list = *CostumeListForm;
    list.ShowCategory(code, (mode & 2) != 0 ? 10 : 0);
    for (int32_t i = 0; i <= Tqel_CutBBInfoForm::MaxEntries + 1; ++i) (void)Tqel_CutBBInfoForm::EntryName(list.Category, i);
    list.MouseDown(0, probeX, probeY);
    list.Paint(screen);
    if ((mode & 4) != 0) list.OkClick();
  }
  if (CostumeListForm != nullptr) CostumeListForm->Close();
  return 0;
}
