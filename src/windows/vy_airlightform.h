// The sky-lantern window: a subject of at most 8 bytes and a wish, typed or
// picked from two sample lists, released for a player chosen by a click on
// the map or by name. Releasing sends the lantern request (152/1) and the
// wish as a chat line on channel 13 with the receiver's id ahead of it, and
// echoes "<愿>" into the own chat log.
//
// What callers rely on:
// - OpenLanternWindow(item) creates the window once (kept for the game),
//   resets it, stores the item and shows it as the modal window.
// - Both send buttons free the sample lists and hide the window first; the
//   close button frees the lists, clears the modal window and hides it.
#pragma once

#include <cstdint>
#include <string>

#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_editor.h"
#include "ui/gk_form.h"
#include "ui/gk_label.h"
#include "ui/gk_scrollbar.h"
#include "ui/vy_airlightlist.h"
#include "ui/vy_generalmemo.h"

class HoverObject;
class Tvy_AirLightForm;

// The wish box: the mouse entering it marks both sample lists closed.
class Tvy_AirLightMemo : public Tvy_GeneralMemo {
 public:
  Tvy_AirLightMemo(Tgk_GrBasic* parent, Tvy_AirLightForm* owner);
  void MouseEnter(int32_t x, int32_t y) override;

 private:
  Tvy_AirLightForm* owner_;
};

class Tvy_AirLightForm : public Tgk_Form {
 public:
  static constexpr size_t kWishShownBytes = 56;
  // At (80, 100), 400 x 300, visible.
  Tvy_AirLightForm();
  ~Tvy_AirLightForm() override;

  std::string ReceiverName;
  std::string Subject;
  std::string Wish;
  int32_t LanternItem = 0;
  Tgk_Button* ByNameButton = nullptr;
  Tgk_Button* ByClickButton = nullptr;
  Tgk_CloseButton* CloseButton = nullptr;
  Tgk_Button* SubjectsButton = nullptr;
  Tgk_Button* WishesButton = nullptr;
  Tgk_Button* UpArrow = nullptr;
  Tgk_Button* DownArrow = nullptr;
  Tgk_ScrollButton* Thumb = nullptr;
  Tgk_Editor* SubjectEditor = nullptr;
  Tvy_AirLightMemo* WishBox = nullptr;
  Tgk_Label* SubjectLabel = nullptr;
  Tgk_Label* WishLabel = nullptr;
  Tvy_AirLightList* SubjectList = nullptr;
  Tvy_AirLightList* WishList = nullptr;
  uint8_t SubjectListOpen = 0;
  uint8_t WishListOpen = 0;
  int32_t Background = -1;
  int32_t Overlay1 = -1;
  int32_t Overlay2 = -1;

  void Reset();
  void Show();
  void Hide();
  void MarkListsClosed();
  void CloseLists();
  void ToggleSubjects();
  void ToggleWishes();
  void ListPicked(uint8_t mode, int32_t line);
  void SendByClick();
  void SendByName();
  // The world press while releasing by click (what the press hit).
  void ClickSend(HoverObject* hit);
  void NameSend(bool ok, const std::string& name);
  // Every wish line trimmed and followed by one blank, the whole trimmed.
  std::string BuildWish() const;

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  void Release(int32_t id, const std::string& name);
  void SayWish(int32_t id);
};

extern Tvy_AirLightForm* LanternWindow;

// The item-use opener of the lantern items 40497..40499.
void OpenLanternWindow(int32_t item);
