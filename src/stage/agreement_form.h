// The agreement window: the user agreement shown at start when the command
// line asks for it; refusing it (or closing the window) stops the program.
// This is the window's logic; the platform's standard window
// (platform/agreement_window.h) only mirrors it on screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TForm2 {
 public:
  enum class ModalResult : uint8_t { None, Ok, Cancel };
  static constexpr const char* Caption = "QzOnLine Contract";
  static constexpr int32_t Width = 800;
  static constexpr int32_t Height = 600;
  static constexpr int32_t Panel1Height = 89;

  // The creation handler: the button captions (through Big5ToGb where the
  // system is simplified Chinese).
  TForm2();
  // The memo's lines (GBK), read-only.
  std::vector<std::string> Memo1;
  std::string Button1Caption;
  std::string Button2Caption;
  int32_t Button1Left = 0;
  int32_t Button2Left = 0;
  ModalResult Result = ModalResult::None;

  // Places the buttons at 27/80 and 29/50 of the panel's width.
  void PlaceButtons(int32_t panelWidth);
  // Appends each line of the file, unscrambled and localised, to the memo;
  // true in every case (a missing file leaves the memo empty).
  bool LoadAgreement(const std::string& path);
  void Button1Click() { Result = ModalResult::Ok; }
  void Button2Click() { Result = ModalResult::Cancel; }
  // The platform's close command counts as disagreeing.
  void CloseClick() { Result = ModalResult::Cancel; }
  bool Agreed() const { return Result == ModalResult::Ok; }

  // The agreement file for the language type: "agrees_gat.dat" for 2, else
  // "agrees.dat".
  static const char* FileName(int32_t languageType);
  // One stored line to its text, and back (the rule is its own inverse).
  static std::string ScrambleLine(std::string line);
};
