// The agreement window at start (command-line option "-showcontract").
#include <filesystem>

#include "app/gk_game.h"
#include "platform/agreement_window.h"
#include "platform/code_page.h"
#include "res/gk_file.h"
#include "stage/agreement_form.h"
#include "stage/main_window.h"
#include "text/character_form.h"
#include "text/gbbig5_convert.h"

namespace {

// The localised texts of the agreement are GB on a simplified system and
// Big5 elsewhere; the standard window speaks UTF-8.
std::string AgreementUtf8(const std::string& localized) {
  return SimplifiedLocaleAtStart ? CodePage::GbkToUtf8(localized) : CodePage::Big5ToUtf8(localized);
}

}  // namespace

bool TForm1::ShowAgreement(const AgreementWindowDriver* driver) {
  const std::string path = (ProgramDir.empty() ? std::string("./") : ProgramDir) + TForm2::FileName(LanguageType);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return true;
  TForm2 form;
  form.PlaceButtons(TForm2::Width);
  form.Button1Caption = LocalizeText(form.Button1Caption);
  form.Button2Caption = LocalizeText(form.Button2Caption);
  form.LoadAgreement(path);
  AgreementWindowView view;
  view.Caption = TForm2::Caption;
  for (const std::string& line : form.Memo1) view.Lines.push_back(AgreementUtf8(line));
  view.AgreeText = AgreementUtf8(form.Button1Caption);
  view.DisagreeText = AgreementUtf8(form.Button2Caption);
  view.Width = TForm2::Width;
  view.Height = TForm2::Height;
  view.PanelHeight = TForm2::Panel1Height;
  view.AgreeLeft = form.Button1Left;
  view.DisagreeLeft = form.Button2Left;
  AgreementShowing = 1;
  switch (RunAgreementWindow(view, driver)) {
    case AgreementChoice::Agree:
      form.Button1Click();
      break;
    case AgreementChoice::Disagree:
      form.Button2Click();
      break;
    case AgreementChoice::Closed:
      form.CloseClick();
      break;
    case AgreementChoice::NoDisplay:
      // Without a display nobody can agree: the start stops as a refusal
      // would.
      form.CloseClick();
      break;
  }
  if (!form.Agreed()) {
    Halting = 1;
    ExitCode = 0;
    return false;
  }
  AgreementShowing = 0;
  return true;
}
