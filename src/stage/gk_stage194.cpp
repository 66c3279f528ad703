// Type 194, the sea headquarters' family: byte 0 is the sub-code, each row
// of the table gets the rest. 1 is the sea base's facility list; the depot,
// the arranging run and the holy beast (2..5) belong to the sea
// headquarters' windows and are recorded as not handled yet; 6 carries the
// advanced defence levels.
#include <string>

#include "features/arts/qel_highlevelskill.h"
#include "stage/gk_stagectrl.h"

namespace {

using S = Tgk_StageCtrl;

constexpr S::SubCodeRow kRows194[] = {
    {1, 1, &S::HandleSeaZoneEquipment, "HandleSeaZoneEquipment"},
    {2, 5, nullptr, "HandleSeaHeadquarters"},
    {6, 6, &S::HandleDefenceLevels, "HandleDefenceLevels"},
};
static_assert(S::RowsInOrder(kRows194));

}  // namespace

std::span<const S::SubCodeRow> Tgk_StageCtrl::SeaHeadquartersSubCodes() { return kRows194; }

void Tgk_StageCtrl::HandleSeaHeadquarters(const std::string& payload) { RunSubCodeTable(194, payload); }

void Tgk_StageCtrl::HandleDefenceLevels(uint8_t, const std::string& body) {
  if (AdvancedSkillState != nullptr) AdvancedSkillState->SetDefenceLevels(body);
}
