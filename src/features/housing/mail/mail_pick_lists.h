// The two small modal lists of the composing window: the friend list
// ("线上好友"), whose clicks add a friend to the ordinary mail's receivers or
// take the friend out again, and the archived-mail list ("存档信件"), whose
// click puts an archived text back into the composing window it serves. One
// design written twice; the differences are the rows and their clicks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/gk_form.h"

class Tgk_Button;
class Tgk_CloseButton;
class Tgk_ScrollButton;

// What both lists share: the scroll track picture, the buttons, the rows.
class MailPickListBase : public Tgk_Form {
 public:
  static constexpr int32_t VisibleRows = 12;

  int32_t TrackPicture = -1;
  Tgk_Button* ScrollUpButton = nullptr;
  Tgk_Button* ScrollDownButton = nullptr;
  int32_t RowCount = 0;
  int32_t RowsDrawn = 0;
  int32_t FirstRow = 0;
  Tgk_ScrollButton* Thumb = nullptr;
  Tgk_CloseButton* CloseButton = nullptr;

  void ScrollUp();
  void ScrollDown();
  void ThumbDrag();
  void UpdateThumb();
  virtual void CloseForm() = 0;

 protected:
  // At (290, 85), 260 x 350, border set 2; the buttons and the thumb with
  // the scroll-up button and the thumb's track of the list.
  MailPickListBase(int32_t upTop, int32_t thumbTop, int32_t trackStart, int32_t trackEnd);
  void ShowModal();
  // Leaves modal mode, takes the window off the manager and frees it.
  template <class F>
  static void FreeNow(F*& global);
};

class Tqel_FriListForm : public MailPickListBase {
 public:
  Tqel_FriListForm();

  std::vector<std::string> Names;
  // One byte per friend, 1 chosen; empty at every opening.
  std::vector<uint8_t> Chosen;

  // The friend names of the settings, rows drawn, then modal and focused.
  void FillList();
  // The drawn row under (x, y) (screen), -1 none.
  int32_t RowAt(int32_t x, int32_t y) const;
  // Whole comma-separated names only: "xaby,ab," less "ab" is "xaby,".
  static std::string RemoveName(const std::string& text, const std::string& name);
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void CloseForm() override;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

class Tqel_MailListForm : public MailPickListBase {
 public:
  Tqel_MailListForm();

  // The kind of the composing window it serves (1..4).
  uint8_t MailKindServed = 1;
  int32_t LastTitle = -1;

  // Binds the list to the composing window of the kind, then modal.
  void ShowFor(uint8_t kind);
  int32_t RowAt(int32_t x, int32_t y) const;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void CloseForm() override;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

extern Tqel_FriListForm* FriendListWindow;
extern Tqel_MailListForm* ArchiveListWindow;
// The title and the text of the archived mail clicked last.
extern std::string PickedArchiveTitle;
extern std::string PickedArchiveText;

void FreeMailPickLists();
