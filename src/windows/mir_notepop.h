// The name menu of the message log: a right press on a chat row opens it
// for the row's sender. Its entries put the sender on the refused-listener
// list or the friend list, open the chat colour window, invite the sender
// to a spar, or copy the row's line to the clipboard.
//
// Entries 1, 2 and 4 need a sender (id above 0); in a cursor mode other
// than the normal one only entries 1 and 2 act.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/gk_form.h"

class TMir_NotePop : public Tgk_PopForm {
 public:
  static constexpr int EntryCount = 5;
  // At (50, 150), 105 x 109, picture "org009".
  TMir_NotePop();

  // The entry 1..5 whose selection rectangle holds the screen point, 0 none.
  int EntryAt(int32_t x, int32_t y) const;
  // Runs an entry as a press would.
  void RunEntry(int entry);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  int32_t mouseX_ = -1;
  int32_t mouseY_ = -1;
  int32_t backgroundPic_ = -1;
};

class Tgk_CloseButton;
class Tgk_Editor;
class Tgk_ModalButton;
class Tgk_Button;

// The chat colour window: the eight chat channels, each drawn in its colour
// (the settings' ChatColours 0..7, RGB565), and "重设". A press on a
// channel opens the colour chooser for it; the reset writes ResetColours at
// once. Held by the message log (Tgk_NoteForm.ColourWindow).
class TMir_SetNoteColor : public Tgk_Form {
 public:
  static constexpr int EntryCount = 8;
  static const uint16_t ResetColours[EntryCount];
  static const char* const EntryLabels[EntryCount];
  // At (290, 110), 260 x 350, picture "add011".
  TMir_SetNoteColor();

  int32_t Selected = -1;
  Tgk_CloseButton* CloseButton = nullptr;

  // Focus and modal.
  void Open();
  // The entry 0..7 whose label area holds the window point, -1 none.
  static int EntryAt(int32_t x, int32_t y);
  static bool InReset(int32_t x, int32_t y) { return x >= 240 && x < 272 && y >= 55 && y < 70; }
  void Close();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  int32_t mouseX_ = -1;
  int32_t mouseY_ = -1;
  int32_t backgroundPic_ = -1;
};

// The colour chooser of one channel: a colour chart and 30 swatches read
// from the background picture, and red, green and blue typed as numbers
// (0..31, 0..63, 0..31). Accept writes the colour into the settings.
class TMir_SelectColor : public Tgk_Form {
 public:
  // At (150, 70), 577 x 412, picture "clr001".
  TMir_SelectColor();

  int32_t Entry = 0;
  uint16_t Colour = 0;
  uint8_t Red = 0, Green = 0, Blue = 0;
  Tgk_Editor* Fields[3] = {nullptr, nullptr, nullptr};
  Tgk_Button* OkButton = nullptr;
  Tgk_Button* CancelButton = nullptr;

  // Takes the entry's colour (0..7), fills the fields, focus and modal.
  void Open(int32_t entry);
  // The three fields from the colour.
  void SplitColor();
  // The colour from the fields (an empty or non-numeric field counts 0).
  void ComposeColor();
  // Once a frame: a field at or above its limit is emptied; a changed
  // field composes the colour.
  void CheckFields();
  // Whether the window point lies on the chart or a swatch.
  static bool OnChart(int32_t x, int32_t y);
  void Accept();
  void Close();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  int32_t backgroundPic_ = -1;
};

// The chooser; null while closed.
extern TMir_SelectColor* ColourChooser;

// The stops of the channel-switch command: eight switches in two columns,
// worked on a copy that OK writes to the settings' ChannelSwitchFlags.
class TMir_ChannelHotKey : public Tgk_Form {
 public:
  static constexpr int ItemCount = 8;
  // At (290, 170), 238 x 210, picture "add005".
  TMir_ChannelHotKey();

  std::array<uint8_t, ItemCount> Flags{};
  Tgk_ModalButton* OkButton = nullptr;
  Tgk_ModalButton* CancelButton = nullptr;

  // Copies the flags from the settings, focus on OK, modal.
  void Open();
  void SaveFlags();
  // The item whose press area (5 px above its text, 16 high, 96 wide) holds
  // the window point; -1 none.
  static int ItemAt(int32_t x, int32_t y);
  static std::string ItemLabel(int item, bool on);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  int32_t mouseX_ = -1;
  int32_t mouseY_ = -1;
  int32_t backgroundPic_ = -1;
};

// The window the command bar made last; null before.
extern TMir_ChannelHotKey* ChannelHotKeyWindow;
// Made afresh at each use (a hidden window of the last use is freed).
void OpenChannelHotKey();
