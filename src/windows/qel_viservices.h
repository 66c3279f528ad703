// The portable services opened by items: the portable bank (items 48012 and
// 48015), portable logistics (58519) and the portable escort agency
// (58518). One design: a large background, a title and a column of numbered
// options; a press on an option starts the service and closes the menu,
// except a rate-limited option refused by the request pacing (five
// requests a second), which leaves the menu open and sends nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/gk_form.h"

// The shared design of the three menus.
class Tqel_VIServiceForm : public Tgk_Form {
 public:
  Tqel_VIServiceForm(const char* title, std::vector<std::string> options);
  std::string Title;
  std::vector<std::string> Options;

  // Focus and modal.
  void ShowForm();
  // Ends modal, unregisters and frees the window; its global is cleared.
  virtual void CloseForm() = 0;
  // The option under the screen point, -1 for none.
  int32_t OptionAt(int32_t x, int32_t y) const;
  // Runs option i; false when a rate-limited option was refused (the menu
  // stays).
  virtual bool Choose(int32_t i) = 0;

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

class Tqel_VIBank : public Tqel_VIServiceForm {
 public:
  Tqel_VIBank();
  bool Choose(int32_t i) override;
  void CloseForm() override;
};

class Tqel_VIExpress : public Tqel_VIServiceForm {
 public:
  Tqel_VIExpress();
  bool Choose(int32_t i) override;
  void CloseForm() override;
};

class Tqel_VIBodyGuard : public Tqel_VIServiceForm {
 public:
  Tqel_VIBodyGuard();
  bool Choose(int32_t i) override;
  void CloseForm() override;
};

extern Tqel_VIBank* PortableBankWindow;
extern Tqel_VIExpress* PortableLogisticsWindow;
extern Tqel_VIBodyGuard* PortableEscortWindow;

// The item use's opening of a menu by its class name (the bank also gets
// the item's inventory slot); false for other names.
bool OpenPortableService(const std::string& name, int32_t slot);
