/*
 * Lets the player tick skills or martial arts for deletion and turns the ticks into requests.
 * FillSkillPage and ShowArtPage add the list's lines together with tables that map a row back to
 * its entry; ticking a basic skill also opens the level picker, which writes its choice into the
 * list. Confirm packs the ticked rows into RequestData and HeldAdvanced and hides the window, and
 * SendConfirmed sends them with the password and closes it. Page steers all this: 1 is the skill
 * list, 2 the arts, 3 an open picker or a confirmed skill list.
 */
#include "windows/vrn_delskillform.h"

#include <algorithm>

#include "chars/gk_role.h"
#include "net/request_fields.h"
#include "requests/gk_msgsender.h"
#include "res/filelog.h"
#include "text/character_form.h"
#include "ui/gk_menuhandler.h"
#include "ui/modal_close.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_deleteroleform.h"
#include "windows/vrn_kfmanager.h"

VRN_DelSKillForm* DeleteSkillWindow = nullptr;
Tqel_PickSkillPtForm* SkillLevelPicker = nullptr;

// The order is fixed by use: row i shows the level of OwnRole->CommonSkills[i], and its number i
// goes into the request.
const char* const VRN_DelSKillForm::RowNames[kBasicSkills] = {"伐木技能", "工匠技能", "织布技能", "裁缝技能",
                                                              "猎人技能", "采矿技能", "打铁技能", "铸剑技能",
                                                              "农夫技能", "捕鱼技能", "厨师技能"};
// Indexed by an advanced entry's Skill minus 1, so Skill 6 gives 采矿.
const char* const VRN_DelSKillForm::ShortNames[kBasicSkills] = {"伐木", "工匠", "织布", "裁缝", "猎人", "采矿",
                                                                "打铁", "铸剑", "农夫", "捕鱼", "厨师"};

namespace {

constexpr const char* kRankNames[4] = {"", "日", "月", "星"};

const char* Paired(const char* simplified, const char* other) {
  return IsSimplifiedChinese(0) ? simplified : other;
}

// The advanced life skills are the role's crafts: category is the rank
// (0 none, 1..3 sun, moon, star), skill the basic skill it belongs to
// (1..11, 0 an empty entry), level the value shown.
const CraftSkillEntry* Advanced(int32_t entry) {
  return OwnRole != nullptr && entry >= 0 && entry < VRN_DelSKillForm::kAdvancedEntries ? &OwnRole->CraftSkills[entry]
                                                                                         : nullptr;
}

}  // namespace

// ---- the check list ----

VRN_DelSkillListBox::VRN_DelSkillListBox(Tgk_GrBasic* parent, std::function<void(int32_t)> onSelect, void* context)
    : Tgk_GrBasic(parent), OnSelect(std::move(onSelect)), SelectContext(context) {
  CheckPic = WidgetPicIndex("Skl007");
  Enabled = 1;
  SetVisible(true);
}

void VRN_DelSkillListBox::Clear() {
  Lines.clear();
  SelectedLine = -1;
  LineCount = 0;
}

// Ticks has room for kMaxLines rows, so further lines are dropped. A new line resets its own tick
// and level, which is why Clear needn't touch Ticks.
void VRN_DelSkillListBox::AddLine(const std::string& text) {
  if (LineCount >= kMaxLines) return;
  Ticks[static_cast<size_t>(LineCount)] = {0, 0};
  Lines.push_back(text);
  ++LineCount;
}

void VRN_DelSkillListBox::SetTick(int32_t line, bool on) {
  if (line >= 0 && line < kMaxLines) Ticks[static_cast<size_t>(line)][0] = on ? 1 : 0;
}

int32_t VRN_DelSkillListBox::LineAt(int32_t x, int32_t y, int32_t right) const {
  const WidgetPoint p = ScreenPos();
  if (x < p.x + 20 || x > right) return -1;
  for (int32_t r = 0; r < kShownLines; ++r) {
    const int32_t top = p.y + 10 + kLineHeight * r;
    if (y >= top && y < top + kLineHeight) {
      const int32_t line = FirstShown + r;
      return line >= 0 && line < LineCount ? line : -1;
    }
  }
  return -1;
}

void VRN_DelSkillListBox::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  const WidgetPoint p = ScreenPos();
  if (h.Target != nullptr) {
    Surface& t = *h.Target;
    t.FillRect({p.x, p.y, p.x + Width, p.y + Height}, 0x31E0);
    for (int32_t r = 0; r < kShownLines; ++r) {
      const int32_t line = FirstShown + r;
      if (line < 0 || line >= LineCount) break;
      const std::string& text = Lines[static_cast<size_t>(line)];
      const int32_t y = p.y + 10 + kLineHeight * r;
      const bool hot = h.MouseX >= p.x + 20 && h.MouseX < p.x + 20 + 8 * static_cast<int32_t>(text.size()) &&
                       h.MouseY >= y && h.MouseY < y + kLineHeight;
      DrawWidgetText(t, {0, p.x + 30, y, 0, hot ? 0x07E0 : 0xFFFF, hot ? 0xF800 : 0, Width, kLineHeight, text, !hot});
      if (WidgetPics != nullptr && CheckPic >= 0)
        WidgetPics->DrawPicRect(CheckPic, t, p.x + 2, p.y + 12 + kLineHeight * r,
                                Ticked(line) ? Rect{11, 0, 23, 12} : Rect{0, 0, 11, 12}, false);
    }
  }
  if (HitTest(h.MouseX, h.MouseY)) h.SetHover(this);
}

void VRN_DelSkillListBox::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int32_t line = LineAt(x, y, ScreenPos().x + 300);
  if (line < 0) return;
  SelectedLine = line;
  // The tick is set before OnTicked, because the picker opened there removes it again when closed
  // without a choice.
  SetTick(line, true);
  if (OnTicked) OnTicked(line);
  if (OnSelect) OnSelect(SelectedLine);
}

void VRN_DelSkillListBox::RightMouseDown(uint8_t, int32_t x, int32_t y) {
  const int32_t line = LineAt(x, y, ScreenPos().x + 300);
  if (line >= 0) SetTick(line, false);
}

// ---- the deletion window ----

void OpenSkillDeletion() {
  // The earlier window is closed while the pointer still names it, since CloseWindow compares that
  // pointer with itself to decide between closing for good and just hiding.
  if (DeleteSkillWindow != nullptr) DeleteSkillWindow->CloseWindow();
  DeleteSkillWindow = new VRN_DelSKillForm();
  PopupModalForm(DeleteSkillWindow);
}

VRN_DelSKillForm::VRN_DelSKillForm() {
  SetBounds(150, 50, 200, 200);
  Enabled = 1;
  BackgroundPic = WidgetPicIndex(Paired("skl001s", "skl001"));
  List = new VRN_DelSkillListBox(this, nullptr, nullptr);
  List->SetBounds(39, 116, 323, 186);
  List->OnTicked = [this](int32_t row) { RowTicked(row); };
  ScrollBar = TMir_ScrollBar::Create(this);
  ScrollBar->SetBounds(362, 113, 12, 193);
  ScrollBar->SetUpButtonBounds(362, 113, 12, 12);
  ScrollBar->SetDownButtonBounds(362, 292, 12, 12);
  ScrollBar->SetThumbBounds(364, 124, 10, 10);
  ScrollBar->SetUpButtonPicture("bok003");
  ScrollBar->SetDownButtonPicture("bok004");
  ScrollBar->SetThumbPicture("scr005");
  ScrollBar->TrackWidth = 12;
  ScrollBar->BackgroundPictureHeight = 168;
  ScrollBar->RowsShown = VRN_DelSkillListBox::kShownLines;
  ConfirmButton = new Tgk_Button(this);
  ConfirmButton->SetBounds(180, 315, 48, 20);
  ConfirmButton->SetPicture(Paired("Skl004s", "Skl004"));
  ConfirmButton->SetVisible(true);
  ConfirmButton->OnClick = [this] { Confirm(); };
  SkillTab = new Tgk_TabButton(this);
  SkillTab->SetBounds(100, 45, 80, 20);
  SkillTab->SetPicture(Paired("skl002s", "skl002"));
  SkillTab->SetVisible(true);
  SkillTab->OnClick = [this] { ShowSkillPage(); };
  ArtTab = new Tgk_TabButton(this);
  ArtTab->SetBounds(230, 45, 80, 20);
  ArtTab->SetPicture(Paired("Skl003s", "Skl003"));
  ArtTab->SetVisible(true);
  ArtTab->OnClick = [this] { ShowArtPage(); };
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(372, 20, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->OnClick = [this] { CloseWindow(); };
  SkillTab->SetSelected(true);
  List->Clear();
  FillSkillPage();
  Page = 1;
}

// The picker goes with the window, whose list and page it changes on closing. DeleteSkillWindow is
// cleared only if it still names this window, so a successor's pointer survives.
VRN_DelSKillForm::~VRN_DelSKillForm() {
  request_fields::Wipe(RequestData);
  if (SkillLevelPicker != nullptr) CloseModalHeldForm(SkillLevelPicker);
  if (DeleteSkillWindow == this) DeleteSkillWindow = nullptr;
  if (GameMenuHandler != nullptr) GameMenuHandler->Forget(this);
}

// The basic skills take the first rows even without a role, with level 0. Advanced rows follow,
// and because unused or damaged entries are skipped, RowEntries records which craft each shows:
// with entries 0 and 3 in use it holds 0 and 3, and row kBasicSkills + 1 means entry 3. The caller
// clears the list first, as lines are only appended.
void VRN_DelSKillForm::FillSkillPage() {
  RowEntries.clear();
  SkillRowNames.assign(RowNames, RowNames + kBasicSkills);
  std::vector<std::string> levels;
  for (int32_t i = 0; i < kBasicSkills; ++i)
    levels.push_back(std::to_string(OwnRole != nullptr ? OwnRole->CommonSkills[i].Level : 0));
  for (int32_t e = 0; e < kAdvancedEntries; ++e) {
    const CraftSkillEntry* a = Advanced(e);
    if (a == nullptr || a->Skill == 0) continue;
    // A rank or kind outside the tables is no row (the server's record is
    // damaged); the rest of the page stays usable.
    if (a->Category > 3 || a->Skill > kBasicSkills) {
      if (WarningLog != nullptr)
        WarningLog->WriteLog("VRN_DelSKillForm.FillSkillPage! advanced entry " + std::to_string(e) +
                             " skipped, rank=" + std::to_string(a->Category) + " kind=" + std::to_string(a->Skill),
                             true);
      continue;
    }
    const std::string shortName = ShortNames[a->Skill - 1];
    // Category 2 with Skill 7 reads "(月)打铁"; category 0 has no prefix.
    SkillRowNames.push_back(a->Category == 0 ? shortName
                                             : "(" + std::string(kRankNames[a->Category]) + ")" + shortName);
    levels.push_back(std::to_string(a->Level));
    RowEntries.push_back(e);
  }
  for (size_t i = 0; i < SkillRowNames.size(); ++i) List->AddLine(SkillRowNames[i] + std::string(25, ' ') + levels[i]);
  ScrollBar->SetItemCount(List->LineCount);
}

void VRN_DelSKillForm::ShowSkillPage() {
  HeldAdvanced.clear();
  RowEntries.clear();
  Page = 1;
  SkillTab->SetSelected(true);
  ArtTab->SetSelected(false);
  List->Clear();
  FillSkillPage();
  ScrollBar->SetItemCount(List->LineCount);
  ScrollBar->ScrollToTop();
}

void VRN_DelSKillForm::ShowArtPage() {
  Page = 2;
  ArtTab->SetSelected(true);
  SkillTab->SetSelected(false);
  List->Clear();
  ArtNames.clear();
  ArtIds.clear();
  // Empty slots get no line, so ArtIds, not the slot number, tells Confirm which art a row stands
  // for.
  for (int32_t s = 0; s < kArtSlots && OwnRole != nullptr; ++s) {
    const MartialArtSlot& slot = OwnRole->MartialArts[s];
    if (slot.ArtId == 0) continue;
    const std::string name = KFData != nullptr ? KFData->GetKFName(slot.ArtId, 0) : std::string();
    ArtNames.push_back(name);
    ArtIds.push_back(slot.ArtId);
    // Levels line up at column 31: a 12-byte name gets 19 spaces. A name over 30 bytes gets none,
    // which also keeps the unsigned subtraction from wrapping.
    const size_t pad = name.size() > 30 ? 0 : 31 - name.size();
    List->AddLine(name + std::string(pad, ' ') + std::to_string(slot.Level));
  }
  ScrollBar->SetItemCount(List->LineCount);
  ScrollBar->ScrollToTop();
}

void VRN_DelSKillForm::RowTicked(int32_t row) {
  ClickedRow = row;
  if (row >= kBasicSkills || Page != 1) return;
  // Page 3 keeps a further tick from starting the picker anew. ClosePicker must set it back to 1,
  // or Confirm would collect from neither list.
  Page = 3;
  if (SkillLevelPicker == nullptr) {
    SkillLevelPicker = new Tqel_PickSkillPtForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(SkillLevelPicker);
  }
  SkillLevelPicker->ShowPicker();
}

void VRN_DelSKillForm::Confirm() {
  request_fields::Wipe(RequestData);
  RequestData.clear();
  if (Page == 1) {
    // SendConfirmed passes Page on with the request, so basic skills go out with 3 and arts with
    // 2. The ticked rows are still those of the skill list.
    Page = 3;
    HeldAdvanced.clear();
    for (int32_t row = 0; row < List->LineCount; ++row) {
      if (!List->Ticked(row)) continue;
      if (row < kBasicSkills) {
        RequestData += Tgk_MsgSender::WordToBytes(static_cast<uint16_t>(row));
        RequestData += static_cast<char>(List->LevelCount(row));
        continue;
      }
      const size_t k = static_cast<size_t>(row - kBasicSkills);
      const CraftSkillEntry* a = k < RowEntries.size() ? Advanced(RowEntries[k]) : nullptr;
      // Advanced skills stay out of RequestData, since each is sent as a command of its own;
      // category and skill are one byte apiece.
      if (a != nullptr) HeldAdvanced.push_back(std::string{static_cast<char>(a->Category), static_cast<char>(a->Skill)});
    }
  } else if (Page == 2) {
    for (int32_t row = 0; row < List->LineCount; ++row)
      if (List->Ticked(row) && static_cast<size_t>(row) < ArtIds.size())
        RequestData += Tgk_MsgSender::WordToBytes(ArtIds[static_cast<size_t>(row)]);
  }
  // The window is hidden, not closed: CloseWindow would wipe the collected data that SendConfirmed
  // still needs once the password is entered.
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetModal(false, this);
    GameMenuHandler->RemoveForm(this);
  }
  SetVisible(false);
  AskPasswordConfirm(3);
}

void VRN_DelSKillForm::SendConfirmed(const std::string& password, const std::string& darkCode) {
  if (GameSender != nullptr) {
    if (!RequestData.empty()) GameSender->SendSkillDeletion(password, darkCode, static_cast<uint8_t>(Page), RequestData);
    for (const std::string& entry : HeldAdvanced) {
      std::string data = request_fields::Text1(password) + request_fields::Text1(darkCode) + entry;
      GameSender->SendStallCommand(5, data);
      request_fields::Wipe(data);
    }
  }
  CloseWindow();
}

void VRN_DelSKillForm::CloseWindow() {
  // Wiping comes before clear(), which sets the length to 0 without having to overwrite the bytes.
  request_fields::Wipe(RequestData);
  RequestData.clear();
  HeldAdvanced.clear();
  ArtNames.clear();
  SkillRowNames.clear();
  if (DeleteSkillWindow == this) {
    // The object may be gone after this call, so the function returns without touching a member.
    CloseModalHeldForm(DeleteSkillWindow);
    return;
  }
  SetVisible(false);
}

// Moves the used slots to the front of the role's own table, keeping their order: ids 5, 0, 7, 0
// become 5, 7, 0, 0. The tail is reset, or moved arts would appear twice.
void VRN_DelSKillForm::CompactArtSlots() {
  if (OwnRole == nullptr) return;
  int32_t to = 0;
  for (int32_t from = 0; from < kArtSlots; ++from) {
    if (OwnRole->MartialArts[from].ArtId == 0) continue;
    if (to != from) OwnRole->MartialArts[to] = OwnRole->MartialArts[from];
    ++to;
  }
  for (int32_t s = to; s < kArtSlots; ++s) OwnRole->MartialArts[s] = MartialArtSlot{};
}

void VRN_DelSKillForm::Refresh() {
  CompactArtSlots();
  List->Clear();
  HeldAdvanced.clear();
  SkillTab->SetSelected(true);
  ArtTab->SetSelected(false);
  FillSkillPage();
}

void VRN_DelSKillForm::Paint(Surface& t) {
  if (WidgetPics != nullptr && BackgroundPic >= 0) WidgetPics->DrawPic(BackgroundPic, t, Left, Top, true);
}

void VRN_DelSKillForm::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  // Copied before drawing, so the lines shown and those LineAt finds agree with the scroll bar in
  // this frame.
  List->FirstShown = ScrollBar->Position;
  RenderSelfAndChildren(h);
}

// ---- the level picker ----

Tqel_PickSkillPtForm::Tqel_PickSkillPtForm() {
  SetBounds(300, 200, 200, 200);
  SetBorderWidth(8);
  Enabled = 1;
  BackgroundPic = WidgetPicIndex("add001");
  CancelButton = new Tgk_Button(this);
  CancelButton->SetBounds(71, 154, 48, 20);
  CancelButton->SetPicture(Paired("flw003s", "flw003"));
  CancelButton->SetVisible(true);
  CancelButton->OnClick = [this] { ClosePicker(); };
}

// Two columns of five, 20 apart but 16 high, so the gaps between hit nothing. Choice 7 is in the
// right column with its top at Top + 45 + 20 * 2 = Top + 85. The right edge follows the text, at
// 10 pixels a byte.
int32_t Tqel_PickSkillPtForm::ChoiceAt(int32_t x, int32_t y) const {
  for (int32_t k = 0; k < 10; ++k) {
    const auto length = static_cast<int32_t>(ChoiceText(k).size());
    const bool left = k < 5;
    const int32_t top = Top + 45 + 20 * (left ? k : k - 5);
    const int32_t from = left ? Left + 18 : Left + 98;
    const int32_t to = left ? Left + 10 * length : Left + 80 + 10 * length;
    if (x >= from && x <= to && y >= top && y < top + 16) return k;
  }
  return -1;
}

void Tqel_PickSkillPtForm::ShowPicker() {
  // Reset on each opening; a value left from an earlier choice would keep the tick on Cancel.
  Chosen = 0;
  SetVisible(true);
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->ShowForm(this, true);
  GameMenuHandler->SetFocus(this);
  GameMenuHandler->SetModal(true, this);
}

void Tqel_PickSkillPtForm::ClosePicker() {
  // The window is kept in a local and Chosen is read before the close, because this picker may be
  // gone after it. The modal hold then goes back to the window if it is still shown.
  VRN_DelSKillForm* w = DeleteSkillWindow;
  if (Chosen == 0 && w != nullptr) w->List->SetTick(w->ClickedRow, false);
  if (SkillLevelPicker == this) CloseModalHeldForm(SkillLevelPicker);
  if (w != nullptr) {
    w->Page = 1;
    if (GameMenuHandler != nullptr && w->Visible) GameMenuHandler->SetModal(true, w);
  }
}

void Tqel_PickSkillPtForm::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int32_t k = ChoiceAt(x, y);
  if (k < 0) return;
  VRN_DelSKillForm* w = DeleteSkillWindow;
  // Choice k stands for level 10 * (k + 1), so 0 gives 10 and 9 gives 100, kept in the second byte
  // of the row's tick pair.
  if (w != nullptr && w->ClickedRow >= 0 && w->ClickedRow < VRN_DelSkillListBox::kMaxLines)
    w->List->Ticks[static_cast<size_t>(w->ClickedRow)][1] = static_cast<uint8_t>(10 * (k + 1));
  // Set before ClosePicker, which would otherwise untick the row.
  Chosen = 1;
  ClosePicker();
}

void Tqel_PickSkillPtForm::Paint(Surface& t) {
  if (WidgetPics != nullptr && BackgroundPic >= 0) WidgetPics->DrawPic(BackgroundPic, t, Left, Top, true);
  DrawWidgetText(t, {0, Left + 21, Top + 20, 0, 0x001F, 0, 192, 16, "请选择想删除级数", true});
}

void Tqel_PickSkillPtForm::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  RenderSelfAndChildren(h);
  if (h.Target == nullptr) return;
  // The highlight uses the same hit test as MouseDown, so the choice shown in red is the one a
  // press takes.
  const int32_t hot = ChoiceAt(h.MouseX, h.MouseY);
  for (int32_t k = 0; k < 10; ++k) {
    const bool left = k < 5;
    const int32_t x = Left + (left ? 10 : 90), y = Top + 45 + 20 * (left ? k : k - 5);
    DrawWidgetText(*h.Target, {0, x, y, 0, k == hot ? 0xF800 : 0x001F, 0, 80, 16, ChoiceText(k), true});
  }
}
