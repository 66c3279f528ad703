// Type 194, the sea headquarters' family: byte 0 is the sub-code, each row
// of the table gets the rest. 1 is the sea base's facility list; 2 the
// depot's material counts, 3 the arrangement of the zone (the editor on map
// 9857), 4 and 5 the holy beast; 6 carries the advanced defence levels.
#include <string>

#include "features/arts/qel_highlevelskill.h"
#include "features/orgs/zel_seazoneedit.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_messageform.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"
#include "world/ground/tev_draw.h"
#include "world/map/gk_mapctrl.h"

namespace {

using S = Tgk_StageCtrl;

// The building window, made and registered when absent.
TSea_Build& SeaBuildWindow() {
  if (SeaZoneBuildWindow == nullptr) {
    SeaZoneBuildWindow = new TSea_Build();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(SeaZoneBuildWindow);
  }
  return *SeaZoneBuildWindow;
}

constexpr S::SubCodeRow kRows194[] = {
    {1, 1, &S::HandleSeaZoneEquipment, "HandleSeaZoneEquipment"},
    {2, 2, &S::HandleSeaDepot, "HandleSeaDepot"},
    {3, 3, &S::HandleSeaArrangement, "HandleSeaArrangement"},
    {4, 5, &S::HandleSeaBeast, "HandleSeaBeast"},
    {6, 6, &S::HandleDefenceLevels, "HandleDefenceLevels"},
};
static_assert(S::RowsInOrder(kRows194));

}  // namespace

std::span<const S::SubCodeRow> Tgk_StageCtrl::SeaHeadquartersSubCodes() { return kRows194; }

void Tgk_StageCtrl::HandleSeaHeadquarters(const std::string& payload) { RunSubCodeTable(194, payload); }

void Tgk_StageCtrl::HandleDefenceLevels(uint8_t, const std::string& body) {
  if (AdvancedSkillState != nullptr) AdvancedSkillState->SetDefenceLevels(body);
}

void Tgk_StageCtrl::HandleSeaDepot(uint8_t, const std::string& body) {
  if (SeaDepotWindow != nullptr) {
    SeaDepotWindow->LoadStock(body);
    SeaDepotWindow->ShowForm();
    return;
  }
  SeaBuildWindow().LoadStock(body);
}

void Tgk_StageCtrl::HandleSeaArrangement(uint8_t, const std::string& body) {
  MessageReader r(body);
  const auto box = [](const std::string& text) {
    if (SharedMessageBox != nullptr) SharedMessageBox->ShowMessage(text);
  };
  switch (r.U8()) {
    case 1: {
      if (MapView != nullptr) {
        MapView->OriginX = 6900;
        MapView->OriginY = 3700;
      }
      if (GroundMap != nullptr && (GameScene == nullptr || GameScene->MapNumber != 9857)) GroundMap->LoadMap("9857");
      const bool fresh = SeaZoneEditor == nullptr;
      if (fresh) SeaZoneEditor = new TZEL_SeaZoneEdit();
      if (GameScene != nullptr) GameScene->SceneKind = 12;
      // The sea mask of map 9857 comes from its own file (dat\9857.sbk).
      if (GroundMap != nullptr) GroundMap->LoadSpecialSeaMask();
      // A repeated start keeps the editing under way rather than loading
      // the list a second time over it.
      if (fresh) SeaZoneEditor->LoadElements(CommandBar != nullptr ? CommandBar->SeaZoneList : std::string());
      SeaBuildWindow().ShowEditor();
      return;
    }
    case 2: {
      const uint16_t who = r.U16();
      box(std::to_string(who) + "正在布置中!");
      return;
    }
    case 3:
      box("布置总坛失败");
      return;
    case 4:
      box("布置总坛成功");
      return;
    default:
      return;
  }
}

void Tgk_StageCtrl::HandleSeaBeast(uint8_t sub, const std::string& body) {
  MessageReader r(body);
  if (sub == 5) {
    const int32_t amount = r.I32();
    if (MessageLog != nullptr) MessageLog->ShowNotice("此次贡献喂养值:" + std::to_string(amount), 2);
    return;
  }
  if (SeaBeastFeedWindow != nullptr) {
    if (!SeaBeastFeedWindow->ReadState(body)) throw RangeError("beast state cut short");
    SeaBeastLevel = SeaBeastFeedWindow->Level;
    SeaBeastFeed = SeaBeastFeedWindow->Feed;
    SeaBeastFeedWindow->ShowModal();
    return;
  }
  const uint8_t level = r.U8();
  r.Skip(4);
  const int32_t feed = r.I32();
  SeaBeastLevel = level;
  SeaBeastFeed = feed;
}

void Tgk_StageCtrl::FreeSeaHeadquartersWindows() {
  TSea_Build* window = SeaZoneBuildWindow;
  SeaZoneBuildWindow = nullptr;
  if (GameMenuHandler != nullptr && window != nullptr) GameMenuHandler->RemoveForm(window);
  delete window;
  delete SeaZoneEditor;
  SeaZoneEditor = nullptr;
  // The holy beast's windows go with the stage too.
  const auto free = [](auto*& held) {
    auto* w = held;
    held = nullptr;
    if (w == nullptr) return;
    if (GameMenuHandler != nullptr) {
      if (GameMenuHandler->ModalForm == w) GameMenuHandler->SetModal(false, w);
      GameMenuHandler->RemoveForm(w);
      GameMenuHandler->Forget(w);
    }
    delete w;
  };
  free(SeaBeastFeedWindow);
  free(SeaBeastFeedingWindow);
  free(SeaBeastRewardWindow);
  free(SeaDepotWindow);
}
