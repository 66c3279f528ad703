/*
 * Composes a sky lantern with a subject and a wish, picks its receiver and sends it.
 * OpenLanternWindow resets the single window and stores the item; the two sample lists can fill
 * the editors through ListPicked. The receiver comes either from a click on a character or from a
 * typed name, and both paths close the lists, hide the window and meet in Release. The window
 * object outlives its hiding, because the later callbacks still read the editors and LanternItem
 * from it. Release sends the lantern request first and then the wish as chat, with a local echo.
 */
#include "windows/vy_airlightform.h"

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "requests/gk_msgsender.h"
#include "res/byte_helpers.h"
#include "res/const_texts.h"
#include "res/text_helpers.h"
#include "text/character_form.h"
#include "text/code_tables.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/vy_textinputform.h"
#include "ui/widget_pics.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"

Tvy_AirLightForm* LanternWindow = nullptr;

namespace {

Tgk_Button* LanternButton(Tgk_GrBasic* parent, int32_t l, int32_t t, int32_t w, int32_t h, const char* pic) {
  auto* b = new Tgk_Button(parent);
  b->SetBounds(l, t, w, h);
  b->SetPicture(pic);
  b->Enabled = 1;
  b->SetVisible(true);
  return b;
}

void LanternNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

std::string LanternOwnName() {
  return MapCharacters != nullptr && MapCharacters->Count() > 0 ? MapCharacters->OwnCharacter().GetName()
                                                                 : std::string();
}

// The sample texts go through this before they enter an editor: converted from Big5 to GB in the
// simplified form, unchanged otherwise.
std::string ByForm(const std::string& text) { return IsSimplifiedChinese(0) ? Big5ToGb(text) : text; }

// Takes the pointer by reference so the caller's member becomes null and the next toggle builds a
// new list. With a menu handler the list is hidden and unregistered before its freeing is queued;
// without one it is deleted at once.
void FreeSampleList(Tvy_AirLightList*& list) {
  if (list == nullptr) return;
  if (GameMenuHandler != nullptr) {
    list->SetVisible(false);
    GameMenuHandler->RemoveForm(list);
    GameMenuHandler->QueueFree(list);
  } else {
    delete list;
  }
  list = nullptr;
}

}  // namespace

Tvy_AirLightMemo::Tvy_AirLightMemo(Tgk_GrBasic* parent, Tvy_AirLightForm* owner)
    : Tvy_GeneralMemo(parent), owner_(owner) {}

void Tvy_AirLightMemo::MouseEnter(int32_t x, int32_t y) {
  Tvy_GeneralMemo::MouseEnter(x, y);
  // Moving into the wish box resets the open flags alone, so the next press on a list button takes
  // the show branch instead of the hide branch.
  if (owner_ != nullptr) owner_->MarkListsClosed();
}

Tvy_AirLightForm::Tvy_AirLightForm() {
  SetBounds(80, 100, 400, 300);
  Enabled = 1;
  const bool simplified = IsSimplifiedChinese(0);
  Background = WidgetPicIndex(simplified ? "tnd001s" : "tnd001");
  if (simplified) {
    Overlay1 = WidgetPicIndex("tnd001s1");
    Overlay2 = WidgetPicIndex("tnd001s2");
  }
  ByNameButton = LanternButton(this, 358, 215, 90, 25, simplified ? "lvr003s" : "lvr003");
  ByNameButton->OnClick = [this] { SendByName(); };
  ByClickButton = LanternButton(this, 184, 215, 90, 25, simplified ? "lvr002s" : "lvr002");
  ByClickButton->OnClick = [this] { SendByClick(); };
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(600, 25, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->Enabled = 1;
  CloseButton->SetVisible(true);
  CloseButton->OnClick = [this] {
    // The lists go first, since CloseLists also gives up the modal state that Show took.
    CloseLists();
    Hide();
  };
  SubjectsButton = LanternButton(this, 210, 70, 16, 18, "tnd004");
  SubjectsButton->OnClick = [this] { ToggleSubjects(); };
  WishesButton = LanternButton(this, 599, 94, 16, 18, "tnd004");
  WishesButton->OnClick = [this] { ToggleWishes(); };
  // The arrows and the thumb beside the wish box are drawn only.
  UpArrow = LanternButton(this, 601, 124, 13, 12, "tnd002");
  DownArrow = LanternButton(this, 601, 195, 13, 12, "tnd003");
  Thumb = new Tgk_ScrollButton(this);
  Thumb->SetBounds(603, 134, 10, 10);
  Thumb->PicId = WidgetPicIndex("scr005");
  Thumb->Orientation = 1;
  // Start and end of the track are equal, which leaves the thumb a single position.
  Thumb->SetTrackStart(134);
  Thumb->SetTrackEnd(134);
  Thumb->SetVisible(true);
  SubjectEditor = new Tgk_Editor(this);
  SubjectEditor->SetBounds(237, 66, 100, 26);
  SubjectEditor->MaxLength = 8;
  SubjectEditor->SetCaretPicture("crt007");
  SubjectEditor->SetFontColor(0xFFE0);
  SubjectEditor->Enabled = 1;
  SubjectEditor->SetVisible(true);
  WishBox = new Tvy_AirLightMemo(this, this);
  WishBox->SetBounds(31, 119, 570, 80);
  WishBox->VisibleRows = 4;
  WishBox->Enabled = 1;
  WishBox->SetVisible(true);
  SubjectLabel = new Tgk_Label(this);
  SubjectLabel->MoveTo(127, 71);
  SubjectLabel->SetFontColor(0x07E0);
  SubjectLabel->SetText("主题范例");
  SubjectLabel->SetVisible(true);
  WishLabel = new Tgk_Label(this);
  WishLabel->MoveTo(127, 95);
  WishLabel->SetFontColor(0x07E0);
  WishLabel->SetText("点选右边箭头按钮可挑选经典愿望");
  WishLabel->SetVisible(true);
  SetVisible(true);
}

Tvy_AirLightForm::~Tvy_AirLightForm() {
  // The comparison keeps the global intact if some other instance is the registered window.
  if (LanternWindow == this) LanternWindow = nullptr;
}

// Also sets LanternItem to 0, so an item has to be stored after this call, as OpenLanternWindow
// does.
void Tvy_AirLightForm::Reset() {
  SubjectLabel->SetText("主题范例");
  WishLabel->SetText("点选右边箭头按钮可挑选经典愿望");
  SubjectEditor->Clear();
  WishBox->Clear();
  ReceiverName.clear();
  Subject.clear();
  Wish.clear();
  LanternItem = 0;
}

void Tvy_AirLightForm::Show() {
  SetVisible(true);
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetFocus(this);
    GameMenuHandler->SetModal(true, this);
  }
  ByClickButton->SetBounds(184, 215, 90, 25);
  ByNameButton->SetVisible(true);
}

void Tvy_AirLightForm::Hide() {
  // With a handler the hiding is queued rather than done here; the direct call is the fallback
  // when there is none.
  if (GameMenuHandler != nullptr)
    GameMenuHandler->QueueHide(this);
  else
    SetVisible(false);
}

void Tvy_AirLightForm::MarkListsClosed() {
  SubjectListOpen = 0;
  WishListOpen = 0;
}

// Besides freeing both lists this ends the window's modal state, so the send paths call it before
// the player has to click in the map or type in the name prompt.
void Tvy_AirLightForm::CloseLists() {
  FreeSampleList(SubjectList);
  FreeSampleList(WishList);
  SubjectListOpen = 0;
  WishListOpen = 0;
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(false, this);
}

void Tvy_AirLightForm::ToggleSubjects() {
  if (SubjectListOpen == 1) {
    SubjectListOpen = 0;
    if (SubjectList != nullptr) SubjectList->Hide();
    return;
  }
  SubjectListOpen = 1;
  if (SubjectList == nullptr) {
    SubjectList = new Tvy_AirLightList("tnd005");
    SubjectList->OnPick = [this](uint8_t mode, int32_t line) { ListPicked(mode, line); };
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(SubjectList);
  }
  // The position is worked out at each opening from the window's current Left and Top, so a reused
  // list follows a moved window.
  SubjectList->SetLeft(Left + 123);
  SubjectList->SetTop(Top + 87);
  SubjectList->Lines.assign(LanternSubjects.begin(), LanternSubjects.end());
  SubjectList->Second.clear();
  SubjectList->VisibleRows = 6;
  // The 0 is the mode under which ListPicked handles subjects; wishes use 1.
  SubjectList->ShowList(0);
}

void Tvy_AirLightForm::ToggleWishes() {
  if (WishListOpen == 1) {
    WishListOpen = 0;
    if (WishList != nullptr) WishList->Hide();
    return;
  }
  WishListOpen = 1;
  if (WishList == nullptr) {
    WishList = new Tvy_AirLightList("tnd006");
    WishList->OnPick = [this](uint8_t mode, int32_t line) { ListPicked(mode, line); };
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(WishList);
  }
  WishList->SetLeft(Left + 123);
  WishList->SetTop(Top + 112);
  WishList->Lines.clear();
  // The list holds shortened copies in the order of LanternWishes. ListPicked uses the line number
  // to fetch the full wish, so the order and the count must stay the same.
  for (const std::string& w : LanternWishes) WishList->Lines.push_back(w.substr(0, kWishShownBytes));
  WishList->Second.clear();
  WishList->VisibleRows = 6;
  WishList->ShowList(1);
}

void Tvy_AirLightForm::ListPicked(uint8_t mode, int32_t line) {
  if (mode == 0 && SubjectList != nullptr && line >= 0 && line < static_cast<int32_t>(SubjectList->Lines.size())) {
    const std::string& text = SubjectList->Lines[static_cast<size_t>(line)];
    SubjectLabel->SetText(text);
    // The label takes the sample as stored, while the editor takes the converted text, which is
    // what Release later sends.
    SubjectEditor->SetText(ByForm(text));
    SubjectListOpen = 0;
    SubjectList->Hide();
    if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(SubjectEditor);
  } else if (mode == 1 && WishList != nullptr && line >= 0 && line < static_cast<int32_t>(LanternWishes.size())) {
    WishLabel->SetText(LanternWishes[static_cast<size_t>(line)].substr(0, kWishShownBytes));
    WishBox->Clear();
    // The full wish goes into the box, not the shortened line from the list. The added blank at
    // the end is removed again when BuildWish trims.
    WishBox->SetText(ByForm(LanternWishes[static_cast<size_t>(line)] + " "));
    WishBox->CaretToEnd();
    WishListOpen = 0;
    WishList->Hide();
    if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(WishBox);
  }
}

void Tvy_AirLightForm::SendByClick() {
  CloseLists();
  Hide();
  if (GameCursor == nullptr) return;
  GameCursor->SetMode(7);
  // The click comes later, so the action captures nothing and looks up LanternWindow at that
  // moment; if the window has been freed by then, nothing happens.
  GameCursor->ArmClickAction([](uint8_t, uint8_t) {
    if (LanternWindow != nullptr) LanternWindow->ClickSend(PressedObject());
  });
}

void Tvy_AirLightForm::SendByName() {
  CloseLists();
  Hide();
  if (NameEntryPrompt == nullptr) return;
  NameEntryPrompt->ShowInput(
      "请输入接收天灯的玩家姓名(可点选下拉按钮使用玩家名单)", 0,
      [](void* owner, bool ok, const std::string& name) {
        // The owner pointer is only compared with LanternWindow, not dereferenced, so an answer
        // that arrives after the window was freed is ignored.
        if (owner != nullptr && owner == LanternWindow) LanternWindow->NameSend(ok, name);
      },
      this);
}

void Tvy_AirLightForm::ClickSend(HoverObject* hit) {
  // A null hit or an object that is not a Tgk_Man gives a null pointer and so id 0, which ends in
  // the notice. The held cursor is cancelled only after a release.
  auto* man = dynamic_cast<Tgk_Man*>(hit);
  const int32_t id = man != nullptr ? man->Id : 0;
  if (id <= 0) return LanternNotice("赠送天灯请点选玩家");
  Release(id, man->GetName());
  if (GameCursor != nullptr) GameCursor->CancelHeld();
}

void Tvy_AirLightForm::NameSend(bool ok, const std::string& name) {
  // A cancelled prompt sends nothing and shows no notice.
  if (!ok) return;
  // Stays 0 unless the roster yields an entry for the name, so a missing roster and an unknown
  // player end in the same notice.
  int32_t id = 0;
  if (PlayerRoster != nullptr) {
    const Tgk_Player* p = PlayerRoster->GetByIndex(PlayerRoster->IndexOfName(name));
    if (p != nullptr) id = p->Id;
  }
  if (id <= 0) return LanternNotice("无此玩家或玩家未上线，所以无法送天灯");
  Release(id, name);
}

// Joins the box's lines with single blanks and trims the result: "ab" and "cd" become "ab cd " and
// then "ab cd". An empty box gives an empty wish, which SayWish handles as its own case.
std::string Tvy_AirLightForm::BuildWish() const {
  std::string wish;
  for (const std::string& line : WishBox->Lines) wish += TrimBlanks(line) + " ";
  return TrimBlanks(wish);
}

void Tvy_AirLightForm::Release(int32_t id, const std::string& name) {
  ReceiverName = name;
  // Cuts by bytes, not characters, to the same 8 as the editor's MaxLength.
  Subject = SubjectEditor->Text.substr(0, 8);
  Wish = BuildWish();
  if (GameSender != nullptr) GameSender->SendSkyLantern(id, LanternItem, Subject);
  // Must follow the assignments above, because SayWish reads ReceiverName and Wish from the
  // members.
  SayWish(id);
}

void Tvy_AirLightForm::SayWish(int32_t id) {
  // The receiver's id goes in front of the wish as bytes, and the message is sent even when the
  // wish is empty.
  if (GameSender != nullptr) GameSender->SendChannelChat(13, IntToBytes(static_cast<uint32_t>(id)) + Wish);
  std::string echo;
  // A wish with text names both sides, as in "<愿>A: B,hi", also when the receiver is the player.
  // The silent forms apply to an empty wish, and without OwnRole the receiver's name is used.
  if (!Wish.empty())
    echo = "<愿>" + LanternOwnName() + ": " + ReceiverName + "," + Wish;
  else if (OwnRole != nullptr && id == OwnRole->Id)
    echo = "<愿>你默然不语地送了一个天灯给自己";
  else
    echo = "<愿>你默然不语地送了一个天灯给" + ReceiverName;
  if (MessageLog != nullptr) MessageLog->AddChatLine(echo, 14, -1, true);
}

void Tvy_AirLightForm::Paint(Surface& target) {
  if (WidgetPics == nullptr) return;
  WidgetPics->DrawPic(Background, target, Left, Top, true);
  // The constructor looks these two pictures up only for the simplified form, so the same
  // condition guards their drawing.
  if (IsSimplifiedChinese(0) && Overlay1 >= 0 && Overlay2 >= 0) {
    WidgetPics->DrawPic(Overlay1, target, Left + 239, Top + 27, true);
    WidgetPics->DrawPic(Overlay2, target, Left + 27, Top + 65, true);
  }
}

void Tvy_AirLightForm::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  // The background is painted before the base class renders, so that it does not cover what is
  // drawn there. A missing target skips the painting but not the hover test.
  if (h.Target != nullptr) Paint(*h.Target);
  if (h.MouseX >= Left && h.MouseX < Left + Width && h.MouseY >= Top && h.MouseY < Top + Height) h.SetHover(this);
  Tgk_Form::Render(h);
}

void Tvy_AirLightForm::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  Tgk_Form::MouseDown(shift, x, y);
  MarkListsClosed();
}

void OpenLanternWindow(int32_t item) {
  if (LanternWindow == nullptr) {
    LanternWindow = new Tvy_AirLightForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(LanternWindow);
  }
  // Reset must come before the item is stored, since it would clear it. A window still holding an
  // earlier text starts empty again.
  LanternWindow->Reset();
  LanternWindow->LanternItem = item;
  LanternWindow->Show();
}
