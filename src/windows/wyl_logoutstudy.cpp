/*
 * Lists the own role's martial arts, tests the one clicked and sends a study request for it.
 * OpenLogoutStudyWindow creates the window when there is none and has ShowArtList copy the arts
 * into four lists that share one index. ClickAt turns a click into such an index and leaves it in
 * Chosen only when CanStudy accepts the art; StudyClick relies on that and makes no test of its
 * own beyond the range. CanStudy takes one of three ways by the art's study kind, and most
 * refusals tell the player why through a notice.
 */
#include "windows/wyl_logoutstudy.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "chars/gk_role.h"
#include "platform/surface.h"
#include "requests/gk_msgsender.h"
#include "res/const_texts.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_menuhandler.h"
#include "ui/modal_close.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_noteform.h"
#include "windows/vrn_kfmanager.h"

TWyl_LogoutStudy* LogoutStudyWindow = nullptr;

// Each row gives a faction, the item its members must hold and the four arts it opens: faction 10
// with item 58184 may study 1050 to 1053. Art 1052 stands in several rows, so an art alone does
// not tell its faction.
const FactionStudyRow FactionStudyTable[16] = {
    {10, 58184, {1050, 1051, 1052, 1053}}, {11, 58185, {1125, 1126, 1127, 1128}},
    {12, 58186, {1213, 1214, 1215, 1216}}, {15, 58187, {1522, 1523, 1524, 1525}},
    {19, 58190, {1910, 1911, 1912, 1913}}, {23, 58188, {2310, 2311, 2312, 2313}},
    {25, 58189, {2513, 2514, 2515, 2516}}, {26, 58194, {2622, 2623, 2624, 2625}},
    {32, 58191, {3206, 3207, 3208, 3209}}, {33, 58193, {3309, 3310, 3311, 3312}},
    {36, 58192, {3612, 3613, 3614, 3615}}, {21, 64806, {2130, 2131, 2133, 1052}},
    {22, 64807, {2225, 2226, 2227, 1052}}, {27, 33542, {2727, 2728, 2729, 1052}},
    {14, 33617, {1424, 1425, 1426, 1052}}, {13, 33781, {1334, 1335, 1336, 1052}}};

namespace {

constexpr uint16_t kLogoutPairArt = 2501;
// Holding one waives the basic-art and experience tests.
constexpr uint16_t kLogoutWaiverItem = 40787;

// The cap itself is still allowed: level 200 passes and 201 is refused. An art in neither cap list
// has no cap, and only arts of study kind 1 are tested.
constexpr uint16_t kLogoutCap200[] = {1050, 1125, 1214, 1424, 1523, 1915, 2130, 2212,
                                    2311, 2514, 2623, 2727, 3207, 3314, 3613};
constexpr uint16_t kLogoutCap100[] = {1051, 1127, 1215, 1336, 1524, 1912, 2312, 2515, 2624, 3208, 3311, 3614};

// Arts a self-castrated character may not choose, as spans.
constexpr struct {
  // Both ends belong to the span, so {1017, 1019} refuses three arts and a single art has the same
  // number twice.
  uint16_t First, Last;
} kLogoutCastratedRefused[] = {{1001, 1002}, {1008, 1008}, {1011, 1011}, {1014, 1014}, {1017, 1019}, {1027, 1029},
                         {1033, 1033}, {1040, 1040}, {1046, 1046}, {1101, 1102}, {1107, 1107}, {1110, 1110},
                         {1112, 1112}, {1114, 1114}, {1121, 1121}, {1201, 1201}, {1504, 1504}, {1520, 1520},
                         {1702, 1702}, {2202, 2202}, {2206, 2206}, {2212, 2212}, {2300, 2308}, {2606, 2606},
                         {2618, 2619}, {2702, 2702}, {3008, 3008}, {3101, 3101}, {3107, 3107}, {3402, 3402},
                         {3406, 3409}, {3501, 3502}, {3800, 3800}, {3827, 3827}, {3842, 3842}, {3848, 3848},
                         {3858, 3858}, {3891, 3891}, {4018, 4021}, {4023, 4028}, {4031, 4031}};

void LogoutNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

template <size_t N>
bool LogoutListed(const uint16_t (&list)[N], uint16_t id) {
  return std::find(std::begin(list), std::end(list), id) != std::end(list);
}

bool LogoutCastratedRefused(uint16_t id) {
  return std::any_of(std::begin(kLogoutCastratedRefused), std::end(kLogoutCastratedRefused),
                     [id](const auto& s) { return id >= s.First && id <= s.Last; });
}

// The index counts from 0 and is not checked, so callers must keep it within BasicSkills. Without
// a role the level reads as 0, which fails the tests against 100.
uint16_t LogoutBasic(int32_t index) { return OwnRole != nullptr ? OwnRole->BasicSkills[index].Level : 0; }

void LogoutText(Surface& target, int32_t size, int32_t x, int32_t y, int32_t width, int32_t colour, int32_t back,
               const std::string& s) {
  // A negative back stands for no background: colour 0 is passed in its place and the last field
  // is set.
  if (!s.empty()) DrawWidgetText(target, {size, x, y, 0, colour, back < 0 ? 0 : back, width, 20, s, back < 0});
}

}  // namespace

TWyl_LogoutStudy* OpenLogoutStudyWindow() {
  if (LogoutStudyWindow == nullptr) {
    LogoutStudyWindow = new TWyl_LogoutStudy();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(LogoutStudyWindow);
  }
  // Runs for an already open window too, so a second call refreshes the list instead of adding
  // another window.
  LogoutStudyWindow->ShowArtList();
  return LogoutStudyWindow;
}

namespace {

Tgk_Button* LogoutButton(Tgk_Button* b, int32_t x, int32_t y, int32_t w, int32_t h, const char* pic,
                         std::function<void()> click) {
  b->SetBounds(x, y, w, h);
  b->SetPicture(pic);
  b->SetVisible(true);
  b->OnClick = std::move(click);
  return b;
}

}  // namespace

TWyl_LogoutStudy::TWyl_LogoutStudy() {
  SetBounds(230, 85, 290, 300);
  SetBorderWidth(8);
  UseBorderSet2();
  CloseButton = new Tgk_CloseButton(this);
  LogoutButton(CloseButton, 294, 3, 16, 16, "cls002", [this] { CloseClick(); });
  StudyButton = LogoutButton(new Tgk_Button(this), 124, 260, 48, 20, "log011", [this] { StudyClick(); });
  UpButton = LogoutButton(new Tgk_Button(this), 296, 42, 12, 12, "scr007", [this] { Scroll = std::max(0, Scroll - 1); });
  DownButton = LogoutButton(new Tgk_Button(this), 296, 232, 12, 12, "scr008",
                            [this] { Scroll = std::min(ScrollMax, Scroll + 1); });
}

void TWyl_LogoutStudy::ShowArtList() {
  Names.clear();
  ArtIds.clear();
  Levels.clear();
  Proficiencies.clear();
  if (OwnRole != nullptr)
    for (const MartialArtSlot& s : OwnRole->MartialArts) {
      // The four lists must grow together, since a row is read from all of them by one index. A
      // skipped slot therefore adds to none.
      if (s.ArtId == 0 || s.ArtId == kLogoutPairArt) continue;
      Names.push_back(KFData != nullptr ? KFData->GetKFName(s.ArtId, 0) : std::string());
      ArtIds.push_back(s.ArtId);
      Levels.push_back(s.Level);
      Proficiencies.push_back(s.Value);
    }
  // ScrollMax is the number of arts that do not fit: kRows + 3 arts give 3, and a short list gives
  // 0. Scroll is pulled back when the list has become shorter.
  ScrollMax = std::max(0, static_cast<int32_t>(ArtIds.size()) - kRows);
  Scroll = std::min(Scroll, ScrollMax);
  ShowModalForm(this);
}

bool TWyl_LogoutStudy::CanStudy(uint16_t a, uint16_t level) {
  if (a == kLogoutPairArt || OwnRole == nullptr || KFData == nullptr) return false;
  const Tgk_Role& r = *OwnRole;
  if (r.Castrated == 1 && LogoutCastratedRefused(a)) return LogoutNotice("自宫者不能再自修此武功"), false;
  const uint8_t kind = KFData->GetAtrStudyKind(a);
  // The tests stop at the first failure, so the player gets one notice, not several.
  if (kind == 1) return IsOwnFactionArt(a) && CheckKindRequirements(1, a) && CheckLevelCap(a, level);
  if (kind == 2) return CheckKindRequirements(2, a);
  // Any other art is studied through its basic art.
  const int32_t found = KFData->FindKFAtr(a);
  if (found < 0) return false;
  std::vector<int32_t> candidates;
  // Up to 9999 the art's record names as many as three basic arts, zeros being skipped; above that
  // the position found, counted from 1, is the basic art itself.
  if (a <= 9999) {
    if (const KFAtrRecord* rec = KFData->FindAtrRecord(a))
      for (uint8_t c : {rec->Category1, rec->Category2, rec->Category3})
        if (c != 0) candidates.push_back(c);
  } else {
    candidates.push_back(found + 1);
  }
  if (candidates.empty()) return false;
  int32_t basic = -1;
  for (int32_t c : candidates)
    if (c >= 1 && c <= 15 && (r.BasicSkills[c - 1].Level != 0 || r.BasicSkills[c - 1].Exp != 0)) {
      basic = c - 1;
      break;
    }
  if (basic < 0) return LogoutNotice("无符合的基本武功"), false;
  // Tested after the search, so holding the item does not help a role that has none of the
  // matching basic arts.
  if (r.CompareItemCount(kLogoutWaiverItem, 0, 1)) return true;
  // The basic art needs at least two thirds of the art's level: level 90 passes with basic level
  // 60 (30 against 30) and fails with 59. From level 195 on this test is skipped.
  if (level < 195 && level / 3.0 > r.BasicSkills[basic].Level / 2.0) return LogoutNotice("基本武功等级不足"), false;
  // Level 100 needs 50000 experience. The product is made in 64 bits because the square of a
  // 16-bit level can exceed 32-bit int.
  if (5LL * level * level > r.GetCombatExperience()) return LogoutNotice("实战经验不足"), false;
  return true;
}

bool TWyl_LogoutStudy::IsOwnFactionArt(uint16_t a) {
  const int32_t faction = OwnRole != nullptr ? OwnRole->GetFactionId() : 0;
  for (const FactionStudyRow& row : FactionStudyTable) {
    // Without a role faction is 0, which no row has, so OwnRole is not reached below. A row for
    // faction 0 would break that.
    if (row.FactionId != faction) continue;
    if (LogoutListed(row.Arts, a) && OwnRole->CompareItemCount(row.StudyItem, 0, 1)) return true;
    break;
  }
  LogoutNotice("非自身门派武功");
  return false;
}

bool TWyl_LogoutStudy::CheckKindRequirements(uint8_t kind, uint16_t a) {
  if (OwnRole == nullptr) return false;
  const Tgk_Role& r = *OwnRole;
  const int64_t combat = r.GetCombatExperience();
  const auto refuse = [](const std::string& text) { return LogoutNotice(text), false; };
  if (kind == 1) {
    if (r.EssenceMax < 888) return refuse("精最大值不够喔");
    if (r.QiMax < 8888) return refuse("气最大值不够喔");
    if (r.SpiritMax < 888) return refuse("神最大值不够喔");
    if (combat < 10000000) return refuse("实战经验不足");
    if (r.FactionSkillLevel < 100) return refuse("门派技能等级不足");
    if (LogoutBasic(5) < 100) return refuse("基本内功等级不足");
    // These indexes serve both BasicSkills and BasicSkillNames, so the notice names the first of
    // the three that is too low.
    for (int32_t b : {7, 13, 12})
      if (LogoutBasic(b) < 100) return refuse(std::string(BasicSkillNames[static_cast<size_t>(b)]) + "等级不足");
    return true;
  }
  if (a == 3862 || a == 3801) return true;
  if (a == 3972) {
    // Whole hours, rounded down: an OnlineTime of 72000 gives 1500 and passes, 71999 gives 1499
    // and is refused. Without a stage the result is 0.
    const int64_t hours = GameStage != nullptr ? static_cast<int64_t>(GameStage->OnlineTime) * 75 / 3600 : 0;
    if (hours < 1500) return refuse("你在线时间还不够喔！");
  }
  if (r.Composure < 20) return refuse("定力不足");
  if (r.Agility < 25) return refuse("机敏不足");
  if (LogoutBasic(5) < 100) return refuse("基本内功等级不足");
  if (combat < 10000000) return refuse("实战经验不足");
  if (r.WorldExperience < 27000) return refuse("江湖历练不足");
  return true;
}

bool TWyl_LogoutStudy::CheckLevelCap(uint16_t a, uint16_t level) {
  if ((LogoutListed(kLogoutCap200, a) && level > 200) || (LogoutListed(kLogoutCap100, a) && level > 100)) {
    LogoutNotice("武功等级过高，无法再练");
    return false;
  }
  return true;
}

void TWyl_LogoutStudy::StudyClick() {
  // Chosen is -1 after a refused click or one beside the rows, so nothing is used or sent then.
  if (Chosen < 0 || static_cast<size_t>(Chosen) >= ArtIds.size()) return;
  const uint16_t art = ArtIds[static_cast<size_t>(Chosen)];
  // The study item is used from the page its use request names (page 3): an
  // index found on the first page would use whatever page-3 entry lies
  // there, and a study item kept on page 3 would never be found.
  if (OwnRole != nullptr) OwnRole->UseItemById(1, kStudyItem);
  // Four bytes, with the art id low byte first: art 1050 is 0x041A and goes as 0x1A, 0x04.
  if (GameSender != nullptr)
    GameSender->SendRawMessage(std::string{static_cast<char>(0x31), static_cast<char>(0xA8),
                                           static_cast<char>(art & 0xFF), static_cast<char>(art >> 8)});
  CloseClick();
}

void TWyl_LogoutStudy::CloseClick() {
  Names.clear();
  ArtIds.clear();
  Levels.clear();
  Proficiencies.clear();
  CloseModalHeldForm(LogoutStudyWindow);
}

void TWyl_LogoutStudy::MouseDown(uint8_t, int32_t x, int32_t y) {
  const Rect r = ScreenRect();
  ClickAt(x - r.left, y - r.top);
}

void TWyl_LogoutStudy::ClickAt(int32_t x, int32_t y) {
  // Cleared first, so a click outside the filled rows also drops the earlier choice.
  Chosen = -1;
  for (int32_t r = 0; r < kRows; ++r) {
    const int32_t i = Scroll + r;
    if (i >= static_cast<int32_t>(ArtIds.size())) break;
    // Rows are 20 pixels high from 67 on: y 90 falls in row 1, which with Scroll 2 is art 3. Paint
    // uses the same numbers, and both must change together.
    if (!Rect{10, 67 + 20 * r, 300, 87 + 20 * r}.Contains(x, y)) continue;
    Chosen = i;
    if (!CanStudy(ArtIds[static_cast<size_t>(i)], Levels[static_cast<size_t>(i)])) Chosen = -1;
    return;
  }
}

void TWyl_LogoutStudy::Paint(Surface& target) {
  const int32_t x = Left, y = Top;
  const int32_t bg = WidgetPicIndex("add011");
  if (bg >= 0) {
    // Two parts of one picture make a wider background: columns 0 to 280, then columns 190 to 290
    // drawn at 230, which reach to 330 and cover the first part's end.
    WidgetPics->DrawPicRect(bg, target, x, y, Rect{0, 0, 280, 300}, true);
    WidgetPics->DrawPicRect(bg, target, x + 230, y, Rect{190, 0, 290, 300}, true);
  }
  // The scroll track, as long as the list (its picture is longer).
  if (const int32_t track = WidgetPicIndex("scr004"); track >= 0)
    WidgetPics->DrawPicRect(track, target, x + 305, y + 64, Rect{0, 0, 10, 172}, true);
  LogoutText(target, 2, x + 125, y + 15, 128, 0x07FF, -1, OfflinePracticeLabels[0]);
  LogoutText(target, 0, x + 10, y + 48, 96, 0xFFE0, -1, OfflinePracticeLabels[1]);
  LogoutText(target, 0, x + 170, y + 48, 96, 0xFFE0, -1, OfflinePracticeLabels[2]);
  LogoutText(target, 0, x + 10, y + 250, 300, 0xFFFF, 0x0540, OfflinePracticeLabels[3]);
  // Without a handler the mouse counts as -1, left of the rows, so none is highlighted.
  const int32_t mx = GameMenuHandler != nullptr ? GameMenuHandler->MouseX - x : -1;
  const int32_t my = GameMenuHandler != nullptr ? GameMenuHandler->MouseY - y : -1;
  for (int32_t r = 0; r < kRows; ++r) {
    const int32_t i = Scroll + r;
    if (i >= static_cast<int32_t>(ArtIds.size())) break;
    const int32_t ry = 67 + 20 * r;
    const bool hot = Rect{10, ry, 300, ry + 20}.Contains(mx, my);
    // The row under the mouse takes its colours before the chosen one, so the choice shows in red
    // only when the mouse is elsewhere.
    const int32_t ink = hot ? 0xFE04 : i == Chosen ? 0xF800 : 0xFFFF;
    const int32_t back = hot ? 0xF800 : -1;
    LogoutText(target, 0, x + 10, y + ry, 150, ink, back, Names[static_cast<size_t>(i)]);
    LogoutText(target, 0, x + 170, y + ry, 96, ink, back,
              std::to_string(Levels[static_cast<size_t>(i)]) + "/" + std::to_string(Proficiencies[static_cast<size_t>(i)]));
  }
}

void TWyl_LogoutStudy::Render(Tgk_MenuHandler& h) {
  if (Visible) RenderSelfAndChildren(h);
}
