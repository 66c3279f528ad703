/*
 * Collects a love phrase and a receiver, then sends the flower and the phrase. A give button
 * records the give mode, hides the window and arms a callback; the callback finds the receiver's
 * id and hands it to Give, which sends the gift first and the chat line second. The window
 * therefore has to outlive its hiding, because the phrase is read from the box only at that point.
 * The callbacks reach the window through the FlowerWindow global and check it first, since the
 * window may have been closed meanwhile. The phrase list is a separate form, created on first use
 * and freed together with the window.
 */
#include "windows/vy_giveflowerform.h"

#include <algorithm>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "requests/gk_msgsender.h"
#include "res/byte_helpers.h"
#include "res/const_texts.h"
#include "res/text_helpers.h"
#include "text/character_form.h"
#include "text/gk_tpu_chin.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/vy_textinputform.h"
#include "ui/widget_pics.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"

Tvy_GiveFlowerForm* FlowerWindow = nullptr;

namespace {

// Taken from the table, so the range checks follow when phrases are added or removed.
constexpr int32_t kPhraseCount = static_cast<int32_t>(FlowerPhrases.size());

Tgk_Button* FlowerButton(Tgk_GrBasic* parent, int32_t l, int32_t t, int32_t w, int32_t h, const char* pic) {
  auto* b = new Tgk_Button(parent);
  b->SetBounds(l, t, w, h);
  b->SetPicture(pic);
  b->Enabled = 1;
  b->SetVisible(true);
  return b;
}

Tgk_ScrollButton* FlowerThumb(Tgk_GrBasic* parent, int32_t l, int32_t t, int32_t start, int32_t end) {
  auto* s = new Tgk_ScrollButton(parent);
  s->SetBounds(l, t, 10, 10);
  s->PicId = WidgetPicIndex("scr005");
  s->Enabled = 1;
  s->Orientation = 1;
  s->SetTrackStart(start);
  s->SetTrackEnd(end);
  s->SetVisible(true);
  return s;
}

void FlowerNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

std::string FlowerOwnName() {
  // The count is tested first because the own character can only be read once the map has
  // characters; until then the name is empty.
  return MapCharacters != nullptr && MapCharacters->Count() > 0 ? MapCharacters->OwnCharacter().GetName()
                                                                 : std::string();
}

std::string FirstBytes(const std::string& text, size_t n) { return text.size() > n ? text.substr(0, n) : text; }

}  // namespace

// ---- phrase box ----

Tvy_Memo::Tvy_Memo(Tgk_GrBasic* parent, Tvy_GiveFlowerForm* owner) : TTev_Memo(parent), owner_(owner) {}

void Tvy_Memo::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  TTev_Memo::MouseDown(shift, x, y);
  // Only the flag changes here, not the list's visibility; the next ToggleList then takes its show
  // branch.
  if (owner_ != nullptr) owner_->ListOpen = 0;
}

// ---- phrase list ----

Tvy_ListBox::Tvy_ListBox(Tgk_GrBasic* parent, Tvy_GiveFlowerForm* owner) : Tgk_ListBox(parent), owner_(owner) {
  SetBounds(0, 0, 440, 50);
  CellWidth = 12;
  LineHeight = 18;
  AutoGrow = 0;
  // The lines are copied in table order, so a line number is also the index into FlowerPhrases
  // that PhrasePicked expects.
  for (const std::string& p : FlowerPhrases) Lines.push_back(p);
}

int32_t Tvy_ListBox::LineAtPress(int32_t x, int32_t y) const {
  const WidgetPoint o = ParentOrigin();
  const int32_t ox = o.x + Left, oy = o.y + Top;
  for (int32_t r = 0; r < 4; ++r) {
    const int32_t line = FirstLine + r;
    if (line >= static_cast<int32_t>(Lines.size())) break;
    const int32_t len = static_cast<int32_t>(Lines[static_cast<size_t>(line)].size());
    if (x >= ox + 20 && x < ox + 20 + 12 * len && y >= oy + 10 + 18 * r && y < oy + 28 + 18 * r) return line;
  }
  return -1;
}

void Tvy_ListBox::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  const WidgetPoint o = ParentOrigin();
  const int32_t ox = o.x + Left, oy = o.y + Top;
  if (h.MouseX >= ox && h.MouseX < ox + 440 && h.MouseY >= oy - 2 && h.MouseY < oy + 74) h.SetHover(this);
  if (h.Target == nullptr || GameFont == nullptr) return;
  for (int32_t r = 0; r < 4; ++r) {
    const int32_t line = FirstLine + r;
    // Near the end of the list fewer than four lines remain, and the rows below them stay empty.
    if (line >= static_cast<int32_t>(Lines.size())) break;
    const std::string text = FirstBytes(Lines[static_cast<size_t>(line)], kShownBytes);
    const int32_t tx = ox + 9, ty = oy + 10 + 18 * r;
    const bool over = h.MouseX >= tx && h.MouseX < ox + 633 && h.MouseY >= ty && h.MouseY < oy + 28 + 18 * r;
    if (over)
      GameFont->DrawText(tx, ty, 0, 0x07E0, 0xF800, 440, 18, text, *h.Target, false);
    else
      GameFont->DrawText(tx, ty, 0, 0xF800, 0, 440, 18, text, *h.Target, true);
  }
}

void Tvy_ListBox::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int32_t line = LineAtPress(x, y);
  if (line >= 0) Selected = line;
  // A press beside every row applies the phrase picked before, if any.
  if (Selected >= 0 && Selected < kPhraseCount && owner_ != nullptr) owner_->PhrasePicked(Selected);
}

Tvy_ListBoxForm::Tvy_ListBoxForm(Tvy_GiveFlowerForm* owner) {
  SetBounds(218, 241, 452, 95);
  Enabled = 1;
  Background = WidgetPicIndex("lvr007");
  List = new Tvy_ListBox(this, owner);
  List->SetVisible(true);
  List->Enabled = 1;
  UpButton = FlowerButton(this, 433, 6, 12, 12, "lvr008");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = FlowerButton(this, 433, 77, 12, 12, "lvr009");
  DownButton->OnClick = [this] { ScrollDown(); };
  // The form's thumb and the two arrows share List->FirstLine as their only scroll state.
  Thumb = FlowerThumb(this, 435, kTrackStart, kTrackStart, kTrackEnd);
  Thumb->OnMove = [this] { ThumbMoved(); };
  SetVisible(false);
}

void Tvy_ListBoxForm::ScrollUp() {
  if (List->FirstLine > 0) --List->FirstLine;
  PlaceThumb();
}

void Tvy_ListBoxForm::ScrollDown() {
  const int32_t n = static_cast<int32_t>(List->Lines.size());
  // FirstLine stops at n - 3, where three lines and one empty row are shown. ThumbMoved and
  // PlaceThumb scale by the same n - 3, so the three must change together.
  if (List->FirstLine < n - 3) ++List->FirstLine;
  PlaceThumb();
}

void Tvy_ListBoxForm::ThumbMoved() {
  const int32_t n = static_cast<int32_t>(List->Lines.size());
  List->FirstLine = n > 3 ? (Thumb->Top - kTrackStart) * (n - 3) / (kTrackEnd - kTrackStart) : 0;
}

void Tvy_ListBoxForm::PlaceThumb() {
  const int32_t n = static_cast<int32_t>(List->Lines.size());
  const int32_t t = List->FirstLine;
  Thumb->Top = t == 0 || n <= 3 ? kTrackStart : kTrackStart + t * (kTrackEnd - kTrackStart) / (n - 3);
}

void Tvy_ListBoxForm::Paint(Surface& target) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(Background, target, Left, Top, true);
}

void Tvy_ListBoxForm::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  if (h.Target != nullptr) Paint(*h.Target);
  if (h.MouseX >= Left && h.MouseX < Left + Width && h.MouseY >= Top && h.MouseY < Top + Height) h.SetHover(this);
  Tgk_Form::Render(h);
}

// ---- the flower window ----

Tvy_GiveFlowerForm::Tvy_GiveFlowerForm() {
  SetBounds(100, 160, 613, 237);
  Enabled = 1;
  const bool simplified = IsSimplifiedChinese(0);
  Background = WidgetPicIndex(simplified ? "lvr001s" : "lvr001");
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(576, 21, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->Enabled = 1;
  CloseButton->SetVisible(true);
  CloseButton->OnClick = [this] { Close(); };
  PhraseLabel = new Tgk_Label(this);
  PhraseLabel->MoveTo(122, 63);
  PhraseLabel->SetFontColor(0xF800);
  PhraseLabel->SetVisible(true);
  ListButton = FlowerButton(this, 569, 60, 16, 20, "lvr006");
  ListButton->OnClick = [this] { ToggleList(); };
  // The window is passed twice, as the parent widget and as the owner whose ListOpen flag the box
  // resets.
  PhraseBox = new Tvy_Memo(this, this);
  PhraseBox->SetBounds(30, 90, 540, 100);
  // The four rows are also assumed by the fixed 4 in the box scrolling and thumb formulas below.
  PhraseBox->VisibleRows = 4;
  PhraseBox->Enabled = 1;
  PhraseBox->SetVisible(true);
  UpButton = FlowerButton(this, 573, 90, 13, 13, "lvr004");
  UpButton->OnClick = [this] { BoxScrollUp(); };
  DownButton = FlowerButton(this, 573, 162, 13, 13, "lvr005");
  DownButton->OnClick = [this] { BoxScrollDown(); };
  Thumb = FlowerThumb(this, 574, kTrackStart, kTrackStart, kTrackEnd);
  Thumb->OnMove = [this] { BoxThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceBoxThumb(); };
  ByNameButton = FlowerButton(this, 358, 184, 90, 25, simplified ? "lvr003s" : "lvr003");
  ByNameButton->SetFontColor(0xFFE0);
  ByNameButton->OnClick = [this] { GiveByName(); };
  ByClickButton = FlowerButton(this, 184, 184, 90, 25, simplified ? "lvr002s" : "lvr002");
  ByClickButton->SetFontColor(0xFFE0);
  ByClickButton->OnClick = [this] { GiveByClick(); };
  SetVisible(false);
}

Tvy_GiveFlowerForm::~Tvy_GiveFlowerForm() {
  // Compared first, so that freeing an old window leaves the pointer to a newer one alone.
  if (FlowerWindow == this) FlowerWindow = nullptr;
}

void Tvy_GiveFlowerForm::Open() {
  PhraseLabel->SetText("点选右边箭头按钮可挑选经典情话");
  PhraseBox->Clear();
  // Placed after the box is cleared, because the position comes from its line count and first
  // line.
  PlaceBoxThumb();
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->QueueShow(this);
    GameMenuHandler->SetFocus(PhraseBox);
  } else {
    SetVisible(true);
  }
}

void Tvy_GiveFlowerForm::Close() {
  if (GameMenuHandler != nullptr) {
    // The list is registered as a form of its own, so it is queued for freeing here; nulling the
    // pointer keeps later calls away from it.
    if (PhraseList != nullptr) {
      PhraseList->SetVisible(false);
      GameMenuHandler->QueueFree(PhraseList);
      PhraseList = nullptr;
    }
    SetVisible(false);
    GameMenuHandler->QueueFree(this);
  }
  // Cleared now rather than when the queue frees the window, so an opening in between builds a new
  // one.
  if (FlowerWindow == this) FlowerWindow = nullptr;
}

// Hides without freeing: the pending click or name callback still needs the window and the text in
// its box.
void Tvy_GiveFlowerForm::HideAll() {
  if (GameMenuHandler == nullptr) {
    if (PhraseList != nullptr) PhraseList->SetVisible(false);
    SetVisible(false);
    return;
  }
  if (PhraseList != nullptr) GameMenuHandler->QueueHide(PhraseList);
  GameMenuHandler->QueueHide(this);
}

void Tvy_GiveFlowerForm::ToggleList() {
  if (ListOpen == 1) {
    ListOpen = 0;
    if (PhraseList != nullptr) {
      if (GameMenuHandler != nullptr)
        GameMenuHandler->QueueHide(PhraseList);
      else
        PhraseList->SetVisible(false);
    }
    return;
  }
  // Built and registered once, then reused by later toggles until Close drops it.
  if (PhraseList == nullptr) {
    PhraseList = new Tvy_ListBoxForm(this);
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(PhraseList);
  }
  ListOpen = 1;
  if (GameMenuHandler != nullptr)
    GameMenuHandler->QueueShow(PhraseList);
  else
    PhraseList->SetVisible(true);
}

void Tvy_GiveFlowerForm::PhrasePicked(int32_t line) {
  if (line < 0 || line >= kPhraseCount) return;
  const std::string& phrase = FlowerPhrases[static_cast<size_t>(line)];
  ListOpen = 0;
  // The label gets at most 52 bytes, while the box below receives the whole phrase.
  PhraseLabel->SetText(FirstBytes(phrase, Tvy_ListBox::kShownBytes));
  PhraseBox->Clear();
  PhraseBox->SetText(phrase + " ");
  PlaceBoxThumb();
  if (PhraseList != nullptr) {
    if (GameMenuHandler != nullptr)
      GameMenuHandler->QueueHide(PhraseList);
    else
      PhraseList->SetVisible(false);
  }
}

// The lines "ab ", "   " and "cd" give "ab cd ", with the trailing blank kept.
std::string Tvy_GiveFlowerForm::BuildPhrase() const {
  std::string phrase;
  for (const std::string& line : PhraseBox->Lines) {
    const std::string t = TrimBlanks(line);
    if (!t.empty()) phrase += t + " ";
  }
  return phrase;
}

void Tvy_GiveFlowerForm::GiveByClick() {
  // Set before the callback is armed; pressing the other give button later changes the mode and so
  // disables this callback.
  GiveMode = 1;
  HideAll();
  if (GameCursor == nullptr) return;
  GameCursor->SetMode(7);
  GameCursor->ArmClickAction([](uint8_t, uint8_t) {
    // The lambda captures nothing and looks up the window when the press happens, as it may be
    // gone by then.
    if (FlowerWindow != nullptr) FlowerWindow->FlowerClickSender(PressedObject());
  });
}

void Tvy_GiveFlowerForm::GiveByName() {
  GiveMode = 2;
  HideAll();
  if (NameEntryPrompt == nullptr) return;
  NameEntryPrompt->ShowInput(
      "请输入收花的玩家姓名(可点选下拉按钮使用玩家名单)", 0,
      [](void* owner, bool ok, const std::string& name) {
        // The owner pointer is only compared, not followed, until it proves to be the current
        // window.
        if (owner != nullptr && owner == FlowerWindow) FlowerWindow->FlowerGiftSender(ok, name);
      },
      this);
}

void Tvy_GiveFlowerForm::FlowerClickSender(HoverObject* hit) {
  if (GiveMode != 1) return;
  auto* man = dynamic_cast<Tgk_Man*>(hit);
  // The cast yields null for an empty hit or another kind of object, which ends in the notice
  // below. That path returns before CancelHeld, so the cursor's held state is not cancelled by a
  // miss.
  const int32_t id = man != nullptr ? man->Id : 0;
  if (id <= 0) return FlowerNotice("欲送花请点选玩家!");
  Give(id, man->GetName());
  if (GameCursor != nullptr) GameCursor->CancelHeld();
}

void Tvy_GiveFlowerForm::FlowerGiftSender(bool ok, const std::string& name) {
  if (GiveMode != 2 || !ok) return;
  int32_t id = 0;
  if (PlayerRoster != nullptr) {
    // A name without a roster entry leaves id at 0 and leads to the notice.
    const Tgk_Player* p = PlayerRoster->GetByIndex(PlayerRoster->IndexOfName(name));
    if (p != nullptr) id = p->Id;
  }
  if (id <= 0) return FlowerNotice("无此玩家或玩家未上线，所以无法送花");
  Give(id, name);
}

void Tvy_GiveFlowerForm::Give(int32_t id, const std::string& name) {
  PendingPhrase = BuildPhrase();
  // The receiver's id goes ahead of the phrase. Both pending fields must be filled before
  // SayFlowerPhrase, which takes no arguments and reads them.
  pendingMessage_ = IntToBytes(static_cast<uint32_t>(id)) + PendingPhrase;
  pendingReceiver_ = name;
  if (GameSender != nullptr) GameSender->SendFlowerGift(FlowerItem, 0, 200, id);
  SayFlowerPhrase();
}

void Tvy_GiveFlowerForm::SayFlowerPhrase() {
  // Strips the four id bytes for the echo: a message of 7 bytes leaves a phrase of 3. An empty
  // phrase still sends the id alone and logs the line without text.
  const std::string phrase = pendingMessage_.size() > 4 ? pendingMessage_.substr(4) : std::string();
  if (GameSender != nullptr) GameSender->SendChannelChat(11, pendingMessage_);
  if (MessageLog != nullptr)
    MessageLog->AddChatLine("<情>" + FlowerOwnName() + ": " + TrimBlanks(pendingReceiver_) + "," + phrase, 14, -1,
                            true);
}

// The box keeps its caret on the same text line: the caret's shown row
// moves opposite to the first shown line.
void Tvy_GiveFlowerForm::BoxScrollUp() {
  if (PhraseBox->FirstLine > 0) {
    --PhraseBox->FirstLine;
    ++PhraseBox->CaretRow;
  }
  PlaceBoxThumb();
}

void Tvy_GiveFlowerForm::BoxScrollDown() {
  // With four lines or fewer the limit is zero or negative, so the box does not scroll.
  if (PhraseBox->FirstLine < PhraseBox->LineCount - 4) {
    ++PhraseBox->FirstLine;
    --PhraseBox->CaretRow;
  }
  PlaceBoxThumb();
}

void Tvy_GiveFlowerForm::BoxThumbMoved() {
  const int32_t n = PhraseBox->LineCount;
  const int32_t old = PhraseBox->FirstLine;
  PhraseBox->FirstLine = n > 4 ? (Thumb->Top - kTrackStart) * (n - 4) / (kTrackEnd - kTrackStart) : 0;
  PhraseBox->CaretRow += old - PhraseBox->FirstLine;
}

void Tvy_GiveFlowerForm::PlaceBoxThumb() {
  // Remembers the line count the thumb was placed for, so Render can tell when it is out of date.
  ThumbLines = PhraseBox->LineCount;
  const int32_t n = ThumbLines;
  // The test for n <= 4 comes first, as n - 4 would be a zero divisor at four lines.
  Thumb->Top = n <= 4 || PhraseBox->FirstLine == 0
                   ? kTrackStart
                   : kTrackStart + PhraseBox->FirstLine * (kTrackEnd - kTrackStart) / (n - 4);
}

void Tvy_GiveFlowerForm::Paint(Surface& target) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(Background, target, Left, Top, true);
}

void Tvy_GiveFlowerForm::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  if (h.Target != nullptr) Paint(*h.Target);
  // Typing changes the line count without calling this form, so the change is picked up here on
  // the next frame.
  if (ThumbLines != PhraseBox->LineCount) PlaceBoxThumb();
  if (h.MouseX >= Left && h.MouseX < Left + Width && h.MouseY >= Top && h.MouseY < Top + Height) h.SetHover(this);
  Tgk_Form::Render(h);
}

void Tvy_GiveFlowerForm::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  Tgk_Form::MouseDown(shift, x, y);
  ListOpen = 0;
}

void OpenFlowerWindow(int32_t item) {
  if (FlowerWindow == nullptr) {
    FlowerWindow = new Tvy_GiveFlowerForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(FlowerWindow);
  }
  // The item must be stored on every opening, because a window hidden by a give button is reused
  // with its old value.
  FlowerWindow->FlowerItem = item;
  FlowerWindow->Open();
}
