// The own role with a small item table, the window manager, the shared
// prompts and the request sender on an unconnected link: what the bank, the
// mall, the auction house and the treasure box read.
#pragma once

#include <string>
#include <vector>

#include "chars/role_items_fixture.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "windows/gk_iteminfoform.h"

class ItemServicesTest : public RoleItemsTest {
 protected:
  ItemServicesTest() {
    GameMenuHandler = &handler;
    SharedTextPrompt = &prompt;
    SharedConfirmBox = &confirm;
    ItemInfoPopup = &popup;
    handler.Target = &screen;
  }
  ~ItemServicesTest() override {
    handler.ApplyDeferred();
    handler.Target = nullptr;
    ItemInfoPopup = nullptr;
    SharedConfirmBox = nullptr;
    SharedTextPrompt = nullptr;
    GameMenuHandler = nullptr;
  }

  // The queued messages of one type, each cut to its first n bytes (the
  // guarded requests end in a serial and a check byte).
  std::vector<std::string> Sent(uint8_t type, size_t n) {
    std::vector<std::string> out;
    for (const std::string& m : Drain())
      if (!m.empty() && static_cast<uint8_t>(m[0]) == type) out.push_back(m.substr(0, n));
    return out;
  }
  // The answers as the dialogs give them: the dialog leaves the modal state
  // first, then calls its owner.
  void AnswerText(bool ok, const std::string& text) {
    handler.SetModal(false, &prompt);
    ASSERT_TRUE(prompt.TextCallback);
    prompt.TextCallback(prompt.Context, ok, text);
  }
  void AnswerNumber(bool ok, int32_t n) {
    handler.SetModal(false, &prompt);
    ASSERT_TRUE(prompt.NumberCallback);
    prompt.NumberCallback(prompt.Context, ok, n);
  }
  void AnswerTag(bool ok, int32_t tag) {
    handler.SetModal(false, &confirm);
    ASSERT_TRUE(confirm.TagCallback);
    confirm.TagCallback(confirm.Context, ok, tag);
  }
  static std::string Store(uint8_t kind, uint16_t id, uint16_t key, uint8_t extra, uint16_t count) {
    return Bt(34) + Bt(kind) + W(id) + W(key) + Bt(extra) + W(count);
  }

  Tgk_MenuHandler handler;
  Tgk_TextInputForm prompt;
  Tgk_OKCancelForm confirm;
  Tgk_ItemInfoForm popup;
  Surface screen{800, 600};
};
