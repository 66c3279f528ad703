// The panel with its composing tab's table: one recipe for each (product,
// organisation rank) given, the panel shown. Compose chooses an item's entry
// and ticks automatic composing; Requests reads the compose requests queued.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "panel_fixture.h"
#include "windows/tev_compos.h"

class ComposeTabTest : public PanelTest {
 protected:
  explicit ComposeTabTest(const std::vector<std::pair<uint16_t, uint16_t>>& recipes) {
    std::string bytes;
    for (const auto& [product, rank] : recipes) {
      ComposeRecipe r;
      r.Product = product;
      r.OrgRank = rank;
      bytes += r.Bytes();
    }
    table.LoadBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ComposeTable = &table;
    panel->TogglePanel(false);
  }
  // Chooses the compose entry of the item and ticks automatic composing.
  void Compose(int32_t item, const char* speed) {
    for (size_t i = 0; i < panel->cbb1.ItemIds.size(); ++i)
      if (panel->cbb1.ItemIds[i] == item) panel->cbb1.ItemIndex = static_cast<int32_t>(i);
    panel->edt1.Text = speed;
    panel->chk1.Checked = true;
  }
  // The recipe numbers of the compose requests queued.
  std::vector<int> Requests() {
    std::vector<int> out;
    for (const std::string& m : Drain())
      if (m.size() >= 9 && static_cast<uint8_t>(m[0]) == 193 && m[1] == 3 && m[2] == 3)
        out.push_back(static_cast<uint8_t>(m[7]) | static_cast<uint8_t>(m[8]) << 8);
    return out;
  }
  TTev_ComPos table;
};
