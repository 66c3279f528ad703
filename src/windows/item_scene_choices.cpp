// The short choices of item uses, the command bar and the scene menu: the
// gun to load, self-castration, the person finder, the messenger owl, the
// sea headquarters menu and its siege side, the automatic reconnection
// warning, and the server migration opener.
#include <array>
#include <string>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/arts/qel_gunbulletloaded.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/orgs/gk_orgmanager.h"
#include "features/ships/mir_boatmanager.h"
#include "features/orgs/zel_seazoneedit.h"
#include "requests/gk_msgsender.h"
#include "res/item_table.h"
#include "ui/choice_popup.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/mir_form.h"
#include "windows/choice_answers.h"
#include "windows/compose_window_form.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"
#include "windows/gk_settingforms.h"
#include "windows/item_use.h"
#include "windows/popup_frames.h"
#include "windows/qel_castrateinfo.h"
#include "windows/rqel_guninfo.h"
#include "world/gk_scenectrl.h"

namespace {

void SceneChoiceNotice(const char* text) { LogNotice(text); }

// A request the link refuses is dropped; nothing was sent.
template <typename Send>
void SceneChoiceSend(Send send) {
  // Tested here once, so the callables may use GameSender directly.
  if (GameSender == nullptr) return;
  try {
    send();
  } catch (const std::exception&) {
  }
}

constexpr uint16_t kGunBullet = 58214;
constexpr uint16_t kPersonFinderItem = 48021;
// The headquarters slot of the sea base.
constexpr size_t kSeaBaseHqSlot = 9;

// These three helpers give 0 when their source is absent. Two absent values would compare equal,
// so callers must rule out 0 before comparing ids.
int32_t SceneChoiceOwnId() { return MapCharacters != nullptr ? MapCharacters->OwnId() : 0; }
int32_t SceneChoiceOwnOrg() { return OwnRole != nullptr ? OwnRole->GetOrganisationId() : 0; }
int32_t SeaBaseHolderOrg() { return OrgTable != nullptr ? OrgTable->HqOwnerIds[kSeaBaseHqSlot] : 0; }

bool CarriesGunBullets() {
  if (OwnRole == nullptr) return false;
  // Index 2 is inventory page 3.
  const InventoryPage& p = OwnRole->Pages[2];
  for (int32_t i = 0; i < p.Length && i < InventoryPage::Capacity; ++i)
    if (p.Entries[i].Filled != 0 && p.Entries[i].ItemId == kGunBullet) return true;
  return false;
}

std::string GunItemName(uint16_t id) {
  // Index 0 means the id has no record, and the name stays empty.
  const uint16_t index = ItemIdIndex[id];
  return index != 0 ? ItemTable[index].Name() : std::string();
}

}  // namespace

// A capacity of 0 also tells that the item is no gun; ShowGunList uses it as its filter, so a new
// gun has to be added here to appear in the list.
uint8_t GunCapacity(uint16_t itemId) {
  switch (itemId) {
    case 14901: return 3;
    case 14902: return 5;
    case 14903: case 14906: case 14907: case 14908: return 8;
    case 14904: return 12;
    case 14905: return 24;
    default: return 0;
  }
}

Rqel_GunInfo GunInfoOf(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  Rqel_GunInfo g;
  g.ItemId = itemId;
  g.SecondKey = secondKey;
  g.Extra = extra;
  g.Capacity = GunCapacity(itemId);
  // The key packs two counters: bits 2 to 7 hold the loaded bullets and bits 10 to 15 the used
  // places. A key of 5132 (5 * 1024 + 3 * 4) means 3 loaded and 5 used.
  g.Loaded = static_cast<uint8_t>((secondKey >> 2) & 0x3F);
  const int32_t used = secondKey >> 10;
  // With capacity 8 and 5 used, 3 places are free. A used count above the capacity gives 0 instead
  // of wrapping round in the byte.
  g.Free = static_cast<uint8_t>(g.Capacity > used ? g.Capacity - used : 0);
  g.RowText = GunItemName(itemId);
  return g;
}

// ---- command 2026: the guns of page 1 ----

void Tgk_CommandForm::ShowGunList() {
  // Emptied before the early return, so rows of an earlier list cannot be chosen when no new list
  // is built.
  GunRows.clear();
  TMir_Form* list = OptionListForm;
  if (list == nullptr || OwnRole == nullptr) return;
  list->CloseList();
  PlaceInFrame(*list, PopupFrame{280, 120, 290, 340, "child02"});
  list->Caption = "请选择欲装填枪枝";
  list->CaptionColor = 0x001F;
  list->RowColor = 0x0841;
  list->RowLeft = 20;
  const InventoryPage& p = OwnRole->Pages[0];
  for (int32_t i = 0; i < p.Length && i < InventoryPage::Capacity; ++i) {
    const InventoryEntry& e = p.Entries[i];
    // Skipped entries add neither a row nor a GunRows element, which keeps both in step.
    if (e.Filled == 0 || GunCapacity(e.ItemId) == 0) continue;
    Rqel_GunInfo g = GunInfoOf(e.ItemId, e.SecondKey, e.Extra);
    std::string name = g.RowText;
    // The test keeps longer names whole, as resize alone would cut them to 16 bytes.
    if (name.size() < 16) name.resize(16, ' ');
    list->AddRow(name + std::to_string(g.Loaded) + "/" + std::to_string(g.Capacity) + "  " + std::to_string(g.Free));
    GunRows.push_back(g);
  }
  list->OnChoose = OnGunChosen;
  list->ChooseContext = list;
  list->ShowList(2);
}

void OnGunChosen(void*, int32_t row) {
  // Rows count from 1, and GunRows must still hold the list that was shown.
  if (CommandBar == nullptr || row < 1 || static_cast<size_t>(row) > CommandBar->GunRows.size()) return;
  const Rqel_GunInfo& gun = CommandBar->GunRows[static_cast<size_t>(row - 1)];
  // A gun with bullets in it can always be opened to take them out.
  if (!CarriesGunBullets() && gun.Loaded == 0) {
    SceneChoiceNotice("你身上没有子弹可装填, 这把枪也没有子弹可取出");
    return;
  }
  if (GameStage != nullptr) GameStage->ChosenGun = gun;
  // The window is built once, registered with the menu handler and then shown again for later
  // choices.
  if (GunLoadWindow == nullptr) {
    GunLoadWindow = new Tqel_GunBulletLoaded(row);
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(GunLoadWindow);
  }
  CommandBar->CurrentGunIndex = GunLoadWindow->GunIndex;
  GunLoadWindow->ShowForm();
}

// ---- command 8025: the migration list ----

namespace {

constexpr std::array<uint16_t, 12> kMigrationJailMaps = {1206, 1802, 2106, 2206, 2446, 2505, 3102, 4103, 4306, 4385, 5102, 5202};

}  // namespace

void Tgk_CommandForm::OpenMigrationList() {
  if (OwnRole != nullptr && OwnRole->PetSelector != 0) {
    SceneChoiceNotice("请先寄放宠物");
    return;
  }
  // Without a scene the map is 0, which is in no jail list, so the choice opens.
  const int32_t map = GameScene != nullptr ? GameScene->MapNumber : 0;
  for (uint16_t jail : kMigrationJailMaps)
    if (map == jail) {
      SceneChoiceNotice("监狱中不能移民");
      return;
    }
  ShowChoicePopupByKind(0, 18, std::string());
}

// ---- command 3011 ----

void OnCastrationRequested() {
  // Only the conditions are tested here, sex first and then an earlier use; nothing is sent or
  // changed before the warning is answered.
  if (OwnRole == nullptr) return;
  if (OwnRole->Sex != 1) {
    SceneChoiceNotice("女生无法使用此功能");
    return;
  }
  if (OwnRole->Castrated != 0) {
    SceneChoiceNotice("你已自宫过了");
    return;
  }
  OpenCastrationWarning();
}

// ---- item 48021: the person finder ----

void OnFinderNameEntered(bool ok, const std::string& name) {
  if (!ok) return;
  // No roster and no player of that name end alike: the person counts as not online and the item
  // is kept.
  const Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetByIndex(PlayerRoster->IndexOfName(name)) : nullptr;
  if (p == nullptr) {
    SceneChoiceNotice("此人目前不在线上");
    return;
  }
  // The item use kept the finder's extra byte.
  const uint8_t extra = ItemUseState.PendingItem.Extra;
  std::string data;
  // The id goes out as four bytes, lowest first: 1000 becomes 232, 3, 0, 0. The extra byte follows
  // as the fifth.
  for (int k = 0; k < 4; ++k) data += static_cast<char>((static_cast<uint32_t>(p->Id) >> (8 * k)) & 0xFF);
  data += static_cast<char>(extra);
  SceneChoiceSend([&data] { GameSender->SendRoleCommand(14, data); });
  if (OwnRole != nullptr) OwnRole->RemoveItem(kPersonFinderItem, 0, 0, extra);
}

// ---- item 58384: the messenger owl ----

void OnOwlChosen(void*, int32_t row) {
  if (row < 1 || row > 4 || MapCharacters == nullptr) return;
  const bool atHome = MapCharacters->OwnCharacter().OwlAtHome != 0;
  // Rows 1 to 3 send the owl out and need it at home; row 4 calls it back and needs it away.
  if (row <= 3) {
    if (!atHome) {
      SceneChoiceNotice("你的枭已经在外面罗");
      return;
    }
    SceneChoiceNotice("枭出去罗");
  } else {
    if (atHome) {
      SceneChoiceNotice("你的枭又没有出去");
      return;
    }
    SceneChoiceNotice("枭回来罗");
  }
  // The row number doubles as the errand number, here and in the request.
  if (AdvancedSkillState != nullptr) AdvancedSkillState->OwlErrand = static_cast<uint8_t>(row);
  SceneChoiceSend([row] { GameSender->SendOwlCommand(static_cast<uint8_t>(row)); });
}

// ---- scene effect 132: the sea headquarters menu ----

void OnSeaBaseChosen(void*, int32_t row) {
  const int32_t holder = SeaBaseHolderOrg();
  const int32_t org = SceneChoiceOwnOrg();
  if (row == 1) {
    // The holder must be nonzero, since a player without an organisation has id 0 and would
    // otherwise match an unheld headquarters.
    const Tgk_Organization* o = OrgTable != nullptr && holder != 0 && holder == org ? OrgTable->Find(org) : nullptr;
    if (o == nullptr) return;
    bool ranked = false;
    // Members 1 to 7 count as ranked. Empty places have id 0 and are skipped, so an own id of 0
    // does not match them.
    for (size_t i = 1; i <= 7; ++i) ranked = ranked || (o->Members[i].Id != 0 && o->Members[i].Id == SceneChoiceOwnId());
    if (ranked)
      SceneChoiceSend([] { GameSender->SendSeaBaseCommand(2, std::string()); });
    else
      SceneChoiceNotice("组织位阶不够");
  } else if (row == 2) {
    OpenComposing(2, 0, 99);
  } else if (row == 3) {
    // The window is only created here and not shown; the request goes out on each choice.
    if (SeaBeastFeedWindow == nullptr) {
      SeaBeastFeedWindow = new TZEL_FeedStBeast();
      if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(SeaBeastFeedWindow);
    }
    SceneChoiceSend([] { GameSender->SendSeaBaseCommand(4, std::string()); });
  } else if (row == 4) {
    // Only rank 1 gets the reward window; a missing organisation table is refused in the same way.
    if (OrgTable == nullptr || OrgTable->GetOwnRank() != 1) {
      SceneChoiceNotice("您不是帮主,无法使用此指令");
      return;
    }
    if (SeaBeastRewardWindow == nullptr) {
      SeaBeastRewardWindow = new TZEL_RewardFeedForm();
      if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(SeaBeastRewardWindow);
    }
    SeaBeastRewardWindow->ShowForm();
  }
}

// ---- scene effect 44 with 2: the siege side ----

void OnHqWarSideChosen(void*, int32_t row) {
  if (row == 1) {
    // Two zeros are no match: without a holder everyone may join the attack as far as this test
    // goes.
    if (SeaBaseHolderOrg() != 0 && SeaBaseHolderOrg() == SceneChoiceOwnOrg()) {
      SceneChoiceNotice("总坛组织人员 无法加入攻方");
      return;
    }
    if (SeaShips != nullptr && SeaShips->OwnHullKind() == 7) {
      SceneChoiceNotice("幽灵快艇不能参战");
      return;
    }
    // The sent value is not the row: row 1 sends 2 and row 2 sends 1. Only row 1 has conditions.
    SceneChoiceSend([] { GameSender->SendHqWarEntry(71, std::string(1, '\x02')); });
  } else if (row == 2) {
    SceneChoiceSend([] { GameSender->SendHqWarEntry(71, std::string(1, '\x01')); });
  }
}

// ---- 255/108: the reconnection warning ----

void OnReconnectWarningClosed(TMir_Form& list) {
  // The list closes first, then SpecialWindow is made the modal form.
  list.CloseList();
  if (GameMenuHandler != nullptr && SpecialWindow != nullptr) GameMenuHandler->SetModal(true, SpecialWindow);
}
