// Reads the automation panel's settings file holding arbitrary bytes into
// the panel's controls: every value must land as a number box text, a tick
// or a list entry the list has.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "autopanel/tform3.h"
#include "fuzz_folder.h"
#include "res/gk_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TForm3* panel = [] {
    DataDir = fuzzfolder::Folder();
    std::filesystem::create_directories(DataDir + "mainpic");
    return new TForm3();
  }();
  fuzzfolder::Put("mainpic/PlugIn_1.ini", data, size);
  panel->ReadSettings(1);
  for (const PanelControl* c : panel->Controls) {
    if (c->Kind == PanelKind::Combo && (c->ItemIndex < -1 || c->ItemIndex >= static_cast<int32_t>(c->Items.size())))
      std::abort();
    if (c->DigitsOnly && TForm3::EditValue(*c) < 0) std::abort();
  }
  return 0;
}
