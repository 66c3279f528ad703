// The shell a stage machine runs in: a fresh data and program folder with
// the splash screens and both login backgrounds, the game logs, the main
// form with its back surface, the menu handler, the frame tick and the
// language type. Tear-down frees every window and service the stages made
// and puts the folders back; a fixture that holds a stage frees it first.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/gk_game.h"
#include "demo.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "platform/surface.h"
#include "requests/gk_msgsender.h"
#include "res/filelog.h"
#include "res/frame_now.h"
#include "res/gk_dxsuritemdb.h"
#include "res/gk_file.h"
#include "stage/main_window.h"
#include "support/temp_dir.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_commandform.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

class StageShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedData_ = DataDir;
    savedProgram_ = ProgramDir;
    DataDir = ProgramDir = dir_.path().string() + "/";
    databuilder::MrgWriter screens;
    screens.Add("ver001", databuilder::DemoSplashJpeg());
    screens.Add("ver001s", databuilder::DemoSplashJpeg());
    databuilder::WriteGameArchive(dir_.path(), "pic\\newinfo.mrg", screens);
    Write("backpic.jpg", databuilder::DemoLoginBackgroundJpeg(false));
    Write("backpic_gat.jpg", databuilder::DemoLoginBackgroundJpeg(true));
    CreateGameLogs((dir_.path() / "log").string());
    Form1 = new TForm1();
    Form1->BackSurface = std::make_unique<Surface>(800, 600);
    GameMenuHandler = new Tgk_MenuHandler();
    FrameNow = 600000;
    LanguageType = 0;
  }
  void TearDown() override {
    delete GameScene;
    GameScene = nullptr;
    delete MessageLog;
    MessageLog = nullptr;
    delete ControlBar;
    ControlBar = nullptr;
    delete CommandBar;
    CommandBar = nullptr;
    delete GameSender;
    GameSender = nullptr;
    FreeItemIcons();
    delete GameMenuHandler;
    GameMenuHandler = nullptr;
    delete Form1;
    Form1 = nullptr;
    FreeGameLogs();
    LanguageType = 0;
    DataDir = savedData_;
    ProgramDir = savedProgram_;
  }
  void Write(const char* name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(dir_.path() / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  TempDir dir_;
  std::string savedData_;
  std::string savedProgram_;
};
