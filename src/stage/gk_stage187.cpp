// Type 187, the home: furnishing, the layout of the house the player is in,
// the home store, cabinets and bookcases, who may use a piece of furniture,
// and the warnings about land tax, house tax and house loan.
#include <string>
#include <vector>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "features/housing/building/work_windows.h"
#include "features/dov_kdraw.h"
#include "features/housing/building/store_windows.h"
#include "features/housing/dov_kbuildingnpc.h"
#include "features/housing/npc_modules.h"
#include "features/housing/qel_homehandle.h"
#include "features/housing/qel_permitfrilistform.h"
#include "ui/form_closing.h"
#include "features/pets/dov_petbankform.h"
#include "features/pets/tb_devilform.h"
#include "features/pets/vy_petforms.h"
#include "features/pets/vy_petstoreform.h"
#include "features/pets/vy_petwindow.h"
#include "platform/errors.h"
#include "res/const_texts.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/color_markup.h"
#include "ui/gk_menuhandler.h"
#include "windows/dov_playerbox.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"
#include "world/map/tev_objarray.h"

namespace {

using S = Tgk_StageCtrl;

// Keeps the shown house and its furniture in step with the messages. HandleHousingMessage runs the
// payload through this table. The layout handler fills HomeObjects, furnishing start opens an edit
// from it, and a successful result writes the edit back. Furniture messages give an object slot,
// which TemplateOf187 turns into a template, and the template tells cabinets from bookcases.
// Furniture use opens the cabinet data that a contents message fills, so contents without it are
// dropped.
constexpr S::SubCodeRow kRows187[] = {
    {0, 0},
    {1, 1, &S::HandleFurnishingStart, "HandleFurnishingStart"},
    {2, 2, &S::HandleFurnishingResult, "HandleFurnishingResult"},
    {3, 3, &S::HandleHomeLayout, "HandleHomeLayout"},
    {4, 4, &S::HandleHomeStore, "HandleHomeStore"},
    {5, 5, &S::HandleFurnitureUse, "HandleFurnitureUse"},
    {6, 6, &S::HandleFurnitureContents, "HandleFurnitureContents"},
    {7, 7, &S::HandleFurnitureItemStored, "HandleFurnitureItemStored"},
    {8, 8, &S::HandleFurnitureItemTaken, "HandleFurnitureItemTaken"},
    {9, 9, &S::HandleFurnitureRightsList, "HandleFurnitureRightsList"},
    {10, 10, &S::HandleFurnitureGranted, "HandleFurnitureGranted"},
    {11, 11, &S::HandleFurnitureRevoked, "HandleFurnitureRevoked"},
    {12, 12, &S::HandleFurnitureOrgGranted, "HandleFurnitureOrgGranted"},
    {13, 13, &S::HandleFurnitureOrgRevoked, "HandleFurnitureOrgRevoked"},
    {14, 14, &S::HandleLandTaxWarning, "HandleLandTaxWarning"},
    {15, 15, &S::HandleHouseTaxWarning, "HandleHouseTaxWarning"},
    {16, 16, &S::HandleHouseLoanWarning, "HandleHouseLoanWarning"},
    {17, 17, &S::HandleLandConfiscated, "HandleLandConfiscated"},
    {18, 18, &S::HandleHouseTaxConfiscation, "HandleHouseTaxConfiscation"},
    {19, 19, &S::HandleHouseLoanConfiscation, "HandleHouseLoanConfiscation"},
};
static_assert(S::RowsInOrder(kRows187));

// The names a grant or withdrawal lists at most.
constexpr size_t kMaxGrantNames = 101;

void Notice187(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// The -1 for a missing character can never equal the unsigned map number in a message, so handlers
// that compare the two drop the message.
int32_t OwnMap187() {
  const Tgk_Man* own = MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr;
  return own != nullptr ? own->MapNumber : -1;
}

// Gives an empty text for an unknown player. The notices that use it check the roster first, so
// none starts without a name.
std::string PlayerName187(int32_t id) {
  const Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetById(id) : nullptr;
  return p != nullptr ? p->GetName() : std::string();
}

// The template of an object slot of the current house; RangeError for a
// slot outside 1..120.
uint8_t TemplateOf187(uint8_t slot) {
  // Tested before HomeObjects, so a bad slot throws even when no house is loaded. Without a house
  // a valid slot gives template 0, which is neither cabinet nor bookcase.
  if (slot < 1 || slot > TDOV_KBuildingNPC::MaxObjects) throw RangeError("type 187: an object slot outside 1..120");
  return HomeObjects != nullptr ? HomeObjects->TemplateOfSlot(slot) : 0;
}

// Cabinets are templates 1..8 and bookcases 9..16. Each range is halved again in
// HandleFurnitureContents to choose the window size.
bool IsCabinet187(int32_t t) { return t >= 1 && t <= 8; }
bool IsBookcase187(int32_t t) { return t >= 9 && t <= 16; }

std::string ItemName187(uint16_t id) {
  uint16_t index = 0;
  return GetItemRecord(id, index).Name();
}

// Length-prefixed names until the payload ends (at most kMaxGrantNames),
// joined for a notice.
std::string JoinedNames187(MessageReader& r) {
  std::string out;
  // The separator goes before every name but the first, so three names give two separators. Names
  // beyond the limit stay unread, which is why this must be the last read of a message.
  for (size_t n = 0; !r.AtEnd() && n < kMaxGrantNames; ++n) {
    if (n > 0) out += "、";
    out += PlainPlayerText(r.ShortString());
  }
  return out;
}

// The plot of a tax or loan message: its place, its number.
std::string PlotText187(MessageReader& r) {
  // Takes three bytes from the reader, map and then plot, and leaves it at whatever follows, such
  // as the days left.
  const uint16_t map = r.U16();
  const uint8_t plot = r.U8();
  return Tgk_StageCtrl::GetPlotPlaceName(map) + std::to_string(plot);
}

}  // namespace

std::span<const S::SubCodeRow> Tgk_StageCtrl::HousingSubCodes() { return kRows187; }

void Tgk_StageCtrl::HandleHousingMessage(const std::string& payload) { RunSubCodeTable(187, payload); }

std::string Tgk_StageCtrl::GetPlotPlaceName(uint16_t map) {
  // The two map ranges share one table: 21000..21009 use entries 0..9 and 22000..22006 use 10..16,
  // so map 22003 reads entry 13. Another map gives an empty place, and the notice then starts with
  // the plot number.
  if (map >= 21000 && map <= 21009) return PlotPlaceNames[map - 21000];
  if (map >= 22000 && map <= 22006) return PlotPlaceNames[10 + (map - 22000)];
  return std::string();
}

void Tgk_StageCtrl::FreePetAndHomeWindows() {
  FreePetWindow();
  FreePetStore();
  CloseHeldForm(BoardedPetWindow);
  FreePetBankWindows();
  PetTradeWindow.reset();
  TB_DevilForm::CloseForm();
  FreeHeldForms(HomeStore);
  Tqel_PermitFriListForm::CloseForm();
  FreeHeldForms(HomeWork);
  // The cabinets' windows go at once, as the stage's other windows do (a
  // queued free could outlive the window manager).
  DOV_PlayerBoxHandle* open[2] = {JunkCabinet, Bookcase};
  for (DOV_PlayerBoxHandle* h : open) {
    if (h == nullptr) continue;
    if (DOV_CabinetForm* w = h->Window) {
      // The links are cut in both directions before anything is deleted, so neither the window nor
      // its data can reach the other while being freed. The menu handler also has to let go of the
      // window before the delete.
      h->Window = nullptr;
      w->Handle = nullptr;
      if (GameMenuHandler != nullptr) GameMenuHandler->RemoveForm(w);
      delete w;
    }
    delete h;
  }
}

// ---- furnishing -------------------------------------------------------------

void Tgk_StageCtrl::HandleFurnishingStart(uint8_t, const std::string& body) {
  MessageReader r(body);
  // The message names its map, and one for a house the player is not in is ignored.
  if (r.U16() != OwnMap187()) return;
  const uint8_t result = r.U8();
  if (result == 1) {
    TDOV_HomeWorkForm* work = OpenHomeWork();
    // The groups start from the pieces standing in the house; the pieces
    // kept in store are added; re-placing the standing ones below takes
    // them again.
    if (HomeObjects != nullptr) {
      // The count takes no argument, so the slot of the player's own house has to be chosen first.
      HomeObjects->CurrentSlot = TDOV_KBuildingNPC::OwnSlot();
      HomeObjects->CountHouseGroups();
    }
    // This number covers just the group records. Whatever follows them, up to the end of the body,
    // is the list of locked pieces.
    const uint8_t n = r.U8();
    for (uint8_t i = 0; i < n; ++i) {
      const uint8_t group = r.U8();
      const uint16_t count = r.U16();
      work->AddToGroup(group, count);
    }
    // The pieces that still hold items: object number (1..120), anchor.
    work->LockedFurniture.clear();
    while (!r.AtEnd()) {
      const uint8_t slot = r.U8();
      const uint8_t a = r.U8();
      const uint8_t c = r.U8();
      // A slot outside the range throws here, with the work window already open but the scene and
      // the edit still untouched.
      work->AddLockedFurniture(TemplateOf187(slot), a, c);
    }
    // Only kind 8 changes to 9, so a start that arrives in another scene leaves that scene alone.
    if (GameScene != nullptr && GameScene->SceneKind == 8) GameScene->SceneKind = 9;
    // Has to follow the group counts, because placing the standing pieces draws on them. The
    // backup is made after this, when the edit has been loaded.
    if (HomeObjects != nullptr) HomeObjects->LoadEditFromHouse();
    if (HomeLayout != nullptr) HomeLayout->SelectTemplate(0);
    BackupHomeLayout();
    Notice187("警告!重新布置或搬移,家俱授权使用名单需重新设定");
  } else if (result == 2) {
    const int32_t id = r.I32();
    if (PlayerRoster != nullptr && PlayerRoster->GetById(id) != nullptr) Notice187(PlayerName187(id) + "正在布置家");
    // Somebody else is furnishing, so the scene is set to 8 whatever it was before, even when that
    // player is not in the roster.
    if (GameScene != nullptr) GameScene->SceneKind = 8;
  } else if (result == 3) {
    Notice187("您并非屋主及租主,无权布置");
  }
}

void Tgk_StageCtrl::HandleFurnishingResult(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint8_t result = r.U8();
  if (result == 1) {
    Notice187("布置玩家的家成功");
    if (HomeObjects != nullptr) {
      // The edit must be saved first, since the redraw works from the house; the other way round
      // would show the old furniture. A failed result saves nothing.
      HomeObjects->SaveEditToHouse();
      HomeObjects->RedrawFromHouse();
    }
  } else if (result == 2) {
    Notice187("布置玩家的家失败");
  }
}

void Tgk_StageCtrl::HandleHomeLayout(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint8_t kind = r.U8();
  const uint8_t instalments = r.U8();
  struct Triple {
    uint8_t key, a, b;
  };
  std::vector<Triple> objects;
  // Read whole before anything changes; a cut triple drops the message.
  while (!r.AtEnd()) {
    Triple t{};
    t.key = r.U8();
    t.a = r.U8();
    t.b = r.U8();
    // Triples beyond the limit are still read, so the whole body is consumed, but they are not
    // placed.
    if (objects.size() < TDOV_KBuildingNPC::MaxObjects) objects.push_back(t);
  }
  if (HouseState != nullptr) HouseState->LoanPeriodsLeft = instalments;
  const int32_t map = OwnMap187();
  if (HomeLayout != nullptr && HomeObjects != nullptr) {
    // The slot is chosen before the clearing so that the house of this map is the one emptied.
    // Clearing comes before placing, or pieces that are gone would remain, and the flags are
    // updated once all pieces stand.
    HomeObjects->CurrentSlot = TDOV_KBuildingNPC::SlotOfMap(map);
    HomeObjects->ClearHouse();
    for (const Triple& t : objects) HomeObjects->PlaceObject(t.key, t.a, t.b);
    HomeObjects->UpdateModuleFlags();
  }
  // The interior scene is found with 0 as the second argument, while the later call passes the
  // style now shown.
  const int32_t style = TDOV_KDraw::InteriorStyleOfKind(kind, 0);
  // A kind without an interior keeps the one shown.
  if (const int32_t scene = Tgk_SceneCtrl::HomeObjectMapOf(kind, map, style); scene != 0) InteriorScene = scene;
  // Skipped while no interior has been set. Only the load is guarded, so when it fails the home
  // map and block map below are still built.
  if (MapObjects != nullptr && InteriorScene != 0) {
    try {
      MapObjects->LoadMap(InteriorScene);
    } catch (const std::exception&) {
      // The home is still shown, without the interior's objects.
    }
  }
  if (HomeLayout != nullptr && HomeObjects != nullptr) {
    // The order matters: the style is set before the home map, and the block map is rebuilt last,
    // when both map and pieces are in place.
    HomeLayout->InteriorStyle = TDOV_KDraw::InteriorStyleOfKind(kind, HomeLayout->InteriorStyle);
    HomeLayout->SetupHomeMap(map);
    HomeObjects->StoreHouseSlot();
    HomeLayout->RebuildBlockMap();
  }
}

void Tgk_StageCtrl::HandleHomeStore(uint8_t, const std::string& body) {
  MessageReader r(body);
  // The map number is used up by this check, so the store receives just the entries that follow
  // it.
  if (r.U16() != OwnMap187()) return;
  // Each list replaces the store's entries, the window open or not.
  ShowHomeStore(r.Rest());
}

// ---- cabinets and bookcases ------------------------------------------------------

void Tgk_StageCtrl::HandleFurnitureUse(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint8_t slot = r.U8();
  const uint8_t result = r.U8();
  if (result == 1) {
    // Resolved before FurnitureNumber is set, so a bad slot throws and leaves the previous number.
    // A piece that is neither cabinet nor bookcase sets the number but opens nothing.
    const uint8_t t = TemplateOf187(slot);
    FurnitureNumber = slot;
    // The open data of the same kind is freed before the new one is made.
    if (IsCabinet187(t) || IsBookcase187(t)) OpenCabinet(t);
  } else if (result == 2) {
    const int32_t id = r.I32();
    if (PlayerRoster != nullptr && PlayerRoster->GetById(id) != nullptr) Notice187(PlayerName187(id) + "正在使用此家俱");
  } else if (result == 3) {
    Notice187("您无权使用此柜");
  }
}

void Tgk_StageCtrl::HandleFurnitureContents(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint8_t t = TemplateOf187(r.U8());
  std::vector<CabinetSlot> items;
  while (!r.AtEnd()) {
    CabinetSlot s;
    s.ItemId = r.U16();
    s.SecondKey = r.U16();
    s.Extra = r.U8();
    // The grid below has five columns, so 40 items fill eight rows. Further entries are read and
    // dropped.
    if (items.size() < 40) items.push_back(s);
  }
  DOV_PlayerBoxHandle* data = nullptr;
  uint8_t size = 1;
  if (IsCabinet187(t)) {
    data = JunkCabinet;
    // The lower half of each range takes size 2: cabinets 1..4 and bookcases 9..12. Templates 5..8
    // and 13..16 take size 1.
    size = t <= 4 ? 2 : 1;
  } else if (IsBookcase187(t)) {
    data = Bookcase;
    size = t <= 12 ? 2 : 1;
  }
  // The data exists only after a cabinet or bookcase has been opened. For any other template, or
  // before that, the contents are dropped.
  if (data == nullptr) return;
  if (data->Window != nullptr) data->Window->SetCabinetSize(size);
  // Items fill the grid five to a row: item 7 goes to position 2 of row 1, both counted from 0.
  // Slots beyond the list are not touched.
  for (size_t i = 0; i < items.size(); ++i)
    data->FillSlot(static_cast<int32_t>(i % 5), static_cast<int32_t>(i / 5), items[i]);
}

void Tgk_StageCtrl::HandleFurnitureItemStored(uint8_t, const std::string& body) {
  MessageReader r(body);
  // The first byte and the number after the item are read past; the notice needs just the item id.
  r.Skip(1);
  const uint16_t item = r.U16();
  r.U16();
  if (Bookcase != nullptr) Bookcase->ManualStored();
  Notice187("您已经成功存入" + ItemName187(item));
}

void Tgk_StageCtrl::HandleFurnitureItemTaken(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint8_t t = TemplateOf187(r.U8());
  const uint16_t item = r.U16();
  const uint16_t key = r.U16();
  const uint8_t extra = r.U8();
  // The template decides which open data hears of the removal, and a bookcase must also still
  // count items. The notice appears even when neither is open.
  if (IsCabinet187(t) && JunkCabinet != nullptr) JunkCabinet->TakenOutAnswered(item, key, extra);
  if (IsBookcase187(t) && Bookcase != nullptr && Bookcase->ItemCount > 0) Bookcase->TakenOutAnswered(item, key, extra);
  Notice187("您已经成功提出" + ItemName187(item));
}

// ---- furniture rights -------------------------------------------------------------

void Tgk_StageCtrl::HandleFurnitureRightsList(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint8_t t = TemplateOf187(r.U8());
  const uint8_t org = r.U8();
  std::vector<std::string> names;
  while (!r.AtEnd()) names.push_back(PlainPlayerText(r.ShortString()));
  // The names are read completely before the window is fetched, so a broken list neither creates a
  // window nor leaves half its names in one.
  Tqel_PermitFriListForm* window = EnsureHeldForm(HousePermitList);
  // A list that arrives while the window is still open is added below the
  // old one, and only a set flag changes the organisation line: closing
  // frees the window, so the next one starts empty.
  window->Rows.insert(window->Rows.end(), names.begin(), names.end());
  if (org == 1) window->OrgAuthorised = 1;
  // Rows and the organisation flag are stored for any template, but the window is shown only for
  // 1..24.
  if (t >= 1 && t <= 24) window->ShowList();
}

void Tgk_StageCtrl::HandleFurnitureGranted(uint8_t, const std::string& body) {
  MessageReader r(body);
  // Called for its check alone, and the template is not used: a slot outside the range throws
  // before a success notice can appear.
  TemplateOf187(r.U8());
  r.Skip(1);
  Notice187("授权给" + JoinedNames187(r) + "成功");
}

void Tgk_StageCtrl::HandleFurnitureRevoked(uint8_t, const std::string& body) {
  MessageReader r(body);
  // Again only the slot check matters here, as in HandleFurnitureGranted.
  TemplateOf187(r.U8());
  r.Skip(1);
  Notice187("取消授权给" + JoinedNames187(r) + "成功");
}

void Tgk_StageCtrl::HandleFurnitureOrgGranted(uint8_t, const std::string& body) {
  MessageReader r(body);
  r.Skip(1);
  // Results other than 1 and 2 show nothing.
  const uint8_t result = r.U8();
  if (result == 1) Notice187("授权给组织使用此家俱成功");
  if (result == 2) Notice187("授权给组织使用此家俱失败");
}

void Tgk_StageCtrl::HandleFurnitureOrgRevoked(uint8_t, const std::string&) { Notice187("取消授权给组织使用此家俱成功"); }

// ---- tax and loan -------------------------------------------------------------------

void Tgk_StageCtrl::HandleLandTaxWarning(uint8_t, const std::string& body) {
  MessageReader r(body);
  // Read in a statement of its own because C++ does not fix the order in which the operands of +
  // are evaluated. Inside the notice, the days byte could be read before the plot.
  const std::string plot = PlotText187(r);
  Notice187(plot + " 号" + "  此地请赶快缴交地税," + " 还剩" + std::to_string(r.U8()) + " 天到期");
}

void Tgk_StageCtrl::HandleHouseTaxWarning(uint8_t, const std::string& body) {
  MessageReader r(body);
  // The plot is read ahead of the days for the same reason as in the land tax warning.
  const std::string plot = PlotText187(r);
  Notice187(plot + " 号" + "  此屋请赶快缴交房税," + " 还剩" + std::to_string(r.U8()) + " 天到期");
}

void Tgk_StageCtrl::HandleHouseLoanWarning(uint8_t, const std::string& body) {
  MessageReader r(body);
  // Here too the plot's three bytes must be taken before the days byte.
  const std::string plot = PlotText187(r);
  Notice187(plot + " 号" + "  此屋请赶快缴交房贷," + " 还剩" + std::to_string(r.U8()) + " 天到期");
}

void Tgk_StageCtrl::HandleLandConfiscated(uint8_t, const std::string& body) {
  MessageReader r(body);
  // No days follow in this message, so the plot is the only read and can stand inside the
  // expression.
  Notice187(PlotText187(r) + " 号" + "  因为地税没缴,地被没收");
}

void Tgk_StageCtrl::HandleHouseTaxConfiscation(uint8_t, const std::string& body) {
  MessageReader r(body);
  Notice187(PlotText187(r) + "  因为房税没缴,地和房子被没收");
}

void Tgk_StageCtrl::HandleHouseLoanConfiscation(uint8_t, const std::string& body) {
  MessageReader r(body);
  Notice187(PlotText187(r) + "  因为房贷没缴,地和房子被没收");
}
