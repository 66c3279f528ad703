// Game-master requests and the jail log.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "battle/bx.h"
#include "chars/gk_man.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "net/request_fields.h"
#include "platform/clock.h"
#include "res/gk_file.h"
#include "ui/gk_menuhandler.h"
#include "windows/vrn_gmform.h"
#include "world/gk_scenectrl.h"

using namespace request_fields;

namespace {

// Builds the game-master requests and, for listed characters, appends jail sentences to a log. The
// senders of type 115 fetch the menu handler before they queue anything, so a missing handler
// throws while nothing has gone out yet. After queuing they store target, command and argument in
// that handler as the last command given. SendGmJail then goes on to the log, where ServerNameFor
// turns the link's address into a server name.
Tgk_MenuHandler& Menu() {
  if (!GameMenuHandler) throw RangeError("no window manager");
  return *GameMenuHandler;
}

std::string GmHead(int64_t target, uint8_t command) {
  return Byte(115) + Tgk_MsgSender::IntToBytes(target) + Byte(command);
}

// Throws instead of cutting the value, since a plain cast would turn 65536 into 0 and send a
// different command argument.
uint16_t GmWord(int64_t value) {
  if (value < 0 || value > 65535) throw RangeError("game-master value out of range");
  return static_cast<uint16_t>(value);
}

// Tells whether a character could belong to an address. ServerNameFor uses it to see whether a hit
// is a whole address or part of a longer one.
bool AddressChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '-' ||
         c == ':';
}

std::string DateTimeText(const LocalDateTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return buf;
}

}  // namespace

bool Tgk_MsgSender::SendGmCommand(int64_t target, uint8_t command) {
  // Without the panel the command goes out with an empty text. The copy is taken once, so the text
  // sent and the text remembered are the same.
  const std::string text = GmPanel ? GmPanel->CommandText : std::string();
  Tgk_MenuHandler& menu = Menu();
  Queue(GmHead(target, command) + text);
  menu.GmTarget = static_cast<int32_t>(target);
  menu.GmCommand = command;
  menu.GmText = text;
  return true;
}

bool Tgk_MsgSender::SendGmCommandText(int64_t target, uint8_t command, const std::string& text) {
  Tgk_MenuHandler& menu = Menu();
  Queue(GmHead(target, command) + text);
  menu.GmTarget = static_cast<int32_t>(target);
  menu.GmCommand = command;
  menu.GmText = text;
  return true;
}

bool Tgk_MsgSender::SendGmCommandValue(int64_t target, uint8_t command, int64_t value) {
  Tgk_MenuHandler& menu = Menu();
  // The fixed 1 fills the place where SendGmCommandExt puts its extra byte. GmByte in the handler
  // is left as it was.
  Queue(GmHead(target, command) + WordToBytes(GmWord(value)) + Byte(1));
  menu.GmTarget = static_cast<int32_t>(target);
  menu.GmCommand = command;
  menu.GmValue = static_cast<int32_t>(value);
  return true;
}

bool Tgk_MsgSender::SendGmCommandExt(int64_t target, uint8_t command, int64_t value, uint8_t extra) {
  Tgk_MenuHandler& menu = Menu();
  Queue(GmHead(target, command) + WordToBytes(GmWord(value)) + Byte(extra));
  menu.GmTarget = static_cast<int32_t>(target);
  menu.GmCommand = command;
  menu.GmValue = static_cast<int32_t>(value);
  menu.GmByte = extra;
  return true;
}

bool Tgk_MsgSender::SendGmJail(int64_t target, uint8_t command, uint8_t days) {
  Tgk_MenuHandler& menu = Menu();
  Queue(GmHead(target, command) + Byte(days));
  menu.GmTarget = static_cast<int32_t>(target);
  menu.GmCommand = command;
  menu.GmValue = days;

  // The request is already queued at this point. An exception from the log code below therefore
  // doesn't mean the sentence was not sent, and repeating the call would send it again. Without a
  // character table the own id counts as 0.
  const int32_t own = MapCharacters ? MapCharacters->OwnCharacter().Id : 0;
  if (std::find(JailLogIds.begin(), JailLogIds.end(), own) == JailLogIds.end()) return true;
  // The setting is reduced to a plain file name in the program folder.
  const std::filesystem::path name = std::filesystem::path(JailLogFileName).filename();
  if (name.empty() || name == "." || name == "..") throw FileError("bad jail log file name");
  // The log is created and opened first: a missing server table still
  // leaves the (empty) log behind.
  std::ofstream out(std::filesystem::path(ProgramDir) / name, std::ios::binary | std::ios::app);
  if (!out) throw FileError("cannot open the jail log");
  ReadServerNames();
  // With no link or socket the address is empty, ServerNameFor returns an empty name, and the log
  // line starts with its three blanks.
  const std::string address = GameLink && GameLink->NormalSocket ? GameLink->NormalSocket->Address : std::string();
  const std::string line = ServerNameFor(address) + "   ID:" + std::to_string(target) + "    被关时间:" +
                           DateTimeText(CurrentClock().Local()) + "    天数: " + std::to_string(days) + "天\r\n";
  out << line;
  // The explicit flush brings a write error to light here, because the stream's destructor would
  // swallow it.
  if (!out.flush()) throw FileError("cannot write the jail log");
  return true;
}

std::string Tgk_MsgSender::ServerNameFor(const std::string& address) const {
  if (address.empty()) return std::string();
  for (int i = 0; i < ServerNameCount && i < MaxServerNames; ++i) {
    const std::string& line = ServerNames[i];
    // The search resumes one character after a partial hit, because a whole match may follow in
    // the same line. Looking for "a.b1", the hit inside "a.b12" is skipped since a digit follows
    // it.
    for (size_t p = line.find(address); p != std::string::npos; p = line.find(address, p + 1)) {
      const size_t end = p + address.size();
      const bool whole = (p == 0 || !AddressChar(line[p - 1])) && (end == line.size() || !AddressChar(line[end]));
      if (!whole) continue;
      // The single character before the address is taken as the separator and dropped: "East a.b"
      // with address "a.b" has p = 5 and gives "East". The test for p == 0 keeps p - 1 from
      // wrapping around.
      return p == 0 ? std::string() : line.substr(0, p - 1);
    }
  }
  return std::string();
}

bool Tgk_MsgSender::SendGmInspect(uint8_t kind, int64_t value) {
  // The slot is cleared before the request is queued, so an answer that arrives later can't be
  // wiped by this line. The size test keeps a large kind from writing past the slots.
  if (BattleScreen && kind < BattleScreen->GmAnswerSlots.size()) BattleScreen->GmAnswerSlots[kind] = 0;
  std::string m;
  switch (kind) {
    case 0:
    case 1: m = Byte(150) + Byte(kind); break;
    case 2: m = Byte(150) + Byte(kind) + IntToBytes(value); break;
    case 3: m = Byte(150) + Byte(kind) + WordToBytes(static_cast<uint16_t>(value)); break;
    default: break;  // empty: the queue refuses it
  }
  return Queue(m);
}

bool Tgk_MsgSender::SendHqScene() {
  Tgk_MenuHandler& menu = Menu();
  // Out-of-range settings are replaced in the handler itself, so what it holds afterwards agrees
  // with what is sent. Scene 0 becomes 9602, sent as its last digit 2, and a duration of 0 becomes
  // 300.
  if (menu.HqScene < 9601 || menu.HqScene > 9613) menu.HqScene = 9602;
  if (menu.HqSeconds <= 0) menu.HqSeconds = 300;
  Queue(Byte(149) + Byte(static_cast<uint32_t>(menu.HqScene % 10)) +
        WordToBytes(static_cast<uint16_t>(menu.HqSeconds % 65536)));
  if (GameScene) GameScene->HqSceneFlag = 1;
  return true;
}
