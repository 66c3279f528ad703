// The option list: the window in which NPC services, shops, the command bar
// and many features list rows for the player to choose from. Created once
// with the shared dialogs and reused by every builder.
//
// A builder always goes: SetBounds (which resets the layout), set texts,
// colours and callbacks, add the rows and their per-row values in step,
// ShowList(1) (fixed list, all rows) or ShowList(2) (scrolling list), then
// the after-show settings (SetPageRows, SetRowsTop, ExtraStyle, buttons).
//
// What callers rely on:
// - While the list is shown, SetBounds and ShowList do nothing: a builder
//   that may run over a shown list calls CloseList first.
// - A row's pick box is 8 pixels per byte of its text by 16 high, whatever
//   the pitch; a press on no row calls nothing and keeps the list open.
// - The list is closed before OnChoose / OnRightChoose unless the builder
//   cleared the close flag; the callbacks get the 1-based row, and Rows and
//   the per-row values are still the list's.
// - Rows past the 300th get no delayed item hover.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_form.h"
#include "ui/mir_popform.h"
#include "ui/mir_scrollbar.h"

// The description pop of the list: a scrolling column of text lines that
// hover callbacks fill.
class TValentNotePop : public TMir_PopForm {
 public:
  // At (0, 0), 254 x 300, picture "add007", hidden.
  TValentNotePop();
  std::vector<std::string> Lines;
  void BuildScrollButtons() override;
  // Replaces the lines and pops up at (x, y).
  void ShowLines(const std::vector<std::string>& lines, int32_t x, int32_t y);
  void Paint(Surface& target) override;
};

// The first five bytes of an inventory entry: what the item hover shows.
struct RowItemSlot {
  uint16_t ItemId = 0;
  uint16_t SlotWord = 0;
  uint8_t SlotByte = 0;
};

using ListCallback = std::function<void(void* context, int32_t row)>;

class TMir_Form : public Tgk_Form {
 public:
  static constexpr int32_t kHoverRows = 300;
  static constexpr int32_t kMarkRows = 10;
  static constexpr int32_t kItemSlots = 500;
  static constexpr int32_t kEntryPairs = 100;
  static constexpr uint32_t kItemHoverDelayMs = 400;

  // Hidden until a builder shows its list.
  TMir_Form();
  ~TMir_Form() override;

  uint8_t Mode = 0;
  // Wider than a byte: a caption wider than the window or a tall list with
  // few rows gives values a byte cannot hold.
  int32_t RowPitch = 0;
  uint8_t CaptionTop = 30;
  uint8_t Header1Top = 65;
  int32_t CaptionLeft = 0;
  uint8_t Header1Left = 0;
  uint8_t Header2Left = 0;
  uint8_t RowLeft = 0;
  uint16_t RowColor = 31;
  uint16_t CaptionColor = 31;
  uint16_t Header1Color = 0;
  uint16_t Header2Color = 0;
  uint16_t Header2Top = 65;
  int16_t RowsTop = 0;
  int16_t HoverRow = -1;
  int32_t ChosenRow = -1;
  // A choice the list's owner still has to act on (0 none); several cursor
  // actions drop it.
  int32_t PendingChoice = 0;
  bool BigCaption = false;
  bool HoverHighlight = true;
  bool Showing = false;
  bool CloseOnChoose = true;
  bool CloseOnRightChoose = true;
  std::string Caption;
  std::string Header1;
  std::string Header2;
  std::string PictureKey;
  std::vector<int32_t> RowX;
  ListCallback OnChoose;
  ListCallback OnRightChoose;
  ListCallback OnHover;
  void* ChooseContext = nullptr;
  void* RightChooseContext = nullptr;
  void* HoverContext = nullptr;
  std::vector<int32_t> RowValues, RowValues2, RowValues3;
  std::vector<std::string> RowNames;
  std::vector<std::string> Rows;
  std::vector<void*> RowObjects;
  Tgk_Button* OkButton = nullptr;
  Tgk_Button* CancelButton = nullptr;
  Tgk_CloseButton* CloseButton = nullptr;
  TMir_ScrollBar* ScrollBar = nullptr;
  int32_t Context = 0;
  int32_t Context2 = 0, Context3 = 0, Context4 = 0;
  std::array<uint16_t, kItemSlots> RowItemIds{};
  std::array<RowItemSlot, kItemSlots> RowSlots{};
  std::array<RowItemSlot, kHoverRows> HoverSlots{};
  bool MarkRows = false;
  std::array<bool, kMarkRows> RowMarks{};
  uint8_t ExtraStyle = 0;
  uint8_t SelectedTab = 0;
  std::string TabData;
  std::array<std::pair<std::string, std::string>, kEntryPairs> EntryPairs;
  std::string PendingText;
  TValentNotePop* TextPop = nullptr;
  bool ItemHoverPending = false;
  uint32_t ItemHoverStart = 0;
  int32_t ItemHoverRow = -1;
  bool ItemHover = false;
  std::array<int32_t, 3> RowIds3{};

  Tgk_GrBasic* SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
  void ResetLayout();
  void AddRow(std::string_view text);
  void AddRowWithObject(std::string_view text, void* object);
  void ClearRows();
  void ShowList(uint8_t mode);
  void CloseList();
  void SetPageRows(int32_t pitch);
  void SetRowsTop(int16_t offset);
  void SetScrollUpButton(int16_t left, int16_t top, int16_t width, int16_t height, std::string_view key);
  void SetScrollDownButton(int16_t left, int16_t top, int16_t width, int16_t height, std::string_view key);
  void SetScrollThumb(int16_t left, int16_t top, int16_t width, int16_t height, std::string_view key);
  void OffsetScrollBar(int16_t dx, int16_t dy);
  // Rebuilds the rows of tab 1..4 from TabData (7-byte entries); a trailing
  // piece shorter than an entry is dropped.
  void FillTabRows(int32_t tab);
  // The helper that hover callbacks call to start the delayed item hover
  // for a row (nothing when that row is already waiting or shown).
  void StartItemHover(int32_t index);

  // The rows on screen: the first row index and how many.
  int32_t FirstRowOnScreen() const;
  int32_t RowsOnScreen() const;
  // The pick box (screen pixels) of screen line i.
  Rect PickBox(int32_t line) const;
  // The tab strip's label box of tab n (1..4).
  static Rect TabBox(int32_t n);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;


 private:
  void LayoutRows();
  // The index of the row under (x, y), or -1; marks honoured when asked.
  int32_t RowAt(int32_t x, int32_t y, bool honourMarks) const;
  int32_t hoveredThisFrame_ = -1;
};

// The option list; created by CreateSharedDialogs.
extern TMir_Form* OptionListForm;
