/*
 * Lets the player rename, discard or take out a horse, and turns those choices into requests. In
 * the rename window a press marks an option, and OK hands over to a shared prompt or confirm box
 * whose callback sends the request. For the stable, LoadRecords unpacks the byte list into Records
 * and Fees, Open goes back to the first record, and painting, paging and retrieving all work from
 * ShownIndex. Sending a request changes none of this data. The openers build a window on first use
 * and keep it in its global until FreeHorseWindows.
 */
#include "features/pets/gk_horseforms.h"

#include <algorithm>

#include "chars/gk_horse.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "chars/mainrole.h"
#include "requests/gk_msgsender.h"
#include "res/filelog.h"
#include "res/frame_now.h"
#include "ui/gk_button.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_noteform.h"

Tgk_HorseNameForm* HorseNameWindow = nullptr;
Tgk_HorseForm* HorseStableWindow = nullptr;

namespace {

// The type parameter lets one helper build both plain and modal buttons and return the exact
// pointer type that the form's field needs.
template <class B>
B* HorseButton(Tgk_Form* parent, int32_t x, int32_t y, int32_t w, int32_t h, const char* picture) {
  auto* b = new B(parent);
  b->SetBounds(x, y, w, h);
  b->SetPicture(picture);
  b->SetVisible(true);
  return b;
}

void HorseNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// Empty text is skipped. The last value passed on is true exactly when back is 0; only the hovered
// option of the rename window asks for a background colour.
void HorseText(Surface& t, int32_t size, int32_t x, int32_t y, uint8_t style, int32_t colour, int32_t back,
               int32_t width, int32_t lineHeight, const std::string& s) {
  if (!s.empty()) DrawWidgetText(t, {size, x, y, style, colour, back, width, lineHeight, s, back == 0});
}

// The right edge in window coordinates: texts start at x 40 and take 16 pixels a byte. Paint uses
// the same measure for its text width, so the two must change together or the press area no longer
// fits the drawing.
int32_t OptionRight(int32_t i) {
  return 40 + 16 * static_cast<int32_t>(std::string_view(Tgk_HorseNameForm::OptionTexts[static_cast<size_t>(i)]).size());
}

}  // namespace

// ---- the rename-and-discard window ----

Tgk_HorseNameForm::Tgk_HorseNameForm() {
  SetBounds(290, 180, 238, 210);
  Background = WidgetPicIndex("add005");
  OkButton = HorseButton<Tgk_ModalButton>(this, 50, 165, 48, 20, "yes001");
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton = HorseButton<Tgk_ModalButton>(this, 135, 165, 48, 20, "yes002");
  SetVisible(false);
}

void Tgk_HorseNameForm::Open() {
  if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(OkButton);
  SetVisible(true);
}

// Both edges count as inside. Option 0 covers y 45 to 61 and option 1 covers y 65 to 81, so a
// point at y 63 falls in the gap and gives -1.
int32_t Tgk_HorseNameForm::OptionAt(int32_t x, int32_t y) {
  for (int32_t i = 0; i < 2; ++i)
    if (x >= 40 && x <= OptionRight(i) && y >= 45 + 20 * i && y <= 61 + 20 * i) return i;
  return -1;
}

void Tgk_HorseNameForm::MouseDown(uint8_t button, int32_t x, int32_t y) {
  // The event brings screen coordinates, while OptionAt expects them relative to the window.
  const int32_t option = OptionAt(x - Left, y - Top);
  if (option >= 0) SelectedOption = option;
  Tgk_Form::MouseDown(button, x, y);
}

// Nothing is sent from here. Each branch only opens a shared dialog, and the request leaves from
// its callback once the player agrees.
void Tgk_HorseNameForm::Confirm() {
  if (SelectedOption == 1) {
    if (SharedConfirmBox == nullptr) return;
    SharedConfirmBox->AskWithTag(
        0, "确定要丢弃马匹吗？",
        [](DialogContext, bool ok, int32_t) {
          // Sent as the discard-horse request.
          if (ok && GameSender != nullptr) GameSender->SendHorseRequest5();
        },
        this);
    return;
  }
  if (SharedTextPrompt == nullptr) return;
  SharedTextPrompt->AskText(
      "请输入新名字", [](DialogContext, bool ok, const std::string& text) { NameEntered(ok, text); }, this);
  // The prompt is shared with other windows, so the length limit is set again on each use instead
  // of once at start.
  if (SharedTextPrompt->TextEditor != nullptr) SharedTextPrompt->TextEditor->SetMaxLength(MaxNameBytes);
}

void Tgk_HorseNameForm::NameEntered(bool ok, const std::string& name) {
  if (!ok) return;
  // The typed text goes out as it is (the prompt's editor already holds it
  // to 16 bytes); the server judges the name and answers.
  // Sent as the horse-rename request (159, 1, the name).
  if (GameSender != nullptr) GameSender->SendArcadeRequest1(name);
}

void Tgk_HorseNameForm::Paint(Surface& t) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(Background, t, Left, Top, true);
  HorseText(t, 0, Left + 20, Top + 20, 0, 0x0841, 0, 320, 18, "请选择项目");
  // OptionAt is asked with the position that Render stored, so hovering and pressing agree on
  // where an option lies.
  const int32_t hovered = OptionAt(mouseX_ - Left, mouseY_ - Top);
  for (int32_t i = 0; i < 2; ++i) {
    const std::string text = OptionTexts[static_cast<size_t>(i)];
    const int32_t width = 16 * static_cast<int32_t>(text.size());
    // Hovering goes before selection: the selected option loses its own colour while the mouse is
    // over it.
    if (i == hovered)
      HorseText(t, 0, Left + 40, Top + 45 + 20 * i, 0, 0x001F, 0x07E0, width, 18, text);
    else
      HorseText(t, 0, Left + 40, Top + 45 + 20 * i, 0, i == SelectedOption ? 0xF800 : 0x0841, 0, width, 18, text);
  }
}

void Tgk_HorseNameForm::Render(Tgk_MenuHandler& h) {
  // Kept for Paint, which is given only the surface; it must be stored before the drawing below or
  // the highlight trails the mouse.
  mouseX_ = h.MouseX;
  mouseY_ = h.MouseY;
  RenderSelfAndChildren(h);
}

// ---- the stable ----

Tgk_HorseForm::Tgk_HorseForm() {
  SetBounds(120, 50, 599, 422);
  Background = WidgetPicIndex("alf001");
  RetrieveButton = HorseButton<Tgk_ModalButton>(this, 165, 350, 56, 30, "saf001");
  RetrieveButton->OnClick = [this] { Retrieve(); };
  // No handler is set: a modal button hides the window by itself, and cancelling has nothing else
  // to do.
  CancelButton = HorseButton<Tgk_ModalButton>(this, 365, 350, 56, 30, "saf002");
  PreviousButton = HorseButton<Tgk_Button>(this, 30, 310, 25, 25, "map011");
  PreviousButton->OnClick = [this] { PreviousRecord(); };
  NextButton = HorseButton<Tgk_Button>(this, 545, 310, 25, 25, "map012");
  NextButton->OnClick = [this] { NextRecord(); };
  SetVisible(false);
}

// Replaces the list from the start. Entries beyond the new Count keep their old content, so
// readers must check against Count and not against the array size.
void Tgk_HorseForm::LoadRecords(std::string_view payload) {
  Count = 0;
  // Only whole records are taken, so the fixed offsets below stay inside the payload. With 50
  // bytes, two records are read and 6 bytes remain for the log line; with 110 bytes, four are read
  // and 22 remain.
  while (payload.size() >= RecordSize && static_cast<size_t>(Count) < MaxRecords) {
    const auto b = [&payload](size_t at) { return static_cast<uint8_t>(payload[at]); };
    HorseRecord& r = Records[static_cast<size_t>(Count)];
    r.Slot = b(0);
    r.Kind = b(1);
    // The name has a fixed field of 14 bytes at offsets 3 to 16. Capping the sent length keeps a
    // larger value from pulling the stamina bytes into the name.
    const size_t length = std::min<size_t>(b(2), 14);
    r.Name.assign(payload.substr(3, length));
    // Low byte first: bytes 44 and 1 give 44 + 256 = 300.
    r.Stamina = static_cast<uint16_t>(b(17) | b(18) << 8);
    r.StaminaMax = static_cast<uint16_t>(b(19) | b(20) << 8);
    r.Tameness = b(21);
    // The retrieval fee is the last column of the kind's mount row.
    Fees[static_cast<size_t>(Count)] = r.Kind >= 1 && r.Kind <= 6 ? MountTable[r.Kind - 1U].LastValue : 0;
    payload.remove_prefix(RecordSize);
    ++Count;
  }
  if (!payload.empty())
    WriteErrorLog("stable list (172/8): " + std::to_string(payload.size()) + " bytes past " +
                  std::to_string(Count) + " whole records dropped");
  // An empty list gives -1, which also stops NextRecord from moving off index 0.
  LastIndex = Count - 1;
}

void Tgk_HorseForm::Open() {
  // LoadRecords leaves ShownIndex alone, so this reset keeps an index from a longer, earlier list
  // from pointing past the new one.
  ShownIndex = 0;
  if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(this);
  SetVisible(true);
}

void Tgk_HorseForm::PreviousRecord() {
  if (ShownIndex > 0) --ShownIndex;
}

void Tgk_HorseForm::NextRecord() {
  if (ShownIndex < LastIndex) ++ShownIndex;
}

void Tgk_HorseForm::Retrieve() {
  // With an empty list ShownIndex is 0 and Count is 0, so the button does nothing.
  if (ShownIndex < 0 || ShownIndex >= Count) return;
  const auto shown = static_cast<size_t>(ShownIndex);
  const int64_t fee = Fees[shown];
  const int64_t money = OwnRole != nullptr ? int64_t{OwnRole->Money} : 0;
  // A fee equal to the money held is accepted. Without an own role the money counts as 0, so any
  // fee above 0 is refused. The check only spares a request; neither money nor list is changed
  // here.
  if (fee >= 0 && fee > money) return HorseNotice("钱不够");
  // Sent as the take-out-horse request (159, 6, slot).
  if (GameSender != nullptr) GameSender->SendHorseRequest6(Records[shown].Slot);
}

// For example, kind 3 reads the third row of the mount table, and figure 7 adds 6 to that row's
// sprite. Without an own man the figure is 0 and the row's sprite is used as it is.
int32_t Tgk_HorseForm::ShownSprite() const {
  if (ShownIndex < 0 || ShownIndex >= Count) return 0;
  const uint8_t kind = Records[static_cast<size_t>(ShownIndex)].Kind;
  if (kind < 1 || kind > 6) return 0;
  int32_t sprite = MountTable[kind - 1U].SpriteId;
  const Tgk_Man* own = MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr;
  const uint8_t figure = own != nullptr ? own->GetFigure() : 0;
  if ((figure >= 6 && figure <= 8) || (figure >= 132 && figure <= 134)) sprite += 6;
  return sprite;
}

void Tgk_HorseForm::Paint(Surface& t) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(Background, t, Left, Top, true);
  const char* const title[4] = {"领", "取", "马", "匹"};
  for (int32_t i = 0; i < 4; ++i) HorseText(t, 2, Left + 136 + 100 * i, Top + 20, 1, 0xFFE0, 0, 100, 24, title[i]);
  const char* const labels[5] = {"马匹姓名", "目前体力", "最大体力", "领取费用", "驯服度"};
  for (int32_t i = 0; i < 5; ++i) HorseText(t, 0, Left + 80, Top + 100 + 30 * i, 0, 0xFFE0, 0, 80, 20, labels[i]);
  // The title and labels are drawn even for an empty list; the values, page number and horse need
  // a record.
  if (ShownIndex < 0 || ShownIndex >= Count) return;
  const auto shown = static_cast<size_t>(ShownIndex);
  const HorseRecord& r = Records[shown];
  const std::string values[5] = {r.Name, std::to_string(r.Stamina), std::to_string(r.StaminaMax),
                                 std::to_string(Fees[shown]), std::to_string(r.Tameness)};
  for (int32_t i = 0; i < 5; ++i) HorseText(t, 0, Left + 160, Top + 100 + 30 * i, 0, 0xFFFF, 0, 300, 20, values[i]);
  const std::string page = std::to_string(ShownIndex + 1) + "/" + std::to_string(LastIndex + 1);
  // The page text ends at x 515 whatever its length: "1/4" is 24 pixels wide and starts at 491.
  const int32_t pageWidth = 8 * static_cast<int32_t>(page.size());
  HorseText(t, 0, Left + 515 - pageWidth, Top + 90, 0, 0xFFFF, 0, pageWidth, 20, page);
  // At most one step is made per paint, so slow drawing slows the run instead of skipping frames.
  // After frame 6 it starts again at 0.
  if (FrameNow - StepTick > FrameStepMs) {
    Frame = Frame >= 6 ? 0 : Frame + 1;
    StepTick = FrameNow;
  }
  const int32_t sprite = ShownSprite();
  // This position does not follow Left and Top, so it has to be adjusted by hand if the window is
  // placed elsewhere.
  if (sprite != 0 && SpriteEngine != nullptr) SpriteEngine->DrawSpriteOnSurface(500, 320, 0, Rect{}, t, Frame, 3, 1, sprite, nullptr);
}

void Tgk_HorseForm::Render(Tgk_MenuHandler& h) { RenderSelfAndChildren(h); }


// ---- openers ----

void OpenHorseNameWindow() {
  if (HorseNameWindow == nullptr) {
    HorseNameWindow = new Tgk_HorseNameForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(HorseNameWindow);
  }
  HorseNameWindow->Open();
}

void OpenHorseStable(std::string_view records) {
  if (HorseStableWindow == nullptr) {
    HorseStableWindow = new Tgk_HorseForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(HorseStableWindow);
  }
  // Loading comes first, so that the window shows the new records as soon as it appears.
  HorseStableWindow->LoadRecords(records);
  HorseStableWindow->Open();
}

void FreeHorseWindows() {
  for (Tgk_Form** w : {reinterpret_cast<Tgk_Form**>(&HorseNameWindow), reinterpret_cast<Tgk_Form**>(&HorseStableWindow)}) {
    if (*w == nullptr) continue;
    // Unregistered before the delete, so the handler is not left holding a freed form. The cleared
    // global then lets the openers build a new window.
    if (GameMenuHandler != nullptr) GameMenuHandler->RemoveForm(*w);
    delete *w;
    *w = nullptr;
  }
}
