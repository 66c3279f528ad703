// The composing window on screen: the page of product rows, the
// requirement lines of the chosen product, the compose, automatic-compose
// and close buttons and the two page buttons. The state and the checks are
// the composing window's (ComposeWindow()); this form draws them and passes
// the presses on.
#pragma once

#include <cstdint>

#include "ui/bound_listboxes.h"
#include "ui/gk_form.h"

class Tgk_Button;

class TTev_ComposeWindowForm : public Tgk_Form, public ComposingListOwner {
 public:
  // At (290, 64), 400 x 360, hidden.
  TTev_ComposeWindowForm();
  ~TTev_ComposeWindowForm() override;

  int32_t Background = -1;
  Tgk_Button* ComposeButton = nullptr;
  Tgk_Button* AutoButton = nullptr;
  Tgk_Button* CloseButton = nullptr;
  Tgk_Button* PageUpButton = nullptr;
  Tgk_Button* PageDownButton = nullptr;
  // The product rows of the page (hover colours and the item pop-up) and
  // the requirement lines of the chosen product.
  TTev_ListBox3* ProductList = nullptr;
  TTev_ListBox4* RequirementList = nullptr;
  // Per frame: follows the composing window's visibility (the scene's
  // timed work ends the cursor's composing action after its 2,500 ms).
  void Tick();
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;

  // The product list's owner: the composing window's page and rows; the
  // item pop-up gets the row's product id and detail byte.
  int32_t ListPage() const override;
  Product ProductOfLine(int32_t line) const override;
  int32_t ChosenProduct() const override;
  void ChooseProduct(int32_t line) override;
};

// The form; null until the first opening.
extern TTev_ComposeWindowForm* ComposeWindowForm;

// Opens composing for a tool: form 1 the kind chooser, form 2 the product
// list of the key; the tool becomes the role's compose tool.
void OpenComposing(int32_t form, uint16_t tool, uint16_t key);
// The product chooser (made and registered when missing) on the products of
// a key, queued for showing; the form that shows it (null when there is
// none: it is made only with a window manager).
Tgk_Form* ShowComposeChooser(uint16_t key);
// Lets the item-use rows open composing, unless a window hook is set
// already.
void InstallComposeOpeners();
