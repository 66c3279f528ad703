/*
 * Lists the products of a key, shows a recipe's requirements, checks the own role against them and
 * sends the compose request. ComposeClick makes one attempt; AutoClick asks first, then
 * ComposeStep runs once per attempt and ActionEnded repeats it while AutoOn is 1. ShowRecipe loads
 * Recipe, which the rank, material and skill checks read, so it has to run before them. Products
 * made from an existing piece take a detour through a piece list, and PieceChosen sends the
 * request. Requests take their recipe number from the shared composing table, so they go out
 * before the table is freed.
 */
#include "windows/tev_comchooseform2.h"

#include <algorithm>
#include <climits>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "chars/role/role_fields.h"
#include "features/housing/tev_work.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/item_table.h"
#include "ui/gk_cursor.h"
#include "ui/gk_okcancelform.h"
#include "ui/mir_form.h"
#include "windows/gk_noteform.h"
#include "windows/spar_request.h"

// Each hook is tested before it is called here; an unset one falls back to a default, such as rank
// -1 or beast level 0.
ComposeSeams ComposeHooks;
uint32_t LastComposeTick = 0;

namespace {

constexpr uint16_t kCharmItem = 58419;
constexpr uint16_t kPouchItem = 58099;
constexpr char kMaterialsShort[] = "原料不够";
constexpr char kSkillsShort[] = "技能不足";
constexpr char kEnergyShort[] = "(神不足)脑中一片混乱...";
constexpr char kMerchant[] = "商人,不能使用此指令";
constexpr char kTooMany[] = "「超过数量上限」";
constexpr char kPracticeTop[] = "技能等级已是最高级，无需再练习";
constexpr char kOverload[] = "负重超载,无法合成";
constexpr char kRankShort[] = "组织位阶不够";
constexpr char kCharmQuestion[] = "你身上有鬼首明符要使用它吗?";

void ComposeNotice(const char* text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

bool ComposeIn(uint32_t v, uint32_t lo, uint32_t hi) { return v >= lo && v <= hi; }

// Reads a role field by its code through the member pointer of its kind. Widening to 64 bits lets
// callers add values without overflow; no role or an unknown code gives 0.
int64_t ComposeAttr(uint16_t code) {
  if (OwnRole == nullptr) return 0;
  const RoleAttributeCode* f = FindRoleAttribute(code);
  if (f == nullptr) return 0;
  switch (f->Kind) {
    case RoleFieldKind::U8: return OwnRole->*f->U8;
    case RoleFieldKind::U16: return OwnRole->*f->U16;
    case RoleFieldKind::I16: return OwnRole->*f->I16;
    case RoleFieldKind::I32: return OwnRole->*f->I32;
    case RoleFieldKind::U32: return OwnRole->*f->U32;
    default: return 0;
  }
}

bool ComposeCarries(uint16_t item) { return OwnRole != nullptr && OwnRole->CountItem(item) > 0; }

// Composing ends any gathering: its kind is none from the first press on.
void EndGatheringKind() {
  if (GatheringWork != nullptr) GatheringWork->ShownKind = 0;
}

bool OwnIsMerchant() {
  return MapCharacters != nullptr && IsMerchantProfession(MapCharacters->OwnCharacter().GetProfession());
}

// Takes recipe numbers, not product ids; 1180..1184 lie between the ranges and are excluded.
bool PouchRecipe(int32_t n) { return (n >= 1064 && n <= 1179) || (n >= 1185 && n <= 1195); }

bool IsWorkProduct(uint32_t p) { return ComposeIn(p, 49000, 49499); }
bool IsLoadLimitedProduct(uint32_t p) { return ComposeIn(p, 49501, 49530); }

// The own made-by-class weapons (the stage's records 1..20) are at their
// limit.
bool AttributeWeaponsFull() { return CountSpecialItemRecords() >= 20; }

// Carrying exactly the maximum load already refuses, and products outside 49501..49530 are not
// limited at all.
bool Overloaded(uint32_t p) {
  return IsLoadLimitedProduct(p) && OwnRole != nullptr && OwnRole->GetCarriedWeight() >= OwnRole->GetMaxLoad();
}

std::string ComposeItemName(uint16_t id) { return ItemTable[ItemIdIndex[id]].Name(); }

// The names of a recipe's skill ids on the requirement list.
std::string ComposeSkillName(int32_t id, std::string& separator) {
  static const char* const kLife[11] = {"伐木", "工匠", "织布", "裁缝", "猎人", "采矿",
                                        "炼铁", "铸剑", "农夫", "捕鱼", "厨师"};
  separator = " ";
  // The life skill is read from the last four digits without the final one: 230070 gives 70 / 10 =
  // 7, "铸剑". Its band 23 then adds "进阶" in front and "(星)" before the level.
  const int32_t k = (id % 10000) / 10;
  const char* life = k >= 0 && k < 11 ? kLife[k] : "";
  if (id < 190000) {
    switch (id) {
      case 1905: return "峨嵋疗伤术";
      case 1906: return "慈悲疗法";
      case 100081: return "基本毒术";
      case 100091: return "基本医术";
      default: return std::string();
    }
  }
  if (id < 200000) return life;
  if (id < 250000) {
    const int32_t band = id / 10000;
    if (band == 21) separator = "(日)";
    if (band == 22) separator = "(月)";
    if (band == 23) separator = "(星)";
    return std::string("进阶") + life;
  }
  if (id < 260000) return std::string("三阶") + life;
  return std::string();
}

}  // namespace

// One window for the whole run, so its selection, flags and pieces outlast each closing.
TTev_ComChooseForm2& ComposeWindow() {
  static TTev_ComChooseForm2 window;
  return window;
}

// The outputs may be null and are left untouched when the result is false.
bool TTev_ComChooseForm2::IsPracticeProduct(uint32_t p, uint8_t* category, uint8_t* skill) {
  // Blocks of 30, each a craft category and skill.
  static constexpr uint8_t kBlocks[15][2] = {{1, 8}, {2, 8}, {3, 8}, {1, 4}, {2, 4}, {3, 4}, {1, 2}, {2, 2},
                                             {3, 2}, {1, 7}, {2, 7}, {3, 7}, {1, 3}, {2, 3}, {3, 3}};
  // The first range fills blocks 0..8 and the second 9..14, with 61532..61543 belonging to
  // neither. For 61700, 9 + 156 / 30 = 14, which is category 3 of skill 3.
  int32_t block = -1;
  if (ComposeIn(p, 61262, 61531)) block = static_cast<int32_t>(p - 61262) / 30;
  if (ComposeIn(p, 61544, 61723)) block = 9 + static_cast<int32_t>(p - 61544) / 30;
  if (block < 0) return false;
  if (category != nullptr) *category = kBlocks[block][0];
  if (skill != nullptr) *skill = kBlocks[block][1];
  return true;
}

// Splits the id into series and remainder: 13655 is series 13 with 655 and belongs, 13601 does
// not.
bool TTev_ComChooseForm2::IsAdvancedWeaponFamily(uint32_t p) {
  const uint32_t s = p / 1000, d = p % 1000;
  const bool series = s == 11 || s == 12 || s == 13 || s == 14 || s == 15 || s == 18;
  return series && (ComposeIn(d, 551, 600) || ComposeIn(d, 651, 700) || ComposeIn(d, 751, 800));
}

// These products are made from a piece the role already carries. The advanced weapons are
// included, so callers that treat them differently must test for them separately.
bool TTev_ComChooseForm2::IsUpgradeFamily(uint32_t p, int32_t) {
  const uint32_t s = p / 1000, d = p % 1000;
  const bool series = s == 11 || s == 12 || s == 13 || s == 14 || s == 15 || s == 18;
  if (series && ComposeIn(d, 201, 500)) return true;
  if (IsAdvancedWeaponFamily(p)) return true;
  static constexpr uint32_t kArmour[] = {20533, 20632, 20732, 22532, 22632, 22732, 25532, 25632,
                                         25732, 26532, 26632, 26732, 27532, 27633, 27733};
  // Each start covers four ids, for example 20533..20536.
  for (uint32_t lo : kArmour)
    if (ComposeIn(p, lo, lo + 3)) return true;
  return false;
}

// Bands 21, 22 and 23 keep their own number, so 225000 gives 25000 / 10000 = 2 and tier 22. The
// rest of 200000..249999 is plain tier 2.
int32_t TTev_ComChooseForm2::SkillTier(const ComposeRecipe& r) {
  const int32_t s = r.Skills[0].Id;
  if (s < 190000) return 0;
  if (s < 200000) return 1;
  if (s >= 250000) return 3;
  const int32_t b = (s % 200000) / 10000;
  if (b >= 1 && b <= 3) return 20 + b;
  return 2;
}

void TTev_ComChooseForm2::SelectProduct(uint16_t key) {
  ProductNpc = key;
  ListKey = key;
  CreateComposeTable();
  FillProducts(key);
  FillRowDetails();
}

void TTev_ComChooseForm2::FillRowDetails() {
  RowDetail.assign(ProductIds.size(), 0);
  for (size_t i = 0; i < ProductIds.size(); ++i) RowDetail[i] = ItemTable[ItemIdIndex[ProductIds[i]]].FullValue();
}

// Ids and names grow together, so one index serves both; rows beyond kMaxRows are dropped
// silently.
void TTev_ComChooseForm2::AddItemRow(uint16_t itemId) {
  if (static_cast<int32_t>(ProductIds.size()) >= kMaxRows) return;
  ProductIds.push_back(itemId);
  RowNames.push_back(ComposeItemName(itemId));
}

// 0 stands for no recipe, and SendComposeOf then sends nothing.
int32_t TTev_ComChooseForm2::RecipeNumber() const {
  return ComposeTable != nullptr ? ComposeTable->RecordOf(Product) : 0;
}

void TTev_ComChooseForm2::SelectRow(int32_t row) {
  if (row < 0 || row >= static_cast<int32_t>(ProductIds.size())) return;
  // The row comes in as an index into the whole list but is kept relative to the page; AutoClick
  // adds the page offset back.
  SelectedRow = row - Page * RowsPerPage;
  ShowRecipe(ProductIds[static_cast<size_t>(row)]);
}

void TTev_ComChooseForm2::ShowRecipe(uint32_t product) {
  Product = product;
  const ComposeRecipe* r = ComposeTable != nullptr ? ComposeTable->Recipe(RecipeNumber()) : nullptr;
  // A copy, so the requirements remain readable after the table is freed. A product without a
  // recipe gets a blank one instead of the previous product's.
  Recipe = r != nullptr ? *r : ComposeRecipe{};
  Requirements.clear();
  Requirements.push_back(std::to_string(Recipe.Level) + " 级");
  const std::string pad(10, ' ');
  for (int32_t i = 0; i < Recipe.MaterialCount(); ++i) {
    const auto& m = Recipe.Materials[static_cast<size_t>(i)];
    std::string name;
    if (ComposeIn(product, 49001, 49499)) {
      // Work products name their materials from this fixed list; another id leaves the name empty
      // and shows only the count.
      switch (m.Id) {
        case 36001: name = "金钱"; break;
        case 44007: name = "石头"; break;
        case 44014: name = "钢铁"; break;
        case 44156: name = "木材"; break;
        case 44157: name = "炭火"; break;
        default: break;
      }
    } else {
      name = ComposeItemName(m.Id);
    }
    Requirements.push_back((i == 0 ? std::string("需要原料: ") : pad) + name + "x" + std::to_string(m.Count));
  }
  for (int32_t i = 0; i < Recipe.SkillCount(); ++i) {
    const auto& k = Recipe.Skills[static_cast<size_t>(i)];
    std::string separator;
    const std::string name = ComposeSkillName(k.Id, separator);
    Requirements.push_back((i == 0 ? std::string("需要技能: ") : pad) + name + separator + std::to_string(k.Level));
  }
  if (Recipe.ListKey != 0 && Recipe.OrgRank != 0) Requirements.push_back("组织位阶: " + std::to_string(Recipe.OrgRank));
}

// A lower number is the higher rank: own rank 3 meets a requirement of 3 or more and is refused at
// 1 or 2. Without a rank, requirements below 5 are refused, and 0 asks for nothing.
bool TTev_ComChooseForm2::RankRefused() const {
  const int32_t r = Recipe.OrgRank;
  if (r == 0) return false;
  const int32_t rank = ComposeHooks.OwnOrgRank ? ComposeHooks.OwnOrgRank() : -1;
  return rank == -1 ? r < 5 : r < rank;
}

// True when materials are lacking. With quickCount, a material that does not cover one portion (4
// carried, 5 needed) ends the check at once with instant set, before the pouch is asked; list key
// 58098 is exempt. ComposeClick reads instant to decide whether AutoOn is cleared.
bool TTev_ComChooseForm2::MaterialsShort(bool quickCount, bool& instant) const {
  instant = false;
  if (FreeMaterials != 0 || OwnRole == nullptr) return false;
  bool shortOf = false;
  for (int32_t i = 0; i < Recipe.MaterialCount() && !shortOf; ++i) {
    const auto& m = Recipe.Materials[static_cast<size_t>(i)];
    if (quickCount && m.Count > 0 && OwnRole->CountItem(m.Id) / m.Count == 0 && ListKey != 58098) {
      instant = true;
      return true;
    }
    if (!OwnRole->CompareItemCount(m.Id, 0, m.Count)) shortOf = true;
  }
  if (!shortOf) return false;
  // The material pouch may hold them all for its recipes.
  if (ComposeCarries(kPouchItem) && PouchRecipe(RecipeNumber()) && ComposeHooks.PouchCount) {
    // The pouch must hold the full count of each material by itself: 3 carried and 2 in the pouch
    // do not meet a count of 5 here.
    for (int32_t i = 0; i < Recipe.MaterialCount(); ++i) {
      const auto& m = Recipe.Materials[static_cast<size_t>(i)];
      if (ComposeHooks.PouchCount(m.Id) < m.Count) return true;
    }
    return false;
  }
  return true;
}

// Returns the first unmet requirement: 1 for a martial art level or a missing role, 2 for an
// attribute, 0 if none. Callers treat 1 and 2 differently. Skill ids from 200000 up are not
// checked here.
int32_t TTev_ComChooseForm2::SkillsUnmet() const {
  if (OwnRole == nullptr) return 1;
  for (int32_t i = 0; i < Recipe.SkillCount(); ++i) {
    const auto& k = Recipe.Skills[static_cast<size_t>(i)];
    if (k.Id < 10000) {
      if (!OwnRole->CompareMartialArtLevel(static_cast<uint16_t>(std::max(k.Id, 0)), 0, k.Level)) return 1;
    } else if (k.Id < 200000) {
      // Most ids of the attribute band name codes below the role's table:
      // such a requirement can never be met.
      const int32_t code = RecipeAttributeCode(k.Id);
      // The range test comes before the cast, because a code of 65568 would otherwise wrap to 32
      // and test an unrelated attribute.
      if (code < 0 || code > 65535 || !OwnRole->CheckAttribute(static_cast<uint16_t>(code), 0, k.Level)) return 2;
    }
  }
  return 0;
}

// Not a pure test: it may call RefillSpirit first, then reads attribute 26 again. With attributes
// 32 and 33 at 100 and 60, ab is 160 / 8 = 20, so the refill is tried below 80 and composing fails
// below 10.
bool TTev_ComChooseForm2::EnergyFails() const {
  if (OwnRole == nullptr) return true;
  const int64_t ab = (ComposeAttr(32) + ComposeAttr(33)) / 8;
  if (ComposeAttr(26) < 100 - ab) OwnRole->RefillSpirit();
  return ComposeAttr(26) < 30 - ab;
}

void TTev_ComChooseForm2::SendComposeOf(uint16_t pieceId, uint16_t pieceKey, uint8_t pieceExtra) {
  const int32_t n = RecipeNumber();
  if (GameSender != nullptr && n > 0) GameSender->SendCompose(static_cast<uint16_t>(n), pieceId, pieceKey, pieceExtra);
}

// Call it only after the request has gone out, since the recipe number comes from the table freed
// here. It also stamps the tick that ComposeClick measures its gap from and ends automatic
// composing.
void TTev_ComChooseForm2::CloseAfterSending() {
  FreeComposeTable();
  LastComposeTick = FrameNow;
  Visible = false;
  AutoOn = 0;
  if (OwnRole != nullptr && GameCursor != nullptr && GameCursor->QuickSlot != 255)
    OwnRole->RefreshQuickSlot(GameCursor->QuickSlot);
}

// Checks run from general to recipe-specific, and the first failure ends the click with its
// notice. What passes is routed by product: piece list, work command, charm question or plain
// compose request.
void TTev_ComChooseForm2::ComposeClick() {
  EndGatheringKind();
  if (Product == 0) return;
  // A click too soon after the last closing send is dropped without a notice.
  if (FrameNow - LastComposeTick < kComposeGapMs) return;
  const uint32_t p = Product;
  if (OwnIsMerchant()) return ComposeNotice(kMerchant);
  if (AttributeWeaponsFull()) return ComposeNotice(kTooMany);
  uint8_t category = 0, skill = 0;
  const bool practice = IsPracticeProduct(p, &category, &skill);
  if (practice && OwnRole != nullptr && OwnRole->GetCraftLevel(category, skill) >= 100) return ComposeNotice(kPracticeTop);
  if (ComposeIn(p, 49058, 49063)) {
    // Products 49058..49063 map to groups 1..6 and need levels 0..5: 49061 checks group 4 and
    // needs level 3.
    const int32_t k = static_cast<int32_t>(p) - 49057;
    if (ComposeHooks.HolyBeastGroupFull && ComposeHooks.HolyBeastGroupFull(k)) return ComposeNotice(kTooMany);
    const int32_t level = ComposeHooks.HolyBeastLevel ? ComposeHooks.HolyBeastLevel() : 0;
    if (level < static_cast<int32_t>(p) - 49058) return ComposeNotice("蛟龙圣兽等级不足");
  }
  if (EnergyFails()) return ComposeNotice(kEnergyShort);
  // Reloads Recipe for this product, since the checks below read it rather than p.
  ShowRecipe(p);
  if (RankRefused()) return ComposeNotice(kRankShort);
  bool instant = false;
  if (MaterialsShort(true, instant)) {
    if (!instant) AutoOn = 0;
    return ComposeNotice(kMaterialsShort);
  }
  if (const int32_t unmet = SkillsUnmet(); unmet != 0) {
    if (unmet == 1) AutoOn = 0;
    return ComposeNotice(kSkillsShort);
  }
  if (Overloaded(p)) return ComposeNotice(kOverload);
  const uint32_t d = p % 1000;
  const int32_t skill1 = Recipe.Skills[0].Id;
  if (IsUpgradeFamily(p, skill1) && !IsAdvancedWeaponFamily(p) && p / 1000 >= 20) {
    Visible = false;
    // Armour is made from the piece one id lower: 20533 needs 20532.
    CollectArmourPieces(static_cast<uint16_t>(p - 1));
    return ShowPieces();
  }
  if (IsUpgradeFamily(p, skill1) && ComposeIn(d, 201, 500)) {
    Visible = false;
    // The first ten ids of each hundred start from a piece 320 higher, the others from the piece
    // ten lower: 12305 needs 12625, 12315 needs 12305.
    const bool near = ComposeIn(d, 201, 210) || ComposeIn(d, 301, 310) || ComposeIn(d, 401, 410);
    CollectWeaponPieces(static_cast<uint16_t>(near ? p + 320 : p - 10));
    return ShowPieces();
  }
  if (IsWorkProduct(p)) {
    // Work products go out as a work command and not as a compose request, though still with the
    // recipe number.
    if (GameSender != nullptr) GameSender->SendWorkCommand(3, RecipeNumber(), std::string());
    CloseAfterSending();
    return DropPendingChoice();
  }
  PracticeMode = practice;
  if (skill1 >= 210000 && skill1 <= 240000) {
    if (IsAdvancedWeaponFamily(p)) {
      Visible = false;
      // Again the first ten of a block differ: 12555 needs 12295, while 12565 needs 12555.
      const bool near = ComposeIn(d, 551, 560) || ComposeIn(d, 651, 660) || ComposeIn(d, 751, 760);
      CollectWeaponPieces(static_cast<uint16_t>(near ? p - 260 : p - 10));
      ShowPieces();
      return DropPendingChoice();
    }
    // Here the answer does the sending: CharmAnswered composes after either button, so this path
    // returns without a request.
    if (ComposeCarries(kCharmItem) && !PracticeMode && Recipe.CharmFlag == 0) {
      if (SharedConfirmBox != nullptr)
        SharedConfirmBox->AskWithTag(0, kCharmQuestion,
                                     [this](DialogContext, bool ok, int32_t) { CharmAnswered(ok); }, this);
      return DropPendingChoice();
    }
    // The window stays open for the next try.
    SendComposeOf();
    return DropPendingChoice();
  }
  SendComposeOf();
  CloseAfterSending();
  DropPendingChoice();
}

void TTev_ComChooseForm2::DropPendingChoice() {
  // A compose has used up what the option list was holding for it.
  if (OptionListForm != nullptr) OptionListForm->PendingChoice = 0;
}

// Refusing the charm still composes. On yes, the charm message goes out ahead of the compose
// request.
void TTev_ComChooseForm2::CharmAnswered(bool yes) {
  if (yes && GameSender != nullptr) GameSender->SendTypedMessage(158, std::string(1, static_cast<char>(57)));
  SendComposeOf();
  CloseAfterSending();
}

// Searches the first inventory page, the armour version the second. Each matching slot becomes a
// row of its own, and SecondKey and Extra tell equal items apart when one is sent.
void TTev_ComChooseForm2::CollectWeaponPieces(uint16_t base) {
  Pieces.clear();
  if (OwnRole == nullptr) return;
  const InventoryPage& page = OwnRole->Pages[0];
  for (int32_t i = 0; i < page.Length && i < InventoryPage::Capacity; ++i)
    if (page.Entries[i].ItemId == base)
      Pieces.push_back({base, page.Entries[i].SecondKey, page.Entries[i].Extra, ComposeItemName(base)});
}

void TTev_ComChooseForm2::CollectArmourPieces(uint16_t base) {
  Pieces.clear();
  if (OwnRole == nullptr) return;
  const InventoryPage& page = OwnRole->Pages[1];
  for (int32_t i = 0; i < page.Length && i < InventoryPage::Capacity; ++i)
    if (page.Entries[i].ItemId == base)
      Pieces.push_back({base, page.Entries[i].SecondKey, page.Entries[i].Extra, ComposeItemName(base)});
}

// Rows keep the order of Pieces, because PieceChosen finds the piece by position alone.
void TTev_ComChooseForm2::ShowPieces() {
  std::vector<std::string> rows;
  for (const SpecialArmorType& p : Pieces) rows.push_back(p.Name);
  if (ComposeHooks.ShowPieceChoice) ComposeHooks.ShowPieceChoice(rows);
}

// Rows count from 1, so row 1 is Pieces[0]; 0 or a row past the end does nothing. Product must
// still be the one the pieces were collected for.
void TTev_ComChooseForm2::PieceChosen(int32_t row) {
  if (row < 1 || row > static_cast<int32_t>(Pieces.size())) return;
  const SpecialArmorType& piece = Pieces[static_cast<size_t>(row - 1)];
  if (IsAdvancedWeaponFamily(Product)) {
    // Seven raw bytes, the 16-bit values low byte first: item 12555 (0x310B) goes out as 0x0B,
    // 0x31.
    std::string m(1, static_cast<char>(150));
    m.push_back(static_cast<char>(201));
    m.push_back(static_cast<char>(piece.ItemId & 0xFF));
    m.push_back(static_cast<char>(piece.ItemId >> 8));
    m.push_back(static_cast<char>(piece.SecondKey & 0xFF));
    m.push_back(static_cast<char>(piece.SecondKey >> 8));
    m.push_back(static_cast<char>(piece.Extra));
    if (GameSender != nullptr) GameSender->SendRawMessage(m);
    return;
  }
  SendComposeOf(piece.ItemId, piece.SecondKey, piece.Extra);
}

// Only checks and asks; nothing is sent before the player confirms. Products made from a piece are
// refused, since each of them needs a choice from the piece list.
void TTev_ComChooseForm2::AutoClick() {
  const uint32_t p = Product;
  if (IsUpgradeFamily(p, Recipe.Skills[0].Id)) return ComposeNotice("此装备无法自动合成");
  EndGatheringKind();
  if (p == 0) return;
  if (EnergyFails()) return ComposeNotice(kEnergyShort);
  if (OwnIsMerchant()) return ComposeNotice(kMerchant);
  ShowRecipe(p);
  // The scarcest material decides: needs of 5 and 2 with 17 and 9 at hand give 3 and 4, so 3
  // portions. The high start value lets the first material set the minimum.
  int64_t portions = FreeMaterials != 0 ? 0 : INT32_MAX;
  if (FreeMaterials == 0 && OwnRole != nullptr) {
    const bool pouch = ComposeCarries(kPouchItem) && PouchRecipe(RecipeNumber()) && ComposeHooks.PouchCount;
    for (int32_t i = 0; i < Recipe.MaterialCount(); ++i) {
      const auto& m = Recipe.Materials[static_cast<size_t>(i)];
      int64_t have = OwnRole->CountItem(m.Id);
      // Unlike MaterialsShort, carried items and the pouch are added up here, so 3 and 2 do cover
      // a count of 5.
      if (pouch && ComposeHooks.PouchCount(m.Id) > 0) have += ComposeHooks.PouchCount(m.Id);
      const int64_t n = m.Count > 0 ? have / m.Count : 0;
      if (n == 0) return ComposeNotice(kMaterialsShort);
      portions = std::min(portions, n);
    }
    if (Recipe.MaterialCount() == 0) portions = 0;
  }
  if (const int32_t unmet = SkillsUnmet(); unmet != 0) {
    if (unmet == 1) AutoOn = 0;
    return ComposeNotice(kSkillsShort);
  }
  if (Overloaded(p)) return ComposeNotice(kOverload);
  PracticeMode = IsPracticeProduct(p);
  // After a page turn SelectedRow is 255; an index past the names falls back to the product's own
  // name.
  const int32_t row = SelectedRow + Page * RowsPerPage;
  const std::string name = row >= 0 && row < static_cast<int32_t>(RowNames.size()) ? RowNames[static_cast<size_t>(row)]
                                                                                 : ComposeItemName(static_cast<uint16_t>(p));
  std::string question;
  if (FreeMaterials != 0)
    question = "你是否要系统自动帮你逐一合成？";
  else if (ComposeIn(p, 61262, 61531))
    question = "目前身上有" + std::to_string(portions) + "份原料可以练习「" + name + "」，你是否要自动逐一练习？";
  else
    question = "目前身上有" + std::to_string(portions) + "份原料可以合成「" + name + "」，你是否要系统自动帮你逐一合成？";
  if (SharedConfirmBox != nullptr)
    SharedConfirmBox->AskWithTag(0, question, [this](DialogContext, bool ok, int32_t) { AutoConfirmed(ok); }, this);
}

// The portions in the question are information only: the run ends when a ComposeStep check fails,
// not after a count. A charm question may come in between, and AutoOn is then set by its answer.
void TTev_ComChooseForm2::AutoConfirmed(bool yes) {
  if (!yes) return;
  const int32_t s = Recipe.Skills[0].Id;
  if (s >= 210000 && s <= 240000 && ComposeCarries(kCharmItem) && !PracticeMode) {
    if (SharedConfirmBox != nullptr)
      SharedConfirmBox->AskWithTag(0, kCharmQuestion,
                                   [this](DialogContext, bool ok, int32_t) { AutoCharmAnswered(ok); }, this);
    return;
  }
  AutoOn = 1;
  // ComposeStep returns false without touching AutoOn when no product is chosen, so the flag is
  // cleared here too.
  if (!ComposeStep()) AutoOn = 0;
}

void TTev_ComChooseForm2::AutoCharmAnswered(bool yes) {
  // Stays set for the run: each later step sends the charm message again while a charm is carried.
  if (yes) CharmAccepted = 1;
  AutoOn = 1;
  if (!ComposeStep()) AutoOn = 0;
}

// One automatic attempt. All conditions are checked again because materials, energy and levels may
// have changed since the last one. The window and the table are kept for the next step, unlike
// after a plain ComposeClick.
bool TTev_ComChooseForm2::ComposeStep() {
  // Each refusal made through this ends the automatic run; a null text ends it without a notice.
  const auto refuse = [this](const char* text) {
    if (text != nullptr) ComposeNotice(text);
    AutoOn = 0;
    return false;
  };
  const uint32_t p = Product;
  EndGatheringKind();
  if (p == 0) return false;
  if (AttributeWeaponsFull()) return refuse(kTooMany);
  uint8_t category = 0, skill = 0;
  if (IsPracticeProduct(p, &category, &skill)) {
    ShownSkill = 0;
    if (OwnRole != nullptr && OwnRole->GetCraftLevel(category, skill) >= 100) return refuse(kPracticeTop);
    PracticeMode = true;
  } else {
    PracticeMode = false;
  }
  if (EnergyFails()) return refuse(kEnergyShort);
  if (Overloaded(p)) return refuse(kOverload);
  ShowRecipe(p);
  if (RankRefused()) return refuse(kRankShort);
  bool instant = false;
  // With quickCount off, a shortage among the carried items still gets the pouch check.
  if (MaterialsShort(false, instant)) return refuse(kMaterialsShort);
  if (const int32_t unmet = SkillsUnmet(); unmet != 0) return refuse(unmet == 2 ? kSkillsShort : nullptr);
  if (IsWorkProduct(p)) {
    if (GameSender != nullptr) GameSender->SendWorkCommand(3, RecipeNumber(), std::string());
  } else {
    if (CharmAccepted != 0 && ComposeCarries(kCharmItem) && GameSender != nullptr)
      GameSender->SendTypedMessage(158, std::string(1, static_cast<char>(57)));
    SendComposeOf();
  }
  if (GameCursor != nullptr) GameCursor->LoadShapeFromFile(2, 48, CursorFile);
  if (PracticeMode) ComposePracticePending = 1;
  if (PracticeMode && OwnRole != nullptr) {
    // 255 means no such craft entry; otherwise entry 4, for example, shows as skill 104.
    const uint8_t entry = OwnRole->FindCraftEntry(category, skill);
    if (entry != 255) ShownSkill = 100 + entry;
  }
  return true;
}

uint8_t ComposePracticePending = 0;

// Keeps the automatic run going. The result can be ignored, because a refusal inside ComposeStep
// clears AutoOn itself.
void TTev_ComChooseForm2::ActionEnded() {
  if (AutoOn == 1) ComposeStep();
}

// Leaves LastComposeTick alone, so closing by hand does not delay the next compose.
void TTev_ComChooseForm2::CloseClick() {
  FreeComposeTable();
  Visible = false;
  AutoOn = 0;
  ShownSkill = 0;
  if (OwnRole != nullptr && GameCursor != nullptr && GameCursor->QuickSlot != 255)
    OwnRole->RefreshQuickSlot(GameCursor->QuickSlot);
}

void TTev_ComChooseForm2::PageUp() {
  if (Page > 0) {
    --Page;
    // 255 marks that no row of the new page is selected; Product and Recipe stay as they were.
    SelectedRow = 255;
  }
}

void TTev_ComChooseForm2::PageDown() {
  const int32_t n = static_cast<int32_t>(ProductIds.size());
  // The right side is the last page's index: with 10 rows a page, 20 products give 2 - 1 = 1 and
  // 25 give 2. An empty list gives -1, so the page stays.
  if (Page < n / RowsPerPage - (n % RowsPerPage == 0 ? 1 : 0)) {
    ++Page;
    SelectedRow = 255;
  }
}
