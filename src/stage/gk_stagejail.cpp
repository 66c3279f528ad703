// Message 175: the jail list, a paid rescue's result, the public-enemy
// answer, being rescued, and the figure a prisoner wears.
#include <string>
#include <vector>

#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "requests/gk_msgsender.h"
#include "res/const_texts.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/color_markup.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_messageform.h"
#include "windows/gk_noteform.h"
#include "windows/vy_purelistform.h"
#include "windows/world_click_callbacks.h"

namespace {

void JailNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

void JailMessageBox(const std::string& text) {
  if (SharedMessageBox != nullptr) SharedMessageBox->ShowMessage(text);
}

// The roster name of a player, made safe to draw; empty when not known.
bool RosterName(int32_t id, std::string& name) {
  // A missing roster and an unknown id both give false, and name is then left untouched, so a
  // caller may go on with an empty string or put its own fallback in.
  const Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetById(id) : nullptr;
  if (p == nullptr) return false;
  name = PlainPlayerText(p->Name);
  return true;
}

// The first bytes of a name, cut before a double-byte character that would
// not fit whole.
std::string CutName(const std::string& name, size_t most) {
  size_t at = 0;
  while (at < name.size()) {
    // A byte of 0x81 or more takes the next byte with it, unless it is the last one, which counts
    // alone. With most = 16, fifteen ASCII letters followed by a double-byte character stop at 15,
    // because 15 + 2 passes the limit; half a character would draw as garbage.
    const size_t step = static_cast<uint8_t>(name[at]) >= 0x81 && at + 1 < name.size() ? 2 : 1;
    if (at + step > most) break;
    at += step;
  }
  return name.substr(0, at);
}

void ShowJailList(const std::string& rest) {
  MessageReader r(rest);
  r.Skip(2);
  // A record is 8 bytes, the id and the release time. Division drops a trailing part: 20 bytes
  // left give 2 records, and the last 4 bytes are not read.
  const size_t n = r.Left() / 8;
  if (PureListWindow == nullptr) OpenJailList(0, 0);
  Tvy_PureListForm& w = *PureListWindow;
  if (n == 0) {
    if (GameMenuHandler != nullptr) GameMenuHandler->QueueHide(&w);
    JailNotice("目前无任何人在监狱里...");
    return;
  }
  w.Prisoners.clear();
  w.Prisoners.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    PrisonerEntry e;
    e.Id = r.Id();
    const int32_t release = r.NonNegative();
    e.ReleaseTime = static_cast<uint32_t>(release);
    std::string name;
    // A prisoner the roster does not know stays in the list with its id and an empty name. The cut
    // counts the bytes of the text after PlainPlayerText has worked on it.
    if (RosterName(e.Id, name)) e.Name = CutName(name, 16);
    w.Prisoners.push_back(std::move(e));
  }
  w.ShowList(w.Mode);
}

void HandleRescueResult(const std::string& rest) {
  MessageReader r(rest);
  r.Skip(2);
  const int32_t id = r.Id();
  const uint8_t result = r.U8();
  std::string name;
  // The rescued player may be absent from the roster, so the name kept by the list window stands
  // in for it.
  if (!RosterName(id, name) && PureListWindow != nullptr) name = PureListWindow->RescuedName;
  std::string text;
  if (result == 1)
    text = "救人成功_" + name + JailRescueTexts[0];
  else if (result == 2)
    text = "银两不足，救人失败！";
  else if (result == 3)
    text = name + "不在线上" + "，" + "救人" + "失败" + "！";
  JailNotice(text);
  // The list of the same jail comes again, without the rescued player.
  if (PureListWindow != nullptr) PureListWindow->RequestList();
}

void HandlePublicEnemyAnswer(const std::string& rest) {
  MessageReader r(rest);
  r.Skip(4);
  if (r.U8() == 1) {
    AttackArrestedTarget();
    return;
  }
  const Tgk_Player* own =
      PlayerRoster != nullptr && MapCharacters != nullptr ? PlayerRoster->GetById(MapCharacters->OwnId()) : nullptr;
  const int32_t faction = own != nullptr ? own->FactionId : 0;
  // This check must come before the subtraction below: factions 10 to 41 map to indexes 0 to 31,
  // so 12 reads SectNames[2], while a smaller number would wrap to a huge size_t. An own player
  // not found counts as faction 0 and ends here too.
  if (faction < 10 || faction > 41) return;
  JailMessageBox("该玩家非" + SectNames[static_cast<size_t>(faction - 10)] + "公敌");
}

void HandleRescued(const std::string& rest) {
  MessageReader r(rest);
  std::string name;
  if (!RosterName(r.Id(), name)) return;
  JailMessageBox("你被" + name + "搭救出来了" + "，" + "好好谢谢他吧" + "。");
}

void HandleFigureChange(const std::string& rest) {
  MessageReader r(rest);
  const int32_t id = r.Id();
  const uint8_t figure = r.U8();
  const uint8_t profession = r.U8();
  if (MapCharacters != nullptr) {
    if (Tgk_Man* m = MapCharacters->GetByIndex(MapCharacters->IndexOfId(id))) {
      m->SetFigure(figure);
      m->SetProfession(profession);
    }
  }
  // The own role keeps its own copy of figure and profession, so both are set there as well as on
  // the map character. Without a character manager the role's id decides.
  const bool own = MapCharacters != nullptr ? id == MapCharacters->OwnId() : OwnRole != nullptr && id == OwnRole->Id;
  if (own && OwnRole != nullptr) {
    OwnRole->Profession = profession;
    OwnRole->Figure = figure;
  }
}

}  // namespace

void Tgk_StageCtrl::HandleJailMessage(const std::string& payload) {
  if (payload.empty()) return;
  // The handlers get the payload without its sub-code, so their skips count from the byte after
  // it.
  const std::string rest = payload.substr(1);
  switch (static_cast<uint8_t>(payload[0])) {
    case 1: return ShowJailList(rest);
    case 2: return HandleRescueResult(rest);
    case 3: return HandlePublicEnemyAnswer(rest);
    case 4: return HandleRescued(rest);
    case 5: return HandleFigureChange(rest);
    default: return;
  }
}
