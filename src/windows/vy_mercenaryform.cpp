/*
 * Shows one window in several modes: the own mercenary (0), hiring from the catalogue (1),
 * collecting a mercenary (2) and buying a house for a plot (6). The entries are filled first, then
 * ShowMode sets the range that the arrows step through; UpdateShown copies the current entry into
 * Shown, which Paint and the prompts read. Hiring, collecting and dismissing pass through shared
 * prompts whose callbacks return through the MercenaryWindow global, while a house purchase is
 * checked and sent directly. A second form lets the player pick the action mode. The free
 * functions map plots to house styles and cut text at character boundaries.
 */
#include "windows/vy_mercenaryform.h"

#include <algorithm>

#include "battle/bx_fight.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "chars/mainrole.h"
#include "requests/gk_msgsender.h"
#include "res/const_texts.h"
#include "res/frame_now.h"
#include "text/gk_tpu_chin.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/widget_pics.h"
#include "windows/gk_noteform.h"

Tvy_MercenaryForm* MercenaryWindow = nullptr;

// The order matters: HireNameEntered sends the position plus one as the hire number, and
// FillCatalogue pairs the rows with MercenaryNames by index.
const std::array<MercenaryCatalogueEntry, 10> MercenaryCatalogue = {{
    {43001, 3000, 2, 48, 200, 10136},
    {43002, 5000, 4, 320, 300, 10020},
    {43003, 6000, 5, 600, 350, 10215},
    {43004, 7000, 7, 1568, 450, 10317},
    {43005, 8000, 10, 4400, 600, 10320},
    {43006, 10000, 12, 7488, 700, 10238},
    {43007, 13000, 16, 17408, 900, 10291},
    {43008, 14000, 18, 24624, 1000, 10078},
    {43009, 20000, 25, 65000, 1350, 10386},
    {43010, 21000, 27, 81648, 1450, 10058},
}};

// The index is the mode number that is sent and stored, and it also selects the matching text in
// the next table, so both must keep the same order.
const std::array<const char*, 8> MercenaryModeNames = {"主动攻击型", "弱点攻击型", "台柱攻击型", "回避攻击型",
                                                       "完全防御型", "保护雇主型", "退后防御型", "走为上策型"};
const std::array<const char*, 8> MercenaryModeTexts = {
    "不顾后果的攻击,先攻击最靠近的敌人,完全不管防御",
    "先攻击最弱的敌人,不考虑防御",
    "先攻击最强的敌人,不考虑防御",
    "挑落单的敌人攻击,不敌时会退后防御",
    "战斗从始至终都在防御...",
    "会挡在雇主面前战斗,同时承受雇主所受的攻击",
    "退到战线最后方战斗,通常是为了逃跑时先采取的战略",
    "逃跑,逃跑,逃跑,三十六计走为上策"};

int32_t MercenarySprite(int32_t kind) {
  for (const MercenaryCatalogueEntry& e : MercenaryCatalogue)
    if (e.Kind == kind) return e.Sprite;
  // Zero stands for an unknown kind, and Paint then draws no figure.
  return 0;
}

// Kind 43003 gives index 2. Other values fall back to 0, which keeps the index inside the text
// table.
int32_t MercenaryKindTextIndex(int32_t kind) { return kind >= 43001 && kind <= 43010 ? kind - 43001 : 0; }

const char* HouseStyleText(int32_t style) {
  if (style == 1 || style == 2 || style == 7 || style == 8) return "简单的村庄民房，共有两间厢房，空间大！";
  if ((style >= 3 && style <= 6) || (style >= 9 && style <= 11)) return "简陋的村庄小屋，无隔间，空间不大！";
  if (style == 12 || style == 13) return "豪华的楼房，分为两层楼，使用空间大！";
  if (style == 17 || style == 18) return "豪华楼房，分为上、下两层楼，使用空间大！";
  if ((style >= 14 && style <= 16) || style == 19 || style == 20) return "舒适的城镇平房，无隔间，空间不大！";
  // Styles 1..20 are covered above; any other gives an empty text, for which no description lines
  // are drawn.
  return "";
}

namespace {

struct PlotSpan {
  int32_t Lo, Hi;
};

bool PlotIn(int32_t plot, std::initializer_list<PlotSpan> spans) {
  for (const PlotSpan& s : spans)
    if (plot >= s.Lo && plot <= s.Hi) return true;
  return false;
}

void MercNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

Tgk_Button* MercButton(Tgk_GrBasic* parent, int32_t l, int32_t t, int32_t w, int32_t h, const char* pic) {
  auto* b = new Tgk_Button(parent);
  b->SetBounds(l, t, w, h);
  b->SetPicture(pic);
  b->Enabled = 1;
  b->SetVisible(true);
  return b;
}

// The text cut to 23 bytes (whole characters).
std::string CutTo23(const std::string& text) {
  int32_t n = 0;
  const int32_t size = static_cast<int32_t>(text.size());
  while (n < size) {
    // A byte above 0x7F is taken as the first of a two-byte character. After 22 bytes another such
    // character would need 24, so the cut stays at 22 instead of splitting it.
    const int32_t step = static_cast<uint8_t>(text[static_cast<size_t>(n)]) > 0x7F ? 2 : 1;
    if (n + step > 23) break;
    n += step;
  }
  return text.substr(0, static_cast<size_t>(n));
}

bool MercInFight() { return CurrentFight != nullptr; }

void MercDraw(Surface& target, int32_t x, int32_t y, uint16_t colour, const std::string& text, int32_t wrap = 400) {
  if (GameFont != nullptr) GameFont->DrawText(x, y, 0, colour, 0, wrap, 20, text, target, true);
}

}  // namespace

// The spans cover plots 1..384 without gaps or overlaps, so their order of testing does not
// matter. Plot 200 lies in 197..206 and gives styles 17..20.
HouseStyleRange HouseStylesOfPlot(int32_t plot) {
  if (PlotIn(plot, {{1, 18}, {24, 41}, {47, 64}, {70, 87}, {93, 110}, {116, 133}, {139, 156}, {162, 179}, {273, 290},
                    {296, 313}}))
    return {1, 6};
  if (PlotIn(plot, {{19, 23}, {42, 46}, {65, 69}, {88, 92}, {111, 115}, {134, 138}, {157, 161}, {180, 184},
                    {291, 295}, {314, 318}}))
    return {7, 11};
  if (PlotIn(plot, {{185, 196}, {207, 218}, {229, 240}, {251, 262}, {319, 330}, {341, 352}, {363, 374}}))
    return {12, 16};
  if (PlotIn(plot, {{197, 206}, {219, 228}, {241, 250}, {263, 272}, {331, 340}, {353, 362}, {375, 384}}))
    return {17, 20};
  // A First of 0 marks a plot without styles; callers test for it before they use the range.
  return {0, 0};
}

// The sheet has seven cells of 170 x 113 per row, counted from style 1. Style 9 is column 1 of row
// 1, which gives the cell (170, 113) to (340, 226).
SheetCell HouseSheetCell(int32_t style) {
  int32_t col = 0, row = 0;
  if (style <= 7) {
    col = style - 1;
  } else if (style <= 14) {
    col = style - 8;
    row = 1;
  } else {
    col = style - 15;
    row = 2;
  }
  // Style 0 would give column -1 and is moved to the first cell.
  col = std::max(col, 0);
  return {col * 170, row * 113, col * 170 + 170, row * 113 + 113};
}

// Returns how many bytes the first line takes. The character that crosses the width is still
// included: at width 20, two-byte characters count up to 22 before the loop stops. Shorter text is
// returned whole.
int32_t WrapPoint(const std::string& text, int32_t width) {
  const int32_t size = static_cast<int32_t>(text.size());
  if (size <= width - 1) return size;
  int32_t n = 0;
  while (n < size) {
    n += static_cast<uint8_t>(text[static_cast<size_t>(n)]) > 0x7F ? 2 : 1;
    if (n > width) break;
  }
  // A lead byte at the very end counts as two and would overshoot the text.
  return std::min(n, size);
}

// At width 20, 50 bytes of two-byte characters become pieces of 22, 22 and 6 bytes. Empty text
// gives no pieces.
std::vector<std::string> WrapPieces(const std::string& text, int32_t width) {
  std::vector<std::string> pieces;
  size_t at = 0;
  while (at < text.size()) {
    // The minimum of one byte guarantees that the loop moves on.
    const int32_t n = std::max(1, WrapPoint(text.substr(at), width));
    pieces.push_back(text.substr(at, static_cast<size_t>(n)));
    at += static_cast<size_t>(n);
  }
  return pieces;
}

// ---- the action-mode chooser ----

Tvy_ListForm::Tvy_ListForm() {
  SetBounds(300, 150, 238, 150);
  Enabled = 1;
  Background = WidgetPicIndex("add006");
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(212, 10, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->Enabled = 1;
  CloseButton->SetVisible(true);
  CloseButton->OnClick = [this] { Hide(); };
  for (const char* n : MercenaryModeNames) Options.emplace_back(n);
  SetVisible(false);
}

void Tvy_ListForm::ShowList(uint8_t purpose) {
  Purpose = purpose;
  // Read again on each opening, so the highlighted line follows the role's present mode.
  CurrentMode = OwnRole != nullptr ? OwnRole->GetMercenaryMode() : 0;
  Options.clear();
  for (const char* n : MercenaryModeNames) Options.emplace_back(n);
  SetVisible(true);
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetFocus(this);
    GameMenuHandler->SetModal(true, this);
  }
}

void Tvy_ListForm::Hide() {
  if (GameMenuHandler != nullptr) {
    // Released before hiding, as ShowList made the form modal.
    GameMenuHandler->SetModal(false, this);
    GameMenuHandler->QueueHide(this);
  } else {
    SetVisible(false);
  }
}

// The options stand in two columns of four, 21 apart but only 13 high, so the gaps between them
// hit nothing. Option 5 starts at (Left + 130, Top + 64). Paint repeats this layout and must
// change with it.
int32_t Tvy_ListForm::OptionAt(int32_t x, int32_t y) const {
  for (int32_t i = 0; i < static_cast<int32_t>(Options.size()) && i < 8; ++i) {
    const int32_t ax = Left + (i < 4 ? 30 : 130), ay = Top + 43 + 21 * (i % 4);
    if (x >= ax && x < ax + 80 && y >= ay && y < ay + 13) return i;
  }
  return -1;
}

void Tvy_ListForm::Paint(Surface& target) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(Background, target, Left, Top, false);
  if (GameFont == nullptr) return;
  GameFont->DrawText(Left + 46, Top + 15, 0, 0x0841, 0, 224, 20, Title, target, true);
  // Uses the mouse position that Render stored just before, because Paint itself receives only the
  // surface.
  const int32_t over = OptionAt(MouseX, MouseY);
  for (int32_t i = 0; i < static_cast<int32_t>(Options.size()) && i < 8; ++i) {
    const int32_t ax = Left + (i < 4 ? 30 : 130), ay = Top + 43 + 21 * (i % 4);
    const std::string& text = Options[static_cast<size_t>(i)];
    if (i == over)
      GameFont->DrawText(ax, ay, 0, 0xFFE0, 0xF800, 244, 20, text, target, false);
    else
      GameFont->DrawText(ax, ay, 0, i == CurrentMode ? 0xF800 : 0x001F, 0, 228, 20, text, target, true);
  }
}

void Tvy_ListForm::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  MouseX = h.MouseX;
  MouseY = h.MouseY;
  if (h.Target != nullptr) Paint(*h.Target);
  if (h.MouseX >= Left && h.MouseX < Left + Width && h.MouseY >= Top && h.MouseY < Top + Height) h.SetHover(this);
  Tgk_Form::Render(h);
}

void Tvy_ListForm::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int32_t i = OptionAt(x, y);
  // A press beside the options keeps the form open, and a purpose other than 0 has no action here.
  if (i < 0 || Purpose != 0) return;
  // Only the request goes out; the role's own mode is not changed here.
  if (GameSender != nullptr) GameSender->SendPetListChoice(1, 0, static_cast<uint8_t>(i), std::string());
  Hide();
}

// ---- the mercenary window ----

Tvy_MercenaryForm::Tvy_MercenaryForm() {
  SetBounds(120, 50, 599, 422);
  Enabled = 1;
  Background = WidgetPicIndex("alf001");
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(552, 30, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->Enabled = 1;
  CloseButton->SetVisible(true);
  CloseButton->OnClick = [this] { Hide(); };
  OkButton = MercButton(this, 165, 350, 56, 30, "saf001");
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = MercButton(this, 365, 350, 56, 30, "saf002");
  CancelButton->OnClick = [this] { CancelClick(); };
  PrevButton = MercButton(this, 30, 310, 25, 25, "map011");
  PrevButton->OnClick = [this] { PrevClick(); };
  NextButton = MercButton(this, 545, 310, 25, 25, "map012");
  NextButton->OnClick = [this] { NextClick(); };
  // A form of its own, registered separately, so it can also open alone during a fight.
  ModeChooser = new Tvy_ListForm();
  ModeChooser->Title = "请点选佣兵行动模式";
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(ModeChooser);
  SetVisible(true);
}

Tvy_MercenaryForm::~Tvy_MercenaryForm() {
  // The prompt callbacks test this global before they use the window.
  if (MercenaryWindow == this) MercenaryWindow = nullptr;
}

void Tvy_MercenaryForm::FillFromRole() {
  Entries.clear();
  MercenaryEntry e;
  if (OwnRole != nullptr) {
    e.Kind = OwnRole->GetMercenaryKind();
    // This name, cut to 10 bytes, is the one asked about on dismissal, while the window shows the
    // full name that UpdateShown reads from the role.
    e.Name = OwnRole->GetMercenaryName().substr(0, 10);
    e.Level = OwnRole->GetMercenaryLevel();
    e.Experience = OwnRole->GetMercenaryExp();
    e.Qi = OwnRole->GetMercenaryQi();
    e.MaxQi = OwnRole->GetMercenaryMaxQi();
    e.Mode = OwnRole->GetMercenaryMode();
  }
  // Added even without a role, so the list then holds one default entry.
  Entries.push_back(e);
}

void Tvy_MercenaryForm::FillCatalogue() {
  Entries.clear();
  for (size_t i = 0; i < MercenaryCatalogue.size(); ++i) {
    const MercenaryCatalogueEntry& c = MercenaryCatalogue[i];
    MercenaryEntry e;
    e.Kind = c.Kind;
    // Names come from a parallel table, matched by position.
    e.Name = MercenaryNames[i];
    e.Level = c.Level;
    e.Experience = c.Experience;
    e.Qi = e.MaxQi = c.Qi;
    e.Price = c.Price;
    Entries.push_back(e);
  }
}

// Entries must be filled before this call for the modes other than 6, because Last is taken from
// their count: ten entries give 0..9, and none gives 0..0.
void Tvy_MercenaryForm::ShowMode(uint8_t mode) {
  Mode = mode;
  if (mode == 6) {
    // Houses count from 1 to 20 and Current is left alone, since ShowHouseList has already chosen
    // it.
    First = 1;
    Last = 20;
  } else {
    First = 0;
    Last = std::max<int32_t>(0, static_cast<int32_t>(Entries.size()) - 1);
    Current = 0;
  }
  UpdateNavButtons();
  UpdateShown();
  SetVisible(true);
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetFocus(this);
    GameMenuHandler->SetModal(true, this);
  }
}

// Starts at the first style allowed on the plot, so plot 200 opens at style 17. A plot without
// styles opens at 1, and OkClick then refuses the purchase.
void Tvy_MercenaryForm::ShowHouseList(int32_t plotNumber, uint8_t plotId) {
  PlotNumber = plotNumber;
  PlotId = plotId;
  const HouseStyleRange r = HouseStylesOfPlot(plotNumber);
  Current = r.First > 0 ? r.First : 1;
  PictureCell = HouseSheetCell(Current);
  ShowMode(6);
}

void Tvy_MercenaryForm::Close() {
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(false, this);
  Hide();
}

void Tvy_MercenaryForm::Hide() {
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetModal(false, this);
    GameMenuHandler->QueueHide(this);
  } else {
    SetVisible(false);
  }
}

void Tvy_MercenaryForm::UpdateNavButtons() {
  // An arrow is disabled at its end of First..Last.
  PrevButton->Enabled = Current == First ? 0 : 1;
  NextButton->Enabled = Current == Last ? 0 : 1;
}

void Tvy_MercenaryForm::PrevClick() {
  if (Current > First) --Current;
  UpdateNavButtons();
  if (Mode == 6) {
    const HouseStyleRange r = HouseStylesOfPlot(PlotNumber);
    // In mode 6 First and Last span all 20 styles, so the plot's own range is enforced here: on
    // plot 200 a step back from 17 gives 16 and returns to 17.
    if (r.First > 0) Current = std::clamp(Current, r.First, r.Last);
    PictureCell = HouseSheetCell(Current);
  }
  UpdateShown();
}

void Tvy_MercenaryForm::NextClick() {
  if (Current < Last) ++Current;
  UpdateNavButtons();
  if (Mode == 6) {
    const HouseStyleRange r = HouseStylesOfPlot(PlotNumber);
    // The upper end works the same way: on plot 5, which allows 1..6, a step from 6 gives 7 and
    // returns to 6.
    if (r.First > 0) Current = std::clamp(Current, r.First, r.Last);
    PictureCell = HouseSheetCell(Current);
  }
  UpdateShown();
}

// Paint calls this on each frame, so mode 0 follows changes in the role without being reopened. An
// index outside Entries leaves Shown as it was.
void Tvy_MercenaryForm::UpdateShown() {
  if (Mode == 0) {
    if (OwnRole != nullptr) {
      Shown.Kind = OwnRole->GetMercenaryKind();
      Shown.Name = OwnRole->GetMercenaryName();
      Shown.Level = OwnRole->GetMercenaryLevel();
      Shown.Experience = OwnRole->GetMercenaryExp();
      Shown.Qi = OwnRole->GetMercenaryQi();
      Shown.MaxQi = OwnRole->GetMercenaryMaxQi();
      Shown.Mode = OwnRole->GetMercenaryMode();
    }
  } else if ((Mode == 1 || Mode == 2) && Current >= 0 && Current < static_cast<int32_t>(Entries.size())) {
    Shown = Entries[static_cast<size_t>(Current)];
  }
  Sprite = MercenarySprite(Shown.Kind);
}

std::string Tvy_MercenaryForm::CounterText() const {
  // Entries count from 0, so index 2 with Last 9 reads "3/10"; house styles already count from 1
  // and are shown unchanged.
  if (Mode == 1) return std::to_string(Current + 1) + "/" + std::to_string(Last + 1);
  if (Mode == 6) return std::to_string(Current) + "/" + std::to_string(Last);
  return std::string();
}

std::vector<std::string> Tvy_MercenaryForm::ModeTextPieces() const {
  // A mode of 8 or more falls back to 0, as both text tables have eight entries.
  const size_t m = Shown.Mode < 8 ? Shown.Mode : 0;
  return WrapPieces(std::string(MercenaryModeNames[m]) + "(" + MercenaryModeTexts[m] + ")", 30);
}

// Modes 1 and 2 only ask here and send from their callbacks. In mode 1 a yes leads to ConfirmHire,
// which asks for the name, and then to HireNameEntered.
void Tvy_MercenaryForm::OkClick() {
  if (Mode == 1) {
    if (SharedConfirmBox == nullptr) return;
    SharedConfirmBox->AskWithTag(
        0, "是否花费" + std::to_string(Shown.Price) + "雇用佣兵",
        [](DialogContext, bool ok, int32_t) {
          // The window is reached through the global, which its destructor clears, instead of
          // through a captured pointer.
          if (MercenaryWindow != nullptr) MercenaryWindow->ConfirmHire(ok);
        },
        this);
  } else if (Mode == 2) {
    if (SharedConfirmBox == nullptr) return;
    SharedConfirmBox->AskWithTag(
        0, CutTo23("是否领取佣兵-" + Shown.Name),
        [](DialogContext, bool ok, int32_t) {
          if (MercenaryWindow != nullptr) MercenaryWindow->ConfirmReceive(ok);
        },
        this);
  } else if (Mode == 6) {
    const HouseStyleRange r = HouseStylesOfPlot(PlotNumber);
    // Beyond refusing a wrong style, this keeps Current - 1 a valid index for the table read that
    // follows, since a plot's range lies within 1..20.
    if (r.First == 0 || Current < r.First || Current > r.Last)
      return MercNotice("此房屋款式不能在此空地建造 请注意家的种类及家的方向");
    const int32_t down = HomeStyleTable[static_cast<size_t>(Current - 1)].DownPayment;
    const uint32_t money = OwnRole != nullptr ? OwnRole->Money : 0;
    // The sign is tested before the cast, because -1 would turn into 4294967295. Money equal to
    // the down payment is enough.
    if (down >= 0 && money < static_cast<uint32_t>(down)) return MercNotice("你的金钱不足, 购买失败");
    Hide();
    const int32_t map = MapCharacters != nullptr && MapCharacters->Count() > 0
                            ? MapCharacters->OwnCharacter().MapNumber
                            : 0;
    // Four bytes: the map number with its low byte first, the plot id and the style. Map 300 is
    // sent as 0x2C, 0x01.
    std::string data;
    data.push_back(static_cast<char>(map & 0xFF));
    data.push_back(static_cast<char>((map >> 8) & 0xFF));
    data.push_back(static_cast<char>(PlotId));
    data.push_back(static_cast<char>(Current));
    if (GameSender != nullptr) GameSender->SendBuildHouse(data);
  }
}

void Tvy_MercenaryForm::CancelClick() { Hide(); }

void Tvy_MercenaryForm::ConfirmHire(bool ok) {
  // Answering no leaves the window open on the same entry.
  if (!ok || SharedTextPrompt == nullptr) return;
  SharedTextPrompt->AskText(
      "请输入佣兵姓名后按下确定(以后不能修改)",
      [](DialogContext, bool yes, const std::string& text) {
        if (MercenaryWindow != nullptr) MercenaryWindow->HireNameEntered(yes, text);
      },
      this);
}

void Tvy_MercenaryForm::HireNameEntered(bool ok, const std::string& name) {
  if (ok) {
    // The hire number is the catalogue position plus one, found by kind: 43003 is sent as 3.
    for (size_t i = 0; i < MercenaryCatalogue.size(); ++i)
      if (MercenaryCatalogue[i].Kind == Shown.Kind) {
        if (GameSender != nullptr) GameSender->SendHireMercenary(static_cast<uint8_t>(i + 1), name);
        break;
      }
  }
  // Closes after a cancelled name as well, not just after a hire.
  Hide();
}

void Tvy_MercenaryForm::ConfirmReceive(bool ok) {
  if (!ok) return;
  // Sends the place in Entries, not the catalogue position, so the order in which the entries were
  // filled matters.
  if (GameSender != nullptr) GameSender->SendCollectMercenary(static_cast<uint8_t>(Current + 1));
  Hide();
}

void Tvy_MercenaryForm::ConfirmDismiss(bool ok) {
  if (!ok) return;
  if (GameSender != nullptr && OwnRole != nullptr) GameSender->SendDismissMercenary(OwnRole->MercenarySelector);
  Hide();
}

void Tvy_MercenaryForm::Paint(Surface& target) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(Background, target, Left, Top, true);
  // Refreshed before drawing, so the texts, the sprite and the mode lines come from the same
  // values.
  UpdateShown();
  if (GameFont == nullptr) return;
  const int32_t L = Left, T = Top;
  static const char* const kTitles[4][4] = {{"佣", "兵", "属", "性"},
                                            {"雇", "用", "佣", "兵"},
                                            {"领", "取", "佣", "兵"},
                                            {"购", "买", "房", "屋"}};
  // Any mode other than 0, 1 and 2 gets the house title.
  const int32_t title = Mode == 0 ? 0 : Mode == 1 ? 1 : Mode == 2 ? 2 : 3;
  for (int32_t i = 0; i < 4; ++i)
    GameFont->DrawBigText(L + 136 + 100 * i, T + 20, 1, 0xFFE0, 0, 24, 24, kTitles[title][i], target, true);
  if (Mode == 6) {
    // The clamp keeps the index within 0..19 whatever Current holds.
    const Rqel_HomeStyle& s = HomeStyleTable[static_cast<size_t>(std::clamp(Current, 1, 20) - 1)];
    MercDraw(target, L + 80, T + 100, 0xFFE0, "房屋种类");
    MercDraw(target, L + 160, T + 100, 0xFFFF, s.Name);
    MercDraw(target, L + 80, T + 140, 0xFFE0, "楼层");
    MercDraw(target, L + 120, T + 140, 0xFFFF, std::to_string(s.SizeClass));
    MercDraw(target, L + 80, T + 180, 0xFFE0, "房屋税金");
    MercDraw(target, L + 160, T + 180, 0xFFFF, std::to_string(s.HouseTax) + " 两");
    MercDraw(target, L + 80, T + 260, 0xFFE0, HousePriceLabels[1]);
    MercDraw(target, L + 160, T + 260, 0xFFFF, std::to_string(s.DownPayment) + "  两");
    MercDraw(target, L + 80, T + 300, 0xFFE0, HousePriceLabels[0]);
    MercDraw(target, L + 160, T + 300, 0xFFFF, std::to_string(s.TotalPrice) + "  两");
  } else {
    MercDraw(target, L + 80, T + 100, 0xFFE0, "姓名");
    MercDraw(target, L + 120, T + 100, 0xFFFF, Shown.Name);
    MercDraw(target, L + 80, T + 130, 0xFFE0, "等级");
    MercDraw(target, L + 120, T + 130, 0xFFFF, std::to_string(Shown.Level));
    MercDraw(target, L + 80, T + 160, 0xFFE0, "经验值");
    MercDraw(target, L + 140, T + 160, 0xFFFF, std::to_string(Shown.Experience));
    MercDraw(target, L + 80, T + 190, 0xFFE0, "气/气Max");
    MercDraw(target, L + 100, T + 210, 0xFFFF, std::to_string(Shown.Qi) + "/" + std::to_string(Shown.MaxQi));
  }
  if (Mode == 0) {
    MercDraw(target, L + 80, T + 240, 0xFFE0, "行动模式");
    const std::vector<std::string> pieces = ModeTextPieces();
    for (size_t k = 0; k < pieces.size(); ++k)
      MercDraw(target, L + 100, T + 240 + 20 * static_cast<int32_t>(k + 1), 0xFFFF, pieces[k]);
  } else if (Mode == 1) {
    MercDraw(target, L + 80, T + 300, 0xFFE0, "价钱");
    MercDraw(target, L + 120, T + 300, 0xFFFF, std::to_string(Shown.Price) + " 两");
  }
  MercDraw(target, L + (Mode == 6 ? 260 : 220), T + 100, 0xFFE0, "说明");
  const std::string text = Mode == 6 ? std::string(HouseStyleText(Current))
                                     : MercenaryKindTexts[static_cast<size_t>(MercenaryKindTextIndex(Shown.Kind))];
  const std::vector<std::string> pieces = WrapPieces(text, 20);
  for (size_t k = 0; k < pieces.size(); ++k)
    MercDraw(target, L + 260, T + 100 + 20 * static_cast<int32_t>(k + 1), 0xFFFF, pieces[k]);
  const std::string counter = CounterText();
  // Aligned to the right at L + 515 with 8 pixels per character: "3/10" starts at L + 483.
  if (!counter.empty())
    MercDraw(target, L + 515 - 8 * static_cast<int32_t>(counter.size()), T + 90, 0xFFFF, counter);
  // Advances one frame per 150 ticks or more and runs through 0..6.
  if (FrameNow - AnimationTime >= 150) {
    AnimationTime = FrameNow;
    AnimationFrame = AnimationFrame >= 6 ? 0 : AnimationFrame + 1;
  }
  if ((Mode == 1 || Mode == 2) && Sprite != 0 && SpriteEngine != nullptr) {
    const int32_t b = (Sprite == 10020 || Sprite == 10238 || Sprite == 10317 || Sprite == 10320) ? 315
                      : Sprite == 10386                                                           ? 290
                                                                                                  : 300;
    // The figure here and the house picture below use fixed surface coordinates instead of offsets
    // from Left and Top, so moving the window means changing them too.
    SpriteEngine->DrawSpriteOnSurface(550, b, 0, Rect{}, target, AnimationFrame, 4, 3, Sprite, nullptr);
  } else if (Mode == 6 && WidgetPics != nullptr) {
    const Rect cell{PictureCell.Left, PictureCell.Top, PictureCell.Right, PictureCell.Bottom};
    WidgetPics->DrawPicRect(WidgetPicIndex("home07"), target, 450, 260, cell, true);
  }
}

void Tvy_MercenaryForm::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  // Stored before Paint and the hover tests below, which use these copies.
  MouseX = h.MouseX;
  MouseY = h.MouseY;
  if (h.Target != nullptr) {
    Paint(*h.Target);
    if (Mode == 0 && GameFont != nullptr) {
      // These two rectangles must match the ones in MouseDown, or the highlighted text and the
      // area that reacts would differ.
      const bool onDismiss = MouseX >= Left + 140 && MouseX < Left + 204 && MouseY >= Top + 350 && MouseY < Top + 370;
      const bool onMode = MouseX >= Left + 340 && MouseX < Left + 436 && MouseY >= Top + 350 && MouseY < Top + 370;
      GameFont->DrawText(Left + 140, Top + 350, 0, onDismiss ? 0xF800 : 0x07E0, 0, 160, 20, "解雇佣兵", *h.Target,
                         !onDismiss);
      GameFont->DrawText(Left + 340, Top + 350, 0, onMode ? 0xF800 : 0x07E0, 0, 240, 20, "更改行动模式", *h.Target,
                         !onMode);
    }
  }
  const bool buttons = Mode != 0;
  // Mode 0 has the two text commands in place of the four buttons, so the buttons are switched
  // here on each frame.
  for (Tgk_Button* b : {OkButton, CancelButton, PrevButton, NextButton}) b->SetVisible(buttons);
  if (h.MouseX >= Left && h.MouseX < Left + Width && h.MouseY >= Top && h.MouseY < Top + Height) h.SetHover(this);
  Tgk_Form::Render(h);
}

void Tvy_MercenaryForm::MouseDown(uint8_t, int32_t x, int32_t y) {
  if (Mode != 0) return;
  if (x >= Left + 140 && x < Left + 204 && y >= Top + 350 && y < Top + 370) {
    if (SharedConfirmBox == nullptr) return;
    // ShowMode(0) sets Current to 0, which normally selects the single entry from FillFromRole;
    // Shown is the fallback for an empty list.
    const std::string name = Current >= 0 && Current < static_cast<int32_t>(Entries.size())
                                 ? Entries[static_cast<size_t>(Current)].Name
                                 : Shown.Name;
    SharedConfirmBox->AskWithTag(
        0, CutTo23("是否解雇佣兵-" + name) + "?",
        [](DialogContext, bool ok, int32_t) {
          if (MercenaryWindow != nullptr) MercenaryWindow->ConfirmDismiss(ok);
        },
        this);
  } else if (x >= Left + 340 && x < Left + 436 && y >= Top + 350 && y < Top + 370) {
    ModeChooser->ShowList(0);
  }
}

// Creates and registers the window on first use; later calls return the same one, as Hide does not
// free it.
Tvy_MercenaryForm& GetMercenaryWindow() {
  if (MercenaryWindow == nullptr) {
    MercenaryWindow = new Tvy_MercenaryForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(MercenaryWindow);
  }
  return *MercenaryWindow;
}

void OpenOwnMercenaryWindow() {
  Tvy_MercenaryForm& w = GetMercenaryWindow();
  // Comes before ShowMode, which derives its range from the entries.
  w.FillFromRole();
  // During a fight only the action mode can be chosen, without the window's other commands. The
  // list request below is sent in both cases.
  if (!MercInFight())
    w.ShowMode(0);
  else
    w.ModeChooser->ShowList(0);
  if (GameSender != nullptr) GameSender->SendMercenaryListRequest();
}
