/*
 * Turns presses on home furniture and headquarters buildings into requests, question boxes or
 * forms, chosen by the object's template key, and draws the name labels over them. A home module
 * carries only a table index, so its key is looked up in the current house slot at each press or
 * draw; a headquarters module carries the key itself. Questions are answered later through the
 * Confirm functions, which send only on a yes. Label names and offsets come from constant tables
 * searched by key.
 */
#include "features/housing/placed_use.h"

#include <utility>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "features/dov_kdraw.h"
#include "features/growth/dov_holygrowitem.h"
#include "features/growth/dov_zonecompound_pop.h"
#include "features/housing/dov_kbuildingnpc.h"
#include "features/housing/housing_ids.h"
#include "features/housing/houses/qel_game_boardform.h"
#include "features/housing/npc_modules.h"
#include "features/housing/qel_homehandle.h"
#include "features/housing/tev_kbuildingnpc.h"
#include "features/housing/tev_kdraw.h"
#include "features/housing/trade/vrn_playertradehandle.h"
#include "features/pets/dov_newholy.h"
#include "requests/gk_msgsender.h"
#include "stage/gk_stagectrl.h"
#include "text/gk_tpu_chin.h"
#include "ui/gk_menuhandler.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"

namespace {

constexpr const char* kRestQuestion = "是否要休息？";

int32_t FurnitureUserId() { return MapCharacters != nullptr ? MapCharacters->OwnId() : 0; }

// Characters of ids 71..400 (the game's own helpers) touch nothing; while a
// player trade is open neither do player characters.
bool MayUseObjects() {
  const int32_t id = FurnitureUserId();
  if (Tgk_SceneCtrl::IsReservedCharacter(id)) return false;
  // Ids up to and including TradingPlayersAbove still pass during a trade.
  if (CurrentTrade != nullptr && id > housing_ids::TradingPlayersAbove) return false;
  return true;
}

// Without a confirm box nothing is asked, and the answer never runs.
void AskRest(TagAnswer answer) {
  if (SharedConfirmBox != nullptr) SharedConfirmBox->AskWithTag(0, kRestQuestion, std::move(answer), nullptr);
}

// The label rows: keys lo..hi (every key, or only the odd or the even
// ones), the furniture group named and the offset.
struct LabelRow {
  // Both bounds are inclusive. Group indexes the list from MakeFurnitureGroups, so the order of
  // that list must match these rows.
  uint8_t Lo, Hi;
  uint8_t Parity;  // 0 every key, 1 odd, 2 even
  uint8_t Group;
  int16_t Dx, Dy;
};
constexpr LabelRow kLabelRows[] = {
    {1, 3, 1, 0, 80, 100},    {2, 4, 2, 0, 0, 100},     {5, 7, 1, 1, 60, 80},     {6, 8, 2, 1, 10, 80},
    {9, 11, 1, 2, 70, 110},   {10, 12, 2, 2, -10, 110}, {13, 15, 1, 3, 50, 130},  {14, 16, 2, 3, -30, 130},
    {17, 19, 1, 4, 20, 90},   {18, 20, 2, 4, 10, 90},   {21, 24, 0, 5, 20, 110},  {25, 27, 1, 6, 60, 70},
    {26, 28, 2, 6, 0, 70},    {29, 31, 1, 7, 30, 60},   {30, 32, 2, 7, 0, 70},    {33, 35, 1, 8, 70, 150},
    {34, 36, 2, 8, 0, 150},   {37, 39, 1, 9, 60, 100},  {38, 40, 2, 9, 20, 100},  {41, 43, 1, 10, 80, 120},
    {42, 44, 2, 10, -30, 120}, {45, 47, 1, 11, 70, 120}, {46, 48, 2, 11, -30, 120}, {49, 51, 1, 12, 50, 70},
    {50, 52, 2, 12, 15, 65},  {53, 55, 1, 13, 50, 65},  {54, 56, 2, 13, 15, 65},  {57, 58, 0, 14, 30, 80},
    {59, 60, 0, 14, 30, 70},  {61, 64, 0, 15, 30, 70},  {65, 65, 0, 16, 0, 100},  {68, 68, 0, 16, 0, 100},
    {66, 67, 0, 16, 30, 100}, {69, 72, 0, 17, 0, 100},  {73, 74, 0, 18, 0, 100},  {75, 75, 0, 19, 32, 100},
    {76, 76, 0, 20, 30, 110}, {77, 77, 0, 21, 24, 58},
};

// The key of a home module's entry in the current house slot (0 none).
int32_t HomeKeyOf(const TDOV_NPCModule& module) {
  // The index is checked before it reaches the slot's array. The 0 returned for a missing table,
  // slot or entry falls in none of the key ranges of ClickHomeObject, so such a press does
  // nothing.
  if (HomeObjects == nullptr || module.Index >= TDOV_KBuildingNPC::MaxObjects) return 0;
  const TDOV_KBuildingNPC::HouseSlot* slot = HomeObjects->FindSlot(HomeObjects->CurrentSlot);
  return slot != nullptr ? slot->Objects[module.Index].Key : 0;
}

}  // namespace


void ConfirmOwnerRest(DialogContext, bool ok, int32_t) {
  if (ok && GameSender != nullptr) GameSender->SendRestConfirm();
}

void ConfirmPaidRest(DialogContext, bool ok, int32_t) {
  if (ok && GameSender != nullptr) GameSender->SendRestConfirm();
}

void ConfirmPaidGame(DialogContext, bool ok, int32_t) {
  if (ok && GameSender != nullptr) GameSender->SendGameBoardConfirm();
}

void ConfirmHqRest(DialogContext, bool ok, int32_t) {
  if (ok && GameSender != nullptr) GameSender->SendNpcCommand(6, 0, std::string(), 0);
}

// The key range picks the action, and keys outside the ranges are ignored. For resting and the
// game board the keeper is served locally, by a question or the form itself, while anyone else
// sends a request first.
void ClickHomeObject(const TDOV_NPCModule& module) {
  if (!MayUseObjects() || GameSender == nullptr) return;
  const int32_t k = HomeKeyOf(module);
  const bool keeper = HouseState != nullptr && HouseState->OwnIsKeeper();
  if (k >= 1 && k <= 16) {
    // The storage number is one-based: entry 0 goes out as 1 and entry 119 as 120, which still
    // fits the byte.
    GameSender->SendStorageView(5, static_cast<uint8_t>(module.Index + 1));
  } else if (k >= 17 && k <= 20) {
    GameSender->SendBuyingStallOpen();
  } else if (k >= 21 && k <= 24) {
    GameSender->SendSellingStallOpen();
    // Others send the same request, but their input mode stays unchanged.
    if (keeper && HouseState != nullptr) HouseState->InputMode = 5;
  } else if (k >= 25 && k <= 32) {
    if (keeper)
      AskRest(ConfirmOwnerRest);
    else
      GameSender->SendRestRequest();
  } else if (k == 77) {
    if (keeper)
      Tqel_Game_BoardForm::Open();
    else
      GameSender->SendGameBoardRequest();
  }
}

void RightClickHomeObject(const TDOV_NPCModule& module) {
  // Passes on the table index, not the key, and only for the keeper.
  if (HouseState != nullptr && HouseState->OwnIsKeeper()) HouseState->FurnitureClicked(module.Index);
}

void ClickHqObject(const TTev_NPCModule& module) {
  const int32_t k = module.Key;
  if (k == 3 || (k >= 33 && k <= 35)) {
    AskRest(ConfirmHqRest);
    return;
  }
  if (TTev_KBuildingNPC::IsGuardianKey(k)) {
    // The forge menu of the statue, one at a time and not over the beast's
    // feeding window.
    if (ForgeMenu != nullptr || HolyFeedingWindow != nullptr) return;
    // The global pointer doubles as the open flag: while it is set, further presses on a statue
    // return above, so it must be null again before another menu can open.
    ForgeMenu = new Tdov_ZoneCompound_Pop();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(ForgeMenu);
    ForgeMenu->BuildingKind = static_cast<uint32_t>(k);
    return;
  }
  const bool locked = k == 72 || k == 80, unlocked = k == 73 || k == 74;
  if (!locked && !unlocked) return;
  // The text is one raw byte, built by count because it may be zero. The byte is the inverse of
  // BoxLocked: key 72 sends 0 and sets BoxLocked to 1, key 73 sends 1 and clears it.
  if (GameSender != nullptr) GameSender->SendWorkCommand(9, 0, std::string(1, static_cast<char>(locked ? 0 : 1)));
  if (HqLayout != nullptr) HqLayout->BoxLocked = locked ? 1 : 0;
}

// The first row matching both range and parity wins. Key 18 lies in 17..19 but fails its odd test,
// then matches 18..20 even, giving group 4 and offset (10, 90). A key without a row keeps the
// default label, whose empty name stops the drawing.
HomeObjectLabel HomeObjectLabelOf(int32_t key) {
  HomeObjectLabel label;
  for (const LabelRow& r : kLabelRows) {
    if (key < r.Lo || key > r.Hi) continue;
    if ((r.Parity == 1 && key % 2 == 0) || (r.Parity == 2 && key % 2 != 0)) continue;
    label.Name = MakeFurnitureGroups()[r.Group].Name;
    label.Dx = r.Dx;
    label.Dy = r.Dy;
    break;
  }
  return label;
}

void DrawHomeObjectLabel(const TDOV_NPCModule& module, Surface& target) {
  if (HomeObjects == nullptr || HomeLayout == nullptr || GameFont == nullptr) return;
  const TDOV_KBuildingNPC::HouseSlot* slot = HomeObjects->FindSlot(HomeObjects->CurrentSlot);
  if (slot == nullptr || module.Index >= TDOV_KBuildingNPC::MaxObjects) return;
  const PlacedObject& o = slot->Objects[module.Index];
  const HomeObjectLabel label = HomeObjectLabelOf(o.Key);
  if (label.Name.empty()) return;
  int32_t x = 0, y = 0;
  HomeLayout->CellToPixel(o.AnchorA, o.AnchorB, x, y);
  if (MapView != nullptr) {
    x -= MapView->OriginX;
    y -= MapView->OriginY;
  }
  // The offsets are subtracted, so positive ones move the label left and up. With key 21, an
  // anchor at pixel (500, 400) and a view origin of (100, 50), the text lands at (380, 240).
  GameFont->DrawText(x - label.Dx, y - label.Dy, 1, 0xFFE0, 0, 300, 20, label.Name, target, true);
}

namespace {

// By guardian: the name, then the offsets of side 0 (or an unlisted level)
// and of levels 1..5.
struct GuardianRow {
  // Two keys can share a guardian's offsets while the key picks the name. Where KeyA equals KeyB,
  // NameB is never reached.
  uint16_t KeyA, KeyB;
  const char* NameA;
  const char* NameB;
  int16_t Offsets[6][2];
};
constexpr GuardianRow kGuardianRows[] = {
    {93, 93, "玄武", "", {{-47, -121}, {-60, -160}, {-47, -180}, {-47, -200}, {-47, -220}, {-47, -360}}},
    {94, 94, "朱雀", "", {{-48, -241}, {-47, -286}, {-47, -341}, {-70, -331}, {-47, -331}, {-47, -331}}},
    {95, 161, "白虎", "圣鼎", {{-9, -177}, {-70, -250}, {-70, -250}, {-60, -260}, {-60, -290}, {-60, -290}}},
    {96, 160, "青龙", "战狼", {{-42, -244}, {-77, -281}, {-67, -301}, {-67, -321}, {-87, -340}, {-87, -341}}},
    {97, 162, "麒麟", "灵蛇", {{-37, -192}, {-65, -241}, {-85, -261}, {-65, -261}, {-65, -281}, {-115, -281}}},
};

}  // namespace

int32_t GuardianRecordOf(int32_t key) {
  // The position in this list, plus one, indexes HolyBeastTable, so the order matters: 97 stands
  // before 96, and key 96 gives 4 and thus entry 5.
  constexpr int32_t kOrder[8] = {93, 94, 95, 97, 96, 160, 161, 162};
  for (int32_t i = 0; i < 8; ++i)
    if (kOrder[i] == key) return i;
  return -1;
}

GuardianLabel GuardianLabelOf(int32_t key, uint8_t side, uint8_t level) {
  GuardianLabel label;
  for (const GuardianRow& r : kGuardianRows) {
    if (key != r.KeyA && key != r.KeyB) continue;
    static constexpr uint16_t kSideColours[4] = {0xFFE0, 0xF800, 0xFFFF, 0x001F};
    // Keeps the colour lookup in bounds; the label goes back with Drawn unset.
    if (side > 3) return label;
    label.Name = key == r.KeyA ? r.NameA : r.NameB;
    // Key 161 with side 2 and level 3 takes NameB, column 3 with offset (-60, -260), and the big
    // font. Level 9 would fall back to column 0 but stay big, since only the side decides the
    // size.
    const int32_t column = side != 0 && level >= 1 && level <= 5 ? level : 0;
    label.Dx = r.Offsets[column][0];
    label.Dy = r.Offsets[column][1];
    label.Big = side != 0;
    label.Colour = kSideColours[side];
    label.Drawn = true;
    return label;
  }
  return label;
}

void DrawGuardianLabel(const TTev_NPCModule& module, Surface& target) {
  const int32_t record = GuardianRecordOf(module.Key);
  // An unknown key must stop here, because -1 plus one would otherwise read entry 0.
  if (record < 0 || GameStage == nullptr || HqObjects == nullptr || GameFont == nullptr) return;
  // The statues are the headquarters' holy beasts: the beast's line is the
  // label's side (0 while it rests), its level the label's level.
  const Tgk_StageCtrl::HolyBeastRecord& g = GameStage->HolyBeastTable[static_cast<size_t>(record + 1)];
  const GuardianLabel label = GuardianLabelOf(module.Key, g.Line, g.Level);
  if (!label.Drawn) return;
  // The base point comes from HqObjects, not from the module, so LabelX and LabelY must already
  // belong to this statue. These offsets are added, unlike the furniture ones.
  const int32_t x = HqObjects->LabelX + label.Dx, y = HqObjects->LabelY + label.Dy;
  if (label.Big)
    GameFont->DrawBigText(x, y, 1, label.Colour, 0, 200, 15, label.Name, target, true);
  else
    GameFont->DrawText(x, y, 1, label.Colour, 0, 200, 15, label.Name, target, true);
}
