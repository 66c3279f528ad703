// The champion-king windows over the chat world: the shared text prompt and
// confirm box in the window manager, closed with the prize box and the team
// window after the test. Helpers answer the prompt, write a team record and
// send the twenty places.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "features/events/qz_kingbox.h"
#include "features/events/qz_kingform.h"
#include "ui/gk_editor.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "windows/chat_fixture.h"

class KingWindowsWorld : public ChatWorld {
 protected:
  KingWindowsWorld() {
    SharedTextPrompt = &prompt;
    SharedConfirmBox = &confirm;
    handler.AddForm(&prompt);
    handler.AddForm(&confirm);
  }
  ~KingWindowsWorld() override {
    men.OwnCharacter().Group = nullptr;
    TQZ_KingBox::CloseBox();
    if (KingTeamWindow != nullptr) KingTeamWindow->CloseForm();
    handler.ApplyDeferred();
    handler.RemoveForm(&prompt);
    handler.RemoveForm(&confirm);
    SharedTextPrompt = nullptr;
    SharedConfirmBox = nullptr;
  }
  void Answer(const std::string& text) {
    prompt.TextEditor->Text = text;
    prompt.OkClick();
  }
  // A team record: a password length byte and 8 bytes, ten names of a
  // length byte and 16 bytes.
  static std::string TeamRecord(bool password, std::initializer_list<std::string> names) {
    std::string r(179, '\0');
    if (password) r.replace(0, 3, "\x02pw");
    size_t m = 0;
    for (const std::string& n : names) {
      r[9 + 17 * m] = static_cast<char>(n.size());
      r.replace(10 + 17 * m, n.size(), n);
      ++m;
    }
    return r;
  }
  // Places 1..20: the given ones, every other one `fill` (empty unless said).
  void Teams(std::initializer_list<std::pair<int, std::string>> places,
             const std::string& fill = TeamRecord(false, {})) {
    std::string m(1, static_cast<char>(170));
    for (int p = 1; p <= 20; ++p) {
      std::string rec = fill;
      for (const auto& [place, r] : places)
        if (place == p) rec = r;
      m += rec;
    }
    stage->DispatchMessage(169, m);
  }

  Tgk_TextInputForm prompt;
  Tgk_OKCancelForm confirm;
};
