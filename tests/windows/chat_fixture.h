// The game around the chat windows: a link whose queues the tests read, the
// stage, settings in a fresh data folder, the own role and character, a
// roster of known players, the message log, the control bar and the shared
// countdown box. Notices are read from the log's queue.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "chars/gk_man.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/orgs/gk_groupmanager.h"
#include "net/gk_commute.h"
#include "platform/surface.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "stage/gk_gameset.h"
#include "stage/gk_stagectrl.h"
#include "support/fake_socket.h"
#include "support/link_queues.h"
#include "support/temp_dir.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/mir_okcancelform.h"
#include "windows/gk_commandform.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

class ChatWorld : public ::testing::Test {
 protected:
  static constexpr int32_t kOwnId = 5000;

  ChatWorld() : link(std::make_unique<FakeSocket>(), std::make_unique<FakeSocket>()) {
    savedDataDir = DataDir;
    DataDir = dir.path().string() + "/";
    std::filesystem::create_directories(dir.path() / "prlfile");
    FrameNow = 100000;
    GameLink = &link;
    GameSender = &sender;
    GameMenuHandler = &handler;
    GameSettings = &settings;
    settings.SetDefaults();
    stage = std::make_unique<Tgk_StageCtrl>();
    GameStage = stage.get();
    role.Id = kOwnId;
    OwnRole = &role;
    PlayerRoster = &roster;
    MapCharacters = &men;
    men.AddMan(kOwnId);
    men.OwnCharacter().SetName("Me");
    men.OwnCharacter().MapNumber = 1000;
    GroupTable = &groups;
    CommandBar = &command;
    GameScene = &scene;
    scene.MapNumber = 1000;
    log = std::make_unique<Tgk_NoteForm>();
    MessageLog = log.get();
    bar = std::make_unique<Tgk_ControlForm>();
    ControlBar = bar.get();
    box = std::make_unique<TMir_OKCancelForm>();
    SharedCountdownConfirmBox = box.get();
    ChatAllowed = PublicChatAllowed = true;
  }
  ~ChatWorld() override {
    SharedCountdownConfirmBox = nullptr;
    ControlBar = nullptr;
    bar.reset();
    MessageLog = nullptr;
    log.reset();
    GameStage = nullptr;
    stage.reset();
    GameScene = nullptr;
    CommandBar = nullptr;
    GroupTable = nullptr;
    PlayerRoster = nullptr;
    MapCharacters = nullptr;
    OwnRole = nullptr;
    GameSettings = nullptr;
    GameMenuHandler = nullptr;
    GameSender = nullptr;
    GameLink = nullptr;
    GameCursor = nullptr;
    ChatAllowed = PublicChatAllowed = true;
    DataDir = savedDataDir;
    // The members read the frame clock when they are made, before the body
    // above sets it: the next world starts on the clock a fresh program has.
    FrameNow = 0;
  }

  // A known player; on the map too when onMap.
  Tgk_Man* AddPlayer(int32_t id, const std::string& name, bool onMap = false) {
    roster.GetByIndex(roster.AddPlayer(id))->SetName(name);
    if (!onMap) return nullptr;
    return men.GetByIndex(men.AddMan(id));
  }
  // The own known-player record.
  Tgk_Player& OwnPlayer() { return *roster.GetByIndex(roster.IndexOfId(kOwnId)); }
  std::vector<std::string> Sent() { return DrainQueues(link); }
  // The notices queued since the last call, oldest first.
  std::vector<std::string> Notices() {
    std::vector<std::string> out;
    for (const auto& n : log->Notices) out.push_back(n.Text);
    log->Notices.clear();
    return out;
  }
  std::string LastChatLine() const { return log->RawLines.empty() ? std::string() : log->RawLines.back(); }
  std::filesystem::path Prl(const std::string& name) const { return dir.path() / "prlfile" / name; }

  TempDir dir;
  std::string savedDataDir;
  Tgk_Commute link;
  Tgk_MsgSender sender;
  Tgk_MenuHandler handler;
  Tgk_GameSet settings;
  std::unique_ptr<Tgk_StageCtrl> stage;
  Tgk_Role role;
  Tgk_ManManager men;
  Tgk_PlayerManager roster;
  Tgk_GroupManager groups;
  Tgk_CommandForm command;
  Tgk_SceneCtrl scene;
  std::unique_ptr<Tgk_NoteForm> log;
  std::unique_ptr<Tgk_ControlForm> bar;
  std::unique_ptr<TMir_OKCancelForm> box;
};
