// The chat colour window, its colour chooser and the stops of the
// channel-switch command: settings of the character that the server never
// hears of.
#include <cstdlib>

#include "stage/gk_gameset.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/form_render.h"
#include "windows/gk_noteform.h"
#include "windows/mir_notepop.h"

TMir_SelectColor* ColourChooser = nullptr;
// Still points at the last window after use, until OpenChannelHotKey replaces it.
TMir_ChannelHotKey* ChannelHotKeyWindow = nullptr;

// Index i means the same channel here, in EntryLabels and in the settings' ChatColours, so the
// three must be reordered together.
const uint16_t TMir_SetNoteColor::ResetColours[EntryCount] = {0x07FE, 0x07D2, 0x07E0, 0x9FE0,
                                                              0xFE04, 0xF01F, 0xFFE0, 0xF816};
const char* const TMir_SetNoteColor::EntryLabels[EntryCount] = {"千里传音", "传音入密", "轻声细语", "门派交谈",
                                                                "组织交谈", "队伍交谈", "好友交谈", "拍卖资讯"};

namespace {

// Gives 0, black in RGB565, when there are no settings or the entry is out of range, so Paint and
// the chooser can call it without a test of their own.
uint16_t NoteColourOf(int entry) {
  return GameSettings != nullptr && entry >= 0 && entry < TMir_SetNoteColor::EntryCount
             ? GameSettings->ChatColours[static_cast<size_t>(entry)]
             : 0;
}

// A field's number: -1 for an empty field, the value of its leading digits
// otherwise (text that is no number counts 0, and never fails).
int32_t FieldNumber(const std::string& text) {
  if (text.empty()) return -1;
  int32_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    v = v * 10 + (c - '0');
    // Stopping once the value passes 9999 keeps a long run of digits from overflowing; the result
    // can reach 99999, still far above each limit it is compared with.
    if (v > 9999) break;
  }
  return v;
}

// Exclusive limits for red, green and blue: the 5, 6 and 5 bits of an RGB565 colour.
constexpr int32_t kColourLimits[3] = {32, 64, 32};

}  // namespace

// ---- the channel list ----

TMir_SetNoteColor::TMir_SetNoteColor() {
  SetBounds(290, 110, 260, 350);
  backgroundPic_ = WidgetPicIndex("add011");
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(264, 10, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->SetVisible(true);
  CloseButton->OnClick = [this] { Close(); };
}

void TMir_SetNoteColor::Open() {
  Visible = 1;
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetFocus(this);
    GameMenuHandler->SetModal(true, this);
  }
}

int TMir_SetNoteColor::EntryAt(int32_t x, int32_t y) {
  // Rows are 20 pixels high without gaps from y 72, so y 115 falls in 112..131 and gives entry 2.
  for (int i = 0; i < EntryCount; ++i)
    if (x >= 110 && x < 206 && y >= 72 + 20 * i && y < 92 + 20 * i) return i;
  return -1;
}

void TMir_SetNoteColor::Close() {
  // The log's pointer is cleared before the window goes, so that it can't be left pointing at a
  // freed form. The test keeps a newer window's pointer intact.
  if (MessageLog != nullptr && MessageLog->ColourWindow == this) MessageLog->ColourWindow = nullptr;
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetModal(false, nullptr);
    GameMenuHandler->RemoveForm(this);
    // Close runs from the close button's own OnClick, so with a handler the window is queued for
    // freeing and not deleted on the spot.
    GameMenuHandler->QueueFree(this);
  } else {
    delete this;
  }
}

void TMir_SetNoteColor::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int entry = EntryAt(x - Left, y - Top);
  if (entry >= 0) {
    Selected = entry;
    // A chooser that is already open is reused and moved to the new channel. A new one is added to
    // the handler before Open, which asks that handler for focus and modal state.
    if (ColourChooser == nullptr) {
      ColourChooser = new TMir_SelectColor();
      if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(ColourChooser);
    }
    ColourChooser->Open(entry);
    return;
  }
  if (InReset(x - Left, y - Top) && GameSettings != nullptr)
    for (int i = 0; i < EntryCount; ++i) GameSettings->ChatColours[static_cast<size_t>(i)] = ResetColours[i];
}

void TMir_SetNoteColor::Paint(Surface& target) {
  if (WidgetPics != nullptr && backgroundPic_ >= 0) WidgetPics->DrawPic(backgroundPic_, target, Left, Top, false);
  DrawWidgetText(target, {2, Left + 45, Top + 25, 0, 0xFFE0, 0, 256, 18, "设定频道字型颜色", true});
  const int hot = EntryAt(mouseX_ - Left, mouseY_ - Top);
  for (int i = 0; i < EntryCount; ++i) {
    const uint16_t c = NoteColourOf(i);
    // The row under the mouse swaps its colours: black letters on the channel's colour.
    if (i == hot)
      DrawWidgetText(target, {0, Left + 110, Top + 72 + 20 * i, 0, 0, c, 256, 18, EntryLabels[i], false});
    else
      DrawWidgetText(target, {0, Left + 110, Top + 72 + 20 * i, 0, c, 0, 256, 18, EntryLabels[i], true});
  }
  const bool resetHot = InReset(mouseX_ - Left, mouseY_ - Top);
  DrawWidgetText(target, {0, Left + 240, Top + 55, 0, resetHot ? 0 : 0xFFFF, resetHot ? 0xFFFF : 0, 32, 18, "重设",
                          !resetHot});
}

void TMir_SetNoteColor::Render(Tgk_MenuHandler& h) { RenderUnderMouse(*this, h, mouseX_, mouseY_); }

// ---- the colour chooser ----

TMir_SelectColor::TMir_SelectColor() {
  SetBounds(150, 70, 577, 412);
  backgroundPic_ = WidgetPicIndex("clr001");
  const int32_t ys[3] = {251, 275, 300};
  for (int i = 0; i < 3; ++i) {
    auto* f = new Tgk_Editor(this);
    f->SetBounds(225, ys[i], 65, 18);
    f->SetCaretPicture("crt005");
    // Two characters are enough for 63, but they also let 64..99 be typed, which is why
    // CheckFields has to test the limits.
    f->SetMaxLength(2);
    f->SetFontColor(0x001F);
    f->SetVisible(true);
    Fields[i] = f;
  }
  OkButton = new Tgk_Button(this);
  OkButton->SetBounds(132, 332, 97, 30);
  OkButton->SetPicture("clr002");
  OkButton->SetVisible(true);
  OkButton->OnClick = [this] { Accept(); };
  CancelButton = new Tgk_Button(this);
  CancelButton->SetBounds(347, 332, 97, 30);
  CancelButton->SetPicture("clr003");
  CancelButton->SetVisible(true);
  CancelButton->OnClick = [this] { Close(); };
}

void TMir_SelectColor::Open(int32_t entry) {
  // An entry out of range becomes 0. Paint and Accept index the labels and the settings with Entry
  // unchecked, so this line is what keeps them within bounds.
  Entry = entry < 0 || entry >= TMir_SetNoteColor::EntryCount ? 0 : entry;
  Colour = NoteColourOf(Entry);
  SplitColor();
  Visible = 1;
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetFocus(Fields[0]);
    GameMenuHandler->SetModal(true, this);
  }
}

// Splits RGB565 into its parts: 0xFE04 gives red 31, green 48 and blue 4. Rewriting the texts here
// also keeps CheckFields from seeing a difference and composing the colour again.
void TMir_SelectColor::SplitColor() {
  Red = static_cast<uint8_t>(Colour >> 11);
  Green = static_cast<uint8_t>((Colour >> 5) & 63);
  Blue = static_cast<uint8_t>(Colour & 31);
  Fields[0]->SetText(std::to_string(Red));
  Fields[1]->SetText(std::to_string(Green));
  Fields[2]->SetText(std::to_string(Blue));
}

void TMir_SelectColor::ComposeColor() {
  int32_t v[3];
  for (int i = 0; i < 3; ++i) {
    const int32_t n = FieldNumber(Fields[i]->Text);
    // Empty and over-limit fields count 0, so no part can spill into the bits of its neighbour
    // when the colour is put together.
    v[i] = n < 0 || n >= kColourLimits[i] ? 0 : n;
  }
  Red = static_cast<uint8_t>(v[0]);
  Green = static_cast<uint8_t>(v[1]);
  Blue = static_cast<uint8_t>(v[2]);
  // The reverse of SplitColor: 31 * 2048 + 48 * 32 + 4 = 65028, which is 0xFE04.
  Colour = static_cast<uint16_t>(Red * 2048 + Green * 32 + Blue);
}

// Compares each text with the part last stored, so the colour follows typing without a change
// event. An emptied field doesn't compose by itself: the colour keeps its old part until another
// field differs, and then the empty one counts 0.
void TMir_SelectColor::CheckFields() {
  const uint8_t stored[3] = {Red, Green, Blue};
  for (int i = 0; i < 3; ++i) {
    const std::string& text = Fields[i]->Text;
    const int32_t n = FieldNumber(text);
    if (n >= kColourLimits[i]) {
      Fields[i]->SetText("");
    } else if (!text.empty() && text != std::to_string(stored[i])) {
      ComposeColor();
      // ComposeColor has read all three fields, so the rest need no look in this frame.
      return;
    }
  }
}

bool TMir_SelectColor::OnChart(int32_t x, int32_t y) {
  // The chart comes first, then five columns and six rows of swatches, 33 pixels square at a pitch
  // of 40. Point (355, 115) lies in column 1, row 1; (345, 75) falls in the gap between two
  // columns and misses.
  if (x >= 75 && x < 277 && y >= 71 && y < 230) return true;
  for (int c = 0; c < 5; ++c)
    for (int r = 0; r < 6; ++r)
      if (x >= 310 + 40 * c && x < 343 + 40 * c && y >= 70 + 40 * r && y < 103 + 40 * r) return true;
  return false;
}

void TMir_SelectColor::MouseDown(uint8_t, int32_t x, int32_t y) {
  // The background is drawn at Left, Top, so a window point is also the picture's pixel position.
  if (OnChart(x - Left, y - Top) && WidgetPics != nullptr && backgroundPic_ >= 0)
    Colour = WidgetPics->GetPixelAt(backgroundPic_, x - Left, y - Top);
  // Runs for a press off the chart too, which puts the current numbers back into emptied or
  // half-typed fields.
  SplitColor();
}

void TMir_SelectColor::Accept() {
  if (GameSettings != nullptr) GameSettings->ChatColours[static_cast<size_t>(Entry)] = Colour;
  Close();
}

void TMir_SelectColor::Close() {
  if (ColourChooser == this) ColourChooser = nullptr;
  // The channel list was modal before the chooser took over. It gets that state back below, after
  // the chooser has released its own; the other order would leave the list without it.
  TMir_SetNoteColor* list = MessageLog != nullptr ? MessageLog->ColourWindow : nullptr;
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetModal(false, nullptr);
    GameMenuHandler->RemoveForm(this);
    GameMenuHandler->QueueFree(this);
    if (list != nullptr) GameMenuHandler->SetModal(true, list);
  } else {
    delete this;
  }
}

void TMir_SelectColor::Paint(Surface& target) {
  if (WidgetPics != nullptr && backgroundPic_ >= 0) WidgetPics->DrawPic(backgroundPic_, target, Left, Top, false);
  DrawWidgetText(target, {2, Left + 135, Top + 30, 0, 0x0841, 0, 150, 15, TMir_SetNoteColor::EntryLabels[Entry], true});
  DrawWidgetText(target, {0, Left + 165, Top + 251, 0, 0xF800, 0, 72, 15, "红0-31", true});
  DrawWidgetText(target, {0, Left + 165, Top + 275, 0, 0x0540, 0, 72, 15, "绿0-63", true});
  DrawWidgetText(target, {0, Left + 165, Top + 300, 0, 0x001F, 0, 72, 15, "蓝0-31", true});
  // Surfaces are RGB565, so the preview takes the colour as it is.
  target.FillRect({Left + 72, Top + 255, Left + 150, Top + 309}, Colour);
}

void TMir_SelectColor::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  // Checked before drawing, so the preview shows what is typed as of this frame.
  CheckFields();
  RenderSelfAndChildren(h);
}

// ---- the channel-switch stops ----

namespace {

// Items run left to right, then down: item 5 sits in the right column of the third row, at x 130,
// y 90.
int32_t HotKeyX(int item) { return 20 + 110 * (item % 2); }
int32_t HotKeyY(int item) { return 50 + 20 * (item / 2); }

}  // namespace

TMir_ChannelHotKey::TMir_ChannelHotKey() {
  SetBounds(290, 170, 238, 210);
  SetBorderWidth(8);
  UseBorderSet3();
  backgroundPic_ = WidgetPicIndex("add005");
  auto button = [this](int32_t left, const char* pic) {
    auto* b = new Tgk_ModalButton(this);
    b->SetBounds(left, 165, 48, 20);
    b->SetPicture(pic);
    b->SetVisible(true);
    return b;
  };
  OkButton = button(50, "yes001");
  OkButton->OnClick = [this] { SaveFlags(); };
  // No OnClick is set: Flags is only a copy, so changes are dropped simply because SaveFlags isn't
  // called.
  CancelButton = button(135, "yes002");
}

int TMir_ChannelHotKey::ItemAt(int32_t x, int32_t y) {
  for (int i = 0; i < ItemCount; ++i) {
    const int32_t ix = HotKeyX(i), iy = HotKeyY(i) - 5;
    if (x >= ix && x < ix + 96 && y >= iy && y < iy + 16) return i;
  }
  return -1;
}

std::string TMir_ChannelHotKey::ItemLabel(int item, bool on) {
  // The last name differs from the colour window's EntryLabels, so the two lists can't be merged.
  static const char* const kNames[ItemCount] = {"千里传音", "传音入密", "轻声细语", "门派交谈",
                                                "组织交谈", "队伍交谈", "好友交谈", "客服中心"};
  if (item < 0 || item >= ItemCount) return {};
  return std::string(kNames[item]) + (on ? " 开" : " 关");
}

void TMir_ChannelHotKey::Open() {
  if (GameSettings != nullptr)
    for (int i = 0; i < ItemCount; ++i) Flags[static_cast<size_t>(i)] = GameSettings->ChannelSwitchFlags[static_cast<size_t>(i)];
  Visible = 1;
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetFocus(OkButton);
    GameMenuHandler->SetModal(true, this);
  }
}

void TMir_ChannelHotKey::SaveFlags() {
  if (GameSettings == nullptr) return;
  for (int i = 0; i < ItemCount; ++i) GameSettings->ChannelSwitchFlags[static_cast<size_t>(i)] = Flags[static_cast<size_t>(i)];
}

void TMir_ChannelHotKey::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int item = ItemAt(x - Left, y - Top);
  if (item < 0) return;
  uint8_t& f = Flags[static_cast<size_t>(item)];
  // Changes the copy only; a stored value other than 0 or 1 counts as on and turns to 0.
  f = f ? 0 : 1;
}

void TMir_ChannelHotKey::Paint(Surface& target) {
  if (WidgetPics != nullptr && backgroundPic_ >= 0) WidgetPics->DrawPic(backgroundPic_, target, Left, Top, true);
  DrawWidgetText(target, {2, Left + 48, Top + 15, 0, 0x001F, 0x07E0, 192, 18, "设定切换频道", false});
  for (int i = 0; i < ItemCount; ++i) {
    const int32_t x = HotKeyX(i), y = HotKeyY(i);
    const bool on = Flags[static_cast<size_t>(i)] != 0;
    const bool hot = mouseX_ - Left >= x && mouseX_ - Left < x + 96 && mouseY_ - Top >= y && mouseY_ - Top < y + 16;
    DrawWidgetText(target, {0, Left + x, Top + y, 0, hot ? 0x001F : (on ? 0x0841 : 0xF800), hot ? 0x07E0 : 0, 128,
                            18, ItemLabel(i, on), !hot});
  }
}

void TMir_ChannelHotKey::Render(Tgk_MenuHandler& h) { RenderUnderMouse(*this, h, mouseX_, mouseY_); }

// The old window leaves the handler before it is freed, and the pointer is overwritten right
// after. AddForm comes before Open because Open sets focus and modal state through the handler.
void OpenChannelHotKey() {
  if (ChannelHotKeyWindow != nullptr) {
    if (GameMenuHandler != nullptr) {
      GameMenuHandler->RemoveForm(ChannelHotKeyWindow);
      GameMenuHandler->QueueFree(ChannelHotKeyWindow);
    } else {
      delete ChannelHotKeyWindow;
    }
  }
  ChannelHotKeyWindow = new TMir_ChannelHotKey();
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(ChannelHotKeyWindow);
  ChannelHotKeyWindow->Open();
}
