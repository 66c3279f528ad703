// What the widget toolkit's widgets ask of the game, given to them with the
// other game hooks, and the ranking board message.
#include <algorithm>
#include <string>
#include <vector>

#include "chars/gk_man.h"
#include "chars/mainrole.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/family/mir_childmanager.h"
#include "features/orgs/gk_orgmanager.h"
#include "requests/gk_msgsender.h"
#include "platform/errors.h"
#include "stage/game_hooks.h"
#include "stage/gk_gameset.h"
#include "stage/gk_stagectrl.h"
#include "ui/choice_popup.h"
#include "ui/mini_menu.h"
#include "ui/mir_billboard.h"
#include "ui/mir_grid.h"
#include "ui/mir_textinputform.h"
#include "windows/choice_kinds.h"
#include "windows/gk_iteminfoform.h"
#include "windows/list_popups.h"
#include "world/gk_scenectrl.h"

namespace {

// Supplies the toolkit's widgets with game data through hook pointers, so the widgets need not
// reach the game's objects themselves. InstallToolkitHooks sets the pointers and
// RemoveToolkitHooks sets them back to null. The data functions build fresh lists from the global
// tables at each call, and an absent table or a page out of range gives an empty list. The list
// and ranking messages at the end pass their payload on to the popup functions.
std::vector<GridEntry> OwnInventoryPage(int32_t page) {
  std::vector<GridEntry> entries;
  if (OwnRole == nullptr || page < 1 || page > 4) return entries;
  const InventoryPage& p = OwnRole->Pages[page - 1];
  for (int32_t i = 0; i < std::min(p.Length, InventoryPage::Capacity); ++i) {
    const InventoryEntry& e = p.Entries[i];
    entries.push_back({e.ItemId, e.SecondKey, e.Extra, e.State});
  }
  return entries;
}

// Bags count from 0 to 3, unlike the inventory pages, which count from 1 to 4 and are shifted by
// one for the array.
std::vector<GridEntry> ChildBag(int32_t bag) {
  std::vector<GridEntry> entries;
  if (ChildTable == nullptr || bag < 0 || bag > 3) return entries;
  for (const TMir_ChildManager::CarriedEntry& e : ChildTable->Bags[static_cast<size_t>(bag)])
    entries.push_back({e.ItemId, e.SecondKey, e.Extra, e.State});
  return entries;
}

std::vector<std::string> FriendNames() {
  return GameSettings != nullptr ? GameSettings->FriendNames : std::vector<std::string>{};
}

// The kind picks the source of the names, and an unknown kind gives an empty list.
std::vector<std::string> LookupList(uint8_t kind) {
  std::vector<std::string> names;
  switch (kind) {
    case 1:
      // Walks the table up to its high-water mark and skips the indexes that hold no organization.
      if (OrgTable != nullptr)
        for (int i = 0; i < OrgTable->HighWater; ++i)
          if (const Tgk_Organization* o = OrgTable->GetByIndex(i)) names.push_back(o->Name);
      break;
    case 2:
      names = FriendNames();
      break;
    case 3: {
      if (MapCharacters == nullptr || PlayerRoster == nullptr) break;
      std::vector<int32_t> ids;
      MapCharacters->CollectNearbyIds(ids);
      for (int32_t id : ids) {
        // Nearby ids without a roster entry have no name to show and are passed over.
        if (const Tgk_Player* p = PlayerRoster->GetById(id))
          names.push_back(p->GetName());
      }
      break;
    }
    case 6:
      // The permit names are used only if the skill state exists and its action is not 1;
      // otherwise the friends' names take their place. Empty names are left out of the permit
      // list.
      if (AdvancedSkillState != nullptr && AdvancedSkillState->PermitAction != 1) {
        for (const std::string& n : AdvancedSkillState->PermitNames)
          if (!n.empty()) names.push_back(n);
      } else {
        names = FriendNames();
      }
      break;
    default:
      break;
  }
  return names;
}

}  // namespace

// The lambdas capture nothing and look at the globals when they are called, so a window or sender
// may be created or replaced after the hooks are set. With the object absent a hook does nothing,
// or gives 0 for the map number.
void InstallToolkitHooks() {
  GridOwnInventoryPage = OwnInventoryPage;
  GridChildBag = ChildBag;
  ShowItemInfoHook = [](int32_t itemId, int32_t secondKey, int32_t extra, int32_t x, int32_t y) {
    if (ItemInfoPopup != nullptr) ItemInfoPopup->ShowItemInfo(itemId, secondKey, extra, x, y, -1);
  };
  HideItemInfoHook = [] {
    if (ItemInfoPopup != nullptr) ItemInfoPopup->SetVisible(false);
  };
  BoardChoiceSender = [](uint8_t code) {
    if (GameSender != nullptr) GameSender->SendBoardChoice(code);
  };
  LookupListSource = LookupList;
  ChoicePopupBuilder = BuildChoiceKind;
  MiniMenuMapNumber = []() -> int32_t { return GameScene != nullptr ? GameScene->MapNumber : 0; };
  // The talk panel's NPC without a portrait: its figure's sprite standing
  // (frame 0, direction 5, action 2), clipped to the portrait box.
  MiniMenuDrawFigure = [](Surface& target, uint16_t figure, int32_t x, int32_t y, int32_t clipLeft, int32_t clipTop,
                          int32_t clipRight, int32_t clipBottom) {
    if (SpriteEngine != nullptr)
      SpriteEngine->DrawSpriteOnSurface(x, y, 0, Rect{clipLeft, clipTop, clipRight, clipBottom}, target, 0, 5, 2, figure,
                                        nullptr);
  };
}

// Must name the same pointers as InstallToolkitHooks: a hook added there and forgotten here would
// stay set after removal.
void RemoveToolkitHooks() {
  GridOwnInventoryPage = nullptr;
  GridChildBag = nullptr;
  ShowItemInfoHook = nullptr;
  HideItemInfoHook = nullptr;
  BoardChoiceSender = nullptr;
  LookupListSource = nullptr;
  ChoicePopupBuilder = nullptr;
  MiniMenuMapNumber = nullptr;
  MiniMenuDrawFigure = nullptr;
}

// The bounty list (115), the game masters online (121) and the mentors
// (144): each payload is the list's records.
void Tgk_StageCtrl::HandleList115(const std::string& payload) { ShowListPopupByCode(115, 0, payload); }
void Tgk_StageCtrl::HandleList121(const std::string& payload) { ShowListPopupByCode(121, 0, payload); }
void Tgk_StageCtrl::HandleList144(const std::string& payload) { ShowListPopupByCode(144, 0, payload); }

void Tgk_StageCtrl::HandleTopTen(const std::string& payload) {
  // A board already open stays as it is, and the new payload is dropped without being looked at.
  if (RankingBoardWindow != nullptr) return;
  // ShowRankingBoard reports by its result whether it could show the payload; a refusal is raised
  // as a malformed message.
  if (!ShowRankingBoard(payload)) throw RangeError("ranking board without a known board code");
}
