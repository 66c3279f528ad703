// The tournament sign-up result: the race account and password the server
// gave, shown as they came (two fixed 10-byte texts, trailing blanks kept).
// The two texts live only in this window: they are never logged, and closing
// the window wipes them.
#pragma once

#include <string>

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

  // Keeps both texts, makes the window modal and queues it for showing.
  void ShowAccount(const std::string& account, const std::string& password);
  // The button: hidden, modal off, focus cleared, both texts wiped.
  void CloseClick();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override { RenderSelfAndChildren(h); }

 private:
  void Wipe();
};

// The sign-up window; made by the first accepted sign-up.
extern Tgk_JoinRaceForm* JoinRaceWindow;
