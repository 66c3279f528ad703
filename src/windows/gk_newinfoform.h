// The news window: 13 help topics in two columns; OK shows the chosen
// topic's pages as full-screen pictures, one press per page, and the list
// comes back once the last page is pressed away. Topic 2 has three pages,
// the others one. While a page shows, every press goes to this window. OK
// on the thirteenth topic opens the faction's explanation pages instead.
#pragma once

#include <cstdint>
#include <string>

#include "ui/gk_form.h"

class Tgk_Button;
class Tgk_ModalButton;

extern const char* const NewsTopicNames[13];

class Tgk_NewInfoForm : public Tgk_Form {
 public:
  static constexpr int TopicCount = 13;

  Tgk_NewInfoForm();

  int32_t Topic = 0;
  bool Showing = false;
  int32_t Page = 0;
  int32_t PagePicture = -1;
  Tgk_Button* OkButton = nullptr;
  Tgk_ModalButton* CancelButton = nullptr;

  // The page picture's name for the topic and page ("s" appended in the
  // simplified character form).
  static std::string PageName(int32_t topic, int32_t page, bool simplified);
  // The topic 0..12 whose rectangle holds the window-relative point, -1 none.
  static int32_t TopicAt(int32_t x, int32_t y);

  void ShowPage();
  void LoadPage();
  // A press while a page shows turns it (or ends the pages).
  void TurnPage();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  int32_t mouseX_ = -1, mouseY_ = -1;
  int32_t backgroundPic_ = -1;
};

extern Tgk_NewInfoForm* NewsWindow;

// The system menu's and command bar's opener.
void OpenNewsWindow();
