/*
 * Fills and paints the pop-up that describes one item. A caller hands ShowItemInfo the item id,
 * its slot word and byte and a price; it clears the labels, writes name, price and attribute
 * lines, and lets either WeaponBranch or OrdinaryBranch add the rest before the form pops up. The
 * branches unpack bit fields from the slot word, whose meaning depends on the item. Texts land in
 * the shared Labels array, stacked by two running rows, leftY_ and rightY_, so the order of the
 * placing calls is the order on screen. ShowUseConditions adds the requirements, and Paint later
 * draws each label that has text.
 */
#include "windows/gk_iteminfoform.h"

#include <algorithm>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "chars/role/role_predicates.h"
#include "features/events/dov_laba.h"
#include "res/const_texts.h"
#include "res/frame_now.h"
#include "res/item_rules.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "ui/wyl_functions.h"
#include "windows/gk_controlform.h"
#include "windows/vrn_kfmanager.h"

Tgk_ItemInfoForm* ItemInfoPopup = nullptr;

namespace {

// Colours are 16-bit values with 5 bits red, 6 green and 5 blue: 0xFFE0 is full red and full green
// without blue, hence yellow.
constexpr uint16_t kYellow = 0xFFE0;
constexpr uint16_t kGreen = 0x07E0;
constexpr uint16_t kCyan = 0x07FF;
constexpr uint16_t kRed = 0xF800;
constexpr uint16_t kWhite = 0xFFFF;

// An entry of a world-text table by a 1-based number; empty outside it.
template <size_t N>
std::string InfoTableEntry(const TextTable<N>& table, int32_t n) {
  // The lower bound is tested before the cast, because a negative number would turn into a huge
  // size_t. Both 0 and N + 1 give an empty text.
  return n >= 1 && static_cast<size_t>(n) <= N ? table[static_cast<size_t>(n - 1)] : std::string();
}

std::string InfoNumber(int64_t v) { return std::to_string(v); }

bool InfoKnowsArt(const Tgk_Role& role, uint16_t art, int32_t level) {
  // The scan covers at most 50 entries even when the role's count is higher. An art held below the
  // asked level counts as not known.
  const int n = std::min<int>(role.MartialArtCount, 50);
  for (int i = 0; i < n; ++i)
    if (role.MartialArts[i].ArtId == art && role.MartialArts[i].Level >= level) return true;
  return false;
}

// The stops of a ticket's route 1..6.
std::string TicketStop(int32_t route, int32_t stop) {
  // The route is the item id less 38000, so it can run up to 99; a route above 6, or stop number
  // 0, gives an empty name.
  switch (route) {
    case 1: return InfoTableEntry(LineStopNames1, stop);
    case 2: return InfoTableEntry(LineStopNames2, stop);
    case 3: return InfoTableEntry(LineStopNames3, stop);
    case 4: return InfoTableEntry(LineStopNames4, stop);
    case 5: return InfoTableEntry(LineStopNames5, stop);
    case 6: return InfoTableEntry(LineStopNames6, stop);
    default: return {};
  }
}

// The three gem tables are indexed by a 4-bit field of the slot word, 0 to 15. The first two are
// shorter than 16, so they must be read through GemText, which answers an empty text past the end.
const char* const kGemFirst[14] = {"", "日加5", "月加5", "星加5", "日加15", "月加15", "星加15",
                                   "麻痹减10%", "流血减10%", "混乱减10%", "防加50", "冰加5", "冰加15", "攻加30"};
const char* const kGemSecond[13] = {"", "日加5", "月加5", "星加5", "麻痹加10%", "流血加10%", "混乱加10%",
                                    "麻痹减50%", "流血减50%", "混乱减50%", "攻加50", "防加100", "冰加5"};
const char* const kGemThird[16] = {"", "日加5", "月加5", "星加5", "胆识加3", "根骨加3", "日攻加20、日防加100",
                                   "月攻加20、月防加100", "星攻加20、星防加100", "", "", "冰加5",
                                   "冰攻加20,冰防加100", "防加200", "", "攻加100"};
template <size_t N>
const char* GemText(const char* const (&table)[N], int32_t n) {
  return n >= 0 && static_cast<size_t>(n) < N ? table[n] : "";
}

// Indexed by the slot byte less one: byte 1 reads 4%, byte 10 reads 60%.
const char* const kPracticePercent[10] = {"4%", "8%", "12%", "16%", "20%", "24%", "28%", "36%", "44%", "60%"};
const char* const kEnhancedNames[7] = {"臂力:", "胆识:", "悟性:", "福缘:", "定力:", "机敏:", "根骨:"};
const char* const kBonusKinds[5] = {"攻加", "防加", "闪避加", "反击加", "爆击加"};
const char* const kHourNames[12] = {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};
// The order must match the indexes of the role's BasicSkills, since ShowUseConditions uses one
// number both for the name and for the level or points it compares.
const char* const kLifeSkillNames[15] = {"基本刀法", "基本枪法", "基本剑法", "基本鞭法", "基本棍法",
                                         "基本内功", "基本刺术", "基本身法", "基本毒术", "基本医术",
                                         "基本阵法", "搏击格斗", "闪躲纵跃", "拆招卸力", "基本暗器"};

// Picks the items whose condition line counts remaining uses; for other items the slot byte is
// mostly read as a state of wear.
bool IsUsesItem(uint16_t id) {
  return InIdRanges(id, {{28032, 28032}, {28041, 28041}, {28062, 28062}, {28167, 28167}, {33553, 33557},
                         {33624, 33635}, {33742, 33742}, {33788, 33813}, {35053, 35053}, {38101, 38105},
                         {40781, 40781}, {45018, 45026}, {45030, 45031}, {45307, 45307}, {48005, 48010},
                         {48012, 48019}, {48021, 48022}, {48024, 48026}, {48028, 48028}, {48033, 48034},
                         {48036, 48037}, {48040, 48040}, {48042, 48043}, {56001, 57966}, {57982, 57999},
                         {58134, 58134}, {58204, 58204}, {58414, 58414}, {58514, 58527}, {58536, 58538},
                         {58636, 58636}, {63036, 63036}, {63064, 63064}, {63531, 63531}, {63535, 63535},
                         {63537, 63537}});
}

}  // namespace

Tgk_ItemInfoForm::Tgk_ItemInfoForm() {
  Enabled = 1;
  SetBounds(242, 112, 316, 288);
  SetBorderWidth(8);
  UseBorderSet2();
  BackgroundPic = WidgetPicIndex("add014");
  // Each row names its label, so the order of rows is free. A back colour of -1 means transparent
  // text; the blinking rows have a real one. For labels that go through PlaceRight, PlaceLeft or a
  // branch's own placing, X and Y here are just starting values.
  const struct {
    Label l;
    int32_t x, y, w;
    uint16_t color;
    int32_t back;
    bool centred, blinking;
  } layout[] = {
      {NameLabel, 0, 148, 160, kWhite, -1, true, false},     {PriceLabel, 0, 166, 160, kCyan, -1, true, false},
      {LineA, 170, 140, 128, kYellow, -1, false, false},     {LineB, 170, 158, 128, kGreen, -1, false, false},
      {LineC, 170, 176, 128, kCyan, -1, false, false},       {BonusLine, 170, 176, 128, kCyan, -1, false, false},
      {Condition1, 12, 200, 276, kGreen, -1, false, false},  {Condition2, 12, 220, 276, kGreen, -1, false, false},
      {Poison1, 12, 200, 276, kGreen, -1, false, false},     {Poison2, 12, 220, 276, kGreen, -1, false, false},
      {Poison3, 12, 220, 276, kGreen, -1, false, false},     {WeightLabel, 170, 220, 128, kWhite, -1, false, false},
      {ConditionLine, 170, 220, 128, kWhite, -1, false, false}, {Warning1, 12, 240, 276, kRed, kGreen, true, true},
      {Warning2, 12, 260, 276, kRed, kYellow, true, true},   {Effect1, 12, 172, 276, kWhite, -1, false, false},
      {Effect2, 12, 192, 276, kWhite, -1, false, false},     {Effect3, 12, 212, 276, kWhite, -1, false, false},
      {Table0, 12, 248, 256, kGreen, -1, false, false},      {Table1, 12, 210, 276, kYellow, -1, false, false},
      {Table2, 12, 210, 276, kYellow, -1, false, false},     {Table3, 12, 210, 276, kYellow, -1, false, false},
      {Table4, 12, 210, 276, kYellow, -1, false, false},     {Table5, 12, 210, 276, kYellow, -1, false, false},
      {Table6, 12, 210, 276, kYellow, -1, false, false},     {Table7, 12, 210, 276, kYellow, -1, false, false},
      {PracticeLine, 170, 170, 276, kRed, kGreen, false, true},
  };
  for (const auto& e : layout) {
    InfoLabel& L = Labels[e.l];
    L.X = e.x;
    L.Y = e.y;
    L.W = e.w;
    L.Color = e.color;
    L.Back = e.back;
    L.Centred = e.centred;
    L.Blinking = e.blinking;
  }
  SetVisible(false);
}

// Gives the attribute's name with a trailing space, or an empty text for a code it does not know.
// ShowItemInfo relies on the empty answer to leave codes such as 6214 and 8001 to 8004 for
// OrdinaryBranch.
std::string Tgk_ItemInfoForm::GetAttributeName(int32_t code) {
  static const struct {
    int32_t code;
    const char* name;
  } kNames[] = {{22, "精"},       {24, "气"},       {26, "神"},     {27, "内力"},     {28, "最大内力"},
                {30, "臂力"},     {31, "胆识"},     {32, "悟性"},   {33, "福缘"},     {34, "定力"},
                {35, "机敏"},     {36, "根骨"},     {40, "学点"},   {41, "武器强度"}, {42, "防具强度"},
                {44, "武攻"},     {45, "暗攻"},     {47, "武器强度"}, {48, "防具强度"}, {52, "饱食度"},
                {54, "饮水度"},   {55, "杀气"},     {61, "声望"},   {171, "读书"},    {6201, "酒醉"},
                {6202, "内伤"},   {6203, "麻痹"},   {6204, "走火入魔"}, {6206, "封穴"}, {6207, "气血失调"},
                {6208, "流血"},   {6209, "昏迷"},   {6210, "混乱"}, {6215, "无力"},   {10007, "照明"}};
  for (const auto& n : kNames)
    if (n.code == code) return std::string(n.name) + " ";
  const int32_t poisonCodes[5] = {6211, 6212, 6216, 6218, 6220};
  // These names come from a table that may hold blanks; a blank one counts as no name, so the
  // result is empty and not a lone space.
  for (size_t i = 0; i < 5; ++i)
    if (poisonCodes[i] == code && !PoisonAttributeNames[i].empty()) return PoisonAttributeNames[i] + " ";
  return {};
}

// Unpacks three lottery numbers from 16 bits: 6 bits, then 5, then 5. Word 1091 is 1 * 1024 + 2 *
// 32 + 3 and gives 1, 2 and 3.
void Tgk_ItemInfoForm::SplitTicketNumbers(uint16_t word, int32_t& a, int32_t& b, int32_t& c) {
  a = word >> 10 & 0x3F;
  b = word >> 5 & 0x1F;
  c = word & 0x1F;
}

void Tgk_ItemInfoForm::Set(Label l, std::string text, uint16_t color) {
  Labels[l].Text = std::move(text);
  Labels[l].Color = color;
}

// Puts the label on the next free row of the right column and moves that row down 18 pixels. The
// label takes its row even when its text is empty, so call it just for lines that should use up
// space.
void Tgk_ItemInfoForm::PlaceRight(Label l) {
  Labels[l].X = 170;
  Labels[l].Y = rightY_;
  rightY_ += 18;
}

void Tgk_ItemInfoForm::PlaceLeft(Label l) {
  Labels[l].X = 12;
  Labels[l].Y = leftY_;
  leftY_ += 18;
}

// Entry point for one item. A price of -1 means that no price is given and one may be worked out
// from the table; other values are shown as they are. The shared rows and labels are reset first,
// then the general lines are written, then one branch adds its own, and PopupAt comes last, when
// the contents are complete.
void Tgk_ItemInfoForm::ShowItemInfo(int32_t itemId, int32_t slotWord, int32_t slotByte, int32_t x, int32_t y,
                                    int32_t price) {
  // The size is restored before the position is worked out, since the centring and the clamps
  // below use Width and Height.
  SetBounds(Left, Top, 316, 288);
  int32_t left = x - Width / 2;
  // Centres the form on x but keeps it between 20 and 780. With a width of 316, x = 100 gives -58
  // and becomes 20, while x = 700 gives 542 and becomes 464. The top is held between 20 and 580 in
  // the same way.
  left = left < 20 ? 20 : std::min(left, 780 - Width);
  int32_t top = y - Height / 2;
  top = top < 20 ? 20 : std::min(top, 580 - Height);
  // Kept as unsigned 16-, 16- and 8-bit values, so that the shifts and comparisons on them later
  // never meet a negative number.
  ItemId = itemId & 0xFFFF;
  SlotWord = slotWord & 0xFFFF;
  SlotByte = slotByte & 0xFF;
  Price = price;
  // The form is reused for one item after another, and Paint skips empty labels; without this,
  // lines of the previous item would stay visible.
  for (InfoLabel& l : Labels) l.Text.clear();
  leftY_ = 166;
  rightY_ = 140;
  const uint16_t id = static_cast<uint16_t>(ItemId);
  const ItemRecord& r = ItemTable[ItemIndexOfId(id)];
  Description = r.Description();
  std::string name = r.Name();
  if (GameMasterMode != 0)
    name += "(" + InfoNumber(ItemId) + "-" + InfoNumber(SlotWord) + "-" + InfoNumber(SlotByte) + ")";
  Set(NameLabel, name, kWhite);

  // Price line.
  const uint8_t kind = r.Kind();
  const int32_t maxUses = r.FullValue();
  if (price == -1) {
    std::string p = kind == 32 ? "用毒物" : kind == 33 ? "施毒物" : kind == 36 ? "抹毒物" : "";
    if (kind == 51) {
      const int64_t tablePrice = r.Price();
      p = "价格 " + InfoNumber(tablePrice) + " 两";
      // The sell price is 70% of the table price, scaled by the remaining uses. A table price of
      // 1000 gives 700; with 50 of 100 uses left it is 700 * 50 / 100 = 350. The test SlotByte <
      // maxUses also keeps the divisor above zero. Byte 199 stands for the unscaled sell price.
      const int64_t sell = tablePrice * 70 / 100;
      // The sell price, when known, takes the label's place.
      if (SlotByte >= 1 && SlotByte <= 198 && SlotByte < maxUses)
        p = "卖价 " + InfoNumber(sell * SlotByte / maxUses) + " 两";
      else if (SlotByte == 199)
        p = "卖价 " + InfoNumber(sell) + " 两";
    }
    Set(PriceLabel, p, kCyan);
    // The price row is used up just when a text was written; otherwise the left column starts one
    // row higher.
    if (kind == 32 || kind == 33 || kind == 36 || kind == 51) leftY_ += 18;
  } else {
    Set(PriceLabel, "价格 " + InfoNumber(price) + " 两", kCyan);
    leftY_ += 18;
  }

  // Attribute lines.
  const Label lines[3] = {LineA, LineB, LineC};
  // Up to three effects of the item record, each tied to its own label. A code of 0 is an unused
  // effect. Skipped effects take no row, so the lines close up.
  for (int k = 0; k < 3; ++k) {
    const int32_t code = r.EffectCode(k);
    const int32_t value = r.EffectValue(k);
    if (code == 0) continue;
    const std::string attr = GetAttributeName(code);
    if (!attr.empty()) {
      if (value < 0)
        Set(lines[k], attr + " " + InfoNumber(value), kGreen);
      else
        Set(lines[k], attr + "+" + InfoNumber(value), kYellow);
      PlaceRight(lines[k]);
    } else if (code == 6205) {
      Set(lines[k], (value < 1 ? "中毒 " : "解毒 ") + InfoNumber(value), kYellow);
      PlaceRight(lines[k]);
    }
  }
  const int32_t special = ItemSpecialKind(id);
  // Leaves a row of the right column free for these two kinds; their PracticeLine has a fixed
  // place and does not go through PlaceRight.
  if (special == 2 || special == 6) rightY_ += 18;

  // The first range holds the attribute weapons, the six ranges after it the ancient weapons. Both
  // are described from stage records; other ids are described from the item table and their slot
  // values.
  if (id >= 15901 && id <= 15906)
    WeaponBranch(r, false);
  else if (InIdRanges(id, {{11180, 11184}, {12181, 12185}, {13105, 13109}, {14095, 14099}, {15119, 15123},
                           {18120, 18124}}))
    WeaponBranch(r, true);
  else
    OrdinaryBranch(r);
  Tgk_PopForm::PopupAt(this, left, top);
}

// The ancient weapons (records 1..40, 25 bytes) and the attribute weapons
// (records 1..4, 24 bytes) are described from the stage's record whose key
// is the slot word; the attribute weapons' fields lie one byte lower.
void Tgk_ItemInfoForm::WeaponBranch(const ItemRecord& r, bool ancient) {
  for (Label l : {WeightLabel, ConditionLine, Effect1, Effect2, Effect3, PracticeLine, BonusLine, Poison1,
                  Poison2, Poison3, Table0})
    Labels[l].Text.clear();
  Description = r.Description();
  // Record 0 means none was found, which works because the search starts at index 1. Without a
  // stage or a matching key, the record's lines are left out and the general lines from
  // ShowItemInfo remain.
  int32_t record = 0;
  if (GameStage != nullptr) {
    const size_t last = ancient ? 40 : 4;
    for (size_t i = 1; i <= last; ++i) {
      const auto& rec = ancient ? GameStage->WeaponAttributes[i] : GameStage->OwnWeaponAttributes[i];
      if (rec.Key == SlotWord) {
        record = static_cast<int32_t>(i);
        break;
      }
    }
  }
  const auto place = [this](Label l, int32_t x, int32_t y) {
    Labels[l].X = x;
    Labels[l].Y = y;
  };
  if (record != 0) {
    const auto& rec = ancient ? GameStage->WeaponAttributes[static_cast<size_t>(record)]
                              : GameStage->OwnWeaponAttributes[static_cast<size_t>(record)];
    const auto& b = rec.Bytes;
    const size_t o = ancient ? 1 : 0;  // the ancient records' fields from the flags on lie one byte higher
    // Reads two bytes, the low one first: 0x2C followed by 0x01 is 300.
    const auto word = [&b](size_t at) { return static_cast<int32_t>(b[at] | b[at + 1] << 8); };
    const uint8_t flags = b[7 + o];
    const uint8_t kindA = b[8 + o], valueA = b[9 + o], kindB = b[10 + o], valueB = b[11 + o];
    if (!ancient) {
      // The index counts from 1, and the name replaces the one ShowItemInfo wrote. An index
      // outside the table leaves the name empty.
      const int32_t nameIndex = b[6];
      Set(NameLabel, InfoTableEntry(AttributeWeaponNames, nameIndex), kWhite);
    }
    // Kind 15 adds 50 points of weapon strength per unit of its value: a base of 300 with value 2
    // shows +400. The second kind is looked at when the first is not 15.
    int32_t strength = word(20 + o);
    if (kindA == 15)
      strength += 50 * valueA;
    else if (kindB == 15)
      strength += 50 * valueB;
    Set(Table4, "武器强度   +" + InfoNumber(strength), kYellow);
    place(Table4, 154, 130);
    // Stays empty unless one of the two kinds is 16. The lines below depend on it: with an armour
    // line the weight stands at 168 and the durability at 187, without one they move up to 149 and
    // 168.
    std::string armour;
    if (kindA == 16)
      armour = "防具强度   +" + InfoNumber(50 * valueA);
    else if (kindB == 16)
      armour = "防具强度   +" + InfoNumber(50 * valueB);
    Set(Table6, armour, kYellow);
    place(Table6, 154, 149);
    const bool armourShown = !armour.empty();
    const int32_t current = word(14 + o), maximum = word(16 + o);
    const int32_t durabilityTop = armourShown ? 187 : 168;
    // One visual line made of three labels, so that each number has its own colour. The label text
    // leaves gaps around the slash, and the numbers are laid over them; four-digit values start 4
    // pixels further left.
    Set(Table1, "耐久度：    /", kCyan);
    place(Table1, 154, durabilityTop);
    Set(Table2, InfoNumber(current), kRed);
    place(Table2, current > 999 ? 215 : 219, durabilityTop);
    Set(Table3, InfoNumber(maximum), kYellow);
    place(Table3, maximum > 999 ? 258 : 262, durabilityTop);
    Set(Table5, "重量 " + InfoNumber(r.Weight()), kWhite);
    place(Table5, 154, armourShown ? 168 : 149);
    // Must run before the two warnings are written: it clears Warning1 and may put its own text
    // there. It also sets the height that the next lines measure from.
    ShowUseConditions();
    Set(Warning1, ancient ? DescribeWeaponAttribute(record, 1) : DescribeOwnWeaponAttribute(record, 1), kRed);
    Labels[Warning1].Y = Height - 80;
    Set(Warning2, ancient ? DescribeWeaponAttribute(record, 2) : DescribeOwnWeaponAttribute(record, 2), kRed);
    Labels[Warning2].Y = Height - 60;
    // The meaningful bit differs by weapon type: bit 0 for ancient weapons, bit 1 for attribute
    // weapons. Each has its own text.
    const bool flagged = ancient ? (flags & 1) != 0 : (flags & 2) != 0;
    Set(Table7, flagged ? (ancient ? "无毁水晶效果存在" : "已使用过还原粉") : "", kYellow);
    place(Table7, 90, 250);
  }
  // While the slot machine is open its prize weapon shows at its best.
  if (ancient && OnlinePrizeMachine) {
    // Placed after the record block because it replaces the strength and durability numbers
    // written there.
    Set(Table4, "武器强度   +610", kYellow);
    Set(Table2, "1000", kRed);
    Set(Table3, "1000", kYellow);
  }
}

// Works on local copies of the slot word and byte, which several steps rewrite for the steps after
// them; the condition line near the end reads the rewritten values. Moving a step can therefore
// change what a later one shows.
void Tgk_ItemInfoForm::OrdinaryBranch(const ItemRecord& r) {
  const uint16_t id = static_cast<uint16_t>(ItemId);
  int32_t word = SlotWord;
  int32_t byte = SlotByte;
  const uint8_t kind = r.Kind();
  const int32_t maxUses = r.FullValue();
  // While the slot machine is open its bonus prizes show their prize bonus.
  if (OnlinePrizeMachine && id >= 24034 && id <= 24038) word = 21106 + 20 * (id - 24034);
  if (id >= 37186 && id <= 37191) ShowUseConditions();

  // 3. The slot-word bonus of the bonus items.
  const struct {
    int32_t from;
    uint16_t item;
    const char* name;
    int32_t factor;
  } bonuses[] = {{21000, 20029, "悟性 +", 2}, {21020, 22029, "机敏 +", 1}, {21040, 25027, "臂力 +", 1},
                 {21060, 26035, "福缘 +", 1}, {21080, 27079, "定力 +", 1}, {21100, 24034, "悟性 +", 1},
                 {21120, 24035, "机敏 +", 1}, {21140, 24036, "臂力 +", 1}, {21160, 24037, "福缘 +", 1},
                 {21180, 24038, "定力 +", 1}};
  // The word carries the bonus as an offset of 1 to 16 from the item's base number. Item 20029
  // with word 21005 gives 2 * 5, shown as +10. The prize word set above for 24034 is 21106, which
  // gives +6.
  for (const auto& b : bonuses)
    if (id == b.item && word > b.from && word <= b.from + 16) {
      Set(BonusLine, b.name + InfoNumber(b.factor * (word - b.from)), 0xFD55);
      PlaceRight(BonusLine);
    }

  // 4. The poison value.
  const int32_t grade = r.LevelValue();
  // LineA is still free here, because GetAttributeName has no name for 6214. Values below 1 are
  // shown as poison, higher ones as antidote; the grade is added for negative values alone.
  if (r.EffectCode(0) == 6214) {
    const int32_t v = r.EffectValue(0);
    if (v < 1)
      Set(LineA, "毒值 " + InfoNumber(v), kRed);
    else
      Set(LineA, "解毒值 " + InfoNumber(v), kGreen);
    PlaceRight(LineA);
    if (v < 0 && grade != 0) {
      Set(LineB, "毒等 " + InfoNumber(grade), kGreen);
      PlaceRight(LineB);
    }
  }
  // 5. Antidotes.
  if (kind == 18 && grade != 0) {
    Set(LineB, "解药等级：" + InfoNumber(grade), kGreen);
    PlaceRight(LineB);
    static const char* const kRules[6] = {"", "可以解同级与同等级以下的毒", "只能解同级的毒", "逐量减轻同等级的毒",
                                          "可解同等级以下的毒，但只逐量减轻同等级的毒",
                                          "逐量减轻同等级与同等级以下的毒"};
    // Numbers 1 to 5 choose the rule text; with another number the heading stands alone.
    const uint16_t rule = r.RelatedNumber();
    Set(LineC, std::string("解毒：") + (rule >= 1 && rule <= 5 ? kRules[rule] : ""), kYellow);
    Labels[LineC].X = 170;
    Labels[LineC].Y = rightY_;
    // Reserves three rows, since the longer rules wrap within the narrow right column.
    rightY_ += 54;
  }
  // 6. Guns, summons.
  if (id >= 14901 && id <= 14908) {
    // Bits 2 to 7 hold the loaded shots, bits 10 to 15 the used ones. Word 10264 is 10 * 1024 + 6
    // * 4: 6 loaded, 10 used. With 200 full uses that leaves 200 - 10 + 6 = 196 shots.
    const int32_t loaded = word >> 2 & 0x3F;
    const int32_t used = word >> 10 & 0x3F;
    Set(LineB, "已装填:" + InfoNumber(loaded) + "发", kYellow);
    PlaceRight(LineB);
    Set(LineC, "还能发射" + InfoNumber(maxUses - used + loaded) + "次", kYellow);
    PlaceRight(LineC);
    // The word has been used up as shot counts. Left as it was, the poison step below would read
    // the same bits as a poison on the weapon.
    word = 0;
  } else if (id == 23045 || id == 23046) {
    // Word 0 together with byte 200 marks an item not yet bound to anyone.
    if (word != 0 || byte != 200) {
      Set(LineB, "召唤:", kYellow);
      PlaceRight(LineB);
      // The target's id is the word plus the upper seven bits of the byte as its high part; the
      // lowest bit of the byte is ignored. Byte 3 and word 5 give 1 * 65536 + 5 = 65541.
      int32_t target = (byte >> 1 & 0x7F) * 65536 + word;
      if (target < 0) target = 0;
      const Tgk_Man* man = target >= 1 && MapCharacters != nullptr ? MapCharacters->GetById(target) : nullptr;
      if (man == nullptr)
        Set(LineC, "被召唤人不在线上", kRed);
      else
        Set(LineC, "  " + man->GetName(), kYellow);
      PlaceRight(LineC);
    } else {
      Set(LineB, "尚未指定召唤对象", kRed);
      PlaceRight(LineB);
    }
  }
  // 7. Tickets.
  if (kind == 28 && id < 38100 && id > 38000) {
    // The id gives the route: 38001 is route 1. The word packs the start stop in bits 3 to 7, the
    // passengers in bits 8 to 10 and the end stop in bits 11 to 15. Word 11024 reads as start 2, 3
    // passengers and end 5.
    const int32_t route = id - 38000;
    const auto stopLine = [this](Label l, std::string text) {
      // Measured before the text is moved away. The size counts bytes, not characters; from 14
      // bytes on, two rows are reserved for the wrapped line.
      const bool shortText = text.size() < 14;
      Set(l, std::move(text), kYellow);
      Labels[l].X = 170;
      Labels[l].Y = rightY_;
      rightY_ += shortText ? 18 : 36;
    };
    stopLine(LineA, "起站： " + TicketStop(route, word >> 3 & 0x1F));
    stopLine(LineB, "讫站： " + TicketStop(route, word >> 11 & 0x1F));
    Set(LineC, "搭乘人数： " + InfoNumber(word >> 8 & 0x7), kGreen);
    PlaceRight(LineC);
  }
  // 8. Fixed single lines.
  const struct {
    uint16_t item;
    const char* text;
  } singles[] = {{14909, "胆识:1"}, {14910, "胆识:3"}, {14911, "胆识:5"},
                 {58404, "根骨:1"}, {58405, "根骨:3"}, {58406, "根骨:5"}};
  for (const auto& s : singles)
    if (id == s.item) {
      Set(LineA, s.text, kYellow);
      PlaceRight(LineA);
    }
  // 9. Holy-beast feed.
  if (r.EffectCode(0) >= 8001 && r.EffectCode(0) <= 8004) {
    const int32_t v = r.EffectValue(0);
    Set(LineA, std::string("喂养单位值:") + (v < 1 ? "  -" : "  +") + InfoNumber(v), kYellow);
    PlaceRight(LineA);
    // Feed has no wear of its own to show, so the condition line is given 200 in place of the slot
    // byte.
    byte = 200;
  }
  // 10. The portable stall's time: its extra period while the mouse is over
  // the right-hand column of the screen, else its rented period.
  if (id == 37148 && ControlBar != nullptr) {
    // Without a menu handler the mouse counts as being at 0, 0, which lies outside the column, so
    // the rented period is shown.
    const int32_t mx = GameMenuHandler != nullptr ? GameMenuHandler->MouseX : 0;
    const int32_t my = GameMenuHandler != nullptr ? GameMenuHandler->MouseY : 0;
    const bool second = mx >= 553 && mx <= 634 && my >= 107 && my <= 353;
    Set(LineA, ControlBar->StallTimeStill(second) ? "剩余时间:(冻结)" : "剩余时间:", kYellow);
    PlaceRight(LineA);
    Set(LineB, SecondsToText(static_cast<uint32_t>(ControlBar->StallTimeLeft(second, FrameNow))), kYellow);
    PlaceRight(LineB);
  }
  // 11. Clear the special lines.
  for (Label l : {Effect1, Effect2, Effect3, Poison1, Poison2, Poison3, PracticeLine, Table0, Table1, Table2,
                  Table3, Table4, Table5, Table6, Table7})
    Labels[l].Text.clear();
  // Has to follow the clearing above, because it writes into three of the labels cleared there.
  if ((id == 63026 || id == 63027) && ControlBar != nullptr) {
    static const char* const kExtraStates[7] = {"无", "无力", "流血", "内伤", "封穴", "麻痹", "混乱"};
    const uint8_t state = ControlBar->ExtraState;
    const auto tableLine = [this](Label l, int32_t y, std::string text) {
      Set(l, std::move(text), kYellow);
      Labels[l].X = 30;
      Labels[l].Y = y;
    };
    tableLine(Table4, 180,
              "受创值:    " + InfoNumber(ControlBar->DamageValue) + "/" + InfoNumber(ControlBar->DamageMax));
    tableLine(Table5, 200, "属性值:    " + InfoNumber(ControlBar->AttributeValue));
    // An index outside the table names no state.
    tableLine(Table6, 220, std::string("附加状态:  ") + (state < 7 ? kExtraStates[state] : ""));
  }
  // 12. By special kind.
  const int32_t special = ItemSpecialKind(id);
  if (special == 1) {
    if (word != 0) {
      // The low two bits of the word and the byte form one number, and 1000 means not enabled: 3 *
      // 256 + 232. The higher bits hold two attribute and amount pairs. Word 0x1603 has attribute
      // 1 with amount 3, shown as 臂力:+3, and no second attribute.
      const int32_t state = (word & 3) * 256 + byte;
      if (id == 26098 || id == 26099) {
        Set(Effect1, word == 1000 ? "效果未启用" : "效果已启用", kWhite);
      } else {
        const int32_t a1 = word >> 12 & 0xF, v1 = word >> 9 & 0x7, a2 = word >> 5 & 0xF, v2 = word >> 2 & 0x7;
        if (a1 >= 1 && a1 <= 7) Set(Effect1, std::string(kEnhancedNames[a1 - 1]) + (v1 != 0 ? "+" : "-") + InfoNumber(v1), kWhite);
        if (a2 >= 1 && a2 <= 7) Set(Effect2, std::string(kEnhancedNames[a2 - 1]) + (v2 != 0 ? "+" : "-") + InfoNumber(v2), kWhite);
        Set(Effect3, state == 1000 ? "效果未启用" : "效果已启用", kWhite);
      }
      // The byte held part of the state above, not wear. Setting it to the full value makes the
      // condition line show the best condition.
      byte = maxUses;
    }
  } else if (special == 2) {
    // Byte 200 is read as full practice: the condition line shows 1000/1000, and byte 1 selects
    // the 4% entry.
    if (byte == 200) {
      word = 1000;
      byte = 1;
    }
    if (byte >= 1 && byte <= 10) Set(PracticeLine, std::string("自修熟练度 +") + kPracticePercent[byte - 1], kRed);
  } else if (special == 4) {
    const int slot = FindSuitStone(id);
    if (slot >= 1) {
      const SuitStoneRecord& s = SuitStoneTable[static_cast<size_t>(slot)];
      std::string marks = "等级:";
      // One mark per level up to the stone's highest; levels reached and levels still open get
      // different marks. Word 2 with a highest level of 4 gives two of each.
      for (int level = 1; level <= s.HighestLevel(); ++level) marks += level > word ? "「" : "」";
      Set(Effect1, marks, kWhite);
      std::string effect = "效果:";
      const uint8_t bonus = s.AttributeKind();
      // The effect is shown for levels 1 to 15 and known bonus kinds. Kinds 1 and 2 are plain
      // amounts, kinds 3 to 5 percentages. Otherwise the heading stands without a value.
      if (word != 0 && bonus >= 1 && bonus <= 5 && word <= 15) {
        effect += kBonusKinds[bonus - 1] + InfoNumber(s.LevelValue(word));
        if (bonus >= 3) effect += "%";
      }
      Set(Effect2, effect, kWhite);
    }
  } else if (special == 6) {
    if (word != 0) Set(PracticeLine, "自修熟练度额外+" + InfoNumber(word), kRed);
  } else if (r.TradeClass() == 11) {
    // Bits 2 and 3 count the gems set, and each gem has its own 4-bit number above them. Word
    // 0x123C has 3 gems, numbered 1, 2 and 3: 日加5, 月加5 and 星加5.
    const int32_t count = word >> 2 & 3;
    if (count >= 1) Set(Effect1, std::string("人: ") + GemText(kGemFirst, word >> 12 & 0xF), kWhite);
    if (count >= 2) Set(Effect2, std::string("地: ") + GemText(kGemSecond, word >> 8 & 0xF), kWhite);
    if (count >= 3) Set(Effect3, std::string("天: ") + GemText(kGemThird, word >> 4 & 0xF), kWhite);
  } else if (id != 11179 && id != 12180 && id != 13104 && id != 14094 && id != 15118 && id != 18119) {
    // The applied poison is shown to players who know poisons.
    const int32_t poison = word >> 12 & 0xF;
    const int32_t pGrade = word >> 2 & 0x3F;
    // The skill level needed is ten times the poison's grade, at most 100: grade 3 needs level 30,
    // grade 12 needs 100. Either of the two skills is enough, and without an own role nothing is
    // shown.
    const int32_t g = std::min(pGrade * 10, 100);
    const bool knows = OwnRole != nullptr && (OwnRole->BasicSkills[8].Level >= g || OwnRole->BasicSkills[9].Level >= g);
    // These kinds also keep the remaining doses, in bits 8 to 11. Word 0x130C is poison 1 with 3
    // doses left and grade 3. The kinds handled below show no doses, and a grade is shown for
    // poison 1 alone.
    if (knows && word != 0 && kind >= 1 && kind <= 9) {
      Set(Poison1, "抹了" + InfoTableEntry(PoisonNames, poison), kYellow);
      PlaceLeft(Poison1);
      Set(Poison2, "剩余毒 " + InfoNumber(word >> 8 & 0xF) + " 次", kYellow);
      PlaceLeft(Poison2);
      if (poison == 1) {
        Set(Poison3, "毒等级 " + InfoNumber(pGrade), kGreen);
        PlaceLeft(Poison3);
      }
    } else if (knows && word != 0 && kind >= 21 && kind <= 24) {
      Set(Poison1, "施了" + InfoTableEntry(PoisonNames, poison), kYellow);
      PlaceLeft(Poison1);
      if (poison == 1) {
        Set(Poison2, "毒等级 " + InfoNumber(pGrade), kGreen);
        PlaceLeft(Poison2);
      }
    }
  }
  // 13. Weight.
  Set(WeightLabel, "重量 " + InfoNumber(r.Weight()), kWhite);
  PlaceRight(WeightLabel);
  // 14. Condition line.
  if (InIdRanges(id, {{56001, 56999}, {58523, 58525}, {58536, 58538}, {63531, 63531}, {63535, 63535},
                      {63537, 63537}}))
    byte = 1;
  std::string cond;
  uint16_t condColor = kWhite;
  if (IsUsesItem(id)) {
    // With a price given, the item's full number of uses is shown; otherwise the slot's own count,
    // which is 1 for the ids set just above.
    cond = "可使用次数 " + InfoNumber(Price != -1 ? maxUses : byte);
    condColor = kGreen;
  } else if (kind == 51) {
    if (byte >= 1 && byte <= 198) cond = "可使用次数 " + InfoNumber(byte);
    condColor = kGreen;
  } else if (id == 40840) {
  } else if (id == 23045 || id == 23046) {
    cond = "状况：极佳";
    condColor = kCyan;
  } else if (special == 2) {
    cond = InfoNumber(word) + "/1000";
    condColor = word >= 800 ? kCyan : word >= 600 ? kGreen : word >= 400 ? kWhite : word >= 200 ? kYellow : kRed;
  } else if (byte != 0) {
    // Compares in whole numbers, without division: 5 * b >= 4 * m means at least 80%. With a full
    // value of 200 the steps lie at 160, 120, 80 and 40, so 130 reads 良好. The best text needs an
    // exact match.
    const int32_t b = byte, m = maxUses;
    if (b == m) cond = "状况：极佳", condColor = kCyan;
    else if (5 * b >= 4 * m) cond = "状况：佳", condColor = kCyan;
    else if (5 * b >= 3 * m) cond = "状况：良好", condColor = kGreen;
    else if (5 * b >= 2 * m) cond = "状况：普通", condColor = kWhite;
    else if (5 * b >= m) cond = "状况：不佳", condColor = kYellow;
    else cond = "状况：快坏了", condColor = kRed;
    if (GameMasterMode != 0) cond += "(" + InfoNumber(b) + "/200)";
  }
  Set(ConditionLine, cond, condColor);
  PlaceRight(ConditionLine);
  // 15. Description additions.
  if (id == 40322) {
    int32_t a = 0, b = 0, c = 0;
    SplitTicketNumbers(static_cast<uint16_t>(word), a, b, c);
    // The period is the lottery-word value the last ticket bought came with.
    const int32_t period = GameStage != nullptr ? GameStage->LotteryWordValue : 0;
    Description = "第" + InfoNumber(period) + "戳" + Description + "       " +
                  "号码:" + InfoNumber(a) + " " + InfoNumber(b) + " " + InfoNumber(c);
  } else if (id == 40916) {
    // The word is the day times 100 plus the hour: 1503 is day 15, hour 3, shown as 寅时. An hour
    // outside 1 to 12 is left out.
    const int32_t hour = word % 100;
    Description += "          场次：" + InfoNumber(word / 100) + "日 " +
                   (hour >= 1 && hour <= 12 ? std::string(kHourNames[hour - 1]) + "时" : std::string());
  } else if (id == 41014 || id == 37180) {
    Description += " (" + InfoNumber(word % 256) + " 级宝藏)";
  }
  // 16. Height, then the use conditions.
  SetHeight(std::max(leftY_, rightY_) + 26);
  ShowUseConditions();
}

// Writes the required art, the required skill and the warnings from the current Height downwards,
// each line shown moving the next one 18 pixels down. It reads the item from ItemId, so that must
// be set first. Without an own role, an art or gender requirement counts as unmet.
void Tgk_ItemInfoForm::ShowUseConditions() {
  const uint16_t id = static_cast<uint16_t>(ItemId);
  const ItemRecord& r = ItemTable[ItemIndexOfId(id)];
  int32_t y = Height - 20;
  bool usable = true;
  Labels[Condition1].Text.clear();
  Labels[Condition2].Text.clear();
  Labels[Warning1].Text.clear();
  uint16_t art = r.RequiredArt();
  int32_t level = r.RequiredArtLevel();
  // Art 3616 can stand in for 3607 when the role lacks the latter, but then level 60 is asked. A
  // role with 3616 at level 40 sees the requirement for 3616 and still fails it.
  if (OwnRole != nullptr && art == 3607 && !InfoKnowsArt(*OwnRole, 3607, 1) && InfoKnowsArt(*OwnRole, 3616, 1)) {
    art = 3616;
    level = 60;
  }
  if (art != 0) {
    // Assigns the result outright, so it has to stay ahead of the later checks, which just turn it
    // to false.
    usable = OwnRole != nullptr && InfoKnowsArt(*OwnRole, art, level);
    const std::string name = KFData != nullptr ? KFData->GetKFName(art, 0) : std::string();
    Set(Condition1, "使用条件 " + name + " " + InfoNumber(level) + "级", kGreen);
    Labels[Condition1].Y = y;
    y += 18;
  }
  const int32_t code = r.RequirementCode();
  const int32_t n = r.RequiredAmount();
  if (code != 0) {
    std::string text;
    int64_t have = 0;
    if (code == 170) {
      text = "读书识字 " + InfoNumber(n) + " 级";
      have = OwnRole != nullptr ? OwnRole->Skill15Level : 0;
    } else if (code == 172) {
      text = "交易之道 " + InfoNumber(n) + " 级";
      have = OwnRole != nullptr ? OwnRole->Skill16Level : 0;
    } else {
      // The last digit tells points (2) from level, and the two digits before it are the skill:
      // code 52 asks for points in skill 5, code 50 for its level. A skill above 14 leaves the
      // text empty, so no line is shown and the item is not barred.
      const int32_t skill = (code / 10) % 100;
      const bool points = code % 10 == 2;
      if (skill >= 0 && skill <= 14) {
        text = std::string(kLifeSkillNames[skill]) + " " + InfoNumber(n) + " " + (points ? "点" : "级");
        if (OwnRole != nullptr) have = points ? OwnRole->BasicSkills[skill].Exp : OwnRole->BasicSkills[skill].Level;
      }
    }
    if (!text.empty()) {
      Set(Condition2, "使用条件 " + text, kGreen);
      Labels[Condition2].Y = y;
      y += 18;
      if (have < n) usable = false;
    }
  }
  const uint8_t gender = r.RequiredRoleType();
  if (gender != 0 && (OwnRole == nullptr || OwnRole->Sex != gender)) usable = false;
  if (!usable) {
    Set(Warning1, "无法使用此道具", kRed);
    Labels[Warning1].Y = y;
    y += 18;
  }
  static const char* const kBeasts[4] = {"『日系』圣兽专用", "『月系』圣兽专用", "『星系』圣兽专用", "圣兽专用"};
  const int32_t first = r.EffectCode(0);
  // Uses the same label as the warning above and so replaces its text, on the row after it if that
  // warning was written.
  if (first >= 8001 && first <= 8004) {
    Set(Warning1, kBeasts[first - 8001], kRed);
    Labels[Warning1].Y = y;
  }
  SetHeight(288);
}

// Draws the background, the item picture and the description at offsets from the form's corner,
// then the labels from the client origin. Later labels lie over earlier ones, which the durability
// line depends on. Nothing is drawn until the widget pictures exist.
void Tgk_ItemInfoForm::Paint(Surface& target) {
  if (WidgetPics == nullptr) return;
  if (BackgroundPic >= 0) WidgetPics->DrawPic(BackgroundPic, target, Left, Top, true);
  WidgetPics->DrawBigPic(target, Left + 28, Top + 28, ItemId);
  WidgetTextDraw d;
  d.X = Left + 159;
  d.Y = Top + 34;
  d.TextColor = 0xFFFF;
  d.Width = 128;
  d.LineHeight = 16;
  d.Transparent = true;
  d.Text = Description;
  DrawWidgetText(target, d);
  const WidgetPoint o = GetClientOrigin();
  // Blinking labels share one phase: shown while FrameNow is 0 to 499, hidden from 500 to 999, and
  // so on.
  const bool blinkOn = (FrameNow / 500) % 2 == 0;
  for (const InfoLabel& l : Labels) {
    if (l.Text.empty() || (l.Blinking && !blinkOn)) continue;
    WidgetTextDraw t;
    t.X = o.x + l.X;
    // A 100-pixel text in a 160-pixel label moves 30 to the right. A text wider than its label
    // starts at the left edge instead of moving out past it.
    if (l.Centred) t.X += std::max(0, (l.W - MeasureWidgetText(l.Text, 0, 0)) / 2);
    t.Y = o.y + l.Y;
    t.TextColor = l.Color;
    // The sign decides here, not the colour: a back value of 0 would be an opaque black.
    t.Transparent = l.Back < 0;
    t.BackColor = l.Back < 0 ? 0 : l.Back;
    t.Width = l.W;
    t.LineHeight = 15;
    t.Text = l.Text;
    DrawWidgetText(target, t);
  }
}

// The pop-up never claims the hover: it lies over the slot that opened it,
// and taking the hover would close it again through the slot's leave.
void Tgk_ItemInfoForm::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  // The form's own picture and text are drawn before the base class renders, so whatever that
  // draws comes on top.
  if (handler.Target != nullptr) Paint(*handler.Target);
  Tgk_Form::Render(handler);
}
