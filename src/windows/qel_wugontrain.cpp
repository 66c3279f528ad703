/*
 * Lets a master choose which arts pupils may learn and up to what level. The left list shows the
 * master's own arts, the right one the teaching list, which lives in KFData and not in the window.
 * ClickAt routes each press: a left row adds an entry, a right row asks for its level. Edited
 * entries carry Changed beside their Saved copies; ConfirmClick sends them and renews the copies,
 * while RestoreChanged puts the copies back. ShowTeaching must run after OpenTeachingWindow, as it
 * fills the lists, corrects levels and shows the form.
 */
#include "windows/qel_wugontrain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "platform/surface.h"
#include "requests/gk_msgsender.h"
#include "res/const_texts.h"
#include "res/text_gate.h"
#include "stage/gk_stagectrl.h"
#include "text/character_form.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_memo.h"
#include "ui/mir_scrollbar.h"
#include "ui/mir_textinputform.h"
#include "ui/modal_close.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_noteform.h"
#include "windows/vrn_kfmanager.h"

Tqel_WuGonTrain* TeachingWindow = nullptr;

namespace {

using TeachRow = VRN_KFManager::TeachingEntry;
// Adding, confirming and restoring walk only this many entries; display and selection go by
// TeachCapacity instead.
constexpr size_t kTeachEdited = VRN_KFManager::TeachWindowEntries;

// Arts no master may pass on.
constexpr uint16_t kTeachRefusedArts[] = {1002, 1033, 1305, 1519, 2202, 2203, 2511, 2606, 2611, 2709, 3004,
                                         3605, 3802, 3808, 3811, 3828, 3842, 3843, 3858, 3865, 3867, 3880};

void TeachNotice(const std::string& text, int pair) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, pair);
}

// A missing own role counts as having no faction, so the stricter limits apply.
bool TeachHasFaction() { return OwnRole != nullptr && OwnRole->GetFactionId() != 0; }

// Four bytes, low byte first: art 1002 at level 60 becomes EA 03 3C 00. The result may hold zero
// bytes, so it must be handled by its length and never as a C string.
std::string TeachLevelPair(uint16_t art, uint16_t level) {
  std::string s;
  for (uint16_t v : {art, level}) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
  }
  return s;
}

// Padding counts bytes: 28 for the name on the left, 3 for the level on the right. A longer name
// or a four-digit level widens the row instead of being cut to its column.
std::string TeachColumns(const std::string& name, int64_t level) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%-28s%3s", name.c_str(), std::to_string(level).c_str());
  return buf;
}

// The window's texts are outlined; the list rows are plain: their name and
// level columns (31 bytes) fill the rows' 256 pixels at 8 pixels a byte,
// and outlined letters (9) would wrap the level into the row below.
void TeachText(Surface& target, int32_t size, int32_t x, int32_t y, int32_t width, int32_t colour, int32_t back,
               int32_t line, const std::string& s, uint8_t style = 1) {
  if (s.empty()) return;
  // A negative back means no background: colour 0 is passed on and the last flag is set instead.
  DrawWidgetText(target, {size, x, y, style, colour, back < 0 ? 0 : back, width, line, s, back < 0});
}

void TeachPic(Surface& target, const char* key, int32_t x, int32_t y) {
  const int32_t id = WidgetPicIndex(key);
  if (id >= 0) WidgetPics->DrawPic(id, target, x, y, true);
}

// The right and bottom edges are outside: left 685 with width 16 covers 685..700.
bool TeachInside(int32_t x, int32_t y, int32_t left, int32_t top, int32_t w, int32_t h) {
  return x >= left && x < left + w && y >= top && y < top + h;
}

// The list row under y (0..6), -1 outside the rows.
int32_t TeachRowAt(int32_t y) {
  // Rows are 16 high at a pitch of 21. Row 0 covers y 201..216, 217..221 is a gap that gives -1,
  // and row 1 starts at 222.
  for (int32_t r = 0; r < Tqel_WuGonTrain::kRows; ++r)
    if (y >= 201 + 21 * r && y < 201 + 21 * r + 16) return r;
  return -1;
}

}  // namespace

// Halves go to the even number under the default rounding mode: level 10 gives 8.5 and so 8, level
// 30 gives 25.5 and so 26.
int32_t FactionlessTeachLimit(int32_t level) { return static_cast<int32_t>(std::nearbyint(level * 0.85)); }

// Basic arts are read by their index, others by searching the slots. -1 means the art is not held,
// which differs from level 0: callers skip the comparison with the held level when the result is
// negative.
int32_t MasterArtLevel(uint16_t artId) {
  if (OwnRole == nullptr) return -1;
  const int32_t basic = VRN_KFManager::BasicArtIndex(artId);
  if (basic >= 0) return OwnRole->BasicSkills[basic].Level;
  for (const MartialArtSlot& s : OwnRole->MartialArts)
    if (s.ArtId == artId) return s.Level;
  return -1;
}

TMir_ScrollBar* TeachingListBar(Tgk_GrBasic* parent, int32_t x, int32_t buttonX, int32_t thumbX) {
  TMir_ScrollBar* bar = TMir_ScrollBar::Create(parent);
  bar->SetUpButtonPicture("scr001");
  bar->SetDownButtonPicture("scr002");
  bar->SetThumbPicture("scr003");
  bar->TrackPicture = -1;
  bar->BackgroundPicture = -1;
  // Matches the 21-pixel row pitch used by TeachRowAt and Paint.
  bar->LinePitch = 21;
  bar->SetBounds(x, 169, 27, 148);
  bar->SetUpButtonBounds(buttonX, 167, 18, 20);
  bar->SetDownButtonBounds(buttonX, 342, 18, 20);
  bar->SetThumbBounds(thumbX, bar->Thumb->Top, 24, 20);
  bar->Relayout();
  // Set once more after Relayout, so that thumbX is the position that stands.
  bar->Thumb->Left = thumbX;
  bar->RowsShown = Tqel_WuGonTrain::kRows;
  return bar;
}

// Creates and registers the window if needed but does not show it; that is left to ShowTeaching.
Tqel_WuGonTrain* OpenTeachingWindow() {
  if (TeachingWindow == nullptr) {
    TeachingWindow = new Tqel_WuGonTrain();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(TeachingWindow);
  }
  return TeachingWindow;
}

Tqel_WuGonTrain::Tqel_WuGonTrain() {
  SetBounds(25, 52, 750, 408);
  IntroEditor = new TMir_Memo(this);
  IntroEditor->SetBounds(312, 77, 260, 108);
  IntroEditor->FontColor = 0x001F;
  IntroEditor->SetMaxLength(100);
  LeftBar = TeachingListBar(this, 329, 337, 334);
  LeftBar->SetItemCount(15);
  RightBar = TeachingListBar(this, 658, 665, 662);
  if (OwnRole != nullptr && KFData != nullptr) {
    const int32_t n = std::min<int32_t>(OwnRole->MartialArtCount, 50);
    // Name i belongs to art slot i. The names are taken when the window is built, so a slot beyond
    // them gives an empty row and cannot be chosen.
    for (int32_t i = 0; i < n; ++i) ArtNames.push_back(KFData->GetKFName(OwnRole->MartialArts[i].ArtId, 0));
  }
}

void Tqel_WuGonTrain::ShowTeaching() {
  if (KFData == nullptr) return;
  auto& list = KFData->TeachingList;
  if (list.Loaded != 0) {
    if (!list.TeachingIntro.empty()) {
      IntroEditor->Lines.clear();
      size_t at = 0;
      // The test is <= so that a text ending in a line break still yields its last, empty line:
      // "a\r\n" gives "a" and "".
      while (at <= list.TeachingIntro.size()) {
        const size_t end = list.TeachingIntro.find("\r\n", at);
        IntroEditor->Lines.push_back(list.TeachingIntro.substr(at, end == std::string::npos ? end : end - at));
        if (end == std::string::npos) break;
        at = end + 2;
      }
      IntroEditor->LineIndex = static_cast<int32_t>(IntroEditor->Lines.size()) - 1;
      IntroEditor->TopLine = 0;
      // IntroLines replaces the line at LineIndex with the editor's working text, so that text
      // must be loaded with the last line or the line would be lost on reading.
      IntroEditor->SetText(IntroEditor->Lines.back());
    }
  } else {
    // A list not yet loaded starts with the basic arts above level 2, each at half the master's
    // level: 41 gives 20. That is also the least level the check below accepts, so these rows
    // cause no request there.
    for (int32_t i = 0; i < 15 && OwnRole != nullptr && list.Count < list.Entries.size(); ++i) {
      const uint16_t level = OwnRole->BasicSkills[i].Level;
      if (level <= 2) continue;
      TeachRow& e = list.Entries[list.Count++];
      e.Name = e.SavedName = BasicSkillNames[static_cast<size_t>(i)];
      e.ArtId = e.SavedArtId = VRN_KFManager::BasicArtId(i);
      e.Level = e.SavedLevel = static_cast<uint16_t>(level / 2);
    }
    // Keeps a second opening from appending the default rows again.
    list.Loaded = 1;
  }
  RightBar->SetItemCount(list.Count);
  // The master may have lost levels since he set the list.
  const bool faction = TeachHasFaction();
  // Each listed art is brought back into its range. For a factionless master holding a basic art
  // at 100 the range is 50..85, so 90 becomes 85 and 30 becomes 50. Other arts have only the upper
  // bound, and arts no longer held are left alone.
  for (TeachRow& e : list.Entries) {
    if (e.ArtId == 0) continue;
    const int32_t held = MasterArtLevel(e.ArtId);
    if (held < 0) continue;
    const int32_t upper = faction ? held : FactionlessTeachLimit(held);
    int32_t level = e.Level;
    if (level > upper)
      level = upper;
    else if (VRN_KFManager::BasicArtIndex(e.ArtId) >= 0 && level < held / 2)
      level = held / 2;
    if (level == e.Level) continue;
    e.Level = static_cast<uint16_t>(level);
    // Corrections go out at once, one request for each entry, without waiting for the confirm
    // button.
    if (GameSender != nullptr) GameSender->SendArtTrainRequest12(TeachLevelPair(e.ArtId, e.Level));
  }
  ShowModalForm(this);
}

void Tqel_WuGonTrain::TabClick(uint8_t tab) {
  // Any value other than 2 selects the basic arts.
  Tab = tab == 2 ? 2 : 1;
  LeftBar->SetItemCount(Tab == 1 ? 15 : (OwnRole != nullptr ? OwnRole->MartialArtCount : 0));
  // The two tabs differ in length, so the old scroll position could lie past the end of the new
  // list.
  LeftBar->ScrollToTop();
}

void Tqel_WuGonTrain::MouseDown(uint8_t, int32_t x, int32_t y) {
  const Rect r = ScreenRect();
  ClickAt(x - r.left, y - r.top);
}

// Takes window coordinates, which MouseDown derives from the screen point. The numbers repeat the
// positions Paint draws at and must move with them.
void Tqel_WuGonTrain::ClickAt(int32_t x, int32_t y) {
  if (TeachInside(x, y, 685, 43, 16, 16)) return CloseClick();
  if (TeachInside(x, y, 595, 60, 74, 30)) return ConfirmClick();
  if (TeachInside(x, y, 595, 110, 74, 30)) return RestoreClick();
  if (TeachInside(x, y, 58, 140, 88, 20)) return TabClick(1);
  if (TeachInside(x, y, 146, 140, 88, 20)) return TabClick(2);
  const int32_t row = TeachRowAt(y);
  if (row < 0) return;
  if (x >= 64 && x <= (Tab == 1 ? 224 : 324)) {
    // With Position 3, a press at y 250 hits row 2 and so item 5; rows past the item count are
    // ignored.
    const int32_t i = row + LeftBar->Position;
    if (i < LeftBar->ItemCount) return Tab == 1 ? ChooseBasicArt(i) : ChooseArtSlot(i);
  }
  if (x >= 393 && x <= 653) {
    const int32_t e = row + RightBar->Position;
    if (e < RightBar->ItemCount) ChooseEntry(e);
  }
}

// Duplicates are found by name, not by art id. The entry goes into the first free place within the
// edited range; when there is none, nothing changes and no notice appears.
void Tqel_WuGonTrain::AddEntry(const std::string& name, uint16_t artId, uint16_t level) {
  if (KFData == nullptr) return;
  auto& list = KFData->TeachingList;
  // Listed anywhere, also beyond the rows the window edits.
  for (const TeachRow& e : list.Entries)
    if (!e.Name.empty() && e.Name == name) return TeachNotice("此武功已经列入传授栏", 2);
  for (size_t i = 0; i < kTeachEdited; ++i) {
    TeachRow& e = list.Entries[i];
    if (!e.IsFree()) continue;
    e.Name = name;
    e.ArtId = artId;
    e.Level = level;
    e.Changed = 1;
    // Relies on the entries being packed from the front, so that the first free place is also the
    // end of the list.
    list.Count = static_cast<uint8_t>(i + 1);
    RightBar->SetItemCount(list.Count);
    RightBar->ScrollToEnd();
    // Makes CloseClick take the addition back unless it is confirmed first.
    Saved = 0;
    return;
  }
}

void Tqel_WuGonTrain::ChooseBasicArt(int32_t index) {
  if (OwnRole == nullptr || index < 0 || index > 14) return;
  if (OwnRole->BasicSkills[index].Level == 0) return TeachNotice("此基本武功0级 无法传授", 2);
  // The entry starts at level 0; the master sets the real level by choosing its row on the right.
  AddEntry(BasicSkillNames[static_cast<size_t>(index)], VRN_KFManager::BasicArtId(index), 0);
}

void Tqel_WuGonTrain::ChooseArtSlot(int32_t slot) {
  if (OwnRole == nullptr || KFData == nullptr || slot < 0 || slot >= 50 ||
      static_cast<size_t>(slot) >= ArtNames.size())
    return;
  const uint16_t art = OwnRole->MartialArts[slot].ArtId;
  const int32_t level = OwnRole->MartialArts[slot].Level;
  // The refusals run from general to faction-bound: growth value, study kind, listed ids and id
  // ranges, then the limits for a master without a faction. The first that applies ends the choice
  // with its notice.
  if (KFData->GetGrowthValue(art, 100) > 50.0) return TeachNotice("武功威力过大 无法传授", 2);
  const uint8_t kind = KFData->GetAtrStudyKind(art);
  if (kind == 1 || kind == 2 || kind == 4) return TeachNotice("此武功无法传授", 2);
  if (std::find(std::begin(kTeachRefusedArts), std::end(kTeachRefusedArts), art) != std::end(kTeachRefusedArts) ||
      (art >= 5500 && art <= 5529) || (art >= 4127 && art <= 4130))
    return TeachNotice("此武功无法传授", 2);
  if (!TeachHasFaction()) {
    if (art > 10000 && KFData->PowerOfSelfMadeArt(art) > 31) return TeachNotice("自创武功威力过大 无法传授", 2);
    if (art < 10000) return TeachNotice("你尚无门派 只能传授基本武功和自创武功", 2);
  }
  // Arts above 10000 start at the factionless limit even for a faction member: level 100 is
  // entered as 85. Other arts start at 0.
  const int32_t start = art > 10000 ? FactionlessTeachLimit(level) : 0;
  AddEntry(ArtNames[static_cast<size_t>(slot)], art, static_cast<uint16_t>(start));
}

void Tqel_WuGonTrain::ChooseEntry(int32_t e) {
  if (KFData == nullptr || e < 0 || e >= static_cast<int32_t>(VRN_KFManager::TeachCapacity)) return;
  auto& list = KFData->TeachingList;
  // The old mark is cleared before the index moves, so one row at a time stays highlighted.
  list.Entries[SelectedEntry].Selected = 0;
  SelectedEntry = static_cast<uint8_t>(e);
  list.Entries[SelectedEntry].Selected = 1;
  if (SharedTextPrompt == nullptr) return;
  // The answer comes later and finds its entry through SelectedEntry. The callback compares its
  // context with the global, so an answer for a window that is no longer the current one is
  // dropped.
  SharedTextPrompt->AskNumber(
      "输入欲传授等级", 0,
      [](DialogContext c, bool ok, int32_t n) {
        if (TeachingWindow != nullptr && c == TeachingWindow) TeachingWindow->OnLevelEntered(ok, n);
      },
      this);
}

void Tqel_WuGonTrain::OnLevelEntered(bool ok, int32_t n) {
  if (!ok || KFData == nullptr || OwnRole == nullptr) return;
  TeachRow& e = KFData->TeachingList.Entries[SelectedEntry];
  const bool faction = TeachHasFaction();
  const auto tooHigh = [] { TeachNotice("要传授的武功等级大于此武功的等级 请重新输入", 1); };
  // The text names 80 %; the limit itself is 85 %.
  const auto aboveLimit = [](int32_t m) {
    TeachNotice("设定此武功等级不能超过" + std::to_string(m) + "级" + "  无门派只能要传授武功等级的80% 请重新输入", 1);
  };
  // Basic arts have a fixed cap, a limit from the held level and a minimum of half that level,
  // rounded down. With a faction and 101 held, 50..101 is accepted; without one, 50..86. Other
  // arts have no minimum, and no held-level limit when the master does not hold them.
  const int32_t basic = VRN_KFManager::BasicArtIndex(e.ArtId);
  if (basic >= 0) {
    const int32_t held = OwnRole->BasicSkills[basic].Level;
    if ((e.ArtId == 8009 || e.ArtId == 8010) && n > 120) return TeachNotice("此基本武功传授不能超过120级", 1);
    if (n > 140) return TeachNotice("此基本武功传授不能超过140级", 1);
    if (faction && n > held) return tooHigh();
    if (!faction && n > FactionlessTeachLimit(held)) return aboveLimit(FactionlessTeachLimit(held));
    if (n < held / 2)
      return TeachNotice("设定此武功等级至少要超过" + std::to_string(held / 2) + "级" +
                             "  基本武功传授等级至少要传授此基本武功等级的一半 请重新输入",
                         1);
  } else {
    const int32_t held = MasterArtLevel(e.ArtId);
    if (held >= 0 && faction && n > held) return tooHigh();
    if (held >= 0 && !faction && n > FactionlessTeachLimit(held)) return aboveLimit(FactionlessTeachLimit(held));
  }
  // A level holds 16 bits.
  if (n < 0 || n > 65535) return tooHigh();
  e.Level = static_cast<uint16_t>(n);
  e.Changed = 1;
}

std::vector<std::string> Tqel_WuGonTrain::IntroLines() const {
  // The line being typed lives in the editor's working copy.
  std::vector<std::string> lines = IntroEditor->Lines;
  if (IntroEditor->LineIndex >= 0 && static_cast<size_t>(IntroEditor->LineIndex) < lines.size())
    lines[static_cast<size_t>(IntroEditor->LineIndex)] = IntroEditor->CurrentText;
  return lines;
}

// Each line gets a break, the last one too, which is why ConfirmClick strips two bytes.
std::string Tqel_WuGonTrain::IntroEditorText() const {
  std::string text;
  for (const std::string& line : IntroLines()) text += line + "\r\n";
  return text;
}

// Levels and introduction are handled separately: a refused introduction does not hold back the
// levels, which have already been sent by then.
void Tqel_WuGonTrain::ConfirmClick() {
  if (KFData == nullptr) return;
  auto& list = KFData->TeachingList;
  std::string pairs;
  for (size_t i = 0; i < kTeachEdited; ++i) {
    TeachRow& e = list.Entries[i];
    if (e.Changed == 0) continue;
    e.SavedArtId = e.ArtId;
    e.SavedLevel = e.Level;
    e.SavedName = e.Name;
    // The pairs of all changed entries go into one request: two entries make 8 bytes.
    pairs += TeachLevelPair(e.ArtId, e.Level);
    e.Changed = 0;
  }
  if (!pairs.empty()) {
    if (GameSender != nullptr) GameSender->SendArtTrainRequest12(pairs);
    TeachNotice("你要传授的武功等级已经设定成功", 1);
  }
  // The introduction is kept as sent, without the final line break, so an
  // unchanged one loaded from the server is not sent again.
  std::string text = IntroEditorText();
  if (text.size() >= 2) text.resize(text.size() - 2);
  // Cut before the comparison, so the text compared, sent and kept is the same shortened one.
  text = CutGbk(text, 100);
  if (text != list.TeachingIntro) {
    bool clean = true;
    // Checks each editor line on its own, including text beyond the cut. A refused introduction is
    // neither sent nor kept, so the next confirm tests it again.
    for (const std::string& line : IntroLines()) clean = clean && PassesTextGate(line);
    if (!clean) {
      TeachNotice("自我介绍含有不当文字", 1);
    } else {
      if (GameSender != nullptr) GameSender->SendArtTrainRequest13(text);
      list.TeachingIntro = text;
    }
  }
  Saved = 1;
}

// Only changed entries are put back. An added one that was never confirmed gets its saved art id,
// and an id of 0 makes the place free again.
void Tqel_WuGonTrain::RestoreChanged() {
  if (KFData == nullptr) return;
  auto& list = KFData->TeachingList;
  for (size_t i = 0; i < kTeachEdited; ++i) {
    TeachRow& e = list.Entries[i];
    if (e.Changed == 0) continue;
    e.ArtId = e.SavedArtId;
    e.Level = e.SavedLevel;
    e.Name = e.SavedName;
    e.Changed = e.SavedChanged;
    e.Selected = e.SavedSelected;
  }
  // The count is taken anew as the unbroken run of used entries from the front: with five
  // confirmed and two additions taken back, it returns to 5.
  uint8_t count = 0;
  while (count < kTeachEdited && list.Entries[count].ArtId != 0) ++count;
  list.Count = count;
}

void Tqel_WuGonTrain::RestoreClick() {
  RestoreChanged();
  Saved = 1;
  // The bar must learn the shorter length, since restoring can remove rows it was showing.
  RightBar->SetItemCount(KFData != nullptr ? KFData->TeachingList.Count : 0);
  RightBar->ScrollToTop();
}

void Tqel_WuGonTrain::CloseClick() {
  // The teaching list outlives the window, so unconfirmed additions must be taken out before it
  // closes or they would still be listed at the next opening.
  if (Saved == 0) RestoreChanged();
  CloseModalHeldForm(TeachingWindow);
}

// An index outside the list gives an empty text, for which TeachText draws nothing.
std::string Tqel_WuGonTrain::BasicRowText(int32_t index) const {
  if (index < 0 || index > 14) return {};
  return TeachColumns(BasicSkillNames[static_cast<size_t>(index)], OwnRole != nullptr ? OwnRole->BasicSkills[index].Level : 0);
}

// The slot is checked against the names as well, because the bar's count comes from the role and
// can exceed the names taken at construction.
std::string Tqel_WuGonTrain::ArtRowText(int32_t slot) const {
  if (slot < 0 || static_cast<size_t>(slot) >= ArtNames.size() || slot >= 50) return {};
  return TeachColumns(ArtNames[static_cast<size_t>(slot)], OwnRole != nullptr ? OwnRole->MartialArts[slot].Level : 0);
}

std::string Tqel_WuGonTrain::TaughtRowText(int32_t entry) const {
  if (KFData == nullptr || entry < 0 || entry >= static_cast<int32_t>(VRN_KFManager::TeachCapacity)) return {};
  const TeachRow& e = KFData->TeachingList.Entries[static_cast<size_t>(entry)];
  return TeachColumns(e.Name, e.Level);
}

void Tqel_WuGonTrain::Paint(Surface& target) {
  const int32_t x = Left, y = Top;
  // Drawn from back to front: the background first, then panels, buttons, texts and rows over it.
  TeachPic(target, "teach01", x, y);
  TeachPic(target, "teach02", x + 76, y + 65);
  if (IsSimplifiedChinese(0)) TeachPic(target, "teach02s", x + 83, y + 70);
  TeachPic(target, "teach04", x + 300, y + 65);
  TeachPic(target, "teach07", x + 55, y + 160);
  TeachPic(target, "teach07", x + 383, y + 160);
  TeachPic(target, Tab == 1 ? "teach08" : "teach03", x + (Tab == 1 ? 58 : 146), y + 140);
  DrawButtonFace(target, "pad020", x + 595, y + 60, 74, 30);
  DrawButtonFace(target, "pad021", x + 595, y + 110, 74, 30);
  DrawButtonFace(target, "cls002", x + 685, y + 43, 16, 16);
  // Shown when the master has no faction or is not found in the player roster.
  std::string faction = "无";
  if (TeachHasFaction())
    if (const Tgk_Player* own = PlayerRoster != nullptr ? PlayerRoster->GetById(OwnRole->Id) : nullptr)
      faction = own->GetFactionName();
  TeachText(target, 0, x + 140, y + 75, 200, 0x0015, -1, 16, faction);
  TeachText(target, 0, x + 300, y + 50, 100, 0xFFE0, -1, 16, "自我介绍");
  TeachText(target, 0, x + 64, y + 170, 100, 0xFFE0, -1, 16, "武功一览");
  TeachText(target, 0, x + 282, y + 170, 40, 0xFFE0, -1, 16, "等级");
  TeachText(target, 0, x + 393, y + 170, 120, 0xFFE0, -1, 16, "徒弟可学武功");
  TeachText(target, 0, x + 578, y + 170, 80, 0xFFE0, -1, 16, "可学级数");
  // Without a menu handler the mouse counts as -1, which lies outside the rows, so none is
  // highlighted.
  const int32_t mx = GameMenuHandler != nullptr ? GameMenuHandler->MouseX - x : -1;
  const int32_t my = GameMenuHandler != nullptr ? GameMenuHandler->MouseY - y : -1;
  for (int32_t r = 0; r < kRows; ++r) {
    const int32_t ry = 201 + 21 * r;
    const bool rowHover = my >= ry && my < ry + 16;
    const int32_t i = LeftBar->Position + r;
    if (i < LeftBar->ItemCount) {
      const bool hot = rowHover && mx >= 64 && mx <= 324;
      TeachText(target, 0, x + 64, y + ry, 256, hot ? 0xFFE0 : 0xFFFF, hot ? 0xF800 : -1, 20,
                Tab == 1 ? BasicRowText(i) : ArtRowText(i), 0);
    }
    const int32_t e = RightBar->Position + r;
    if (e < RightBar->ItemCount && KFData != nullptr && e < static_cast<int32_t>(VRN_KFManager::TeachCapacity)) {
      // A chosen entry stays highlighted without the mouse, showing which row the level prompt
      // belongs to.
      const bool hot = (rowHover && mx >= 393 && mx <= 653) || KFData->TeachingList.Entries[e].Selected != 0;
      TeachText(target, 0, x + 393, y + ry, 256, hot ? 0xFFE0 : 0xFFFF, hot ? 0xF800 : -1, 20, TaughtRowText(e), 0);
    }
  }
}

void Tqel_WuGonTrain::Render(Tgk_MenuHandler& h) { RenderSelfAndChildren(h); }
