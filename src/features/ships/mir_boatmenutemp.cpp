/*
 * Draws a ship-style panel along the bottom of the screen and runs its chat line through the
 * control bar, which stays in existence but hidden. OpenForRide creates the single FerryPanel and
 * ClosePanel frees it, each switching the control bar's visibility the other way. Text typed here
 * is copied into the bar's editor, the bar sends it or steps its history, and the outcome is read
 * back from that editor. In each frame Render paints the background, tests the pointer for the
 * pop-up, lets the base form do its part and adds the two tips last.
 */
#include "features/ships/mir_boatmenutemp.h"

#include "chars/gk_manmanager.h"
#include "features/ships/mir_workerpop.h"
#include "features/ships/sea_chat_widgets.h"
#include "features/ships/sea_geometry.h"
#include "res/frame_now.h"
#include "text/character_form.h"
#include "ui/form_closing.h"
#include "ui/gk_button.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_controlform.h"
#include "windows/gk_selecttalkerform.h"
#include "world/gk_scenectrl.h"

TMir_BoatMenuTemp* FerryPanel = nullptr;

namespace {

Tgk_Button* FerryButton(TMir_BoatMenuTemp* panel, int32_t x, int32_t y, int32_t w, int32_t h, const char* picture) {
  auto* b = new Tgk_Button(panel);
  b->SetBounds(x, y, w, h);
  b->SetPicture(picture);
  return b;
}

// Tests the raw pointer in screen pixels, not panel ones, without asking which form lies there.
// Right and bottom are exclusive, so 502 to 520 covers the 18 columns 502 to 519.
bool MouseIn(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (GameMenuHandler == nullptr) return false;
  const int32_t x = GameMenuHandler->MouseX, y = GameMenuHandler->MouseY;
  return x >= left && x < right && y >= top && y < bottom;
}

void Tip(Surface& target, int32_t x, int32_t y, const std::string& text) {
  DrawWidgetText(target, {0, x, y, 0, 0x0841, 0xFFE0, 300, 15, text, false});
}

}  // namespace

TMir_BoatMenuTemp::TMir_BoatMenuTemp() {
  SetBounds(0, 442, 800, 158);
  // Entry 0 is a filler so that button numbers 1 to 8 index the table directly; ActionButtons has
  // the same shape, and its element 0 stays null.
  static constexpr std::array<const char*, 9> kHints = {"", "肉搏", "起锚", "扬帆", "援助",
                                                        "分配", "用水手划", "修复", "登岸"};
  // The ship panel's buttons; no press action (a ferry passenger commands
  // nothing).
  for (int32_t n = 1; n <= 8; ++n) {
    Tgk_Button* b = AddShipActionButton(this, n);
    b->Hint = kHints[static_cast<size_t>(n)];
    ActionButtons[static_cast<size_t>(n)] = b;
  }
  ChatInput = new Tgk_Editor(this);
  ChatInput->SetBounds(232, 137, 336, 20);
  ChatInput->SetMaxLength(84);
  ChatInput->OnEnter = [this](uint16_t, uint8_t) { SendChat(); };
  ChatInput->OnPageUp = [this](uint16_t, uint8_t) { PreviousChatLine(); };
  ChatInput->OnPageDown = [this](uint16_t, uint8_t) { NextChatLine(); };
  ChannelButton = new TMir_TempDlgButton(this);
  ChannelButton->SetBounds(158, 137, 76, 20);
  // Start on the channel the bar shows, because SendChat sends through the bar.
  if (ControlBar != nullptr && ControlBar->ChannelButton != nullptr)
    ChannelButton->SetChannel(ControlBar->ChannelButton->Channel);
  ChannelButton->OnChannelStepped = [this] {
    if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(ChatInput);
  };
  ChannelListButton = FerryButton(this, 138, 136, 20, 20, "btn001");
  ChannelList = new TMir_ChannelPop(3);
  InfoPop = new TMir_WorkerPop();
  InfoPop->Mode = 7;
  // The two pop-ups are forms of their own, made without this panel as owner, so they are
  // registered here and the destructor has to take them out again.
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->AddForm(ChannelList);
    GameMenuHandler->AddForm(InfoPop);
  }
  ChannelListButton->OnClick = [this] { Tgk_PopForm::PopupAt(ChannelList, 0, 0); };
}

TMir_BoatMenuTemp::~TMir_BoatMenuTemp() {
  for (Tgk_Form* pop : {static_cast<Tgk_Form*>(ChannelList), static_cast<Tgk_Form*>(InfoPop)}) {
    if (pop == nullptr) continue;
    // Unregister before deleting, or the handler would be left with a pointer to a freed form.
    if (GameMenuHandler != nullptr) GameMenuHandler->RemoveForm(pop);
    delete pop;
  }
}

void TMir_BoatMenuTemp::OpenForRide() {
  if (FerryPanel != nullptr) return;
  SetFormShown(ControlBar, false);
  // The next line uses the pointer unchecked, so this call has to leave FerryPanel set.
  EnsureHeldForm(FerryPanel);
  FerryPanel->Focus();
}

void TMir_BoatMenuTemp::Focus() {
  if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(this);
}

void TMir_BoatMenuTemp::ClosePanel() {
  if (FerryPanel == nullptr) return;
  CloseHeldForm(FerryPanel);
  SetFormShown(ControlBar, true);
}

void TMir_BoatMenuTemp::ChooseChannel(int32_t index) {
  if (ChannelButton != nullptr) ChannelButton->SetChannel(static_cast<uint8_t>(index));
  if (ControlBar != nullptr && ControlBar->ChannelButton != nullptr)
    ControlBar->ChannelButton->SetChannel(static_cast<uint8_t>(index));
  if (GameMenuHandler != nullptr && ChatInput != nullptr) GameMenuHandler->SetFocus(ChatInput);
  if (index == 1 && WhisperTargetWindow != nullptr) WhisperTargetWindow->ResetInput();
}

void TMir_BoatMenuTemp::SendChat() {
  if (ControlBar == nullptr || ControlBar->ChatEditor == nullptr || ChatInput == nullptr) return;
  ControlBar->ChatEditor->SetText(ChatInput->Text);
  ControlBar->SendChatLine();
  // A bar editor that still holds the same text is read as a line not sent, so the text stays
  // here; a changed or emptied one lets it go.
  if (ControlBar->ChatEditor->Text != ChatInput->Text) ChatInput->Clear();
}

void TMir_BoatMenuTemp::PreviousChatLine() {
  if (ControlBar == nullptr || ControlBar->ChatEditor == nullptr || ChatInput == nullptr) return;
  // HistoryPrev works on the bar, so the stepped line has to be copied back from the bar's editor.
  ControlBar->HistoryPrev();
  ChatInput->SetText(ControlBar->ChatEditor->Text);
}

void TMir_BoatMenuTemp::NextChatLine() {
  if (ControlBar == nullptr || ControlBar->ChatEditor == nullptr || ChatInput == nullptr) return;
  ControlBar->HistoryNext();
  ChatInput->SetText(ControlBar->ChatEditor->Text);
}

void TMir_BoatMenuTemp::Paint(Surface& target) {
  // Cuts one rectangle out of a picture strip and places it relative to the panel. The label rows
  // start 16 apart (0, 16, 32, 48) and are 14 high; the icons follow each other every 18 rows.
  auto part = [&](const char* name, int32_t x, int32_t y, const Rect& r) {
    if (WidgetPics != nullptr) WidgetPics->DrawPicRect(WidgetPics->IndexOfPic(name), target, Left + x, Top + y, r, true);
  };
  if (WidgetPics != nullptr) WidgetPics->DrawPic(WidgetPics->IndexOfPic("seaf37"), target, Left, Top, true);
  const char* labels = IsSimplifiedChinese(0) ? "seaf65" : "seaf44";
  part(labels, 680, 45, Rect{0, 0, 101, 14});
  part(labels, 687, 68, Rect{0, 16, 101, 30});
  part(labels, 695, 91, Rect{0, 32, 101, 46});
  part(labels, 699, 112, Rect{0, 48, 101, 62});
  part("seaf45", 358, 33, Rect{0, 92, 75, 169});
  part("seaf45", 712, 142, Rect{74, 132, 143, 139});
  part("seaf45", 592, 142, Rect{74, 126, 143, 133});
  part("seaf63", 245, 35, Rect{0, 0, 18, 18});
  part("seaf63", 267, 35, Rect{0, 18, 18, 36});
  part("seaf63", 291, 35, Rect{0, 36, 18, 54});
  part("seaf63", 480, 35, Rect{0, 54, 18, 72});
  if (WidgetPics != nullptr) WidgetPics->DrawPic(WidgetPics->IndexOfPic("seaf69"), target, Left + 504, Top + 35, true);
  auto number = [&](int32_t v, int32_t x, int32_t y) {
    DrawWidgetText(target, {0, Left + x, Top + y, 0, 0xFFE0, 0, 100, 15, std::to_string(v), true});
  };
  number(100000, 723, 45);
  number(1000, 727, 68);
  number(5000, 736, 91);
  number(0, 740, 113);
}

void TMir_BoatMenuTemp::Render(Tgk_MenuHandler& handler) {
  if (Visible == 0) return;
  if (handler.Target != nullptr) Paint(*handler.Target);
  // The sea-zone icon: after a first rest of 400 ms the pop-up opens.
  if (MouseIn(502, 477, 520, 495)) {
    if (Hovering == 0) {
      Hovering = 1;
      HoverStart = FrameNow;
    }
    // With HoverStart at 10000 the pop-up opens from 10400 on; the Visible test keeps it from
    // being opened anew in each frame of the rest.
    if (FrameNow - HoverStart >= 400 && InfoPop != nullptr && InfoPop->Visible == 0) {
      SeaZoneText = SeaZoneName(GameScene != nullptr ? GameScene->MapNumber : 0);
      Tgk_PopForm::PopupAt(InfoPop, 0, 0);
    }
  }
  // The panel's top 30 rows are see-through for the pointer.
  if (handler.MouseX >= Left && handler.MouseX < Left + Width && handler.MouseY >= Top + 30 &&
      handler.MouseY < Top + Height)
    handler.SetHover(this);
  Tgk_Form::Render(handler);
  if (handler.Target == nullptr) return;
  // Drawn after the base form so that the tips lie over it. The bounds are screen pixels: the
  // strip painted at panel row 142 lands at 442 + 142 = 584, inside 581 to 594.
  if (MouseIn(583, 581, 668, 594)) Tip(*handler.Target, 572, 561, "动力值 3000/3000");
  if (MouseIn(703, 581, 787, 594)) Tip(*handler.Target, 647, 561, "耐久度 25000/25000");
}
