// The tournament sign-up result: the race account and password the server
// gave, shown as they came (two fixed 10-byte texts, trailing blanks kept).
// The two texts live only in this window: they are never logged, and closing
// the window wipes them.
#pragma once

#include <string>

#include "ui/dialog_text.h"
#include "ui/gk_button.h"
#include "ui/gk_form.h"

class Tgk_JoinRaceForm : public Tgk_Form {
 public:
  static constexpr size_t TextLength = 10;
  // At (300, 200), 196x144, hidden.
  Tgk_JoinRaceForm();
  ~Tgk_JoinRaceForm() override;

  std::string Account;
  std::string Password;
  Tgk_DoCloseButton* OkButton = nullptr;

  // Keeps both texts and shows the window.
  void ShowAccount(const std::string& account, const std::string& password);
  // Hides the window and wipes both texts.
  void CloseClick();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override { RenderSelfAndChildren(h); }

 private:
  void Wipe();
  DialogTextPlace place_{};
};

// The sign-up window; made by the first accepted sign-up.
extern Tgk_JoinRaceForm* JoinRaceWindow;
