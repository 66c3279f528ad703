/*
 * Repeats the last game-master command and saves screenshots, both started from the game screen's
 * hot-key table. For a repeat, GmRepeatRequest turns the command number, target, value, byte and
 * text kept in GameMenuHandler into raw request bytes. Commands 10, 17 and 19 get an empty request
 * there and are carried out by their own branches in RepeatGmCommand. A screenshot copies the
 * frame, stamps the copy with time and server, then writes a record and the bitmap under one file
 * name.
 */
#include "windows/game_hot_keys.h"

#include <array>
#include <cstdio>
#include <system_error>

#include "battle/bx_fight.h"
#include "world/gk_scenectrl.h"
#include "stage/gk_gameset.h"
#include "chars/gk_npcmanager.h"
#include "battle/bx.h"
#include "chars/gk_role.h"
#include "net/gk_commute.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "requests/gk_msgsender.h"
#include "res/gk_file.h"
#include "stage/main_window.h"
#include "text/gbbig5_convert.h"
#include "text/gk_tpu_chin.h"
#include "ui/gk_menuhandler.h"
#include "ui/screenshot.h"
#include "windows/dov_phcamera.h"
#include "windows/gk_noteform.h"

namespace {

std::string HotKeyInt(int32_t v) { return Tgk_MsgSender::IntToBytes(v); }

// Low byte first, and only the low 16 bits survive: 300 becomes 2C 01, and 70000 wraps to 4464,
// sent as 70 11.
std::string HotKeyWord(int32_t v) {
  const auto w = static_cast<uint16_t>(v);
  return std::string{static_cast<char>(w & 0xFF), static_cast<char>(w >> 8)};
}

std::string HotKeyByte(int32_t v) { return std::string(1, static_cast<char>(static_cast<uint8_t>(v))); }

void GmNotice(uint8_t command) {
  if (MessageLog != nullptr) MessageLog->ShowNotice("使用了GM 特异功能 " + GmCommandName(command), 2);
}

// The capture time as the game writes dates and times everywhere.
std::string ShotDateTime(const LocalDateTime& t) {
  // Milliseconds become days with a fraction, 86400000 to the day, so 43200000 gives 0.5.
  return DateTimeToText(static_cast<double>(t.MsSinceOrigin()) / 86400000.0);
}

std::filesystem::path GameFolder() { return ProgramDir.empty() ? std::filesystem::path(".") : std::filesystem::path(ProgramDir); }

}  // namespace

std::string GmCommandName(uint8_t command) {
  // The position is the command number, so the blank entry 0 must stay and a new name may only go
  // at the end.
  static const std::array<const char*, 22> kNames = {
      "",           "禁言",         "解言",     "跳到玩家身边",     "断线",   "锁帐号",   "查玩家IP",
      "抓某人到身边", "帮玩家改名字", "查询玩家被锁状况", "关人",   "放人",     "要物品",   "删组织",
      "查玩家ID",   "查玩家属性",   "查玩家被关状况", "观战", "解锁",   "地表透明", "战斗插槽",
      "查询实战经验"};
  return command < kNames.size() ? kNames[command] : "";
}

std::string GmRepeatRequest(uint8_t command, int32_t target, int32_t value, uint8_t byte, const std::string& text) {
  const std::string s = "s";
  switch (command) {
    case 5: return s + HotKeyInt(target) + HotKeyByte(5) + HotKeyWord(value) + HotKeyByte(1);
    case 8: return s + HotKeyInt(target) + HotKeyByte(8) + text;
    case 9: return s + HotKeyInt(8) + HotKeyByte(9);
    // With value 300 and byte 2 the target is followed by 0C 2C 01 02.
    case 12: return s + HotKeyInt(target) + HotKeyByte(12) + HotKeyWord(value) + HotKeyByte(byte);
    case 13: return s + HotKeyInt(target) + HotKeyByte(13) + text;
    case 14: return s + HotKeyInt(0) + HotKeyByte(14) + text;
    case 16: return s + HotKeyInt(15) + HotKeyByte(16);
    // The byte sent is one below the command number: 17 for 18, 20 for 21. The notice still names
    // the command by its own number.
    case 18: case 21: return s + HotKeyInt(target) + HotKeyByte(command - 1);
    case 1: case 2: case 3: case 4: case 6: case 7: case 11: case 15: case 20:
      return s + HotKeyInt(target) + HotKeyByte(command);
    // Commands 10, 17 and 19 end here too; the empty string keeps RepeatGmCommand from announcing
    // them twice.
    default: return std::string();
  }
}

void RepeatGmCommand() {
  // Only while the server grants the game-master mode.
  if (GameMasterMode == 0 || GameMenuHandler == nullptr || GameSender == nullptr || GameLink == nullptr) return;
  const Tgk_MenuHandler& menu = *GameMenuHandler;
  const std::string request = GmRepeatRequest(menu.GmCommand, menu.GmTarget, menu.GmValue, menu.GmByte, menu.GmText);
  if (!request.empty()) {
    GmNotice(menu.GmCommand);
    GameSender->SendRawMessage(request);
  }
  if (menu.GmCommand == 10) {
    GmNotice(10);
    GameSender->SendGmCommandValue(menu.GmTarget, 10, menu.GmValue);
  }
  if (menu.GmCommand == 17) {
    // Watching a battle: the fight request for the target with the scene's
    // battle set-up.
    GmNotice(17);
    TBX* b = BattleScreen;
    if (GameScene != nullptr && b != nullptr) {
      int64_t target = menu.GmTarget;
      GameScene->PrepareBattle(target, 1, 1, 0, 0, 1);
      // These fields are read after PrepareBattle returns, so the request carries what they hold
      // then.
      GameSender->SendAttack(target, b->RequestByte1, b->RequestByte3, b->RequestByte2, b->BattleKind,
                             b->RequestByte4, b->RequestByte5, b->RequestNumber, b->RequestRandom, 0, 0);
    }
  }
  if (menu.GmCommand == 19) {
    // See-through ground: the game master's display switch and the hidden
    // NPC series.
    GmNotice(19);
    if (GameSettings != nullptr) GameSettings->GmDisplay = GameSettings->GmDisplay != 0 ? 0 : 1;
    if (NpcList != nullptr) NpcList->ToggleHideSeries41();
  }
}

std::filesystem::path TakeScreenshot() {
  Surface* frame = MainWindow != nullptr ? MainWindow->FrameSurface() : nullptr;
  if (frame == nullptr) return {};
  const bool second = GameLink != nullptr && GameLink->OnSecondServer;
  std::string server = second ? std::string("PXQ_PKServer") : std::string();
  if (!second && GameLink != nullptr) server = GameLink->RemoteAddress();
  const LocalDateTime now = CurrentClock().Local();
  std::filesystem::path folder = GameFolder();
  std::string prefix = "bmp";
  if (GameMasterMode != 0 && CurrentFight != nullptr && CurrentFight->BattleKind == 6) {
    char head[16];
    std::snprintf(head, sizeof head, "%d-%d-", now.month, now.day);
    // Starts as the address, so the folder name has a server part even if the lookup leaves it
    // untouched.
    std::string named = server;
    if (!second) FindServerName(server, named);
    const std::string name =
        SafeFolderName(std::string(head) + named + "-" + std::to_string(CurrentFight->BattleNumber));
    folder /= name;
    std::error_code ec;
    // An existing folder is no error, so later shots of the same battle and day share it; failures
    // go to ec instead of throwing.
    std::filesystem::create_directories(folder, ec);
    prefix = name + "_";
  }
  // Zero means no number is free for this prefix.
  const int32_t n = FreeScreenshotNumber(folder, prefix);
  if (n == 0) {
    if (MessageLog != nullptr) MessageLog->ShowNotice("截图编号已用完", 0);
    return {};
  }
  const std::filesystem::path file = folder / (prefix + std::to_string(n) + ".bmp");
  // The stamps are drawn on a copy, so the frame itself stays unmarked.
  Surface shot(frame->Width(), frame->Height());
  for (int32_t y = 0; y < frame->Height(); ++y)
    for (int32_t x = 0; x < frame->Width(); ++x) shot.SetPixel(x, y, frame->Pixel(x, y));
  if (GameFont != nullptr) {
    constexpr int32_t kBlue = 0x001F;
    GameFont->DrawText(0, 0, 0, kBlue, 0, 800, 16, ShotDateTime(now), shot, true);
    GameFont->DrawText(0, 16, 0, kBlue, 0, 800, 16, server, shot, true);
  }
  // Takes the same path and time as the picture; the kind is 2 during a fight, otherwise 1.
  DOV_PhCamera::WriteRecord(file, CurrentFight != nullptr ? 2 : 1, now);
  if (!WriteScreenshotBmp(shot, file)) return {};
  return file;
}
