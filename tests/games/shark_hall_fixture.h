// The shark games' world: the own role (id 7), a link whose queues record
// what is sent, the menu handler with the shared prompt, confirm box,
// message box and line chooser, a message log and a roster that knows
// players 7, 8 and 9; the frame clock at a known tick. Helpers read the
// arcade requests sent and the last notice, and answer the confirm box and
// the number prompt.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "support/link_queues.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_messageform.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/wyl_selectform.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

class SharkHallWorld : public ::testing::Test {
 protected:
  SharkHallWorld() : saved(FrameNow) {
    FrameNow = 100000;
    role.Id = 7;
    OwnRole = &role;
    GameLink = &link;
    GameSender = &sender;
    savedLog = MessageLog;
    MessageLog = &log;
    GameScene = &scene;
    GameMenuHandler = &handler;
    SharedTextPrompt = &prompt;
    SharedConfirmBox = &confirm;
    SharedMessageBox = &message;
    SharedLineChooser = &chooser;
    PlayerRoster = &players;
    players.GetByIndex(players.AddPlayer(7))->SetName("我");
    players.GetByIndex(players.AddPlayer(8))->SetName("柳青");
    players.GetByIndex(players.AddPlayer(9))->SetName("石磊");
  }
  ~SharkHallWorld() override {
    PlayerRoster = nullptr;
    SharedLineChooser = nullptr;
    SharedMessageBox = nullptr;
    SharedConfirmBox = nullptr;
    SharedTextPrompt = nullptr;
    GameMenuHandler = nullptr;
    GameScene = nullptr;
    MessageLog = savedLog;
    GameSender = nullptr;
    GameLink = nullptr;
    OwnRole = nullptr;
    FrameNow = saved;
  }
  // The shark requests sent since the last call.
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (const std::string& m : DrainQueues(link))
      if (!m.empty() && static_cast<uint8_t>(m[0]) == 0x9F) out.push_back(m);
    return out;
  }
  std::string LastNotice() const { return log.Notices.empty() ? "" : log.Notices.back().Text; }
  void AnswerConfirm(bool ok) {
    handler.SetModal(false, &confirm);
    ASSERT_TRUE(confirm.DataCallback || confirm.TagCallback);
    if (confirm.DataCallback)
      confirm.DataCallback(confirm.Context, ok, confirm.AnswerData);
    else
      confirm.TagCallback(confirm.Context, ok, confirm.AnswerTag);
  }
  void AnswerNumber(bool ok, int32_t n) {
    handler.SetModal(false, &prompt);
    ASSERT_TRUE(prompt.NumberCallback);
    prompt.NumberCallback(prompt.Context, ok, n);
  }

  uint32_t saved;
  Tgk_Role role;
  Tgk_Commute link;
  Tgk_MsgSender sender;
  Tgk_NoteForm log;
  Tgk_NoteForm* savedLog = nullptr;
  Tgk_SceneCtrl scene;
  Tgk_MenuHandler handler;
  Tgk_TextInputForm prompt;
  Tgk_OKCancelForm confirm;
  Tgk_MessageForm message;
  TWyl_SelectForm chooser;
  Tgk_PlayerManager players;
};
