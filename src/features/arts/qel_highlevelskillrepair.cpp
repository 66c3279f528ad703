/*
 * Lets a player assemble a repair and sends each step to the server. Dropping the damaged item
 * loads its recipe into RecipeBlock, and the crystal test, the skill test and the hint all read
 * from that block, so the item has to come first. The grid handlers check a drop and send a
 * request; they do not fill the cells themselves. The flags in AdvancedSkillState decide which
 * side this window serves and which drops it accepts. Confirm and Cancel both send a one-byte
 * answer and close the window.
 */
#include "features/arts/qel_highlevelskillrepair.h"

#include <algorithm>
#include <charconv>
#include <tuple>

#include "chars/gk_role.h"
#include "features/arts/qel_highlevelskill.h"
#include "requests/gk_msgsender.h"
#include "res/item_table.h"
#include "text/gk_tpu_chin.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "ui/mir_grid.h"
#include "ui/modal_close.h"
#include "ui/widget_pics.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"
#include "windows/tev_compos.h"

Tqel_HighLevelSkillRepair* RepairWindow = nullptr;

namespace {

void RepairNotice(const char* text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// Both ends are included, so a run of one id has first equal to last.
struct RepairIdRun {
  uint16_t first, last;
};

// The products of each series-25 crystal (16307 + index) and the skill
// record whose level the own repair compares.
struct RepairIceRule {
  // An initializer_list refers to its elements without owning them. Here they live as long as the
  // constant table; a copy taken from a short-lived rule would be left pointing at nothing.
  std::initializer_list<RepairIdRun> runs;
  int32_t skill;
};

// The position in this table carries meaning: added to 16307 it gives the crystal, and it also
// picks the name in kRepairCrystalNames. Inserting or reordering a row shifts both.
const RepairIceRule kRepairIceRules[12] = {
    {{{34101, 34110}, {34121, 34130}, {34141, 34150}, {34161, 34170}, {34181, 34190}, {34201, 34210}}, 7},
    {{{34221, 34230}, {34241, 34250}, {34301, 34310}, {34321, 34330}, {34341, 34350}}, 3},
    {{{34261, 34270}, {34281, 34290}}, 1},
    {{{34361, 34361}, {34381, 34381}, {34401, 34401}, {34421, 34421}, {34441, 34441}, {34461, 34461}}, 7},
    {{{34362, 34362}, {34382, 34382}, {34402, 34402}, {34422, 34422}, {34442, 34442}, {34462, 34462}}, 7},
    {{{34363, 34363}, {34383, 34383}, {34403, 34403}, {34423, 34423}, {34443, 34443}, {34463, 34463}}, 7},
    {{{34481, 34488}, {34541, 34548}, {34721, 34728}, {34781, 34788}, {34841, 34848}}, 3},
    {{{34501, 34508}, {34561, 34568}, {34741, 34748}, {34801, 34808}, {34861, 34868}}, 3},
    {{{34521, 34528}, {34581, 34588}, {34761, 34768}, {34821, 34828}, {34881, 34888}}, 3},
    {{{34601, 34608}, {34661, 34668}}, 1},
    {{{34621, 34628}, {34681, 34688}}, 1},
    {{{34641, 34648}, {34701, 34708}}, 1},
};

// Same order as kRepairIceRules; RepairHint uses one index for both.
constexpr const char* kRepairCrystalNames[12] = {
    "冰系武器修复晶", "冰系防具修复晶", "冰系饰品修复晶", "日冰武器修复晶", "月冰武器修复晶", "星冰武器修复晶",
    "日冰防具修复晶", "月冰防具修复晶", "星系防具修复晶", "日系饰品修复晶", "月系饰品修复晶", "星系饰品修复晶"};

// Returns the first row with a run that contains the product, or -1. 34105 lies in the first run
// of row 0, 34363 is in row 5, and 34111 falls between two runs and gives -1.
int32_t RepairIceRuleIndex(uint16_t product) {
  for (int32_t i = 0; i < 12; ++i)
    for (const RepairIdRun& r : kRepairIceRules[i].runs)
      if (product >= r.first && product <= r.last) return i;
  return -1;
}

// Five bytes: id, key, extra, with the low byte of each word first. Id 34481 (0x86B1), key 1 and
// extra 50 become B1 86 01 00 32.
std::string RepairItemBytes(uint16_t id, uint16_t key, uint8_t extra) {
  std::string s;
  for (uint16_t v : {id, key}) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
  }
  s += static_cast<char>(extra);
  return s;
}

// Reads a word stored low byte first; at + 1 must stay inside the 55 bytes.
uint16_t RepairWord(const std::array<uint8_t, 55>& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }

// Without the state object both questions are answered with no, which leaves the window on the
// owner's side.
bool RepairIsPending() { return AdvancedSkillState != nullptr && AdvancedSkillState->RepairPending != 0; }
bool RepairIsSelf() { return AdvancedSkillState != nullptr && AdvancedSkillState->SelfRepair != 0; }

void RepairClearFlags() {
  if (AdvancedSkillState == nullptr) return;
  AdvancedSkillState->RepairPending = 0;
  AdvancedSkillState->SelfRepair = 0;
}

TMir_Grid* RepairMakeGrid(Tgk_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h, const char* picture) {
  auto* g = new TMir_Grid(parent);
  g->SetBounds(x, y, w, h);
  if (picture != nullptr) g->SetBackgroundPicture(picture);
  return g;
}

}  // namespace

Tqel_HighLevelSkillRepair::Tqel_HighLevelSkillRepair() {
  // TakeRecipe returns without a word when there is no table, and then no item could pass the
  // series test.
  if (ComposeTable == nullptr) CreateComposeTable();
  SetBounds(160, 30, 570, 449);
  Enabled = 1;
  Background = WidgetPicIndex("lote06");
  InventoryGrid = RepairMakeGrid(this, 24, 248, 232, 168, "market03");
  InventoryGrid->Build(0, 0, 0, 0);
  RepairSlot = RepairMakeGrid(this, 58, 85, 44, 44, "itmcell");
  RepairSlot->Build(1, 1, 0, 20);
  RepairSlot->NoDragOut = 1;
  CrystalGrid = RepairMakeGrid(this, 360, 30, 126, 168, "advskl03");
  // The inventory's drop handler below compares the origin of a drag with this text and with the
  // payment grid's caption, so both places must change together.
  CrystalGrid->Caption = "RepairNeedItems";
  CrystalGrid->Build(4, 3, 0, 21);
  PaymentGrid = RepairMakeGrid(this, 410, 236, 84, 162, "advskl02");
  PaymentGrid->Caption = "GivenItems";
  PaymentGrid->Build(4, 2, 0, 22);
  MoneyEditor = new Tgk_Editor(this);
  MoneyEditor->SetBounds(412, 405, 102, 23);
  // Eight digits reach 99999999 at most, which fits the four bytes OfferMoney sends.
  MoneyEditor->MaxLength = 8;
  MoneyEditor->SetFontColor(0xFFE0);
  MoneyButton = new Tgk_Button(this);
  MoneyButton->SetBounds(513, 407, 35, 17);
  MoneyButton->SetPicture("seaf46");
  MoneyButton->OnClick = [this] { OfferMoney(); };
  ConfirmButton = new Tgk_Button(this);
  ConfirmButton->SetBounds(290, 280, 76, 30);
  ConfirmButton->SetPicture("pad015");
  ConfirmButton->OnClick = [this] { Confirm(); };
  CancelButton = new Tgk_Button(this);
  CancelButton->SetBounds(290, 355, 76, 30);
  CancelButton->SetPicture("pad016");
  CancelButton->OnClick = [this] { Cancel(); };
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(543, 10, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->OnClick = [this] { Cancel(); };

  // The repair slot takes an item on the owner's side only; the payment
  // grid too, without the self-repair exception.
  RepairSlot->OnItemDropIn = [this](int32_t id, int32_t key, int32_t extra, int32_t, int32_t, const std::string&) {
    if (!(RepairIsSelf() || !RepairIsPending())) return false;
    return DropRepairItem(static_cast<uint16_t>(id), static_cast<uint16_t>(key), static_cast<uint8_t>(extra));
  };
  // There is no test of the side here: repairer and owner may both add crystals.
  CrystalGrid->OnItemDropIn = [this](int32_t id, int32_t key, int32_t extra, int32_t, int32_t, const std::string&) {
    return DropCrystal(static_cast<uint16_t>(id), static_cast<uint16_t>(key), static_cast<uint8_t>(extra));
  };
  CrystalGrid->OnItemDisplaced = [this](int32_t id, int32_t key, int32_t extra, int32_t, int32_t,
                                        const std::string&) {
    CrystalOut(static_cast<uint16_t>(id), static_cast<uint16_t>(key), static_cast<uint8_t>(extra));
    return true;
  };
  PaymentGrid->OnItemDropIn = [this](int32_t id, int32_t key, int32_t extra, int32_t, int32_t, const std::string&) {
    if (RepairIsPending()) return false;
    PaymentItemIn(static_cast<uint16_t>(id), static_cast<uint16_t>(key), static_cast<uint8_t>(extra));
    return true;
  };
  PaymentGrid->OnItemDisplaced = [this](int32_t id, int32_t key, int32_t extra, int32_t, int32_t,
                                        const std::string&) {
    PaymentItemOut(static_cast<uint16_t>(id), static_cast<uint16_t>(key), static_cast<uint8_t>(extra));
    return true;
  };
  // An item dragged back into the inventory leaves the grid it came from.
  InventoryGrid->OnItemDropIn = [this](int32_t id, int32_t key, int32_t extra, int32_t, int32_t,
                                       const std::string& from) {
    // A drag from any other origin is accepted too, but sends nothing.
    if (from == "RepairNeedItems")
      CrystalOut(static_cast<uint16_t>(id), static_cast<uint16_t>(key), static_cast<uint8_t>(extra));
    else if (from == "GivenItems")
      PaymentItemOut(static_cast<uint16_t>(id), static_cast<uint16_t>(key), static_cast<uint8_t>(extra));
    return true;
  };
  // Read once, while the window is built, so the flags must be set beforehand. A player repairing
  // for himself has RepairPending set as well and therefore cannot offer payment either.
  if (RepairIsPending()) {
    MoneyButton->SetEnabled(false);
    MoneyEditor->SetEnabled(false);
    PaymentGrid->NoDragOut = 1;
  }
}

// These getters read fixed places in RecipeBlock: the product at 0, the crystal level at 32, the
// series code at 34 to 37 and the skill level at 38. With an all-zero block they return 0.
uint16_t Tqel_HighLevelSkillRepair::RecipeProduct() const { return RepairWord(RecipeBlock, 0); }
uint8_t Tqel_HighLevelSkillRepair::CrystalLevel() const { return RecipeBlock[32]; }
// The bytes are widened to unsigned first, so shifting the top one by 24 cannot overflow a signed
// int.
int32_t Tqel_HighLevelSkillRepair::SeriesCode() const {
  return static_cast<int32_t>(static_cast<uint32_t>(RecipeBlock[34]) | static_cast<uint32_t>(RecipeBlock[35]) << 8 |
                              static_cast<uint32_t>(RecipeBlock[36]) << 16 |
                              static_cast<uint32_t>(RecipeBlock[37]) << 24);
}
uint16_t Tqel_HighLevelSkillRepair::RequiredSkillLevel() const { return RepairWord(RecipeBlock, 38); }

// 34505 is 24 past the start, offset 4 in its group, and gives 34501. 34490 has offset 9, outside
// the eight, and stays itself. The range ends with 34900.
uint16_t Tqel_HighLevelSkillRepair::RecipeProductOf(uint16_t itemId) {
  if (itemId >= 34481 && itemId < 34481 + 20 * 21) {
    const int32_t offset = (itemId - 34481) % 20;
    if (offset < 8) return static_cast<uint16_t>(itemId - offset);
  }
  return itemId;
}

// 34363 is in row 5 and so needs crystal 16312.
uint16_t Tqel_HighLevelSkillRepair::IceCrystalOf(uint16_t product) {
  const int32_t i = RepairIceRuleIndex(product);
  return i < 0 ? 0 : static_cast<uint16_t>(16307 + i);
}

int32_t Tqel_HighLevelSkillRepair::SkillRecordOf(uint16_t product) {
  const int32_t i = RepairIceRuleIndex(product);
  return i < 0 ? -1 : kRepairIceRules[i].skill;
}

// The block is cleared before the copy, so a shorter recipe leaves zeros behind it instead of
// bytes of the previous one; a longer recipe is cut at 55.
void Tqel_HighLevelSkillRepair::TakeRecipe(uint16_t product) {
  if (ComposeTable == nullptr) return;
  const ComposeRecipe* r = ComposeTable->Recipe(ComposeTable->RecordOf(product));
  if (r == nullptr) return;
  const std::string bytes = r->Bytes();
  RecipeBlock.fill(0);
  std::copy_n(bytes.begin(), std::min(bytes.size(), RecipeBlock.size()), RecipeBlock.begin());
}

bool Tqel_HighLevelSkillRepair::RepairerSide() const { return RepairIsPending(); }

void Tqel_HighLevelSkillRepair::ShowRepair() {
  if (GameMenuHandler == nullptr) {
    SetVisible(true);
    return;
  }
  GameMenuHandler->ShowForm(this, true);
  // The cast gives both branches a common pointer type, since the window and the editor are
  // different classes.
  GameMenuHandler->SetFocus(RepairerSide() ? static_cast<Tgk_GrBasic*>(this) : MoneyEditor);
  GameMenuHandler->SetModal(true, this);
}

// The recipe is loaded before the tests because SeriesCode reads it. An accepted item is sent with
// its five item bytes followed by the recipe's record number, low byte first, seven bytes in all.
bool Tqel_HighLevelSkillRepair::DropRepairItem(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  TakeRecipe(RecipeProductOf(itemId));
  uint16_t index = 0;
  const ItemRecord& item = GetItemRecord(itemId, index);
  if (item.TradeClass() != 11) {
    RepairNotice("此物品非进阶武器防具饰品工具 无法修复");
    return false;
  }
  // An item still at its full value has nothing to repair. Clearing the block makes DropCrystal
  // answer that no item has been placed.
  if (extra == item.FullValue()) {
    RepairNotice("此物品尚未损害 无法修复");
    RecipeBlock.fill(0);
    return false;
  }
  // Codes from 210000 on pass, that is, series 21 and up after the division by 10000.
  if (SeriesCode() <= 209999) {
    RepairNotice("此物品非进阶物品 无法修复");
    return false;
  }
  const int32_t recipe = ComposeTable != nullptr ? ComposeTable->RecordOf(RecipeProductOf(itemId)) : 0;
  std::string data = RepairItemBytes(itemId, secondKey, extra);
  data += static_cast<char>(recipe & 0xFF);
  data += static_cast<char>((recipe >> 8) & 0xFF);
  if (GameSender != nullptr) GameSender->SendRepairItem(data);
  return true;
}

// For sun, moon and star the series picks the first id and the level counts on from it: series 22
// at level 3 needs 61013. A level outside 1 to 5, an ice product without a rule or another series
// accepts any crystal.
bool Tqel_HighLevelSkillRepair::CrystalMatches(uint16_t crystalId) const {
  const int32_t series = SeriesCode() / 10000;
  const uint8_t level = CrystalLevel();
  if (series >= 21 && series <= 23) {
    if (level < 1 || level > 5) return true;
    static constexpr uint16_t kFirst[3] = {61001, 61011, 61021};
    return crystalId == kFirst[series - 21] + level - 1;
  }
  if (series == 25) {
    const uint16_t needed = IceCrystalOf(RecipeProduct());
    return needed == 0 || crystalId == needed;
  }
  return true;
}

bool Tqel_HighLevelSkillRepair::DropCrystal(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  // A zero code means that no recipe is loaded, and CrystalMatches would let every crystal
  // through.
  if (SeriesCode() == 0) {
    RepairNotice("尚未放入所要修的物品");
    return false;
  }
  if (!CrystalMatches(itemId)) {
    RepairNotice("修复所需物品不符");
    return false;
  }
  // Enough only once the grid holds more than its twelve shown cells: a
  // thirteenth is still offered to the server.
  int32_t held = 0;
  for (int32_t i = 0; i < CrystalGrid->CellCount(0); ++i) {
    const GridCell* c = CrystalGrid->CellAt(0, i);
    if (c != nullptr && c->ItemId != 0) ++held;
  }
  if (held > CrystalCells) {
    RepairNotice("修复晶已经足够");
    return false;
  }
  if (GameSender != nullptr) GameSender->SendRepairCrystalAdd(RepairItemBytes(itemId, secondKey, extra));
  return true;
}

void Tqel_HighLevelSkillRepair::CrystalOut(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  if (GameSender != nullptr) GameSender->SendRepairCrystalRemove(RepairItemBytes(itemId, secondKey, extra));
}

// Adding and removing share one request; the leading byte tells them apart, 1 for in and 2 for
// out.
void Tqel_HighLevelSkillRepair::PaymentItemIn(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  if (GameSender != nullptr) GameSender->SendRepairPayItem(std::string(1, '\x01') + RepairItemBytes(itemId, secondKey, extra));
}

void Tqel_HighLevelSkillRepair::PaymentItemOut(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  if (GameSender != nullptr) GameSender->SendRepairPayItem(std::string(1, '\x02') + RepairItemBytes(itemId, secondKey, extra));
}

// Parses the whole text as a number. from_chars stops at the first character it cannot use, so the
// end is compared as well and "12a" is refused. Empty, negative or unreadable input is dropped
// without a notice.
void Tqel_HighLevelSkillRepair::OfferMoney() {
  const std::string& text = MoneyEditor->Text;
  int64_t sum = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), sum);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty() || sum < 0) return;
  // Compared in 64 bits, before the sum is narrowed to the 32 bits that are sent.
  if (OwnRole == nullptr || sum > static_cast<int64_t>(OwnRole->Money)) {
    RepairNotice("你身上钱不够");
    MoneyEditor->SetText("0");
    return;
  }
  std::string data;
  // Low byte first: 1000 goes out as E8 03 00 00.
  for (int i = 0; i < 4; ++i) data += static_cast<char>((static_cast<uint32_t>(sum) >> (8 * i)) & 0xFF);
  if (GameSender != nullptr) GameSender->SendRepairMoney(data);
}

// A product outside the ice table has no skill record and counts as not enough, as does an absent
// own role. The test for a negative record also guards the array index.
bool Tqel_HighLevelSkillRepair::SkillLevelEnough() const {
  const int32_t record = SkillRecordOf(RecipeProduct());
  if (record < 0 || OwnRole == nullptr) return false;
  return OwnRole->CommonSkills[record].Level >= RequiredSkillLevel();
}

void Tqel_HighLevelSkillRepair::Confirm() {
  const GridCell* item = RepairSlot->CellAt(0, 0);
  if (item == nullptr || item->ItemId == 0) {
    RepairNotice("你尚未放入要修复的物品");
    return;
  }
  // The skill matters only to a player repairing for himself, and only while RepairSkillCheck is
  // set; otherwise the answer goes out without this test.
  if (CommandBar != nullptr && CommandBar->RepairSkillCheck != 0 && RepairIsSelf() && !SkillLevelEnough()) {
    RepairNotice("技能等级不足..");
    return;
  }
  // Answer 1 accepts and 2, in Cancel, refuses. Cancel also resets RepairSkillCheck and the two
  // repair flags; this path leaves them as they are.
  if (GameSender != nullptr) GameSender->SendRepairAnswer(std::string(1, '\x01'));
  CloseForm();
}

void Tqel_HighLevelSkillRepair::Cancel() {
  if (CommandBar != nullptr) CommandBar->RepairSkillCheck = 0;
  // Closing frees the window, so the lines after it may use globals but no members.
  CloseForm();
  if (GameSender != nullptr) GameSender->SendRepairAnswer(std::string(1, '\x02'));
  RepairClearFlags();
}

// Empty until a recipe of series 21 to 23 or 25 is loaded. Series 21 at level 3 asks for a level 3
// sun crystal.
std::string Tqel_HighLevelSkillRepair::RepairHint() const {
  const int32_t series = SeriesCode() / 10000;
  if (series >= 21 && series <= 23) {
    static constexpr const char* kSeries[3] = {" 修复此物品需日系", " 修复此物品需月系", " 修复此物品需星系"};
    return std::string("每一颗修复晶能修复1成") + kSeries[series - 21] + std::to_string(CrystalLevel()) + "级修复晶";
  }
  if (series == 25) {
    // An ice product without a rule has index -1 and no name to show, so it falls through to the
    // empty text.
    const int32_t i = RepairIceRuleIndex(RecipeProduct());
    if (i >= 0) return std::string("每一颗修复晶能修复2%") + " 修复此物品需" + kRepairCrystalNames[i];
  }
  return {};
}

void Tqel_HighLevelSkillRepair::CloseForm() { CloseModalHeldForm(RepairWindow); }

// The pictures are drawn first, then the grids and the hint, so that the later ones lie on top.
void Tqel_HighLevelSkillRepair::Paint(Surface& target) {
  if (WidgetPics != nullptr && Background >= 0) WidgetPics->DrawPic(Background, target, Left, Top, true);
  for (const auto& [key, x, y] : {std::tuple{"advskl04", 154, 30}, std::tuple{"itmscrl", 484, 30}}) {
    const int32_t id = WidgetPicIndex(key);
    if (WidgetPics != nullptr && id >= 0) WidgetPics->DrawPic(id, target, Left + x, Top + y, true);
  }
  const int32_t editor = WidgetPicIndex("seaf18");
  if (WidgetPics != nullptr && editor >= 0) WidgetPics->DrawPic(editor, target, Left + 412, Top + 405, true);
  for (TMir_Grid* g : {InventoryGrid, RepairSlot, CrystalGrid, PaymentGrid}) g->Paint(target);
  const std::string hint = RepairHint();
  if (!hint.empty() && GameFont != nullptr)
    GameFont->DrawText(Left + 170, Top + 46, 0, 31, 0, 128, 20, hint, target, true);
}

void Tqel_HighLevelSkillRepair::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }
