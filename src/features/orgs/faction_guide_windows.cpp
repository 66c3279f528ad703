// The explanation pages (dat\Simulate.dat) the command bar shows before the
// teaching, apprenticeship and faction commands: a page text with up to five
// choices, an example pop-up and a closing message box whose OK hands back to
// the command bar.
#include <algorithm>
#include <exception>

#include "features/orgs/faction_windows_common.h"
#include "features/orgs/org_windows.h"
#include "res/filelog.h"
#include "res/table_file.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_commandform.h"

namespace {

constexpr int32_t kTextGuide = 0xFFFF;
constexpr int32_t kLabelGuide = 0xFFE0;
constexpr int32_t kHighlightGuide = 0x07FF;
// The example pop-up and the closing box stand on the pale sheets add007 and
// add002, which the shared option list and the dialogs write dark rows on:
// light words vanish there, so these two write dark ones.
constexpr int32_t kPaleTextGuide = 0x0841;
constexpr int32_t kPaleLabelGuide = 0x001F;
// An upper limit on the page count a file may claim, checked before a page is read.
constexpr size_t kMaxPagesGuide = 4096;

const char* const kTraineeNoteGuide[5] = {
    "※附注", "【门派见习生】", "权利：使用门频、看门派状况、捐款。",
    "可学武功：师父的基本功及部分自创武功，不能跟门派中其他的人互学。",
    "门派见习生可自行使用指令正式入派或维持门派见习生的身份或自由脱离，不受处罚。"};
// The fourth line has 40 pixels before the next one instead of 20, which leaves it room to wrap
// onto a second row.
constexpr int32_t kTraineeYGuide[5] = {290, 310, 330, 350, 390};

}  // namespace

// Empties the list first, so a rejected file leaves no pages from an earlier load. A file longer
// than its count needs is accepted and the rest ignored.
bool ParseSimulatePages(const std::string& bytes, std::vector<SimulatePage>& pages) {
  pages.clear();
  if (bytes.size() < 4) return false;
  const uint32_t n = LeValue(bytes, 0, 4);
  // Dividing the remaining bytes by the page size avoids a product that could overflow. With room
  // for one page and a count of 2, the test is 2 > 1 and the file is refused before a read past
  // its end.
  if (n > kMaxPagesGuide || n > (bytes.size() - 4) / SimulatePage::Size) return false;
  for (size_t p = 0; p < n; ++p) {
    // Offsets within a page: the text at 1, five choices 256 bytes apart from 257, five one-byte
    // links from 1537 and the example at 1543. The third choice (i = 2) is at 257 + 512 = 769.
    const size_t at = 4 + SimulatePage::Size * p;
    SimulatePage page;
    page.Text = faction_text::ShortString(bytes, at + 1, 255);
    for (size_t i = 0; i < 5; ++i) {
      page.Choices[i] = faction_text::ShortString(bytes, at + 257 + 256 * i, 255);
      page.Links[i] = static_cast<uint8_t>(bytes[at + 1537 + i]);
    }
    page.Example = faction_text::ShortString(bytes, at + 1543, 255);
    pages.push_back(std::move(page));
  }
  return true;
}

// ---- the example pop-up --------------------------------------------------------------------

TMir_SimulatePop::TMir_SimulatePop() {
  SetBounds(330, 130, 254, 300);
  SetVisible(false);
}

void TMir_SimulatePop::Paint(Surface& target) {
  const int32_t id = WidgetPicIndex("add007");
  if (id >= 0 && WidgetPics != nullptr) WidgetPics->DrawPic(id, target, Left, Top, true);
  for (size_t i = 0; i < 4; ++i) {
    // The first 6 bytes of a part, or 10 of the last one, are drawn as its label, and the rest
    // goes in a column to the right. SplitExample counts the same 6 bytes when it spaces the
    // parts.
    const size_t label = i < 3 ? 6 : 10;
    const std::string& part = Parts[i];
    const int32_t y = Top + PartY[i];
    DrawWidgetText(target, {0, Left + 12, y, 0, kPaleLabelGuide, 0, 80, 20, part.substr(0, std::min(label, part.size())), true});
    if (part.size() > label)
      DrawWidgetText(target, {0, Left + (i < 3 ? 60 : 92), y, 0, kPaleTextGuide, 0, i < 3 ? 176 : 144, 20, part.substr(label), true});
  }
}

// ---- the explanation window ----------------------------------------------------------------

TMir_Simulate::TMir_Simulate(uint8_t mode) : Mode(mode) {
  SetBounds(200, 30, 500, 479);
  SetVisible(false);
  // This window owns the pop-up, while the menu handler holds a plain pointer to it that the
  // destructor has to take back.
  Pop = new TMir_SimulatePop();
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(Pop);
}

TMir_Simulate::~TMir_Simulate() {
  if (GameMenuHandler != nullptr) {
    // The handler must let go of the pop-up, both as the open one and as a registered form, before
    // it is deleted; otherwise it would keep a pointer to freed memory.
    if (GameMenuHandler->Popup == Pop) GameMenuHandler->SetPopup(nullptr);
    GameMenuHandler->RemoveForm(Pop);
  }
  delete Pop;
}

// Rounds up to whole lines by byte count: at 22 per line, 22 bytes take one line, 23 take two and
// an empty text none. perLine must not be 0.
int32_t TMir_Simulate::LineCount(const std::string& text, size_t perLine) {
  return static_cast<int32_t>((text.size() + perLine - 1) / perLine);
}

// Reads the file anew at each opening. A wrong page count or an exception is logged, and a file
// without pages also counts as failure, so Open can rely on page 0 existing.
bool TMir_Simulate::LoadFile() {
  Pages.clear();
  try {
    const auto bytes = table_file::Read("dat\\Simulate.dat");
    if (!bytes) return false;
    if (!ParseSimulatePages(std::string(bytes->begin(), bytes->end()), Pages)) {
      WriteErrorLog("dat\\Simulate.dat: page count does not match the file");
      return false;
    }
  } catch (const std::exception& e) {
    WriteErrorLog(std::string("dat\\Simulate.dat: ") + e.what());
    return false;
  }
  return !Pages.empty();
}

bool TMir_Simulate::Open() {
  if (!LoadFile()) return false;
  CurrentPage = 0;
  // The last entry of the history is the page on show, so it starts with page 0 rather than empty.
  History = {0};
  LayoutPage();
  ShowModal();
  return true;
}

void TMir_Simulate::LayoutPage() {
  // Cleared before the range check, so a page number outside the list leaves no choices of the
  // previous page clickable.
  ChoiceShown.fill(false);
  ChoiceY.fill(0);
  ChoiceLines.fill(0);
  if (CurrentPage < 0 || static_cast<size_t>(CurrentPage) >= Pages.size()) return;
  const SimulatePage& page = Pages[static_cast<size_t>(CurrentPage)];
  // The extra line leaves a blank row under the text. A text of 3 lines puts the first choice at
  // 30 + 20 * 4 = 110, and if that choice takes 2 lines the next one starts at 150.
  int32_t y = 30 + 20 * (LineCount(page.Text) + 1);
  for (size_t i = 0; i < 5; ++i) {
    // A choice after an empty one takes the next free place.
    if (page.Choices[i].empty()) continue;
    ChoiceShown[i] = true;
    ChoiceY[i] = y;
    ChoiceLines[i] = LineCount(page.Choices[i]);
    y += 20 * ChoiceLines[i];
  }
}

// Cuts the example at its first three '@' signs into the four parts the pop-up draws. "a@b" gives
// "a" in the first part, nothing in the second and third, and "b" in the fourth.
void TMir_Simulate::SplitExample(const std::string& text) {
  std::string rest = text;
  for (size_t i = 0; i < 3; ++i) {
    const size_t at = rest.find('@');
    if (at == std::string::npos) {
      Pop->Parts[i].clear();
      continue;
    }
    Pop->Parts[i] = rest.substr(0, at);
    rest.erase(0, at + 1);
  }
  Pop->Parts[3] = rest;
  // Parts without their separators: an example with fewer separators leaves
  // the first parts empty and the whole rest in part 4.
  if (text.find('@') == std::string::npos) Pop->Parts = {std::string(), std::string(), std::string(), text};
  Pop->PartY[0] = 15;
  for (size_t i = 0; i < 3; ++i) {
    const std::string& part = Pop->Parts[i];
    // Each part starts below the text of the one before it. A first part with 50 bytes after its
    // label takes 3 rows of 22, so the second starts at 15 + 60 = 75; an empty part takes no
    // height.
    Pop->PartY[i + 1] = Pop->PartY[i] + 20 * LineCount(part.size() > 6 ? part.substr(6) : std::string(), 22);
  }
}

void TMir_Simulate::CloseWindow() {
  History.clear();
  if (FactionGuideWindow.get() == this) ReleaseAndFree(FactionGuideWindow);
}

void TMir_Simulate::MouseDown(uint8_t /*shift*/, int32_t x, int32_t y) {
  if (CurrentPage < 0 || static_cast<size_t>(CurrentPage) >= Pages.size()) return;
  const SimulatePage& page = Pages[static_cast<size_t>(CurrentPage)];
  int32_t hit = -1;
  for (size_t i = 0; i < 5; ++i) {
    if (!ChoiceShown[i]) continue;
    // The areas come from LayoutPage, which has to run after each change of page so that clicks
    // match what is drawn.
    if (Hit(x, y, 17, ChoiceY[i], 450, ChoiceY[i] + 20 * ChoiceLines[i])) {
      hit = static_cast<int32_t>(i);
      break;
    }
  }
  if (hit >= 0) {
    const uint8_t link = page.Links[static_cast<size_t>(hit)];
    // Links of 2 and up are page numbers counted from 1, so 5 opens index 4. A link of 1 just
    // records the chosen text, and 0 ends the reading with that text in the message box; page 1
    // can therefore not be a link's target.
    if (link >= 2) {
      // A link past the last page is ignored.
      if (static_cast<size_t>(link - 1) >= Pages.size()) return;
      CurrentPage = static_cast<int16_t>(link - 1);
      History.push_back(CurrentPage);
      LayoutPage();
      return;
    }
    ChosenText = page.Choices[static_cast<size_t>(hit)];
    if (link == 1) return;
    // A local copy is needed because closing frees this window, and ChosenText and the page go
    // with it. After CloseWindow this branch uses the copy and globals, no members.
    const std::string text = ChosenText;
    CloseWindow();
    FactionGuideMessageBox = std::make_unique<TMir_MessageForm>();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(FactionGuideMessageBox.get());
    FactionGuideMessageBox->ShowText(text);
    return;
  }
  if (Hit(x, y, 200, 430, 288, 454)) {
    // Going back drops the current page and shows the one before it: indexes {0, 4, 2} become {0,
    // 4}, and index 4 is shown. The first entry stays, so pressing again on the first page changes
    // nothing.
    if (History.size() <= 1) {
      CurrentPage = 0;
    } else {
      History.pop_back();
      CurrentPage = History.back();
    }
    LayoutPage();
    return;
  }
  if (Hit(x, y, 295, 430, 383, 454)) {
    SplitExample(page.Example);
    Tgk_PopForm::PopupAt(Pop, 0, 0);
  }
}

void TMir_Simulate::Paint(Surface& target) {
  DrawPicPart(target, "sghost01", 0, 0, 0, 0, 500, 360);
  // The background is put together from two pieces of one picture: its top 360 rows, then rows 260
  // to 379 below them, which makes up the window's height of 479.
  DrawPicPart(target, "sghost01", 0, 360, 0, 260, 500, 379);
  const int32_t mx = GameMenuHandler != nullptr ? GameMenuHandler->MouseX : -1;
  const int32_t my = GameMenuHandler != nullptr ? GameMenuHandler->MouseY : -1;
  static const char* const kButtons[3] = {"回上页", "举例", "见习生"};
  static const int32_t kButtonX[3] = {200, 295, 390}, kLabelX[3] = {220, 323, 410};
  for (int i = 0; i < 3; ++i) {
    const bool over = Hit(mx, my, kButtonX[i], 430, kButtonX[i] + 88, 454);
    DrawPicPart(target, "myteam06", kButtonX[i], 430, over ? 89 : 0, 0, over ? 177 : 88, 24);
    Text(target, kLabelX[i], 435, kButtons[i], over ? kHighlightGuide : 0x0841);
  }
  if (CurrentPage < 0 || static_cast<size_t>(CurrentPage) >= Pages.size()) return;
  const SimulatePage& page = Pages[static_cast<size_t>(CurrentPage)];
  Text(target, 30, 23, page.Text, kTextGuide, 450);
  for (size_t i = 0; i < 5; ++i) {
    if (!ChoiceShown[i]) continue;
    const bool over = Hit(mx, my, 17, ChoiceY[i], 450, ChoiceY[i] + 20 * ChoiceLines[i]);
    Text(target, 17, ChoiceY[i], std::to_string(i + 1) + ".", over ? kHighlightGuide : kLabelGuide);
    Text(target, 33, ChoiceY[i], page.Choices[i], over ? kHighlightGuide : kTextGuide, 450);
  }
  // The third button has no action in MouseDown; its note shows while the pointer rests on it.
  if (Hit(mx, my, 390, 430, 478, 454))
    for (int i = 0; i < 5; ++i) Text(target, 20, kTraineeYGuide[i], kTraineeNoteGuide[i], kLabelGuide, 450);
}

// ---- the closing message box ---------------------------------------------------------------

TMir_MessageForm::TMir_MessageForm() {
  SetBounds(300, 100, 254, 240);
  SetVisible(false);
}

void TMir_MessageForm::ShowText(const std::string& text) {
  Message = text;
  ShowModal();
}

// The release may destroy this box, so what follows uses the global command bar and none of its
// members.
void TMir_MessageForm::Confirm() {
  if (FactionGuideMessageBox.get() == this) ReleaseAndFree(FactionGuideMessageBox);
  if (CommandBar != nullptr) CommandBar->ReopenGuideGroup();
}

void TMir_MessageForm::MouseDown(uint8_t /*shift*/, int32_t x, int32_t y) {
  if (Hit(x, y, 100, 198, 148, 218)) Confirm();
}

void TMir_MessageForm::Paint(Surface& target) {
  DrawPicKey(target, "add002", 0, 0);
  Text(target, 17, 20, Message, kPaleTextGuide, 220);
  DrawButtonFace(target, "yes001", Left + 100, Top + 198, 48, 20);
}

// Does nothing while the guide is already open. The window is registered with the menu handler
// before Open, as Open shows it.
void OpenFactionGuide() {
  if (FactionGuideWindow) return;
  FactionGuideWindow = std::make_unique<TMir_Simulate>(1);
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(FactionGuideWindow.get());
  if (FactionGuideWindow->Open()) return;
  // Without pages nothing could ever end the reading: the group opens at once.
  ReleaseAndFree(FactionGuideWindow);
  if (CommandBar != nullptr) CommandBar->ReopenGuideGroup();
}
