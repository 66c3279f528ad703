// The control bar's chat input: the chat line, its channel, the whisper
// partner, the history and the rules of sending in the three connection
// modes.
#include <algorithm>

#include "chars/gk_man.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/ships/mir_cartmanager.h"
#include "features/ships/mir_ctrlboat.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "res/dgl_dirtyword.h"
#include "res/frame_now.h"
#include "stage/gk_gameset.h"
#include "stage/gk_stagectrl.h"
#include "ui/byte_packers.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_channelpop.h"
#include "windows/gk_controlform.h"
#include "windows/gk_dlgbutton.h"
#include "windows/gk_noteform.h"
#include "windows/gk_selecttalkerform.h"
#include "windows/vy_purelistform.h"

namespace {

// The index into the role's StatusCounters that SendChatLine tests; a count of 70 still lets the
// player talk, 71 does not.
constexpr int kComaCounter = 9;
constexpr int16_t kComaLimit = 70;

void ChatNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// The length of the character (or item-link marker) that starts at i.
size_t ChatUnitAt(const std::string& s, size_t i) {
  const auto c = static_cast<uint8_t>(s[i]);
  // A zero byte opens an item-link marker, which counts as one unit so that no search or case
  // change reaches inside it. The length is cut at the end of the text for a marker that is not
  // whole.
  if (c == 0) return std::min(Tgk_Editor::kMarkerSize, s.size() - i);
  // A byte from 0x80 up takes the next byte with it; a lone one at the end of the text counts as a
  // single byte.
  return (c >= 0x80 && i + 1 < s.size()) ? 2 : 1;
}

bool ChatStageFilters(const std::string& text) { return GameStage != nullptr && GameStage->IsFilteredWord(text); }

int32_t ChatOwnId() { return OwnRole != nullptr ? OwnRole->Id : 0; }

const Tgk_Player* ChatOwnPlayer() {
  return PlayerRoster != nullptr ? PlayerRoster->GetById(ChatOwnId()) : nullptr;
}

std::string ChatOwnName() { return MapCharacters != nullptr ? MapCharacters->OwnCharacter().GetName() : std::string(); }

uint16_t ChatOwnMap() { return MapCharacters != nullptr ? MapCharacters->OwnCharacter().MapNumber : 0; }

bool ChatOnSecondServer() { return GameLink != nullptr && GameLink->OnSecondServer; }

std::string ChatTrim(const std::string& s) {
  size_t a = 0, e = s.size();
  while (a < e && s[a] == ' ') ++a;
  while (e > a && s[e - 1] == ' ') --e;
  return s.substr(a, e - a);
}

void ChatQueueSecond(const std::string& bytes) {
  if (GameLink != nullptr) GameLink->QueueMessage(bytes);
}

bool ShipPanelShown() { return ShipPanel != nullptr && ShipPanel->Visible != 0; }

}  // namespace

// The nearby characters (in the 800 x 600 view around the own character)
// hear the line, which also shows over the own character; on a carriage or
// ferry the fellow passengers hear it instead.
void Tgk_ControlForm::SayNearby(const std::string& line, const std::string& send) {
  SayNearby(line, send, Tgk_ManManager::NearbyIdLimit);
}

void Tgk_ControlForm::SayNearby(const std::string& line, const std::string& send, int32_t limit) {
  if (OwnRole != nullptr && OwnRole->VehicleId != 0 && CartLines != nullptr && CartLines->InsideView != 0) {
    // The passenger ids and the text travel as one byte string, ids first.
    if (GameSender != nullptr) GameSender->SendListChat(CartLines->FellowPassengerIds() + send);
    if (MapCharacters != nullptr) MapCharacters->OwnCharacter().Say(line, false);
    return;
  }
  if (MapCharacters == nullptr) {
    // Without character data the line still goes out, with an empty id list and nothing shown over
    // the own character.
    if (GameStage != nullptr) GameStage->SayToNearby({}, send);
    return;
  }
  Tgk_Man& me = MapCharacters->OwnCharacter();
  std::vector<int32_t> ids;
  MapCharacters->CollectNearbyIds(ids, limit);
  if (GameStage != nullptr) GameStage->SayToNearby(ids, send);
  me.Say(line, false);
}

std::string Tgk_ControlForm::UpperAscii(const std::string& text) {
  std::string out = text;
  for (size_t i = 0; i < out.size();) {
    const size_t n = ChatUnitAt(out, i);
    // Only one-byte units are changed. The second byte of a two-byte character can have the value
    // of a letter, and lowering it by 32 would make another character. The length never changes,
    // which FilterDirtyWords needs.
    if (n == 1 && out[i] >= 'a' && out[i] <= 'z') out[i] = static_cast<char>(out[i] - 32);
    i += n;
  }
  return out;
}

std::string Tgk_ControlForm::FilterDirtyWords(const std::string& text, const std::string& search) {
  // The search text has to match the text byte for byte in length, because a position found in it
  // is cut from both. A search text of another length therefore switches the filter off.
  if (DirtyWords == nullptr || search.size() != text.size() || !ChatStageFilters(text)) return text;
  std::string cut = text;
  std::string s = search;
  for (int w = 0; w < DirtyWords->Count(); ++w) {
    const std::string& word = DirtyWords->Word(w);
    if (word.empty()) continue;
    // A cut can join the pieces into the same word again: taking "ab" out of "aabb" leaves "ab",
    // which the next round finds. The fixed number of rounds bounds the work for each word.
    for (int round = 0; round < 101; ++round) {
      // The first occurrence that starts and ends on character boundaries of
      // the text: a word never takes half of a character with it.
      size_t found = std::string::npos;
      for (size_t i = 0; i < cut.size(); i += ChatUnitAt(cut, i)) {
        if (s.compare(i, word.size(), word) != 0) continue;
        // The end walks unit by unit from the start of the match. If the word would stop inside a
        // two-byte character or a marker, the walk overshoots and the match is passed over.
        size_t end = i;
        while (end < i + word.size()) end += ChatUnitAt(cut, end);
        if (end == i + word.size()) {
          found = i;
          break;
        }
      }
      if (found == std::string::npos) break;
      // Both strings lose the same bytes, so later positions still agree.
      cut.erase(found, word.size());
      s.erase(found, word.size());
    }
  }
  return cut;
}

std::string Tgk_ControlForm::JailNotice() {
  return "被关在监狱内的玩家，仅能使用\"传音入密\"，\"轻声细语\"和\"好友交谈\"频道";
}

uint8_t Tgk_ControlForm::ChatChannel() const { return ChannelButton != nullptr ? ChannelButton->Channel : 0; }

void Tgk_ControlForm::ChooseChannel(int32_t channel) {
  if (channel < 0 || channel > 8) return;
  ChannelButton->SetChannel(static_cast<uint8_t>(channel));
  if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(ChatEditor);
  if (channel == 1 && !ChatOnSecondServer() && WhisperTargetWindow != nullptr) WhisperTargetWindow->ResetInput();
}

void Tgk_ControlForm::SetChannel(int32_t channel) {
  if (channel < 0 || channel > 8) return;
  // Channels 7 and 8 fall back to 0 here, while ChooseChannel keeps them.
  if (channel == 7 || channel == 8) channel = 0;
  ChannelButton->SetChannel(static_cast<uint8_t>(channel));
  if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(ChatEditor);
}

void Tgk_ControlForm::SetWhisperTarget(int32_t id) {
  const Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetById(id) : nullptr;
  if (p == nullptr) return;
  // While the ship panel shows, it takes the partner instead, and WhisperTarget and the channel of
  // the control bar stay as they were.
  if (ShipPanelShown()) return ShipPanel->SetTalkTarget(p->Id);
  WhisperTarget = p->Id;
  if (MessageLog != nullptr) MessageLog->AddChatLine("交谈对象设为 " + p->Name, 3, -1, true);
  const uint16_t map = ChatOwnMap();
  // The whisper is channel 3 in SecondServerRule but channel 1 in NormalServerRule, hence the two
  // numbers.
  SetChannel(ChatOnSecondServer() && (map < 17334 || map > 17336) ? 3 : 1);
}

void Tgk_ControlForm::SetWhisperTargetByName(bool ok, const std::string& name) {
  if (!ok) return;
  const Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetByIndex(PlayerRoster->IndexOfName(name)) : nullptr;
  if (p == nullptr) return ChatNotice(name + " 不在游戏中");
  if (ShipPanelShown()) return ShipPanel->SetTalkTargetByName(name);
  WhisperTarget = p->Id;
  if (MessageLog != nullptr) MessageLog->AddChatLine("交谈对象设为 " + name, 2, -1, true);
  SetChannel(1);
}

// The history is a ring and HistoryIndex names the slot the next sent line will fill. After one
// line sent from slot 0 the index is 1, so one step back shows that line; from slot 0 the step
// wraps to the last slot.
void Tgk_ControlForm::HistoryPrev() {
  HistoryIndex = HistoryIndex == 0 ? HistorySize - 1 : HistoryIndex - 1;
  if (ChatEditor != nullptr) ChatEditor->SetText(History[HistoryIndex]);
}

void Tgk_ControlForm::HistoryNext() {
  HistoryIndex = HistoryIndex + 1 >= HistorySize ? 0 : HistoryIndex + 1;
  if (ChatEditor != nullptr) ChatEditor->SetText(History[HistoryIndex]);
}

void Tgk_ControlForm::Echo(const std::string& prefix, const std::string& line, int kind, bool checkLinks) {
  if (MessageLog != nullptr) MessageLog->AddChatLine(prefix + ChatOwnName() + ": " + line, kind, -1, checkLinks);
}

// Besides answering, this counts the line, so it is to be called once per attempt and after the
// other checks. The same line passes three times in a row (new, then counts 1 and 2) and the
// fourth is refused; a different line starts the count again.
bool Tgk_ControlForm::WorldRepeatAllowed(const std::string& line) {
  if (GameSettings == nullptr) return true;
  Tgk_GameSet& set = *GameSettings;
  if (set.LastWorldLine == ChatTrim(line) || set.LastWorldLine == line) {
    if (set.WorldRepeatCount >= 2) {
      ChatNotice("换个话题吧");
      return false;
    }
    ++set.WorldRepeatCount;
    return true;
  }
  set.LastWorldLine = line;
  set.WorldRepeatCount = 0;
  return true;
}

bool Tgk_ControlForm::DrinkAllowed(uint8_t minimum) {
  if (OwnRole == nullptr) return true;
  // Either exemption is enough, and water equal to the minimum passes: 2 is enough for a minimum
  // of 2.
  return OwnRole->DrinkExempt[0] || OwnRole->DrinkExempt[1] || OwnRole->Water >= minimum;
}

void Tgk_ControlForm::TakeDrink(uint8_t cost) {
  // More cases are free here than in DrinkAllowed: active free talk, and below it an escort, spare
  // the water though the minimum was still asked for.
  if (OwnRole == nullptr || OwnRole->DrinkExempt[0] || OwnRole->DrinkExempt[1] || OwnRole->FreeTalkActive) return;
  if (MapCharacters != nullptr && MapCharacters->OwnCharacter().Escort != nullptr) return;
  // Stops at 0, since the unsigned byte would wrap: water 1 with cost 2 becomes 0, not 255.
  OwnRole->Water = static_cast<uint8_t>(OwnRole->Water > cost ? OwnRole->Water - cost : 0);
}

// The result is true even when no partner is set or the partner is offline: the notice is the
// answer, and SendChatLine then stores and clears the line as if it had been sent.
bool Tgk_ControlForm::Whisper(const std::string& line, const std::function<void(int32_t id)>& send, const char* prefix,
                              bool checkLinks) {
  if (WhisperTarget == 0) {
    ChatNotice("未选定交谈对象");
    return true;
  }
  const Tgk_Player* p =
      PlayerRoster != nullptr ? PlayerRoster->GetById(WhisperTarget) : nullptr;
  if (p == nullptr) {
    ChatNotice("此人不在线上");
    return true;
  }
  send(WhisperTarget);
  if (MessageLog != nullptr)
    MessageLog->AddChatLine(prefix + ChatOwnName() + "->" + p->Name + ": " + line, 3, -1, checkLinks);
  // Index 2 is switch 3, the whisper entry of the channel window. The line has already gone out;
  // the notice only tells the player that the own switch is off.
  if (GameSettings != nullptr && GameSettings->ChannelSwitches[2] == 0) ChatNotice("你的密频没有打开喔！");
  return true;
}

// False means the line was not taken: SendChatLine leaves it in the editor and out of the history.
// True also covers refusals that showed their own notice. The echo shows line, while send is the
// copy filtered without regard to case that goes to the others.
bool Tgk_ControlForm::NormalServerRule(uint8_t channel, const std::string& line, const std::string& send) {
  Tgk_StageCtrl* stage = GameStage;
  const Tgk_Player* own = ChatOwnPlayer();
  switch (channel) {
    case 0:
      // The order matters: with public chat barred the repeat count is not touched.
      if (!PublicChatAllowed || !WorldRepeatAllowed(line)) return false;
      if (stage != nullptr) stage->SayToWorld(send);
      Echo("<全>", line, 1, false);
      return true;
    case 1:
      return Whisper(line, [&](int32_t id) { if (stage != nullptr) stage->SayToPlayer(id, send); }, "<密>", false);
    case 2:
      SayNearby(line, send);
      Echo("<轻>", line, 7, false);
      return true;
    case 3:
      if (!PublicChatAllowed || own == nullptr || own->FactionId == 0) return false;
      if (!DrinkAllowed(2)) {
        ChatNotice("饮水度不足");
        return true;
      }
      if (stage != nullptr) stage->SayToSect(send);
      Echo("<门>", line, 4, false);
      TakeDrink(2);
      return true;
    case 4:
      if (!PublicChatAllowed || own == nullptr || own->OrgId == 0) return false;
      if (stage != nullptr) stage->SayToOrg(send);
      Echo("<组>", line, 5, false);
      return true;
    case 5:
      if (!PublicChatAllowed || MapCharacters == nullptr || MapCharacters->OwnCharacter().PartyId == 0) return false;
      if (stage != nullptr) stage->SayToParty(send);
      Echo("<队>", line, 6, false);
      return true;
    case 6:
      if (GameSettings == nullptr || !GameSettings->HasChatFriend()) {
        ChatNotice("请在好友名单设定交谈的朋友");
        return true;
      }
      if (GameSender != nullptr) GameSender->SendFriendsChat(send);
      Echo("<友>", line, 13, false);
      return true;
    case 7:
      if (stage != nullptr) stage->SayToService(send);
      Echo("<客>", line, 7, false);
      return true;
    case 8:
      if (!PublicChatAllowed) return false;
      if (stage != nullptr) stage->SayToImmortals(send);
      Echo("<仙>", line, 0, true);
      return true;
    default:
      return true;
  }
}

bool Tgk_ControlForm::ContestServerRule(uint8_t channel, const std::string& line, const std::string& send) {
  Tgk_StageCtrl* stage = GameStage;
  switch (channel) {
    case 0: {
      if (!PublicChatAllowed) return false;
      // Decided once, before sending, so the check and the charge agree: a value of 100 talks
      // free, 101 needs and pays 5 water. The water check also precedes WorldRepeatAllowed, so a
      // line refused for thirst does not count as a repeat.
      const bool costs = OwnRole != nullptr && OwnRole->ContestChatValue > 100;
      if (costs && !DrinkAllowed(5)) {
        ChatNotice("饮水度不足");
        return true;
      }
      if (!WorldRepeatAllowed(line)) return false;
      if (stage != nullptr) stage->SayToWorld(send);
      Echo("<全>", line, 1, false);
      if (costs) TakeDrink(5);
      return true;
    }
    case 2:
      SayNearby(line, send);
      // Echo would print the player's own name, so the masked caption is written directly.
      if (MessageLog != nullptr) MessageLog->AddChatLine("<轻>蒙面人: " + line, 7, -1, false);
      return true;
    case 4: {
      const Tgk_Player* own = ChatOwnPlayer();
      if (!PublicChatAllowed || own == nullptr || own->OrgId == 0) return false;
      if (!DrinkAllowed(2)) {
        ChatNotice("饮水度不足");
        return true;
      }
      if (stage != nullptr) stage->SayToOrg(send);
      Echo("<组>", line, 5, false);
      return true;
    }
    case 5:
      if (stage != nullptr) stage->SayToParty(send);
      Echo("<队>", line, 6, false);
      return true;
    case 7:
    // Nothing is sent on these channels here, but the line still counts as taken and leaves the
    // editor.
    case 8:
      return true;
    default:
      // Channels 1, 3 and 6 keep the rules of the normal server.
      return NormalServerRule(channel, line, send);
  }
}

bool Tgk_ControlForm::SecondServerRule(uint8_t channel, const std::string& line, const std::string& send) {
  switch (channel) {
    case 0:
      if (!PublicChatAllowed || !WorldRepeatAllowed(line)) return false;
      // The third byte tells the channels apart, 1 to 3 for channels 0 to 2; the filtered text
      // follows it.
      ChatQueueSecond(std::string("\x31\x2E\x01", 3) + send);
      Echo("<全>", line, 1, true);
      return true;
    case 1:
      ChatQueueSecond(std::string("\x31\x2E\x02", 3) + send);
      Echo("<桌>", line, 7, true);
      return true;
    case 2:
      if (!PublicChatAllowed) return false;
      ChatQueueSecond(std::string("\x31\x2E\x03", 3) + send);
      Echo("<队>", line, 5, true);
      return true;
    case 3:
      // A whisper has a two-byte head, then the partner's id packed by IntToBytes4, then the text.
      return Whisper(line, [&](int32_t id) { ChatQueueSecond(std::string("\x31\x2F", 2) + IntToBytes4(id) + send); }, "<密>",
                     true);
    default:
      return true;
  }
}

void Tgk_ControlForm::SendChatLine() {
  if (ChatEditor == nullptr) return;
  // Too early a second attempt is dropped without a notice, and the text stays in the editor.
  if (FrameNow - LastChatTick < ChatThrottleMs) return;
  if (ChatStageFilters(ChatEditor->Text))
    ChatEditor->SetText(FilterDirtyWords(ChatEditor->Text, UpperAscii(ChatEditor->Text)));
  if (OwnRole != nullptr && OwnRole->StatusCounters[kComaCounter] > kComaLimit) {
    ChatNotice("昏迷中......");
    return;
  }
  if (ChatEditor->Text.empty()) return;
  // The wait starts only once there is text to send, so an empty line or one stopped by the coma
  // does not delay the next. A line refused further down does.
  LastChatTick = FrameNow;
  const uint8_t channel = ChatChannel();
  // Channel 7 stays open even when chat is not allowed.
  if (channel != 7 && !ChatAllowed) return;
  // The earlier pass compared an upper-case copy; this one compares the text as typed, so words
  // listed with small letters are found too.
  ChatEditor->SetText(FilterDirtyWords(ChatEditor->Text, ChatEditor->Text));
  const std::string line = ChatEditor->Text;
  // A line with item links gets an empty search text. Its length differs from the line's, so the
  // last filter pass returns the line as it is.
  const std::string search = ChatEditor->LinkCount == 0 ? UpperAscii(line) : std::string();
  if (IsJailMap(ChatOwnMap()) && (channel == 0 || channel == 3 || channel == 4 || channel == 5)) {
    ChatNotice(JailNotice());
    return;
  }
  if (MessageLog != nullptr) {
    MessageLog->Mode = 1;
    MessageLog->RowsShown = 1;
  }
  const std::string send = FilterDirtyWords(line, search);
  bool taken;
  // The contest flag is tested first, so a link with both flags set follows the contest rules.
  if (GameLink != nullptr && GameLink->ContestServerFlag)
    taken = ContestServerRule(channel, line, send);
  else if (ChatOnSecondServer())
    taken = SecondServerRule(channel, line, send);
  else
    taken = NormalServerRule(channel, line, send);
  if (!taken) return;
  // The line lands in the slot HistoryIndex names at this moment, so sending after browsing
  // replaces the entry that was being shown.
  History[HistoryIndex] = ChatEditor->Text;
  HistoryIndex = HistoryIndex + 1 >= HistorySize ? 0 : HistoryIndex + 1;
  ChatEditor->Clear();
}
