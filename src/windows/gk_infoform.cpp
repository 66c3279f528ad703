/*
 * Builds and fills the two attribute windows, one for merchants and one for everybody else, from
 * the own character and its role record. The constructors create the labels once, grouped by page
 * in PageWidgets, and store caption and value labels together in pairs_, so that Refresh can write
 * a value by its caption text. Refresh also works out which pages can be reached, and ShowPage
 * then shows the widgets of CurrentPage. Paint adds what is not a label, such as the portrait, the
 * moving figure and the point list. OpenAttributeWindow picks the window, shows it and refreshes
 * it.
 */
#include "windows/gk_infoform.h"

#include <cmath>
#include <cstdio>

#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "chars/vy_pet.h"
#include "features/orgs/gk_factionmanager.h"
#include "features/orgs/gk_orgmanager.h"
#include "net/gk_commute.h"
#include "res/const_texts.h"
#include "res/gk_cachepicdb.h"
#include "res/npc_table.h"
#include "res/text_helpers.h"
#include "text/gk_tpu_chin.h"
#include "ui/form_closing.h"
#include "ui/gk_addbutton.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_label.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/mir_scrollbar.h"
#include "ui/choice_popup.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_commandform.h"
#include "windows/gk_itemform.h"
#include "windows/gk_sysform.h"
#include "windows/spar_request.h"
#include "windows/gk_wugonform.h"

Tgk_InfoForm* InfoWindow = nullptr;
Tgk_InfoForm2* InfoWindow2 = nullptr;
// Indexed by the entry number 1 to 5, the same number the button carries as its Tag; slot 0 stays
// null.
std::array<Tgk_AddButton*, 6> SpecialPointButtons{};
Tgk_AddButton* WeaponPointButton = nullptr;

namespace {

constexpr uint16_t kInfoYellow = 0xFFE0;
constexpr uint16_t kInfoWhite = 0xFFFF;
constexpr uint16_t kInfoRed = 0xF800;

const char* const kSectSkillNames[16] = {"佛法", "侠义", "断恶", "养生", "清心", "儒风", "慈悲", "威吓",
                                         "定性", "谄媚", "乞讨", "奇门", "教义", "尚武", "三圣", "博学"};
const char* const kOfficialRankNames[8] = {"无", "上将军", "大将军", "统军", "骁卫", "都事", "参军事", "典军"};
// Indexed by a craft entry's Category; index 0 is empty because FillCraftRow adds a prefix for 1
// to 3 only.
const char* const kCraftTierPrefixes[4] = {"", "日", "月", "星"};
const char* const kRankWords[5] = {"无", "一阶", "二阶", "三阶", "四阶"};

std::string AttrNumber(int64_t v) { return std::to_string(v); }

// The sect-skill name by sect id; empty for other sects.
std::string SectSkillName(int32_t sect) {
  struct Pair {
    int32_t sect;
    int index;
  };
  // Maps a sect id to an index of kSectSkillNames, as the ids have gaps and don't follow the order
  // of the names. Sect 13, for example, gives index 15, which is 博学.
  static constexpr Pair kPairs[] = {{10, 0}, {11, 1}, {12, 2}, {13, 15}, {14, 14}, {15, 5}, {19, 6}, {21, 11},
                                    {22, 12}, {23, 3}, {25, 4}, {26, 10}, {27, 13}, {32, 7}, {33, 9}, {36, 8}};
  for (const Pair& p : kPairs)
    if (p.sect == sect) return kSectSkillNames[p.index];
  return std::string();
}

// "yyyy/m/d,hh:mm" of a date-time (days since 1899-12-30).
std::string InfoDateTime(double value) {
  // The whole part is the day and the fraction the time of day. For 25569.5 this gives day 25569
  // and 0.5 * 1440 = 720 minutes, printed as 1970/1/1,12:00.
  const auto days = static_cast<int64_t>(std::floor(value));
  const auto minutes = static_cast<int64_t>(std::llround((value - static_cast<double>(days)) * 1440.0));
  // Civil date from days since 1970-01-01 (25569 days after the base).
  int64_t z = days - 25569 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing by 365. Day 135080 gives (135080 - 92 + 3 - 0) / 365 =
  // 369, and the next line leaves day 306 of that year.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months are counted from March as 0. Day 306 gives mp = 10, hence d = 1 and m = 1.
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  // January and February belong to the counted year that began the March before, so they add one:
  // 369 + 4 * 400 + 1 = 1970.
  const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%lld/%lld/%lld,%02lld:%02lld", static_cast<long long>(y), static_cast<long long>(m),
                static_cast<long long>(d), static_cast<long long>(minutes / 60 % 24), static_cast<long long>(minutes % 60));
  return buf;
}

// Null until the character manager exists; callers have to test the result.
Tgk_Man* InfoOwnCharacter() { return MapCharacters != nullptr ? &MapCharacters->OwnCharacter() : nullptr; }

void InfoDrawText(Surface& target, int32_t x, int32_t y, const std::string& text, uint16_t color, uint8_t style,
                  int32_t width, int32_t lineHeight) {
  if (GameFont == nullptr || text.empty()) return;
  GameFont->DrawText(x, y, style, color, 0, width, lineHeight, text, target, true);
}

}  // namespace

// ---- the shared base ----

Tgk_AttributeFormBase::Tgk_AttributeFormBase() : Figure(std::make_unique<Tgk_RandomPath>()) {
  SetBounds(150, 30, 523, 458);
  Background = WidgetPicIndex("inf007");
  // The order matters to PaintCommon: indexes 0 to 3 are the state pictures and 4 to 7 the
  // matching strips for the moving figure, so a state's strip is found at its index plus 4.
  const char* const pics[8] = {"inf001", "inf002", "inf003", "inf008", "inf004", "inf005", "inf006", "inf009"};
  for (size_t i = 0; i < 8; ++i) StatePics[i] = WidgetPicIndex(pics[i]);
  PrevButton = new Tgk_Button(this);
  PrevButton->SetBounds(267, 95, 36, 20);
  PrevButton->SetPicture("arr201");
  NextButton = new Tgk_Button(this);
  NextButton->SetBounds(340, 95, 36, 20);
  NextButton->SetPicture("arr202");
  auto* close = new Tgk_CloseButton(this);
  close->SetBounds(432, 70, 16, 16);
  close->SetPicture("cls002");
  close->OnClick = [this] { CloseClick(); };
  CloseButton = close;
  NameLabel = new Tgk_FixedLabel(this);
  NameLabel->SetBounds(71, 202, 128, 15);
  NameLabel->SetFontColor(kInfoWhite);
  NameLabel->SetBackColor(0);
  NameLabel->SetAlignment(1);
  Figure->Speed = 0.004f;
  Figure->Start();
  SetVisible(false);
}

Tgk_AttributeFormBase::~Tgk_AttributeFormBase() = default;

Tgk_FixedLabel* Tgk_AttributeFormBase::AddLabel(int32_t page, int32_t x, int32_t y, int32_t w, const std::string& text,
                                                uint16_t color, uint8_t align) {
  auto* l = new Tgk_FixedLabel(this);
  l->SetBounds(x, y, w, 15);
  l->SetFontColor(color);
  l->SetBackColor(0);
  l->SetText(text);
  l->SetAlignment(align);
  // Labels start hidden; the ShowPage of the derived window turns on those of the current page.
  l->SetVisible(false);
  // The page list grows on demand, so a label may name a page beyond the current size. The page
  // must not be negative, since the cast would turn it into a huge index.
  if (PageWidgets.size() <= static_cast<size_t>(page)) PageWidgets.resize(static_cast<size_t>(page) + 1);
  PageWidgets[static_cast<size_t>(page)].push_back(l);
  return l;
}

// Returns the first pair whose caption has exactly this text, or null. Captions that occur on
// several pages, such as 等级, work only because at most one of them is entered in pairs_. Pairs
// with a null caption are passed over.
Tgk_FixedLabel* Tgk_AttributeFormBase::ValueOf(const std::string& caption) const {
  for (const CaptionValue& p : pairs_)
    if (p.caption != nullptr && p.caption->Caption == caption) return p.value;
  return nullptr;
}

// A caption this window doesn't have is ignored without a sign, so a misspelt caption text shows
// up only as a value that never changes.
void Tgk_AttributeFormBase::SetValue(const std::string& caption, const std::string& text) {
  if (Tgk_FixedLabel* v = ValueOf(caption)) v->SetText(text);
}

void Tgk_AttributeFormBase::BuildPersonalPage() {
  pairs_.push_back({Caption(0, 217, 136, 32, "性别"), Value(0, 257, 136, 16)});
  pairs_.push_back({Caption(0, 325, 136, 32, "生日"), Value(0, 365, 136, 64)});
  pairs_.push_back({Caption(0, 217, 153, 32, "外号"), Value(0, 257, 153, 128)});
  // These texts are also the keys that FillPersonalPage looks up, so both lists must be changed
  // together.
  const char* const energies[5] = {"精/精Max", "气/气Max", "神/神Max", "内力/内力Max", "负重/负重Max"};
  for (int32_t i = 0; i < 5; ++i)
    pairs_.push_back({Caption(0, 217, 170 + 34 * i, i < 3 ? 64 : 128, energies[i]), Value(0, 247, 187 + 34 * i, 176)});
}

void Tgk_AttributeFormBase::BuildOrganisationRows(int32_t page, int32_t firstRow, int32_t top, int32_t captionWidth,
                                                  int32_t valueX) {
  const char* const rows[3] = {"组织", "组织位阶", "组织头衔"};
  for (int32_t i = 0; i < 3; ++i) {
    // The first row is counted in steps of 17 pixels from top. Called with firstRow 6 and top 136
    // the rows stand at 238, 255 and 272; with 9 and 103 at 256, 273 and 290.
    const int32_t y = top + 17 * (firstRow + i);
    pairs_.push_back({Caption(page, 217, y, captionWidth, rows[i]), Value(page, valueX, y, 128)});
  }
}

void Tgk_AttributeFormBase::FillPersonalPage() {
  Tgk_Man* own = InfoOwnCharacter();
  // The name comes from the character on the map, so it is set even while there is no role record
  // yet.
  if (own != nullptr) NameLabel->SetText(own->GetName());
  if (OwnRole == nullptr) return;
  Tgk_Role& role = *OwnRole;
  const auto date = static_cast<uint64_t>(role.DateValue);
  // The month is in bits 32 to 39 of the date value and the day in bits 40 to 47. With 5 in the
  // first byte and 15 in the second the label reads 5月15日.
  SetValue("生日", AttrNumber((date >> 32) & 0xFF) + "月" + AttrNumber((date >> 40) & 0xFF) + "日");
  // For any other code the label keeps the text it had.
  if (role.Sex == 1) SetValue("性别", "男");
  else if (role.Sex == 2) SetValue("性别", "女");
  if (own != nullptr) SetValue("外号", own->GetSecondName());
  SetValue("精/精Max", AttrNumber(role.Essence) + "/" + AttrNumber(role.EssenceMax));
  SetValue("气/气Max", AttrNumber(role.Qi) + "/" + AttrNumber(role.QiMax));
  SetValue("神/神Max", AttrNumber(role.Spirit) + "/" + AttrNumber(role.SpiritMax));
  SetValue("内力/内力Max", AttrNumber(role.InnerForce) + "/" + AttrNumber(role.InnerForceMax));
  const auto carried = static_cast<uint16_t>(role.GetCarriedWeight());
  // The weight just shown is also stored in the role record, next to the figure it was computed
  // from.
  role.CarriedWeightShown = carried;
  SetValue("负重/负重Max", AttrNumber(carried) + "/" + AttrNumber(static_cast<uint16_t>(role.GetMaxLoad())));
}

void Tgk_AttributeFormBase::FillOrganisationRows() {
  if (OwnRole == nullptr) return;
  const int32_t org = OwnRole->GetOrganisationId();
  if (org == 0) {
    for (const char* c : {"组织", "组织位阶", "组织头衔"}) SetValue(c, "无");
    return;
  }
  if (OrgTable == nullptr) return;
  const int i = OrgTable->IndexOfId(org);
  // An organisation the table doesn't know leaves the three labels with their former texts.
  if (i < 0) return;
  SetValue("组织", OrgTable->GetByIndex(i)->Name);
  // The organisation keeps no member ranks or titles of its own yet.
  SetValue("组织位阶", "无");
  SetValue("组织头衔", "无");
}

// Collects the codes that StatusText turns into words: 1 to 27 are condition counters that aren't
// zero, 101 to 105 stand for the extra texts and the pregnancy lines. The order counts, because
// the character window shows only the first four and the merchant window ends up with the last.
void Tgk_AttributeFormBase::BuildStatusList() {
  StatusList.clear();
  if (OwnRole == nullptr) return;
  const Tgk_Role& role = *OwnRole;
  // 13 and 14 are held back and added after the other conditions, 14 before 13, since their lines
  // also state an amount.
  for (int32_t n = 1; n <= 27; ++n)
    if (n != 13 && n != 14 && role.StatusCounters[n] != 0) StatusList.push_back(n);
  if (role.StatusCounters[14] != 0) StatusList.push_back(14);
  if (role.StatusCounters[13] != 0) StatusList.push_back(13);
  if (!ExtraStatus1.empty()) StatusList.push_back(101);
  if (!ExtraStatus2.empty()) StatusList.push_back(102);
  if (role.PregnancyStart != 0) {
    StatusList.push_back(103);
    StatusList.push_back(104);
  }
  if (role.NextPregnancy != 0) StatusList.push_back(105);
}

std::string Tgk_AttributeFormBase::StatusText(int32_t code) const {
  const Tgk_Role* role = OwnRole;
  switch (code) {
    case 13: return "中毒程度 " + AttrNumber(role != nullptr ? role->StatusCounters[13] : 0);
    case 14: return "中了物品毒 " + AttrNumber(role != nullptr ? role->StatusCounters[14] : 0) + " 单";
    case 101: return ExtraStatus1;
    case 102: return ExtraStatus2;
    case 103: return "怀孕中";
    case 104: return "(" + InfoDateTime(role != nullptr ? role->PregnancyStart : 0) + ",开始怀孕)";
    case 105: return "(可怀孕时间:" + InfoDateTime(role != nullptr ? role->NextPregnancy : 0) + ")";
    // ConditionNames is read only for codes 1 to 27; any other code gives an empty text, not a
    // read past the table.
    default: return code >= 1 && code <= 27 ? ConditionNames[static_cast<size_t>(code)] : std::string();
  }
}

void Tgk_AttributeFormBase::PaintCommon(Surface& target) {
  if (WidgetPics == nullptr) return;
  if (Background >= 0) WidgetPics->DrawPic(Background, target, Left, Top, true);
  if (OwnRole != nullptr && MenuPicCache != nullptr) {
    const Tgk_Man* own = InfoOwnCharacter();
    const int32_t profession = own != nullptr ? own->GetProfession() : 0;
    // Professions from 128 up are folded back onto the pieces from 1: 128 becomes 1 and 130
    // becomes 3. Lower ones are used as they are.
    int32_t kind = 1, piece = OwnRole->Profession >= 128 ? OwnRole->Profession - 127 : OwnRole->Profession;
    // These professions of the map character override the role's own piece and take kind 4. The
    // two ranges meet in the same pieces: 13 and 140 both give 11, 18 and 145 both give 16.
    if (profession == 11 || profession == 138) kind = 4, piece = 2;
    else if (profession == 12 || profession == 139) kind = 4, piece = 4;
    else if (profession >= 13 && profession <= 18) kind = 4, piece = profession - 2;
    else if (profession >= 140 && profession <= 145) kind = 4, piece = profession - 129;
    try {
      const int32_t pic = MenuPicCache->GetFramePicId(OwnRole->Sex - 1, kind, piece);
      if (pic >= 0) WidgetPics->DrawPic(pic, target, Left + 103, Top + 130, true);
    } catch (const std::exception&) {
      // A role whose codes name no portrait shows none.
    }
  }
  // The figure's path advances once per paint, so its position has to be read after this call.
  Figure->Update();
  int32_t x = 0, y = 0;
  Figure->GetPos(x, y);
  int32_t hurt = 0, unwell = 0;
  if (OwnRole != nullptr) {
    // Counters 5 and 11 to 27 count as hurt, 2 to 4 and 6 to 8 as unwell. Counters 1, 9 and 10
    // don't change the picture.
    const auto& c = OwnRole->StatusCounters;
    hurt = c[5];
    for (int32_t n = 11; n <= 27; ++n) hurt += c[n];
    unwell = c[2] + c[3] + c[4] + c[6] + c[7] + c[8];
  }
  // Without a role record, or with nothing wrong, picture 2 is used. Hurt wins over unwell, and
  // both win over the castrated state.
  size_t which = 2;
  if (hurt != 0) which = 0;
  else if (unwell != 0) which = 1;
  else if (OwnRole != nullptr && OwnRole->Castrated == 1) which = 3;
  WidgetPics->DrawPic(StatePics[which], target, Left + 86, Top + 239, true);
  // The strip holds frames 12 pixels wide side by side: step 2 cuts out the columns from 24 up to
  // 36.
  const Rect frame{12 * Figure->StepFrame, 0, 12 * Figure->StepFrame + 12, 12};
  WidgetPics->DrawPicRect(StatePics[which + 4], target, Left + 80 + x, Top + 233 + y, frame, true);
}

// Closing during a fight also gives up the selection in progress there; outside a fight there is
// nothing more to do.
void Tgk_AttributeFormBase::CloseClick() {
  if (CurrentFight != nullptr) CancelBattleSelection();
}

void Tgk_AttributeFormBase::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  // Background and texts are painted before the base class renders, so that the child widgets come
  // out on top of them.
  if (handler.Target != nullptr) Paint(*handler.Target);
  // The mouse counts as over the window only where the background picture is opaque, so its
  // transparent corners don't take the hover.
  if (WidgetPics != nullptr && Background >= 0 &&
      WidgetPics->IsOpaqueAt(Background, handler.MouseX - Left, handler.MouseY - Top))
    handler.SetHover(this);
  Tgk_Form::Render(handler);
}

// Page 1's first rows, the same in both attribute windows: food, water and
// the nine basic values.
void Tgk_AttributeFormBase::BuildBasicRows() {
  pairs_.push_back({Caption(1, 217, 136, 48, "饱食度"), Value(1, 277, 136, 32)});
  pairs_.push_back({Caption(1, 217, 153, 48, "饮水度"), Value(1, 277, 153, 32)});
  const char* const basics[9] = {"金钱", "臂力", "胆识", "悟性", "福缘", "定力", "机敏", "根骨", "名声"};
  // The first five values form the left column from y 170 down. The other four form the right one,
  // where r = 5 gives 102 + 85 = 187, level with the second value on the left.
  for (int32_t r = 0; r < 9; ++r) {
    if (r < 5)
      pairs_.push_back({Caption(1, 217, 170 + 17 * r, 32, basics[r]), Value(1, 267, 170 + 17 * r, 80)});
    else
      pairs_.push_back({Caption(1, 300, 102 + 17 * r, 32, basics[r]), Value(1, 340, 102 + 17 * r, 72, r == 8 ? 2 : 1)});
  }
}

// ---- the character attribute window ----

Tgk_InfoForm::Tgk_InfoForm() {
  PrevButton->OnClick = [this] { PrevPage(); };
  NextButton->OnClick = [this] { NextPage(); };
  // All eleven pages get their list up front, so ShowPage can walk them even if a page has no
  // labels.
  PageWidgets.resize(11);
  BuildPersonalPage();
  // Page 1.
  BuildBasicRows();
  pairs_.push_back({Caption(1, 217, 255, 64, "武器强度"), Value(1, 300, 255, 96)});
  pairs_.push_back({Caption(1, 217, 272, 64, "防具强度"), Value(1, 300, 272, 96)});
  pairs_.push_back({Caption(1, 217, 289, 32, "杀气"), Value(1, 267, 289, 64)});
  pairs_.push_back({Caption(1, 217, 306, 64, "学习点数"), Value(1, 307, 306, 80)});
  pairs_.push_back({Caption(1, 217, 323, 64, "实战经验"), Value(1, 307, 323, 80)});
  // Page 2.
  const char* const relations[12] = {"配偶", "师承", "门派", "门派位阶", "门派技能", "等级",
                                     "组织", "组织位阶", "组织头衔", "PK值", "江湖历练", "善恶度"};
  for (int32_t r = 0; r < 12; ++r) {
    const int32_t y = 136 + 17 * r;
    // Rows 6 to 8 are the organisation rows. They are left out here and added by
    // BuildOrganisationRows below, which reaches the same height: 136 + 17 * 6 = 238.
    if (r >= 6 && r <= 8) continue;
    Tgk_FixedLabel* c = Caption(2, r == 5 ? 233 : 217, y, 64, relations[r]);
    if (r == 4) {
      pairs_.push_back({c, Value(2, 289, 204, 64)});
    } else if (r == 5) {
      pairs_.push_back({c, Value(2, 265, 221, 32, 2)});
      // 等级 and 熟练度 enter pairs_ here alone, which is why Refresh can address the sect skill by
      // these captions. The other pages create the same words as plain captions.
      pairs_.push_back({Caption(2, 305, 221, 64, "熟练度"), Value(2, 353, 221, 72, 2)});
    } else {
      pairs_.push_back({c, Value(2, 287, y, 128)});
    }
  }
  BuildOrganisationRows(2, 6, 136, 64, 287);
  // Page 3.
  const char* const partners[5] = {"配合度", "默契值", "合体对象", "自宫", "娱乐币"};
  for (int32_t r = 0; r < 5; ++r)
    pairs_.push_back({Caption(3, 217, 136 + 17 * r, 80, partners[r]), Value(3, 309, 136 + 17 * r, 128)});
  // Page 4: the special-skill point buttons.
  for (int32_t i = 1; i <= 5; ++i) {
    auto* b = new Tgk_AddButton(this);
    b->SetBounds(400, 147 + 20 * i, 11, 11);
    b->SetPicture("lottery3");
    b->Tag = i;
    b->OnAdd = [this](int32_t tag) { SpecialPointClick(tag); };
    b->SetVisible(false);
    SpecialPointButtons[static_cast<size_t>(i)] = b;
    // As a member of page 4 the button is hidden and shown together with that page's labels.
    PageWidgets[4].push_back(b);
  }
  PointsScrollBar = TMir_ScrollBar::Create(this);
  PointsScrollBar->SetBounds(420, 166, 25, 170);
  PointsScrollBar->SetItemCount(5);
  PointsScrollBar->ScrollToTop();
  PointsScrollBar->SetAllVisible(false);
  // This button belongs to no page list, so ShowPage never touches it; Paint hides it each time.
  WeaponPointButton = new Tgk_AddButton(this);
  WeaponPointButton->SetBounds(348, 290, 15, 15);
  WeaponPointButton->SetPicture("cwugon22");
  WeaponPointButton->Tag = 1;
  WeaponPointButton->OnAdd = [this](int32_t tag) { WeaponPointClick(tag); };
  WeaponPointButton->SetVisible(false);
  // Page 5: the crafts.
  Caption(5, 217, 136, 64, "一般技能");
  Caption(5, 297, 136, 32, "等级");
  Caption(5, 363, 136, 48, "熟练度");
  for (int32_t r = 1; r <= 11; ++r) {
    const int32_t y = 136 + 17 * r;
    // Rows are numbered 1 to 11 while the name table starts at 0, hence r - 1. The row's labels
    // are kept in CraftRows and not in pairs_, so Refresh reaches them by number.
    CraftRows[static_cast<size_t>(r)] = {Caption(5, 233, y, 32, LifeSkillNames2[static_cast<size_t>(r - 1)]),
                                         Value(5, 293, y, 32, 2), Value(5, 335, y, 88, 2)};
  }
  // Pages 6 and 7: the advanced crafts.
  Caption(6, 217, 136, 192, "进阶技能");
  Caption(6, 329, 136, 32, "等级");
  Caption(6, 383, 136, 48, "熟练度");
  Caption(7, 217, 136, 64, "进阶技能");
  Caption(7, 297, 136, 32, "等级");
  Caption(7, 363, 136, 48, "熟练度");
  for (int32_t r = 1; r <= 11; ++r) {
    const int32_t y = 136 + 17 * r;
    // The captions stay empty until FillCraftRow writes them, since the skill in each row depends
    // on the role.
    AdvancedRows[static_cast<size_t>(r)] = {Caption(6, 217, y, 192, ""), Value(6, 323, y, 32, 2), Value(6, 332, y, 88, 2)};
    AdvancedRows2[static_cast<size_t>(r)] = {Caption(7, 217, y, 64, ""), Value(7, 293, y, 32, 2), Value(7, 335, y, 88, 2)};
  }
  // Pages 8 and 9: the basic skills, reading and trading, the status lines.
  Caption(8, 297, 136, 32, "等级");
  Caption(8, 363, 136, 48, "熟练度");
  Caption(9, 297, 136, 64, "等级");
  Caption(9, 363, 136, 64, "熟练度");
  for (int32_t n = 0; n < 15; ++n) {
    // The first eleven basic skills fill page 8 and the other four start page 9 again at y 153.
    // The last of them, n = 14, stands at 204, just above the reading row at 221.
    const int32_t page = n < 11 ? 8 : 9;
    const int32_t y = 153 + 17 * (n < 11 ? n : n - 11);
    BasicRows[static_cast<size_t>(n)] = {Caption(page, 217, y, 64, BasicSkillNames[static_cast<size_t>(n)]),
                                         Value(page, 293, y, 32, 2), Value(page, 335, y, 88, 2)};
  }
  for (int32_t p = 4; p <= 5; ++p) {
    const int32_t y = 153 + 17 * p;
    Tgk_FixedLabel* c = Caption(9, 217, y, 64, p == 4 ? "读书识字" : "交易之道");
    pairs_.push_back({c, Value(9, 293, y, 32, 2)});
    // The null caption marks a second value that belongs to the pair before it. Refresh finds the
    // proficiency label through this, so the two pairs must stay next to each other.
    pairs_.push_back({nullptr, Value(9, 335, y, 88, 2)});
  }
  Caption(9, 217, 255, 208, "-----------状态-----------");
  for (int32_t c = 0; c < 4; ++c) StatusLines[static_cast<size_t>(c)] = AddLabel(9, 217, 272 + 17 * c, 224, "", kInfoYellow);
  // Page 10: the third-tier skills.
  Caption(10, 217, 136, 320, "三阶技能");
  Caption(10, 297, 136, 32, "等级");
  Caption(10, 363, 136, 48, "熟练度");
  for (int32_t s = 0; s < 12; ++s) {
    const int32_t y = 153 + 17 * s;
    ThirdTierRows[static_cast<size_t>(s)] = {Caption(10, 234, y, 192, ""), Value(10, 297, y, 32, 2), Value(10, 332, y, 88, 2)};
  }
}

Tgk_InfoForm::~Tgk_InfoForm() {
  // The point buttons are children of this window and go with it.
  SpecialPointButtons.fill(nullptr);
  WeaponPointButton = nullptr;
}

std::string Tgk_InfoForm::ProficiencyPercent(uint32_t proficiency, int32_t level) {
  // A level's full amount is (level + 4) squared times 10. At level 6 that is 1000, so a
  // proficiency of 250 shows as 25 %. The division drops the remainder.
  const int64_t base = static_cast<int64_t>(level + 4) * (level + 4) * 10;
  // Level -4 would make the divisor zero.
  if (base == 0) return "0 %";
  return AttrNumber(static_cast<int64_t>(proficiency) * 100 / base) + " %";
}

// Tells whether a value breaks a rule of the sect, which Refresh shows in red. Rule 1 is tested
// with the killing aura, rule 3 with the PK value and rule 4 with the morality; other rules and
// sects not listed never report a breach.
bool Tgk_InfoForm::IsAgainstSectRule(int32_t sect, int32_t rule, int64_t v) {
  switch (rule) {
    case 1:
      // The limits differ in whether the bound itself counts: 2000 is a breach for sect 10 but not
      // for sect 25, where it takes 2001.
      if (sect == 10) return v >= 2000;
      if (sect == 19) return v > 3000;
      if (sect == 25) return v > 2000;
      return false;
    case 3:
      if (sect == 10) return v >= 3;
      if (sect == 15 || sect == 19) return v >= 2;
      if (sect == 23) return v >= 11;
      if (sect == 25) return v >= 4;
      return false;
    case 4:
      if (sect == 11) return v <= -100;
      if (sect == 19) return v < 0;
      if (sect == 10 || sect == 12 || sect == 15 || sect == 23 || sect == 25) return v <= -300;
      return false;
    default:
      return false;
  }
}

// One learnt skill is enough to open page 10; Refresh takes its LastPage from this.
bool Tgk_InfoForm::HasThirdTierSkills() const {
  if (OwnRole == nullptr) return false;
  for (const CommonSkillEntry& e : OwnRole->MasterySkills)
    if (e.Level != 0) return true;
  return false;
}

namespace {

void FillCraftRow(Tgk_InfoForm::SkillRow& row, const CraftSkillEntry& e) {
  std::string caption;
  if (e.Skill != 0) {
    // A skill number above 11 has no name in the table and gives an empty name. Skill 2 of
    // category 1 reads (日) followed by the second name.
    caption = e.Skill <= 11 ? LifeSkillNames2[static_cast<size_t>(e.Skill - 1)] : std::string();
    if (e.Category >= 1 && e.Category <= 3) caption = std::string("(") + kCraftTierPrefixes[e.Category] + ")" + caption;
  }
  row.caption->SetText(caption);
  // An entry with neither level nor experience shows blanks, so an unused row doesn't look like a
  // skill at level 0.
  if (e.Level == 0 && e.Exp == 0) {
    row.level->SetText("");
    row.proficiency->SetText("");
  } else {
    row.level->SetText(AttrNumber(e.Level));
    row.proficiency->SetText(Tgk_InfoForm::ProficiencyPercent(static_cast<uint32_t>(e.Exp), e.Level));
  }
}

}  // namespace

void Tgk_InfoForm::FillAdvancedSkills() {
  if (OwnRole == nullptr) return;
  // Rows 1 to 11 take the craft entries 0 to 10; the second page goes on with entry 11.
  for (int32_t r = 1; r <= 11; ++r) FillCraftRow(AdvancedRows[static_cast<size_t>(r)], OwnRole->CraftSkills[r - 1]);
}

void Tgk_InfoForm::FillAdvancedSkills2() {
  if (OwnRole == nullptr) return;
  for (int32_t r = 1; r <= 5; ++r) FillCraftRow(AdvancedRows2[static_cast<size_t>(r)], OwnRole->CraftSkills[10 + r]);
  // The second page has only five entries, 11 to 15, so its last six rows are filled from an empty
  // entry to blank them.
  for (int32_t r = 6; r <= 11; ++r) FillCraftRow(AdvancedRows2[static_cast<size_t>(r)], CraftSkillEntry{});
}

void Tgk_InfoForm::FillThirdTierSkills() {
  if (OwnRole == nullptr) return;
  for (size_t i = 0; i < 11; ++i) {
    const CommonSkillEntry& e = OwnRole->MasterySkills[i];
    SkillRow& row = ThirdTierRows[i];
    if (e.Level == 0) continue;
    row.caption->SetText(LifeSkillNames2[i]);
    row.level->SetText(AttrNumber(e.Level));
    row.proficiency->SetText(AttrNumber(e.Exp));
  }
}

void Tgk_InfoForm::Refresh() {
  FillPersonalPage();
  if (OwnRole == nullptr) return;
  Tgk_Role& role = *OwnRole;
  SetValue("饱食度", AttrNumber(role.Satiety));
  SetValue("饮水度", AttrNumber(role.Water));
  SetValue("金钱", AttrNumber(role.Money));
  SetValue("臂力", AttrNumber(role.Strength));
  SetValue("胆识", AttrNumber(role.Courage));
  SetValue("悟性", AttrNumber(role.Insight));
  SetValue("福缘", AttrNumber(role.Fortune));
  SetValue("定力", AttrNumber(role.Composure));
  SetValue("机敏", AttrNumber(role.Agility));
  SetValue("根骨", AttrNumber(role.Constitution));
  SetValue("名声", AttrNumber(role.Fame));
  SetValue("武器强度", AttrNumber(role.WeaponStrength));
  SetValue("防具强度", AttrNumber(role.ArmourStrength));
  SetValue("杀气", AttrNumber(role.KillingAura));
  SetValue("学习点数", AttrNumber(role.LearningPoints));
  SetValue("实战经验", AttrNumber(role.GetCombatExperience()));
  // Page 2.
  SetValue("配偶", role.SpouseId != 0 ? role.SpouseName : "无");
  const int32_t sect = role.GetFactionId();
  // In sects 1 to 99 the master is an NPC, looked up by id; for all others, including no sect at
  // all, it is a player whose name is in the role record.
  if (sect >= 1 && sect <= 99) {
    std::string master = "无";
    // The id is checked before it is used as an index, and an index entry of 0 means that no NPC
    // has this id.
    if (role.MasterId != 0 && role.MasterId <= 65535) {
      const uint16_t i = NpcIdIndex[static_cast<size_t>(role.MasterId)];
      if (i != 0) master = NpcTable[i].Name();
    }
    SetValue("师承", master);
  } else {
    SetValue("师承", role.MasterPlayer != 0 ? role.MasterName : "无");
  }
  Tgk_Man* own = InfoOwnCharacter();
  if (sect == 0) {
    SetValue("门派", "无");
    SetValue("门派位阶", "无");
    SetValue("门派技能", "无");
  } else if (FactionTable != nullptr && FactionTable->Find(sect) != nullptr) {
    const Tgk_Faction& f = *FactionTable->Find(sect);
    std::string name = f.Name.empty() ? "无" : f.Name;
    // A lifelong disciple's sect name gets a suffix, and the whole is cut to at most 30 bytes.
    if (role.LifelongNpcSect != 0) name = (name + "(终身弟子)").substr(0, 30);
    SetValue("门派", name);
    int32_t rank = 0;
    const int32_t self = own != nullptr ? own->Id : 0;
    // The search stops at the first duty the character holds, so the lowest number wins; holding
    // none leaves rank 0, shown as 无.
    for (int32_t duty = 1; duty <= 4 && rank == 0; ++duty)
      if (self != 0 && FactionTable->HoldsDuty(sect, self, duty)) rank = duty;
    std::string rankText = kRankWords[rank];
    // For sects above 100 the player's own title replaces the duty found above, if the character
    // has player data.
    if (sect > 100 && own != nullptr && own->Player() != nullptr) rankText = own->Player()->GetFactionTitle();
    SetValue("门派位阶", rankText);
    SetValue("门派技能", SectSkillName(sect));
  }
  SetValue("等级", AttrNumber(role.FactionSkillLevel));
  SetValue("熟练度", AttrNumber(role.FactionSkillProficiency));
  // Sets the colour both ways, so a value that no longer breaks the rule turns white again.
  const auto colour = [this](const char* caption, bool broken) {
    if (Tgk_FixedLabel* v = ValueOf(caption)) v->SetFontColor(broken ? kInfoRed : kInfoWhite);
  };
  colour("杀气", IsAgainstSectRule(sect, 1, role.KillingAura));
  colour("配偶", false);
  colour("PK值", IsAgainstSectRule(sect, 3, role.PkValue));
  colour("善恶度", IsAgainstSectRule(sect, 4, role.Morality));
  FillOrganisationRows();
  SetValue("PK值", AttrNumber(role.PkValue));
  SetValue("江湖历练", AttrNumber(role.WorldExperience));
  SetValue("善恶度", AttrNumber(role.Morality));
  // Page 3.
  SetValue("配合度", AttrNumber(role.Cooperation));
  SetValue("默契值", AttrNumber(role.Rapport));
  SetValue("合体对象", TrimBlanks(role.PartnerName).empty() ? "无" : role.PartnerName);
  SetValue("自宫", role.Castrated == 1 ? "有" : "无");
  SetValue("娱乐币", AttrNumber(role.EntertainmentCoins));
  // Page 5.
  for (int32_t k = 0; k < 11; ++k) {
    SkillRow& row = CraftRows[static_cast<size_t>(k + 1)];
    row.level->SetText(AttrNumber(role.CommonSkills[k].Level));
    row.proficiency->SetText(AttrNumber(role.CommonSkills[k].Exp));
  }
  // Pages 8 and 9.
  for (int32_t n = 0; n < 15; ++n) {
    SkillRow& row = BasicRows[static_cast<size_t>(n)];
    row.level->SetText(AttrNumber(role.BasicSkills[n].Level));
    row.proficiency->SetText(AttrNumber(role.BasicSkills[n].Exp));
  }
  // The colour is reset first because the pet may have left since the last refresh.
  BasicRows[7].level->SetFontColor(kInfoWhite);
  // The pet 52008 lends three levels of 基本身法 while it follows.
  if (MapCharacters != nullptr) {
    const Tgk_Man& own = MapCharacters->OwnCharacter();
    if (own.Pet != nullptr && own.Pet->Kind == 52008) {
      BasicRows[7].level->SetFontColor(kInfoYellow);
      BasicRows[7].level->SetText(AttrNumber(role.BasicSkills[7].Level) + "+3");
    }
  }
  SetValue("读书识字", AttrNumber(role.Skill15Level));
  SetValue("交易之道", AttrNumber(role.Skill16Level));
  for (size_t i = 0; i + 1 < pairs_.size(); ++i) {
    // Picks the pairs followed by a pair without caption, which holds the proficiency. The bound i
    // + 1 keeps the look ahead inside the list.
    if (pairs_[i].caption == nullptr || pairs_[i + 1].caption != nullptr) continue;
    if (pairs_[i].caption->Caption == "读书识字") pairs_[i + 1].value->SetText(AttrNumber(role.Skill15Exp));
    if (pairs_[i].caption->Caption == "交易之道") pairs_[i + 1].value->SetText(AttrNumber(role.Skill16Exp));
  }
  BuildStatusList();
  const int32_t crafts = role.CountCraftSkills();
  // No crafts give no advanced page, 7 give one and 14 give two. PrevPage and NextPage use the
  // number to jump over pages 6 and 7.
  AdvancedPages = crafts == 0 ? 0 : crafts <= 11 ? 1 : 2;
  if (AdvancedPages >= 1) FillAdvancedSkills();
  if (AdvancedPages == 2) FillAdvancedSkills2();
  // Emptied before filling, since a shorter list than last time would leave old lines standing.
  for (Tgk_FixedLabel* l : StatusLines) l->SetText("");
  for (SkillRow& row : ThirdTierRows) row.caption->SetText("");
  HasThirdTier = HasThirdTierSkills() ? 1 : 0;
  // This must come after the third-tier check and before the clamp below, which relies on the new
  // limit.
  LastPage = HasThirdTier ? 10 : 9;
  if (StatusList.empty() && LastPage == 9) {
    StatusLines[0]->SetText("无");
  } else if (LastPage == 10) {
    FillThirdTierSkills();
  } else {
    // There are four lines on the page, so further statuses are dropped.
    for (size_t i = 0; i < StatusList.size() && i < 4; ++i) StatusLines[i]->SetText(StatusText(StatusList[i]));
  }
  // If page 10 was open and the last third-tier skill is gone, the window falls back to page 9.
  if (CurrentPage > LastPage) CurrentPage = LastPage;
  PrevButton->SetVisible(CurrentPage != 0);
  NextButton->SetVisible(CurrentPage != LastPage);
  ShowPage();
}

void Tgk_InfoForm::ShowPage() {
  // An impossible page number leaves everything as it was, where going on would hide every page.
  if (CurrentPage < 0 || CurrentPage > 10) return;
  for (size_t p = 0; p < PageWidgets.size(); ++p) {
    const bool shown = static_cast<int32_t>(p) == CurrentPage;
    for (Tgk_GrBasic* w : PageWidgets[p]) w->SetVisible(shown);
  }
  // The bar's arrows and thumb go with it.
  if (PointsScrollBar != nullptr) PointsScrollBar->SetAllVisible(CurrentPage == 4);
}

void Tgk_InfoForm::PrevPage() {
  int32_t p = CurrentPage - 1;
  // Going back skips the advanced pages that have no content. From page 8 it leads to 5 without
  // crafts, to 6 with one advanced page and to 7 with two.
  if (AdvancedPages == 0 && p == 7) p = 5;
  if (AdvancedPages == 1 && p == 7) p = 6;
  if (p < 1) p = 0;
  CurrentPage = p;
  // After a step back there is a later page again, so the other button is shown without a test.
  NextButton->SetVisible(true);
  if (CurrentPage == 0) PrevButton->SetVisible(false);
  ShowPage();
}

void Tgk_InfoForm::NextPage() {
  int32_t p = CurrentPage + 1;
  // The counterpart of PrevPage: from page 5 it leads to 8 without crafts, and from 6 to 8 with a
  // single advanced page.
  if (AdvancedPages == 0 && p == 6) p = 8;
  if (AdvancedPages == 1 && p == 7) p = 8;
  if (p >= LastPage) p = LastPage;
  CurrentPage = p;
  PrevButton->SetVisible(true);
  if (CurrentPage == LastPage) NextButton->SetVisible(false);
  ShowPage();
}

void Tgk_InfoForm::SpecialPointClick(int32_t entry) {
  if (OwnRole == nullptr || entry < 1 || entry > 5) return;
  // An entry without points raises no question. Entries count from 1, the role's array from 0.
  if (OwnRole->SpecialSkillPoints[entry - 1] == 0) return;
  if (SharedConfirmBox == nullptr) return;
  // The entry travels through the dialog as its tag, so the answer names the entry that was asked
  // about. The request is sent only from SpecialPointConfirm.
  SharedConfirmBox->AskWithTag(
      entry, "确定扣除「" + ResistanceNames[static_cast<size_t>(entry - 1)] + "」" + "属性" + "的点数",
      [this](DialogContext, bool ok, int32_t tag) { SpecialPointConfirm(ok, tag); }, this);
}

void Tgk_InfoForm::SpecialPointConfirm(bool ok, int32_t entry) {
  // The link is tested here and not at the click, because it may have gone while the question was
  // open.
  if (!ok || GameLink == nullptr || entry < 1 || entry > 5) return;
  try {
    // Three bytes: two fixed codes and the entry number, which the check above has limited to 1 to
    // 5.
    GameLink->QueueMessage(std::string{'\x31', '\x1D', static_cast<char>(entry)});
  } catch (const std::exception&) {
    // A request the link refuses is dropped; nothing was sent.
  }
}

void Tgk_InfoForm::WeaponPointClick(int32_t weaponKey) { ShowChoicePopupByKind(0, 6, AttrNumber(weaponKey)); }

void Tgk_InfoForm::DrawSpecialSkillPoints(Surface& target) {
  for (int32_t i = 1; i <= 5; ++i)
    if (SpecialPointButtons[static_cast<size_t>(i)] != nullptr) SpecialPointButtons[static_cast<size_t>(i)]->SetVisible(true);
  // The heading is drawn before the role is tested, so it appears even without a role record.
  InfoDrawText(target, 370, 170, "绝技", kInfoYellow, 1, 250, 30);
  if (OwnRole == nullptr) return;
  for (int32_t i = 1; i <= 5; ++i) {
    InfoDrawText(target, 380, 175 + 20 * i, ResistanceNames[static_cast<size_t>(i - 1)], kInfoYellow, 0, 250, 30);
    InfoDrawText(target, 510, 175 + 20 * i, AttrNumber(OwnRole->SpecialSkillPoints[i - 1]), kInfoWhite, 0, 250, 30);
  }
  InfoDrawText(target, 380, 335, "-------------------", kInfoYellow, 0, 250, 30);
  InfoDrawText(target, 380, 350, "剩余点数", kInfoYellow, 0, 250, 30);
  InfoDrawText(target, 506, 350, AttrNumber(OwnRole->SpecialSkillRemaining), kInfoWhite, 0, 250, 30);
  InfoDrawText(target, 530, 350, SpecialPointsCap(OwnRole->ThirdRebirthDone), kInfoYellow, 0, 250, 30);
}

void Tgk_InfoForm::DrawWeaponPoints(Surface&) {
  // The attribute weapons' proficiency and points come from the stage's
  // weapon records, which the client does not keep yet: only the button's
  // place follows the sect.
  if (OwnRole != nullptr && OwnRole->GetFactionId() == 0 && WeaponPointButton != nullptr)
    WeaponPointButton->SetBounds(348, 307, 15, 15);
}

void Tgk_InfoForm::Paint(Surface& target) {
  PaintCommon(target);
  // Hidden anew at each paint, as the button isn't tied to a page.
  if (WeaponPointButton != nullptr) WeaponPointButton->SetVisible(false);
  if (CurrentPage == 3) DrawWeaponPoints(target);
  if (CurrentPage == 4) DrawSpecialSkillPoints(target);
  if (OwnRole == nullptr || GameFont == nullptr) return;
  // Rank 0 means no office and draws no line; the upper limit protects the table of eight names.
  if (OwnRole->OfficialRank > 0 && OwnRole->OfficialRank < 8)
    GameFont->DrawBigText(Left + 78, Top + 72, 0, kInfoWhite, 0, 192, 20,
                          std::string("官衔") + ":" + kOfficialRankNames[OwnRole->OfficialRank], target, true);
  InfoDrawText(target, Left + 78, Top + 370, std::string("学识点数") + ":" + AttrNumber(OwnRole->KnowledgePoints),
               kInfoWhite, 0, 192, 20);
}

// ---- the merchant window ----

Tgk_InfoForm2::Tgk_InfoForm2() {
  PrevButton->OnClick = [this] { PrevPage(); };
  NextButton->OnClick = [this] { NextPage(); };
  LastPage = 3;
  // Pages 0 to 3, matching LastPage; none of them is optional here, so paging needs no jumps.
  PageWidgets.resize(4);
  BuildPersonalPage();
  BuildBasicRows();
  BuildOrganisationRows(1, 9, 103, 64, 287);
  pairs_.push_back({Caption(1, 217, 103 + 17 * 12, 64, "江湖历练"), Value(1, 287, 103 + 17 * 12, 128)});
  pairs_.push_back({Caption(1, 217, 103 + 17 * 13, 64, "娱乐币"), Value(1, 287, 103 + 17 * 13, 128)});
  pairs_.push_back({Caption(2, 217, 136, 64, "修练点数"), Value(2, 320, 136, 80)});
  Caption(3, 297, 136, 32, "等级");
  Caption(3, 363, 136, 48, "熟练度");
  // The order must match the array of values in Refresh, which assigns them by position and not by
  // caption.
  const char* const trades[3] = {"交易之道", "经商之道", "炼金术"};
  for (int32_t r = 0; r < 3; ++r) {
    const int32_t y = 153 + 17 * r;
    pairs_.push_back({Caption(3, 217, y, 64, trades[r]), Value(3, 293, y, 32, 2)});
    pairs_.push_back({nullptr, Value(3, 335, y, 88, 2)});
  }
  Caption(3, 217, 204, 208, "-----------状态-----------");
  StatusLine = AddLabel(3, 217, 323, 224, "", kInfoYellow);
}

void Tgk_InfoForm2::Refresh() {
  FillPersonalPage();
  if (OwnRole == nullptr) return;
  const Tgk_Role& role = *OwnRole;
  SetValue("饱食度", AttrNumber(role.Satiety));
  SetValue("饮水度", AttrNumber(role.Water));
  SetValue("金钱", AttrNumber(role.Money));
  SetValue("臂力", AttrNumber(role.Strength));
  SetValue("胆识", AttrNumber(role.Courage));
  SetValue("悟性", AttrNumber(role.Insight));
  SetValue("福缘", AttrNumber(role.Fortune));
  SetValue("定力", AttrNumber(role.Composure));
  SetValue("机敏", AttrNumber(role.Agility));
  SetValue("根骨", AttrNumber(role.Constitution));
  SetValue("名声", AttrNumber(role.Fame));
  SetValue("修练点数", AttrNumber(role.TrainingPoints));
  FillOrganisationRows();
  SetValue("江湖历练", AttrNumber(role.WorldExperience));
  SetValue("娱乐币", AttrNumber(role.EntertainmentCoins));
  const std::array<std::pair<int64_t, int64_t>, 3> trades{{{role.Skill16Level, role.Skill16Exp},
                                                            {role.BusinessLevel, role.BusinessExp},
                                                            {role.AlchemyLevel, role.AlchemyExp}}};
  // The n-th pair that is followed by a captionless one receives the n-th trade. A new two-value
  // row added before these in the constructor would shift all three.
  size_t t = 0;
  for (size_t i = 0; i + 1 < pairs_.size() && t < 3; ++i) {
    if (pairs_[i].caption == nullptr || pairs_[i + 1].caption != nullptr) continue;
    pairs_[i].value->SetText(AttrNumber(trades[t].first));
    pairs_[i + 1].value->SetText(AttrNumber(trades[t].second));
    ++t;
  }
  BuildStatusList();
  // The page count is fixed for merchants, so the clamp below only guards against a page number
  // set from elsewhere.
  LastPage = 3;
  StatusLine->SetText("");
  // Each entry replaces the one before: the line ends with the last.
  for (int32_t code : StatusList) StatusLine->SetText(StatusText(code));
  if (CurrentPage > LastPage) CurrentPage = LastPage;
  PrevButton->SetVisible(CurrentPage != 0);
  NextButton->SetVisible(CurrentPage != LastPage);
  ShowPage();
}

// Unlike the other window there is no range test: a page number outside the list simply hides all
// widgets.
void Tgk_InfoForm2::ShowPage() {
  for (size_t p = 0; p < PageWidgets.size(); ++p) {
    const bool shown = static_cast<int32_t>(p) == CurrentPage;
    for (Tgk_GrBasic* w : PageWidgets[p]) w->SetVisible(shown);
  }
}

void Tgk_InfoForm2::PrevPage() {
  // The number stops at 0 here and at LastPage in NextPage, so repeated clicks can't run off
  // either end.
  if (CurrentPage > 0) --CurrentPage;
  NextButton->SetVisible(true);
  if (CurrentPage == 0) PrevButton->SetVisible(false);
  ShowPage();
}

void Tgk_InfoForm2::NextPage() {
  if (CurrentPage < LastPage) ++CurrentPage;
  PrevButton->SetVisible(true);
  if (CurrentPage == LastPage) NextButton->SetVisible(false);
  ShowPage();
}

void Tgk_InfoForm2::Paint(Surface& target) { PaintCommon(target); }

// ---- the side button ----

void OpenAttributeWindow() {
  const Tgk_Man* own = InfoOwnCharacter();
  const bool merchant = own != nullptr && IsMerchantProfession(own->GetProfession());
  if (merchant) {
    // Leaves early, before the other windows are hidden, so a missing attribute window doesn't
    // clear the screen for nothing.
    if (InfoWindow2 == nullptr) return;
    if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(InfoWindow2);
    InfoWindow2->SetVisible(true);
    InfoWindow2->Refresh();
  } else {
    if (InfoWindow == nullptr) return;
    InfoWindow->Selection = 0;
    if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(InfoWindow);
    InfoWindow->SetVisible(true);
    // Refreshing comes after showing, so the page widgets and arrow buttons get their final
    // visibility from ShowPage and Refresh.
    InfoWindow->Refresh();
  }
  // The attribute window takes the place of these four, whichever of the two was opened.
  SetFormShown(CommandBar, false);
  SetFormShown(SystemWindow, false);
  SetFormShown(WugonWindow, false);
  SetFormShown(InventoryWindow, false);
}
