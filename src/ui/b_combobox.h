// The TB_ combo box (an editor with a drop-down button and a drop-down list)
// and the program-wide modal chooser built around one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "ui/gk_form.h"
#include "ui/gk_grbasic.h"

class TB_SelectForm;
class Tgk_Button;
class Tgk_Editor;
class Tgk_Label;

class TB_ComboBox : public Tgk_GrBasic {
 public:
  explicit TB_ComboBox(Tgk_GrBasic* parent);
  // Hides the list when it is open and frees it.
  ~TB_ComboBox() override;

  Tgk_Button* DropButton = nullptr;
  Tgk_Editor* Editor = nullptr;
  TB_SelectForm* List = nullptr;

  void AddItem(std::string_view text);
  void ClearItems();
  std::string GetItem(int32_t index) const;
  int32_t IndexOf(std::string_view text) const;
  std::string GetText() const;
  void SetText(std::string_view text);
  void MoveBy(int32_t dx, int32_t dy);
  void SetShown(bool flag);
  void ToggleList();

  void Paint(Surface& /*target*/) override {}
  void Render(Tgk_MenuHandler& h) override;
};

// Answer of the chooser: the caller's context, 1 for OK or 0 for Cancel, and
// the position of the editor's text among the choices (-1 when not one).
using ChooserAnswer = std::function<void(int32_t context, int32_t ok, int32_t index)>;
using ChooserPick = std::function<void(int32_t context, int32_t index)>;

class TB_ChooseForm : public Tgk_Form {
 public:
  TB_ChooseForm();

  TB_ComboBox* Combo = nullptr;
  Tgk_Label* TitleLabel = nullptr;
  Tgk_Button* OkButton = nullptr;
  Tgk_Button* CancelButton = nullptr;
  Tgk_Label* NoteLabel = nullptr;
  Tgk_Editor* NameEditor = nullptr;
  Tgk_Label* NameCaption = nullptr;
  ChooserAnswer OnAnswer;
  int32_t Context = 0;
  int32_t AnswerIndex = -1;
  ChooserPick OnPick;

  static void EnsureCreated();
  // Starts a question with an empty choice list; the caller adds the choices.
  static void Ask(std::string_view title, ChooserAnswer callback, int32_t context);
  static void AddItem(std::string_view text);
  // The record layout after Ask: kind 1 asks for a name, kind 2 shows a note.
  static void AskRecord(int32_t kind, ChooserPick pick, int32_t context);
  static void Close();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override;

 private:
  void Answer(int32_t ok);
  void PickLine();
};

extern TB_ChooseForm* SharedChooser;
