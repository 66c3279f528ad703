// The flower gift window: the player writes a love phrase (or picks one of
// the ready-made phrases from a pop-up list) and gives the flower to a
// player, by clicking the character on the map or by typing the name. The
// gift is two messages: the flower itself (128) and the phrase as a chat line
// on channel 11 with the receiver's id ahead of it; the phrase is echoed
// into the own chat log as "<情>".
//
// What callers rely on:
// - OpenFlowerWindow(item) creates the window when FlowerWindow is null,
//   stores the item and opens it with an empty phrase box.
// - The give buttons only hide the window; its close button frees it (and
//   the phrase list) and clears FlowerWindow.
// - The click callback sends only in give mode 1, the name callback only in
//   mode 2: a stale callback does nothing.
#pragma once

#include <cstdint>
#include <string>

#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_form.h"
#include "ui/gk_label.h"
#include "ui/gk_listbox.h"
#include "ui/gk_scrollbar.h"
#include "ui/tev_memo.h"

class HoverObject;
class Tvy_GiveFlowerForm;

// The phrase box: a press also marks the phrase list closed.
class Tvy_Memo : public TTev_Memo {
 public:
  explicit Tvy_Memo(Tgk_GrBasic* parent, Tvy_GiveFlowerForm* owner);
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  Tvy_GiveFlowerForm* owner_;
};

// The phrase list's rows: four shown from FirstLine, 52 bytes of each.
class Tvy_ListBox : public Tgk_ListBox {
 public:
  static constexpr int32_t kShownBytes = 52;
  explicit Tvy_ListBox(Tgk_GrBasic* parent, Tvy_GiveFlowerForm* owner);
  int32_t FirstLine = 0;
  // The line under a press (its row's press rectangle), -1 for none.
  int32_t LineAtPress(int32_t x, int32_t y) const;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  Tvy_GiveFlowerForm* owner_;
};

class Tvy_ListBoxForm : public Tgk_PopForm {
 public:
  static constexpr int32_t kTrackStart = 17;
  static constexpr int32_t kTrackEnd = 67;
  explicit Tvy_ListBoxForm(Tvy_GiveFlowerForm* owner);
  int32_t Background = -1;
  Tvy_ListBox* List = nullptr;
  Tgk_Button* UpButton = nullptr;
  Tgk_Button* DownButton = nullptr;
  Tgk_ScrollButton* Thumb = nullptr;
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void PlaceThumb();
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

class Tvy_GiveFlowerForm : public Tgk_Form {
 public:
  static constexpr int32_t kTrackStart = 100;
  static constexpr int32_t kTrackEnd = 152;
  // At (100, 160), 613 x 237, hidden until opened.
  Tvy_GiveFlowerForm();
  ~Tvy_GiveFlowerForm() override;

  int32_t FlowerItem = 0;
  std::string PendingPhrase;
  uint8_t GiveMode = 0;
  Tgk_CloseButton* CloseButton = nullptr;
  Tgk_Label* PhraseLabel = nullptr;
  Tgk_Button* ListButton = nullptr;
  Tvy_ListBoxForm* PhraseList = nullptr;
  uint8_t ListOpen = 0;
  Tvy_Memo* PhraseBox = nullptr;
  Tgk_Button* UpButton = nullptr;
  Tgk_Button* DownButton = nullptr;
  Tgk_ScrollButton* Thumb = nullptr;
  Tgk_Button* ByNameButton = nullptr;
  Tgk_Button* ByClickButton = nullptr;
  int32_t ThumbLines = 0;
  int32_t Background = -1;

  void Open();
  void Close();
  // Hides the window and the phrase list (the give buttons).
  void HideAll();
  void ToggleList();
  // The list's pick of phrase line (0..52).
  void PhrasePicked(int32_t line);
  void GiveByClick();
  void GiveByName();
  // The world press in give-by-click mode (what the press hit).
  void FlowerClickSender(HoverObject* hit);
  void FlowerGiftSender(bool ok, const std::string& name);
  // The phrase box's lines, each trimmed and followed by one blank; lines
  // with nothing but blanks add nothing.
  std::string BuildPhrase() const;
  void BoxScrollUp();
  void BoxScrollDown();
  void BoxThumbMoved();
  void PlaceBoxThumb();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  void Give(int32_t id, const std::string& name);
  void SayFlowerPhrase();
  std::string pendingMessage_;
  std::string pendingReceiver_;
};

extern Tvy_GiveFlowerForm* FlowerWindow;

// The item-use opener of the flower items 40304..40306.
void OpenFlowerWindow(int32_t item);
