// The chat and notice messages: chat lines per channel into the message
// log (with the block list, the game masters, whisper partners and speech
// bubbles), the notices with the kill records, the server-saving flag and
// the server time text, the sales line, the assessment, emotes and second
// names.
#include <algorithm>
#include <chrono>
#include <ctime>

#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/events/dov_warkind19form.h"
#include "stage/gk_gameset.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "text/gbbig5_convert.h"
#include "ui/mir_textinputform.h"
#include "windows/gk_commandform.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "windows/gk_noteform2.h"
#include "windows/gk_talkerpop.h"

namespace {

// Both ends count: ids 100 and 400 are game masters.
bool IsGameMasterId(int32_t id) { return id >= 100 && id <= 400; }

// Null means either no roster or an id it does not hold. The pointer belongs to the roster.
const Tgk_Player* KnownPlayer(int32_t id) {
  if (PlayerRoster == nullptr) return nullptr;
  return PlayerRoster->GetById(id);
}

// The block list keeps ids as decimal text, so the id is turned into text and compared whole: 123
// does not match an entry "1234".
bool IsBlockedSender(int32_t id) {
  if (GameSettings == nullptr) return false;
  const std::string text = std::to_string(id);
  for (const std::string& b : GameSettings->BlockList)
    if (b == text) return true;
  return false;
}

std::string OwnShownName() {
  const Tgk_Player* p = MapCharacters != nullptr ? MapCharacters->OwnCharacter().Player() : nullptr;
  return p != nullptr ? p->GetShownName() : std::string();
}

// Now in the local time of the machine, as days since 1899-12-30.
double LocalDateTimeNow() {
  // The offset from UTC is added before dividing, so the fraction is local time of day. 25569 is
  // the number of days from 1899-12-30 to 1970-01-01. At UTC+8, t = 43200 gives 72000 / 86400 +
  // 25569 = 25569.83, which is 20:00 on 1 January 1970.
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&t, &local);
  const double days = static_cast<double>(t + local.tm_gmtoff) / 86400.0;
  return days + 25569.0;
}

// The newest note stands last; the oldest are dropped from the front until MaxNotes remain.
void KeepKillNote(std::vector<std::string>& notes, const std::string& note) {
  notes.push_back(note);
  while (notes.size() > Tgk_GameSet::MaxNotes) notes.erase(notes.begin());
}

// The size test must come first, or the unsigned subtraction would wrap for a text shorter than
// the tail.
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool StartsWith(const std::string& s, const std::string& head) { return s.compare(0, head.size(), head) == 0; }

// Only spaces count as blanks. For "  hi " the first non-blank is at 2 and the last at 3, so two
// characters are kept.
std::string TrimBlanks(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The maps where players of several servers meet.
bool IsCrossServerMap(int32_t map) { return map >= 17334 && map <= 17336; }

// Without map characters the result is 0, which lies in none of the map ranges tested here.
int32_t OwnMapNumber() { return MapCharacters != nullptr ? MapCharacters->OwnCharacter().MapNumber : 0; }

// Kinds for the message log, not channel numbers: channel 12 is logged as 13, while channels 11
// and 13 are both logged as 14.
constexpr int32_t kFriendKind = 13;
constexpr int32_t kWishKind = 14;

}  // namespace

// The clock is a replaceable function; ShowSystemMessage stamps the kill notes with it.
std::function<double()> Tgk_StageCtrl::DateTimeNow = LocalDateTimeNow;

// Works in stages: split the payload, settle the sender's name, filter the text, build the line,
// apply the map rules, then hand the line out. A return on the way drops the message before the
// log, the whisper list or a speech bubble sees it.
void Tgk_StageCtrl::HandleChat(const std::string& payload) {
  MessageReader r(payload);
  const uint8_t channel = r.U8();
  const int32_t sender = r.Id();
  std::string text = r.Rest();
  // The log takes the item links off the front; a broken link block drops
  // the message.
  if (MessageLog != nullptr && !MessageLog->ReadLinkKeys(text)) return;
  int32_t target = 0;
  // These two channels put the receiver's id in the four bytes before the text. This must follow
  // ReadLinkKeys, because the link block stands in front of the id.
  if (channel == 11 || channel == 13) {
    MessageReader t(text);
    target = t.Id();
    text.erase(0, 4);
  }

  std::string name;
  // Game masters need no roster entry and skip the block list, so blocking such an id has no
  // effect.
  if (IsGameMasterId(sender)) {
    name = "GM" + std::to_string(sender);
  } else {
    const Tgk_Player* p = KnownPlayer(sender);
    // Channel 2 lets an unknown sender through with an empty name; the block list still applies to
    // it.
    if (p == nullptr && channel != 2) return;
    if (IsBlockedSender(sender)) return;
    if (p != nullptr) name = p->GetShownName();
  }
  name = SanitizeName(name);
  // Added after SanitizeName, so the id prefix itself is not changed by it.
  if (GameMasterMode != 0 && OwnId <= 1100) name = std::to_string(sender) + " " + name;
  // Filtered before the line is built, so tags and names stay as they are, and the speech bubble
  // and the war map line get the filtered text too.
  text = Tgk_ControlForm::FilterDirtyWords(text, Tgk_ControlForm::UpperAscii(text));

  // Indexed by channel number; entry 0 is a filler because channels start at 1.
  static constexpr const char* kTags[] = {nullptr, "<全>", "<仙>", "<密>", "<门>", "<组>", "<队>", "<轻>", "<卖>"};
  std::string line;
  int32_t kind = channel;
  if (channel >= 1 && channel <= 8) {
    line = std::string(kTags[channel]) + name + ": " + text;
  } else if (channel == 9) {
    // The reader's own id decides here: above 1099 the sender's name is left out.
    line = OwnId > 1099 ? "<谣>: " + text : "<谣>" + name + ": " + text;
  } else if (channel == 12) {
    if (ControlBar != nullptr && ControlBar->FriendChannelOption == 0) return;
    line = "<友>" + name + ": " + text;
    kind = kFriendKind;
  } else if (channel == 11 || channel == 13) {
    kind = kWishKind;
    // A text of blanks only counts as no words, and the line then tells just of the gift.
    const bool said = !TrimBlanks(text).empty();
    std::string targetName;
    // The receiver's name is looked up only when it is someone else; if that player is unknown, no
    // line can be formed and the message is dropped.
    if (target != OwnId) {
      const Tgk_Player* t = KnownPlayer(target);
      if (t == nullptr) return;
      targetName = t->GetShownName();
    }
    if (channel == 11) {
      if (target == OwnId)
        line = "<情>" + name + ": " + OwnShownName() + ", " + text;
      else if (said)
        line = "<情>" + name + "封" + targetName + "说" + ": " + text;
      else
        line = "<情>" + name + "送花给" + targetName;
    } else if (target == OwnId) {
      line = said ? "<愿>" + name + ": " + OwnShownName() + "," + text : "<愿>" + name + "默然不语地送了一个天灯给" + "你";
    } else {
      line = said ? "<愿>" + name + "为" + targetName + "许愿" + ": " + text
                  : "<愿>" + name + "默然不语地送了一个天灯给" + targetName;
    }
  }
  // The cross-server maps: the camp channel only between players of the
  // own server, the nearby channel masked.
  if (IsCrossServerMap(OwnMapNumber())) {
    // With no roster entry for the own player, the comparison uses an empty text, so only senders
    // with an empty ServerText pass.
    if (channel == 6) {
      const Tgk_Player* p = KnownPlayer(sender);
      const Tgk_Player* own = KnownPlayer(OwnId);
      if (p == nullptr || p->ServerText != (own != nullptr ? own->ServerText : std::string())) return;
      line = "<伺服器>" + name + ": " + text;
    } else if (channel == 7) {
      // Replaces the line built above, so the sender's name does not show in the log.
      line = "<轻>蒙面人: " + text;
    }
  }
  // True means the line is already in the log, so the steps below must be skipped or it would
  // appear twice. The call comes after the block list and the filter, so both hold for war maps as
  // well.
  if (WarMapChatLine(sender, text)) return;
  if (channel == 3 && WhisperPartnersPop != nullptr) WhisperPartnersPop->AddTalker(sender, name);
  if (channel == 7 && MapCharacters != nullptr)
    if (Tgk_Man* m = MapCharacters->GetById(sender)) m->Say(text, true);
  if (MessageLog != nullptr) MessageLog->AddChatLine(line, kind, sender, true);
}

// Returns true when it has logged the line itself, and false to let HandleChat log the ordinary
// one. Fight maps take the name from the fighter slots, maps 17011 to 17090 from the participant
// table.
bool Tgk_StageCtrl::WarMapChatLine(int32_t sender, const std::string& text) {
  const int32_t map = OwnMapNumber();
  auto add = [&](const std::string& line) {
    if (MessageLog != nullptr) MessageLog->AddChatLine(line, 6, sender, true);
    return true;
  };
  const bool placeMap = map >= 17001 && map <= 17004;
  const bool campMap = map == 17128 || map == 17129 || (map >= 17164 && map <= 17172) || map == 17174 ||
                       map == 17175 || (map >= 17316 && map <= 17333);
  if ((placeMap || campMap) && WarKindWindow != nullptr && CurrentFight != nullptr) {
    const auto& ids = WarKindWindow->Participants;
    // Id 0 is refused before the search, so a participant entry of 0 can never match a sender.
    if (sender == 0 || std::find(ids.begin(), ids.end(), sender) == ids.end()) return false;
    for (int32_t i = 0; i < TBX_Fight::SlotCount; ++i) {
      const Human& f = CurrentFight->People[i];
      if (f.CharId != sender) continue;
      const std::string fighter = f.ShortName.Str();
      if (placeMap) return add(WarPlaceTag + CutGbk(fighter, 29) + ": " + text);
      // On camp maps the tagged line is only for fighters of the same camp as slot 0; others fall
      // back to the ordinary line.
      if (f.Camp != CurrentFight->People[0].Camp) return false;
      return add(WarCampTags[f.Camp == 1 ? 0 : 1] + CutGbk(fighter, 31) + ": " + text);
    }
    return false;
  }
  if (map >= 17011 && map <= 17090 && sender != 0) {
    // The two lists run in parallel: title k belongs to participant k, so they must be filled in
    // the same order and length.
    for (size_t k = 0; k < WarParticipants.size(); ++k)
      if (WarParticipants[k] == sender) return add(WarTableTag + WarParticipantTitles[k] + ": " + text);
  }
  return false;
}

void Tgk_StageCtrl::HandleNotice(const std::string& payload) {
  MessageReader r(payload);
  const uint8_t kind = r.U8();
  // Kind 4 carries numbers instead of text, so it is handled here and never reaches
  // ShowSystemMessage from this method.
  if (kind == 4) {
    r.Skip(4);
    const int32_t days = r.I32();
    // Checked before anything changes: -1 cast to unsigned below would age the goods by 4294967295
    // days.
    if (days < 0) throw RangeError("negative days of a day change");
    DaysPassed += days;
    // Perishable goods age by the days passed; rotten ones leave the role.
    if (OwnRole != nullptr) OwnRole->ApplySpoilage(static_cast<uint32_t>(days));
    return;
  }
  ShowSystemMessage(kind, r.Rest());
}

void Tgk_StageCtrl::ShowSystemMessage(uint8_t kind, const std::string& text) {
  switch (kind) {
    case 1:
      if (MessageLog != nullptr) MessageLog->AddChatLine("每日公告: " + text, 10);
      break;
    case 2: {
      if (MessageLog2 != nullptr) MessageLog2->AddLine(text, 21, -1);
      if (GameSettings == nullptr) break;
      // Each note is stamped with the local time, then sorted by wording: a text ending in "将你杀死"
      // is the own death, one starting with "你杀死" an own kill. The death test comes first, so a
      // text is kept in one list at most.
      const std::string note = DateTimeToText(DateTimeNow()) + ":" + text;
      if (EndsWith(text, "将你杀死"))
        KeepKillNote(GameSettings->DeathNotes, note);
      else if (StartsWith(text, "你杀死"))
        KeepKillNote(GameSettings->KillerNotes, note);
      break;
    }
    // At two bytes per character, "目前伺服器的时间为" fills 18 bytes and a four-digit year ends at 22.
    // That is why the slash is expected at index 22 and the time text is cut from 18.
    case 3:
      if (MessageLog != nullptr) MessageLog->AddChatLine("系统讯息: " + text, 12);
      // The time text: its first "/" stands at byte 23 (1-based) when the
      // date follows the announcement.
      if (text.find("目前伺服器的时间为") != std::string::npos && text.find('/') == 22)
        ServerTimeText = text.substr(18);
      // The flag stays set until the notice that saving has ended. That notice clears only the
      // flag; it does not bring back the path dropped here.
      if (text.find("系统存档中") != std::string::npos) {
        ServerSaving = 1;
        // While the server saves, the own character follows no planned path.
        if (Stage == 3 && MapCharacters != nullptr) MapCharacters->PathState = -1;
      } else if (text.find("系统存档结束") != std::string::npos)
        ServerSaving = 0;
      break;
    case 13:
      if (MessageLog != nullptr) MessageLog->AddChatLine(text, 14);
      break;
    default:
      // Kinds 5 to 12 become line kinds 21 to 28, so kind 5 shares 21 with kind 2. Other kinds
      // without a case show nothing.
      if (kind >= 5 && kind <= 12 && MessageLog2 != nullptr) MessageLog2->AddLine(text, static_cast<uint8_t>(kind + 16), -1);
      break;
  }
}

// The whole payload is text. It carries the tag of chat channel 8 but is logged as kind 15 with
// sender -1.
void Tgk_StageCtrl::HandleSalesLine(const std::string& payload) {
  if (MessageLog != nullptr) MessageLog->AddChatLine("<卖>: " + payload, 15, -1);
}

void Tgk_StageCtrl::HandleAssessment(const std::string& payload) {
  MessageReader r(payload);
  const uint8_t i = r.U8();
  static constexpr const char* kTexts[] = {nullptr,
                                           " 简直就是不堪一击!",
                                           " 这种对手",
                                           " 要往哪里跑?",
                                           " 看起来好像很好欺负的样子",
                                           " 看起来比你弱小一些",
                                           " 看起来跟你旗鼓相当",
                                           "你需要些运气才能打败这样的敌人...",
                                           "看来你可能需要很多的运气跟一些超级装备!",
                                           "你为什么不干脆先帮自己挖好坟墓呢?"};
  // Keeps the index inside the ten entries and away from the null one at 0.
  if (i < 1 || i > 9) return;
  // The message holds only the grade; the name is that of the target the command bar holds when
  // the answer arrives.
  const std::string target = CommandBar != nullptr ? CommandBar->TargetName : std::string();
  std::string line;
  // Grades 7 to 9 are whole sentences without a name, 2 and 3 wrap the name in words, and 1, 4, 5
  // and 6 start with it.
  if (i > 6)
    line = kTexts[i];
  else if (i == 2)
    line = "你赤手空拳就可以打败 " + target + kTexts[2];
  else if (i == 3)
    line = "嘿嘿! 这下看 " + target + kTexts[3];
  else
    line = target + kTexts[i];
  if (MessageLog != nullptr) MessageLog->ShowNotice(line, 0);
}

void Tgk_StageCtrl::HandleEmote(const std::string& payload) {
  MessageReader r(payload);
  const int32_t id = r.Id();
  const int32_t value = r.I32();
  const uint8_t kind = r.U8();
  // With the option at 0 emotes are ignored; a character not on the map is passed over as well.
  if (ControlBar != nullptr && ControlBar->EmoteOption == 0) return;
  Tgk_Man* m = MapCharacters != nullptr ? MapCharacters->GetById(id) : nullptr;
  if (m != nullptr) m->ShowFaceMessage(kind, value);
}

void Tgk_StageCtrl::HandleSecondName(const std::string& payload) {
  MessageReader r(payload);
  const int32_t id = r.Id();
  const std::string name = r.Rest();
  if (PlayerRoster == nullptr) return;
  Tgk_Player* p = PlayerRoster->GetById(id);
  if (p == nullptr) return;
  p->SetSecondName(name);
  // Only a change of the own name is announced. The notice reads the name back from the player, so
  // it must follow SetSecondName.
  if (id == OwnId && MessageLog != nullptr) MessageLog->ShowNotice("外号更改为 " + p->SecondName, 0);
}
