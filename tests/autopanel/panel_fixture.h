// The automation panel with everything it reads: a fake clock, a data folder
// of its own, a link whose queues the tests read (with a key, for the
// guarded requests), the stage with the panel's permission, the own role and
// character, the scene, the organisations and the message log.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "autopanel/tform3.h"
#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_role.h"
#include "tables.h"
#include "features/orgs/gk_orgmanager.h"
#include "net/gk_commute.h"
#include "net/key_schedule.h"
#include "platform/clock.h"
#include "platform/ini_file.h"
#include "requests/gk_msgsender.h"
#include "res/gk_file.h"
#include "res/move_map_table.h"
#include "stage/gk_stagectrl.h"
#include "support/link_queues.h"
#include "support/temp_dir.h"
#include "text/character_form.h"
#include "text/gbbig5_convert.h"
#include "windows/gk_noteform.h"
#include "windows/tev_compos.h"
#include "world/gk_scenectrl.h"

class PanelTest : public ::testing::Test {
 protected:
  static constexpr int32_t kOwnId = 7001;

  PanelTest() : clock(5000000), scoped(clock) {
    savedKey = KeyScheduleOutputs;
    const uint8_t seed[4] = {11, 22, 33, 44};
    KeySchedule(seed);
    savedDataDir = DataDir;
    DataDir = dir.path().string() + "/";
    std::filesystem::create_directories(dir.path() / "dat");
    databuilder::WriteTableFile(dir.path(), "dat\\PlugIn_MoveMap.dat", databuilder::MoveMapFile({}));
    // Texts compare as the GBK the program writes; the platform's other
    // code page is the text layer's to test.
    savedLocale = SimplifiedLocaleAtStart;
    SimplifiedLocaleAtStart = true;
    GameLink = &link;
    MapCharacters = &roster;
    roster.AddMan(kOwnId);
    role.Id = kOwnId;
    OwnRole = &role;
    GameStage = &stage;
    stage.AutoPanelPermission = 1;
    MessageLog = &log;
    GameScene = &scene;
    scene.MapNumber = 1000;
    OrgTable = &orgs;
    sender = std::make_unique<Tgk_MsgSender>();
    GameSender = sender.get();
    panel = std::make_unique<TForm3>();
    AutoPanel = panel.get();
  }
  ~PanelTest() override {
    AutoPanel = nullptr;
    panel.reset();
    delete CurrentFight;
    CurrentFight = nullptr;
    FreeComposeTable();
    GameSender = nullptr;
    sender.reset();
    OrgTable = nullptr;
    GameScene = nullptr;
    MessageLog = nullptr;
    GameStage = nullptr;
    OwnRole = nullptr;
    MapCharacters = nullptr;
    GameLink = nullptr;
    DataDir = savedDataDir;
    SimplifiedLocaleAtStart = savedLocale;
    KeyScheduleOutputs = savedKey;
  }

  // Makes the panel again, as the program does at start (after the data
  // folder holds the files it reads at creation).
  void Recreate() {
    AutoPanel = nullptr;
    panel.reset();
    panel = std::make_unique<TForm3>();
    AutoPanel = panel.get();
  }

  void Carry(uint16_t item, int count, int page = 3) {
    for (int i = 0; i < count; ++i) role.AppendItem(page, item, 0, 0);
  }
  TBX_Fight& Fight() {
    if (CurrentFight == nullptr) CurrentFight = new TBX_Fight();
    CurrentFight->PeopleHighWater = 1;
    return *CurrentFight;
  }
  // Every queued message, and the queues emptied.
  std::vector<std::string> Drain() { return DrainQueues(link); }
  // How many queued messages are of the type; the queues are emptied.
  int Sent(uint8_t type) {
    int n = 0;
    for (const std::string& m : Drain())
      if (!m.empty() && static_cast<uint8_t>(m[0]) == type) ++n;
    return n;
  }
  std::vector<std::string> Notices() {
    std::vector<std::string> out;
    for (const auto& n : log.Notices) out.push_back(n.Text);
    log.Notices.clear();
    return out;
  }
  std::filesystem::path SettingsPath(int32_t id = kOwnId) const {
    return dir.path() / "mainpic" / ("PlugIn_" + std::to_string(id) + ".ini");
  }
  void WriteSettings(const std::string& text, int32_t id = kOwnId) {
    std::filesystem::create_directories(dir.path() / "mainpic");
    std::ofstream(SettingsPath(id), std::ios::binary) << text;
  }
  // Runs the frame's work after the clock moved on.
  void TickAfter(uint64_t ms) {
    clock.Advance(ms);
    panel->Tick();
  }

  FakeClock clock;
  ScopedClock scoped;
  KeyScheduleState savedKey;
  std::string savedDataDir;
  bool savedLocale = false;
  TempDir dir;
  Tgk_Commute link;
  Tgk_ManManager roster;
  Tgk_Role role;
  Tgk_StageCtrl stage;
  Tgk_NoteForm log;
  Tgk_SceneCtrl scene;
  Tgk_OrgManager orgs;
  std::unique_ptr<Tgk_MsgSender> sender;
  std::unique_ptr<TForm3> panel;
};
