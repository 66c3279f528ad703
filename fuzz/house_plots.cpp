// The plot address file from arbitrary bytes: a refusal names the file and
// leaves the rows alone; taken rows are all on housing maps with valid plot
// numbers and write out to bytes that read back the same. Then a house list
// of the same bytes goes through the stage's handler on a housing map.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "family_fuzz.h"
#include "features/housing/houses/house_plot_table.h"
#include "world/gk_scenectrl.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<HousePlotRow> rows(1);
  std::string error;
  const bool ok = ReadHousePlotTable(data, size, "HousePlot.dat", rows, error);
  if (ok != error.empty()) std::abort();
  if (!ok) {
    if (error.find("HousePlot.dat") == std::string::npos || rows.size() != 1) std::abort();
  } else {
    for (const HousePlotRow& r : rows) {
      const int32_t plots = Tqel_homeHandle::PlotsOfMap(r.Plot.Map);
      if (plots == 0 || r.Plot.PlotNo < 1 || r.Plot.PlotNo > plots || r.Plot.Address.size() > 30) std::abort();
    }
    // The bytes after an address are not kept: the rows written read back
    // to the same bytes.
    const auto bytes = WriteHousePlotTable(rows);
    std::vector<HousePlotRow> again;
    if (bytes.size() != size || !ReadHousePlotTable(bytes.data(), bytes.size(), "HousePlot.dat", again, error))
      std::abort();
    if (WriteHousePlotTable(again) != bytes) std::abort();
  }
  // The same bytes as a house list (188/16) and a plot change (188/34).
  static fuzzharness::StageHarness h;
  h.ResetInGame();
  if (!h.InGame()) return 0;
  if (GameScene != nullptr) {
    GameScene->SceneKind = 1;
    GameScene->MapNumber = 21000;
  }
  const std::string body(reinterpret_cast<const char*>(data), std::min<size_t>(size, 2 + 30 * 30));
  h.Dispatch(188, std::string(1, static_cast<char>(16)) + body);
  h.Dispatch(188, std::string(1, static_cast<char>(34)) + body);
  if (HouseState != nullptr) {
    HouseState->DoorHovered = true;
    HouseState->HoveredHouseMap = 23001;
    HouseState->HoveredHouseTexts(0, 0);
    HouseState->SoldPlotTexts(0, 0);
    HouseState->SignTexts(0, 0);
  }
  return 0;
}
