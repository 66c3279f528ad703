/*
 * Runs the battle panel: chat with its history, hero skills and status, commands, items, building
 * pictures and drawing. Mouse and key handlers first ask CommandAllowed and then share the same
 * command methods; those mostly record an InputMode, which CommandUpkeep turns into orders for the
 * own fighter, People[0] of CurrentFight. Hero values are read from VexaSlots and never written
 * here: learning, using and discarding only queue requests. Paint and DrawHints read the same
 * slots and buttons, so picture positions, hint areas and click areas have to be changed together.
 */
#include "features/events/dov_warkind19form.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "battle/bx_commands.h"
#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "chars/role/role_battle_rules.h"
#include "features/events/vexa_store.h"
#include "features/events/vexa_war.h"
#include "net/gk_commute.h"
#include "platform/errors.h"
#include "platform/event_pump.h"
#include "platform/random.h"
#include "res/frame_now.h"
#include "res/item_table.h"
#include "requests/gk_msgsender.h"
#include "stage/gk_gameset.h"
#include "stage/gk_stagectrl.h"
#include "ui/form_closing.h"
#include "ui/gk_button.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_channelpop.h"
#include "windows/gk_controlform.h"
#include "windows/gk_dlgbutton.h"
#include "windows/gk_iteminfoform.h"
#include "windows/gk_noteform.h"
#include "windows/gk_selecttalkerform.h"
#include "world/map/vrn_scenehandle.h"

Tdov_Warkind_19_Form* WarKindWindow = nullptr;

namespace {

constexpr uint16_t kHudYellow = 0xFFE0;
constexpr uint16_t kHudGreen = 0x07E0;
constexpr uint16_t kHudWhite = 0xFFFF;
constexpr int32_t kMinimapItem = 32229;
constexpr int kHudComaCounter = 9;
// The hero file's skill kinds: 1 active (cast from the display), 2 passive.
constexpr uint8_t kActiveSkill = 1;

// 0 stands for no own character on a map; MapGroup answers 0 for it, so no icon group and no skill
// base apply.
int32_t HudOwnMap() {
  return MapCharacters != nullptr && MapCharacters->OwnMan != nullptr ? MapCharacters->OwnCharacter().MapNumber : 0;
}

// The character on the map comes first, the role second. The result is 0 when neither exists,
// which is why OwnsShownHero refuses a slot whose CharacterId is 0.
int32_t HudOwnId() {
  if (MapCharacters != nullptr && MapCharacters->OwnMan != nullptr) return MapCharacters->OwnCharacter().Id;
  return OwnRole != nullptr ? OwnRole->Id : 0;
}

std::string HudOwnName() {
  return MapCharacters != nullptr && MapCharacters->OwnMan != nullptr ? MapCharacters->OwnCharacter().GetName()
                                                                      : std::string();
}

bool HudLaneMap(int32_t map) { return map >= 17011 && map <= 17090; }

bool HudFight() { return CurrentFight != nullptr && CurrentFight->BattleKind == 19; }

void HudNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

void HudQueue(const std::string& bytes) {
  if (GameLink != nullptr) GameLink->QueueMessage(bytes);
}

// Writes the lowest n bytes of v, low byte first, and drops the rest: 32229 is 0x7DE5 and with n =
// 2 becomes E5 7D.
std::string HudLe(uint32_t v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

// Both ends count. Neighbouring buttons therefore share their border pixel, and the loops over
// them give it to the lower-numbered one: x 681 belongs to button 1 (643..681), not to button 2
// (681..719).
bool In(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

void DrawPicture(Surface& target, const std::string& name, int32_t x, int32_t y) {
  if (WidgetPics == nullptr) return;
  const int32_t id = WidgetPicIndex(name);
  if (id >= 0) WidgetPics->DrawPic(id, target, x, y, true);
}

void DrawPictureRect(Surface& target, const std::string& name, int32_t x, int32_t y, const Rect& src) {
  if (WidgetPics == nullptr) return;
  const int32_t id = WidgetPicIndex(name);
  if (id >= 0) WidgetPics->DrawPicRect(id, target, x, y, src, true);
}

void HudText(Surface& target, int32_t x, int32_t y, const std::string& text, int32_t color = kHudWhite,
             uint8_t style = 0, int32_t back = 0, int32_t width = 200) {
  DrawWidgetText(target, {0, x, y, style, color, back, width, 16, text, back == 0});
}

// The status icon picture of an index in a group ("" outside its range).
std::string StatusIconName(int32_t group, int32_t index) {
  // The index is a status id less the group's SkillBase, as RefreshStatus stores it. In group 1 id
  // 4079 gives index 1 and so "Vexa64"; in group 2 id 4135 gives 5 and "Vexa2_5". An unused entry
  // holds 0, which lies outside each range and is skipped by Paint.
  switch (group) {
    case 1: return In(index, 1, 48) ? "Vexa" + std::to_string(index + 63) : std::string();
    case 2: return In(index, 1, 12) ? "Vexa2_" + std::to_string(index) : std::string();
    case 3:
      if (index == 100) return "Vexa4_00";
      return In(index, 1, 99) ? "Vexa4_" + std::to_string(index) : std::string();
    case 4: return In(index, 1, 44) ? "Vexa6_" + std::to_string(index) : std::string();
    default: return {};
  }
}

// The skill icon picture of a slot's icon number in a group.
std::string SkillIconName(int32_t group, int32_t icon) {
  // SetSkillLevel leaves the icon at -1 on a map outside the four groups; the empty name then
  // makes Paint leave the button out.
  if (icon < 0) return {};
  switch (group) {
    case 1: return "Vexa" + std::to_string(icon);
    case 2: return "Vexa_" + std::to_string(icon);
    case 3: return icon == 0 ? "Vexa3_00" : "Vexa3_" + std::to_string(icon);
    case 4: return "Vexa5_" + std::to_string(icon);
    default: return {};
  }
}

constexpr const char* kCommandNames[4] = {"攻击", "移动", "停止", "英雄能力"};
constexpr const char* kCommandKeys[4] = {"A", "W", "B", "O"};
constexpr const char* kSkillKeys[4] = {"S", "D", "F", "G"};
constexpr const char* kCommandTexts[4] = {
    "普攻。如果你指定攻击一个部队，你的部队会忽视其他敌方部队，并攻击指定部队直到目标摧毁为止。",
    "号令你的部队前往指定地区，并忽略敌方部队与攻击。",
    "停止目前的命令。不管你的部队先前得到什么命令，都可以让它们停下来。",
    "打开能力选单，让你分派尚未使用的点数，到英雄们的能力上面。"};

// The room marks of the maze maps: map, mark number, position.
struct RoomMark {
  int32_t Map, Mark, X, Y;
};
constexpr RoomMark kRoomMarks[] = {{17164, 1, 630, 9},  {17165, 2, 669, 9},   {17166, 3, 708, 9},
                                   {17167, 4, 747, 9},  {17129, 5, 615, 47},  {17168, 6, 688, 47},
                                   {17128, 7, 763, 47}, {17169, 8, 630, 86},  {17170, 9, 669, 86},
                                   {17171, 10, 708, 86}, {17172, 11, 747, 86}};

// Splits a text into lines of at most n bytes, never halving a double-byte
// character.
std::vector<std::string> HudLines(const std::string& text, size_t n) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size();) {
    // A byte from 0x80 up is taken together with the one after it; at the very end of the text it
    // stands alone. With n = 20 a line of 19 bytes is closed early when a two-byte character
    // follows.
    const size_t w = static_cast<uint8_t>(text[i]) >= 0x80 && i + 1 < text.size() ? 2 : 1;
    if (line.size() + w > n) {
      lines.push_back(line);
      line.clear();
    }
    line += text.substr(i, w);
    i += w;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

// ---- set-up ----

Tdov_Warkind_19_Form::Tdov_Warkind_19_Form() {
  // The panel spans y 444 to 600. Paint, the hints and the click tests use fixed window
  // coordinates instead of offsets from Left and Top, so changing these bounds alone would not
  // move them.
  SetBounds(0, 444, 800, 156);
  SetBorderWidth(0);
  PicId = WidgetPicIndex("war19_01");
  // Starting the clock here makes the first chat line wait out ChatThrottleMs as well.
  LastChatTick = FrameNow;
  ChatEditor = new Tgk_Editor(this);
  ChatEditor->SetBounds(606, 136, 186, 20);
  ChatEditor->SetMaxLength(84);
  ChatEditor->SetVisible(true);
  ChatEditor->OnEnter = [this](uint16_t, uint8_t) { SendChat(); };
  ChatEditor->OnPageUp = [this](uint16_t, uint8_t) { HistoryBack(); };
  ChatEditor->OnPageDown = [this](uint16_t, uint8_t) { HistoryForward(); };
  ChannelPopButton = new Tgk_Button(this);
  ChannelPopButton->SetPicture("xq026");
  ChannelPopButton->SetBounds(510, 136, 18, 18);
  ChannelPopButton->SetVisible(true);
  ChannelPopButton->OnClick = [] {
    if (ChannelPop != nullptr) Tgk_PopForm::PopupAt(ChannelPop, 0, 0);
  };
  ChannelButton = new Tgk_DlgButton(this);
  ChannelButton->SetBounds(528, 136, 76, 20);
  ChannelButton->SetVisible(true);
  ChannelButton->SetChannel(0);
  // The button is the source here and Channel follows it; SetChannel works the other way round and
  // sets both. SendChat reads only Channel, so the two must not drift apart.
  ChannelButton->OnChannelStepped = [this] {
    Channel = ChannelButton->Channel;
    if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(ChatEditor);
  };
  ItemHover = [this](int32_t n) { ShowSlotItemInfo(n); };
}

void Tdov_Warkind_19_Form::Close() { CloseHeldForm(WarKindWindow); }

// The group selects the icon picture names, the skill id base and the tip texts. Group 2 covers
// the same maps as HudLaneMap, so a change of that range has to be made in both places.
int32_t Tdov_Warkind_19_Form::MapGroup(int32_t map) {
  if (In(map, 17001, 17003)) return 1;
  if (In(map, 17011, 17090)) return 2;
  if (map == 17128 || map == 17129 || In(map, 17164, 17172) || map == 17174 || map == 17175 || In(map, 17316, 17333))
    return 3;
  if (In(map, 17339, 17341)) return 4;
  return 0;
}

// The id just before the group's first numbered icon: id - base gives the icon index, and
// DrawHints adds the base back to find the skill. Index 0 of the table serves no group.
int32_t Tdov_Warkind_19_Form::SkillBase(int32_t group) {
  static constexpr int32_t kBases[5] = {0, 4078, 4130, 4146, 4246};
  return group >= 1 && group <= 4 ? kBases[group] : 0;
}

// Null when no slot in 1..14 is shown, which callers must test before use. The shown hero can be
// another player's, so anything that acts for the player also needs OwnsShownHero.
const VexaHeroState* Tdov_Warkind_19_Form::ShownHeroState() const {
  const int32_t s = ShownHero();
  return s >= 1 && s <= 14 ? &VexaSlots[static_cast<size_t>(s)] : nullptr;
}

bool Tdov_Warkind_19_Form::OwnsShownHero() const {
  const VexaHeroState* h = ShownHeroState();
  return h != nullptr && h->CharacterId != 0 && h->CharacterId == HudOwnId();
}

int32_t Tdov_Warkind_19_Form::MouseX() const { return GameMenuHandler != nullptr ? GameMenuHandler->MouseX : -1; }
int32_t Tdov_Warkind_19_Form::MouseY() const { return GameMenuHandler != nullptr ? GameMenuHandler->MouseY : -1; }

// ---- chat ----

void Tdov_Warkind_19_Form::SendChat() {
  // The ways out below differ. A return leaves the typed line in the editor and out of the
  // history; a break goes on to the end, where the line is stored and the editor cleared. A
  // whisper without a target therefore ends up in the history, while a public line sent during a
  // ban on public chat stays in the editor.
  if (ChatEditor == nullptr) return;
  // LastChatTick moves only once the line has passed the throttle, the coma test and the test for
  // empty text, so being refused by one of those does not restart the waiting time.
  if (FrameNow - LastChatTick < ChatThrottleMs) return;
  if (GameStage != nullptr && GameStage->IsFilteredWord(ChatEditor->Text))
    ChatEditor->SetText(Tgk_ControlForm::FilterDirtyWords(ChatEditor->Text, Tgk_ControlForm::UpperAscii(ChatEditor->Text)));
  if (OwnRole != nullptr && OwnRole->StatusCounters[kHudComaCounter] > 70) return HudNotice("昏迷中......");
  if (ChatEditor->Text.empty()) return;
  LastChatTick = FrameNow;
  const int32_t channel = Channel;
  // Channel 7 stays usable when chat is switched off. PublicChatAllowed is a second switch, tested
  // separately by channels 0, 3, 4, 5 and 8.
  if (channel != 7 && !ChatAllowed) return;
  if (MessageLog != nullptr) {
    MessageLog->Mode = 1;
    MessageLog->RowsShown = 1;
  }
  const std::string line = ChatEditor->Text;
  // Two texts go on from here: line is what the player's own log echoes, send is the filtered one
  // handed to the stage for the others.
  const std::string send = Tgk_ControlForm::FilterDirtyWords(line, Tgk_ControlForm::UpperAscii(line));
  const std::string name = HudOwnName();
  Tgk_StageCtrl* stage = GameStage;
  const Tgk_Player* own = PlayerRoster != nullptr ? PlayerRoster->GetById(HudOwnId()) : nullptr;
  const auto echo = [&](const char* prefix, int kind) {
    if (MessageLog != nullptr) MessageLog->AddChatLine(prefix + name + ": " + line, kind, -1, false);
  };
  const auto exempt = [] { return OwnRole != nullptr && (OwnRole->DrinkExempt[0] != 0 || OwnRole->DrinkExempt[1] != 0); };
  // Drink d: refused below d unless exempt.
  const auto drinkOk = [&](uint8_t d) {
    if (OwnRole == nullptr || exempt() || OwnRole->Water >= d) return true;
    HudNotice("饮水度不足");
    return false;
  };
  // Takes d from Water but never below 0, as the value is a byte and would wrap. FreeTalkActive
  // spares only this charge; drinkOk still asks for the full amount beforehand.
  const auto drink = [&](uint8_t d) {
    if (OwnRole == nullptr || exempt() || OwnRole->FreeTalkActive != 0) return;
    OwnRole->Water = static_cast<uint8_t>(OwnRole->Water > d ? OwnRole->Water - d : 0);
  };
  switch (channel) {
    case 0: {
      if (!PublicChatAllowed) return;
      // World chat costs drink only for a player with more than 100 money. The answer is kept so
      // that the check before sending and the charge after it follow the same rule.
      const bool costs = OwnRole != nullptr && OwnRole->Money > 100;
      if (costs && !drinkOk(5)) break;
      if (GameSettings != nullptr) {
        // The repeat counter is shared with the control bar.
        Tgk_GameSet& set = *GameSettings;
        // Spaces at both ends are cut before the comparison, so padding a line does not make it
        // count as a new one.
        std::string trimmed = line;
        while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
        while (!trimmed.empty() && trimmed.front() == ' ') trimmed.erase(trimmed.begin());
        if (set.LastWorldLine == trimmed) {
          // The first sending stores the line with count 0, the second raises it to 1, the third
          // to 2, and the fourth is refused. Any different line starts again at 0.
          if (set.WorldRepeatCount >= 2) return HudNotice("换个话题吧");
          ++set.WorldRepeatCount;
        } else {
          set.LastWorldLine = trimmed;
          set.WorldRepeatCount = 0;
        }
      }
      if (stage != nullptr) stage->SayToWorld(send);
      echo("<全>", 1);
      if (costs) drink(5);
      break;
    }
    case 1: {
      if (TalkTarget == 0) {
        HudNotice("未选定交谈对象");
        break;
      }
      // The target is looked up again for each line, since the chosen player may have left since;
      // TalkTarget itself is kept in that case.
      const Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetById(TalkTarget) : nullptr;
      if (p == nullptr) {
        HudNotice("此人不在线上");
        break;
      }
      if (stage != nullptr) stage->SayToPlayer(TalkTarget, send);
      if (MessageLog != nullptr) MessageLog->AddChatLine("<密>" + name + "->" + p->Name + ": " + line, 3, -1, false);
      // Only a reminder: the whisper has already gone out, the player's own switch for this
      // channel is off.
      if (GameSettings != nullptr && GameSettings->ChannelSwitches[2] == 0) HudNotice("你的密频没有打开喔！");
      break;
    }
    case 2:
      // The display names up to 255 listeners, the most one message holds.
      Tgk_ControlForm::SayNearby(line, send, 255);
      echo("<轻>", 7);
      break;
    case 3:
      if (!PublicChatAllowed || own == nullptr || own->FactionId == 0) return;
      if (!drinkOk(2)) break;
      if (stage != nullptr) stage->SayToSect(send);
      echo("<门>", 4);
      drink(2);
      break;
    case 4:
      if (!PublicChatAllowed || own == nullptr || own->OrgId == 0) return;
      if (!drinkOk(2)) break;
      if (stage != nullptr) stage->SayToOrg(send);
      echo("<组>", 5);
      drink(2);
      break;
    case 5:
      if (!PublicChatAllowed || MapCharacters == nullptr || MapCharacters->OwnMan == nullptr ||
          MapCharacters->OwnCharacter().PartyId == 0)
        return;
      if (!drinkOk(1)) break;
      if (stage != nullptr) stage->SayToParty(send);
      echo("<队>", 6);
      drink(1);
      break;
    case 6:
      if (GameSettings == nullptr || !GameSettings->HasChatFriend()) {
        HudNotice("请在好友名单设定交谈的朋友");
        break;
      }
      if (GameSender != nullptr) GameSender->SendFriendsChat(send);
      echo("<友>", 13);
      break;
    case 7:
      if (stage != nullptr) stage->SayToService(send);
      echo("<客>", 7);
      break;
    case 8:
      if (!PublicChatAllowed) return;
      if (stage != nullptr) stage->SayToImmortals(send);
      echo("<仙>", 0);
      break;
    default:
      return;
  }
  // HistoryIndex names the slot to write next, so it advances after the store and wraps at
  // HistorySize. After a first line in slot 0 it is 1; page up steps back to 0 and shows that
  // line. Browsing moves the same index, so the next line sent is stored at the slot last shown.
  History[HistoryIndex] = ChatEditor->Text;
  HistoryIndex = HistoryIndex + 1 >= HistorySize ? 0 : HistoryIndex + 1;
  ChatEditor->Clear();
}

void Tdov_Warkind_19_Form::HistoryBack() {
  // The test for 0 comes before the subtraction, so stepping back from the first slot lands on the
  // last one.
  HistoryIndex = HistoryIndex == 0 ? HistorySize - 1 : HistoryIndex - 1;
  if (ChatEditor != nullptr) ChatEditor->SetText(History[HistoryIndex]);
}

void Tdov_Warkind_19_Form::HistoryForward() {
  HistoryIndex = HistoryIndex + 1 >= HistorySize ? 0 : HistoryIndex + 1;
  if (ChatEditor != nullptr) ChatEditor->SetText(History[HistoryIndex]);
}

void Tdov_Warkind_19_Form::SetChannel(int32_t n) {
  // The accepted range matches the cases of SendChat; another number leaves the current channel as
  // it is. The focus moves to the editor only while the panel is visible, so a hidden panel does
  // not take the keyboard.
  if (n < 0 || n > 8) return;
  Channel = n;
  if (ChannelButton != nullptr) ChannelButton->SetChannel(static_cast<uint8_t>(n));
  if (GameMenuHandler != nullptr && ChatEditor != nullptr && Visible) GameMenuHandler->SetFocus(ChatEditor);
}

void Tdov_Warkind_19_Form::SelectChannel(int32_t n) {
  SetChannel(n);
  const bool second = GameLink != nullptr && GameLink->OnSecondServer;
  // Choosing whisper by hand also resets the window that asks for a name, except on the second
  // server. SetTalkTarget calls SetChannel directly, because there the target is already known.
  if (n == 1 && !second && WhisperTargetWindow != nullptr) WhisperTargetWindow->ResetInput();
}

void Tdov_Warkind_19_Form::SetTalkTarget(int32_t id) {
  const Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetById(id) : nullptr;
  if (p == nullptr) return;
  TalkTarget = p->Id;
  if (MessageLog != nullptr) MessageLog->AddChatLine("交谈对象设为 " + p->Name, 3, -1, true);
  SetChannel(1);
}

void Tdov_Warkind_19_Form::SetTalkTargetByName(bool ok, const std::string& name) {
  // ok is false when the name dialog was cancelled, and the old target stays. An unknown name is
  // remembered in TalkTargetName, yet TalkTarget and the channel do not change.
  if (!ok) return;
  TalkTargetName = name;
  const Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetByIndex(PlayerRoster->IndexOfName(name)) : nullptr;
  if (p == nullptr) return HudNotice(name + " 不在游戏中");
  TalkTarget = p->Id;
  if (MessageLog != nullptr) MessageLog->AddChatLine("交谈对象设为 " + name, 2, -1, true);
  SetChannel(1);
}

void Tdov_Warkind_19_Form::SetTalkTargetByName(const std::string& name) { SetTalkTargetByName(true, name); }

// ---- skills and status ----

void Tdov_Warkind_19_Form::SetSkillLevel(int32_t s, int32_t level) {
  if (s < 1 || s > 4 || level < 1 || level > 5) return;
  const VexaHeroState* hero = ShownHeroState();
  if (hero == nullptr) return;
  // Fills button s from the hero table. Two levels are kept apart: Level is what the hero has
  // learned, EntryLevel the table entry the other values come from. LoadSkills asks for entry 1,
  // so an unlearned skill has Level 0 but still a name, cost and icon for the learn view. Without
  // an entry the button keeps its former values.
  const auto skill = VexaHeroes.Skill(hero->HeroNumber(), s, level);
  if (!skill) return;
  HudSkillSlot& b = SkillButtons[static_cast<size_t>(s)];
  b.SkillId = skill->SkillId;
  b.Name = skill->Name;
  b.Kind = skill->Kind;
  b.Cost = skill->ForceCost;
  b.Range = skill->Range;
  b.CooldownSeconds = skill->CooldownSeconds;
  b.RequiredLevel = skill->HeroLevel;
  b.TargetType = skill->TargetType;
  b.Level = hero->SkillLevel(s);
  b.EntryLevel = level;
  Skills[static_cast<size_t>(s)].TargetKind = skill->TargetType;
  // The icon is the skill id less the group's base: 4089 in group 1 gives 11 and the picture
  // "Vexa11". It stays -1 on other maps, which hides the button.
  b.Icon = -1;
  const int32_t id = skill->SkillId;
  switch (MapGroup(HudOwnMap())) {
    case 1: b.Icon = id - 4078; break;
    case 2: b.Icon = id - 4130; break;
    case 3: {
      // In group 3 a skill whose first level is 4246 lies outside the numbering from 4146 and gets
      // icon 0, picture "Vexa3_00", at whatever level is loaded.
      const auto first = VexaHeroes.Skill(hero->HeroNumber(), s, 1);
      b.Icon = first && first->SkillId == 4246 ? 0 : id - 4146;
      break;
    }
    case 4: b.Icon = id - 4246; break;
    default: break;
  }
}

void Tdov_Warkind_19_Form::LoadSkills() {
  for (int32_t s = 1; s <= 4; ++s) SetSkillLevel(s, 1);
}

void Tdov_Warkind_19_Form::RefreshStatus(int32_t h) {
  // Sorts the hero's twelve status entries by type. Type 1 becomes an icon at the entry's own
  // position, type 2 sets a flag on the own fighter, and type 3 counts only on the lane maps with
  // parameter 8. Old icons go first, so a slot outside 1..14 leaves an empty row; without a fight
  // the flags are left out.
  StatusIcons.fill(0);
  if (h < 1 || h > 14) return;
  const VexaHeroState& hero = VexaSlots[static_cast<size_t>(h)];
  const int32_t map = HudOwnMap();
  const int32_t base = SkillBase(MapGroup(map));
  for (size_t e = 0; e < 12; ++e)
    if (hero.StatusType(e) == 1 && hero.StatusId(e) != 0) StatusIcons[e] = hero.StatusId(e) - base;
  if (CurrentFight == nullptr) return;
  Human& own = CurrentFight->People[0];
  // The flags are rebuilt from nothing on each refresh; otherwise a status that has left the list
  // would keep working on the fighter.
  std::fill(std::begin(own.StatusFlags), std::end(own.StatusFlags), 0);
  for (size_t e = 0; e < 12; ++e) {
    if (hero.StatusType(e) != 2) continue;
    const uint16_t id = hero.StatusId(e);
    if (id == 32300 || id == 32301 || id == 32308 || id == 32309) continue;
    const uint8_t flag = hero.StatusParameter(e);
    if (flag >= 1 && flag <= 74) own.StatusFlags[flag] = 1;
  }
  if (HudLaneMap(map))
    for (size_t e = 0; e < 12; ++e)
      if (hero.StatusType(e) == 3 && hero.StatusParameter(e) == 8) {
        own.StatusFlags[8] = 1;
        break;
      }
}

void Tdov_Warkind_19_Form::LoadSkillAndBuffLists(int32_t slot) {
  if (slot < 1 || slot > 14) throw RangeError("hero slot outside 1..14");
  RefreshStatus(slot);
  const VexaHeroState& hero = VexaSlots[static_cast<size_t>(slot)];
  // Buffs are packed from the front without gaps, while StatusIcons keeps the entry positions. Id
  // 32205 becomes icon 5, and unused places stay 0. RefreshStatus has its own handling of a bad
  // slot, but here the range is checked before it because VexaSlots is indexed directly.
  BuffIcons.fill(0);
  size_t icons = 0;
  for (size_t e = 0; e < 12; ++e) {
    const uint16_t value = hero.StatusId(e);
    if (hero.StatusType(e) != 2) continue;
    // These four buffs are carried by the list but have no icon.
    if (value == 32300 || value == 32301 || value == 32308 || value == 32309) continue;
    BuffIcons[icons++] = value - 32200;
  }
}

void Tdov_Warkind_19_Form::SkillUsed(int32_t skillId) {
  // Called with the id of a skill that was used. The slot is found through the first-level ids of
  // the player's own hero, not the shown one, and falls back to the button's id where the table
  // has no entry. An id that matches none of the four slots changes nothing.
  const VexaHeroState* hero = OwnHero() >= 1 && OwnHero() <= 14 ? &VexaSlots[OwnHero()] : nullptr;
  int32_t slot = 0;
  for (int32_t s = 1; s <= 4 && slot == 0; ++s) {
    const auto first = hero != nullptr ? VexaHeroes.Skill(hero->HeroNumber(), s, 1) : std::nullopt;
    const int32_t id = first ? first->SkillId : SkillButtons[static_cast<size_t>(s)].SkillId;
    if (id != 0 && id == skillId) slot = s;
  }
  if (slot == 0) return;
  // This tick starts the cooldown that SkillCoolingDown and the sweep picture in Paint are
  // measured from.
  SkillButtons[static_cast<size_t>(slot)].LastUse = FrameNow;
  const int32_t map = HudOwnMap();
  if (HudLaneMap(map)) ChoosingTarget = 1;
  // On these maps the fighter returns to basic attacks after a skill: the marks go, the target
  // selection runs under HudChoosingTarget, and the final HudAttacking lets CommandUpkeep repeat
  // the attack. The mode must be set after the selection, or it would not last.
  if (map < 17011) {
    ClearTargetMarks();
    InputMode = HudChoosingTarget;
    if (CurrentFight != nullptr) SelectBattleTarget(*CurrentFight, 0, 0, 1);
    InputMode = HudAttacking;
  }
  // Skill 4132 is followed at once by the D command. Going through KeyCommand puts it under the
  // same ownership, safe-cell, force and cooldown tests as a pressed key.
  if (skillId == 4132) {
    ClearTargetMarks();
    KeyCommand('D');
  }
}

bool Tdov_Warkind_19_Form::SkillCoolingDown(int32_t s, uint32_t now) const {
  if (s < 1 || s > 4) return false;
  const HudSkillSlot& b = SkillButtons[static_cast<size_t>(s)];
  // LastUse 0 means not used yet. With 10 seconds the skill is still blocked at 10000 ms and free
  // at 10001. The unsigned difference also holds when the tick counter wraps.
  return b.LastUse != 0 && now - b.LastUse <= static_cast<uint32_t>(b.CooldownSeconds) * 1000u;
}

bool Tdov_Warkind_19_Form::HasInnerPower(int32_t s) {
  const VexaHeroState* h = ShownHeroState();
  if (s < 1 || s > 4 || h == nullptr) return false;
  // A force equal to the cost is enough. Only a real shortage brings the notice; a bad slot or a
  // missing hero fails silently.
  if (h->Force() >= SkillButtons[static_cast<size_t>(s)].Cost) return true;
  HudNotice("内力不足,无法使用");
  return false;
}

bool Tdov_Warkind_19_Form::IsSkillReady(int32_t s) const {
  if (s < 1 || s > 4 || SkillCoolingDown(s, FrameNow)) return false;
  // HudFight has to stand first, because it is what proves that CurrentFight exists before
  // People[0] is read. The fighter must also be ready for a command, so a finished cooldown alone
  // does not allow a cast.
  return HudFight() && IsLockstepFight() && CurrentFight->People[0].CommandReady == 1;
}

// ---- commands ----

bool Tdov_Warkind_19_Form::CommandAllowed() const { return ShownHero() != 0 && OwnsShownHero(); }

bool Tdov_Warkind_19_Form::OnSafeCell(bool forKeys) const {
  if (CurrentFight == nullptr) return false;
  const Human& own = CurrentFight->People[0];
  const int32_t r = own.Row, c = own.Column;
  // Tests the own fighter's cell on three maps; elsewhere no cell is safe. forKeys matters only on
  // map 17339, where clicks treat everything from row 98 on as safe and keys a smaller area. At
  // row 100, column 60 a click is held back while a key still works.
  switch (HudOwnMap()) {
    case 17128: return r == 27 && In(c, 59, 63);
    case 17129: return r == 88 && In(c, 54, 58);
    case 17339:
      if (forKeys) return (r == 112 && In(c, 63, 69)) || (In(r, 106, 112) && In(c, 57, 75));
      return r >= 98;
    default: return false;
  }
}

void Tdov_Warkind_19_Form::ClearTargetMarks() {
  if (CurrentFight == nullptr) return;
  TBX_Fight& f = *CurrentFight;
  // Rows and columns run up to and including the extent, capped at 250, the same highest index
  // ConfirmDiscard accepts. The commands call this before choosing a target, so marks of an
  // earlier order cannot mix with the new ones.
  const int32_t extent = std::min<int32_t>(f.GridExtent, 250);
  for (int32_t r = 0; r <= extent; ++r)
    for (int32_t c = 0; c <= extent; ++c) {
      FieldGridCell& cell = f.Cell(r, c);
      cell.MoveMark = cell.TargetMark = cell.AreaMark = 0;
    }
  f.People[0].ActionCode = 0;
}

// Orders the basic attack and issues it at once. A key passes the point (0, 0) instead of the
// mouse position. The mode stays HudAttacking, so CommandUpkeep calls this again whenever no
// continuous action runs, and the attack repeats until another command changes the mode.
void Tdov_Warkind_19_Form::AttackCommand(bool byMouse, int32_t x, int32_t y) {
  if (CurrentFight == nullptr) return;
  TBX_Fight& f = *CurrentFight;
  ClearTargetMarks();
  SelectBattleTarget(f, byMouse ? x : 0, byMouse ? y : 0, 1);
  Human& own = f.People[0];
  f.CommandState.ChosenCommand = 3;
  own.MoveId = 801201;
  own.MoveStyle = 8;
  const VexaHeroState* h = ShownHeroState();
  // The command's reach and area are the fighter's action range and area
  // size, which the battle code marks the target cells by (its walking
  // range stays as it is).
  own.StyleBase = h != nullptr ? VexaHeroes.AttackCode(h->HeroNumber()) : 0;
  own.StyleBase2 = 1;
  // Adds 0.01 to 0.30 to the whole number, as RandomBelow(30) gives 0..29: a reach of 1 becomes
  // 1.01 to 1.30 and is always a little more than the plain range.
  RangeJitter = own.StyleBase + static_cast<double>(RandomBelow(30)) / 100 + 0.01;
  AreaJitter = 1 + static_cast<double>(RandomBelow(30)) / 100 + 0.01;
  InputMode = HudAttacking;
  IssueBattleCommand(f, true);
}

void Tdov_Warkind_19_Form::SkillCommand(int32_t s, bool fromKey, int32_t x, int32_t y) {
  if (s < 1 || s > 4) return;
  const HudSkillSlot& b = SkillButtons[static_cast<size_t>(s)];
  if (fromKey && b.Level == 0) return;
  // The order of the tests decides what the player reads: too little force is reported even while
  // the skill is still cooling down, and a cooldown by itself gives no notice.
  if (b.Kind != kActiveSkill || !HasInnerPower(s) || !IsSkillReady(s)) return;
  ClearTargetMarks();
  ChosenSkill = s;
  InputMode = HudChoosingTarget;
  if (CurrentFight != nullptr) SelectBattleTarget(*CurrentFight, fromKey ? 0 : x, fromKey ? 0 : y, 1);
  // Nothing is cast yet. The mode and ChosenSkill are left for CommandUpkeep, which builds the
  // order as soon as no continuous action runs.
  InputMode = HudCasting;
}

void Tdov_Warkind_19_Form::MoveCommand(bool byMouse, int32_t x, int32_t y) {
  ClearTargetMarks();
  InputMode = HudChoosingTarget;
  if (CurrentFight != nullptr) SelectBattleTarget(*CurrentFight, byMouse ? x : 0, byMouse ? y : 0, 1);
  // HudIdle is the moving state: CommandUpkeep answers it with command 1 on each call, so the
  // order is kept up without a further click.
  InputMode = HudIdle;
}

void Tdov_Warkind_19_Form::StopCommand(bool byMouse, int32_t x, int32_t y) {
  // HudChoosingTarget doubles as the stopped state, since CommandUpkeep has no branch for it and
  // issues nothing. A second stop would change nothing and returns here.
  if (InputMode == HudChoosingTarget) return;
  ClearTargetMarks();
  if (CurrentFight != nullptr) SelectBattleTarget(*CurrentFight, byMouse ? x : 0, byMouse ? y : 0, 1);
  InputMode = HudChoosingTarget;
}

void Tdov_Warkind_19_Form::StartLearning() {
  const VexaHeroState* h = ShownHeroState();
  if (h == nullptr || h->UnspentPoints() == 0) return;
  const int32_t map = HudOwnMap();
  // On these two maps learn mode opens with the button entries as they are; the reload below is
  // passed over.
  if (OnSafeCell(false) && (map == 17128 || map == 17129)) {
    LearnMode = 1;
    return;
  }
  if (OnSafeCell(false) && map == 17339) return HudNotice("");
  // Loads the entry of each skill's present level, at least entry 1: level 0 shows entry 1, level
  // 3 shows entry 3. LearnClick compares the hero's level with the RequiredLevel of just that
  // entry, so the reload has to come before learn mode is used.
  for (int32_t j = 1; j <= 4; ++j) SetSkillLevel(j, std::max<int32_t>(h->SkillLevel(j), 1));
  LearnMode = 1;
}

void Tdov_Warkind_19_Form::LearnClick(int32_t s) {
  const VexaHeroState* h = ShownHeroState();
  if (h == nullptr || s < 1 || s > 4) return;
  const HudSkillSlot& b = SkillButtons[static_cast<size_t>(s)];
  // A RequiredLevel of 0 marks a button without a usable entry. Nothing is raised locally; the
  // request asks the server, with 1..4 for the skill and 5, sent by LearnAllAbilities, for all
  // abilities. Learn mode ends after the click even when no request went out.
  if (b.RequiredLevel != 0 && b.RequiredLevel <= h->Level() && h->UnspentPoints() > 0)
    HudQueue(std::string{static_cast<char>(0xD1), 0x0B, static_cast<char>(s)});
  LearnMode = 0;
}

void Tdov_Warkind_19_Form::LearnAllAbilities(bool byKey) {
  const VexaHeroState* h = ShownHeroState();
  if (h == nullptr || h->UnspentPoints() == 0) return;
  // Learn mode ends before the level and limit tests, so a refused attempt also returns to the
  // command buttons.
  LearnMode = 0;
  // The button waits for level 2 on the lane maps; the I key does not.
  if (!byKey && HudLaneMap(HudOwnMap()) && h->Level() < 2) return;
  if (h->SpentPoints() >= 15) return HudNotice("「全能力」投点已达上限！");
  HudQueue(std::string{static_cast<char>(0xD1), 0x0B, 0x05});
}

void Tdov_Warkind_19_Form::UseItem(int32_t slot, int32_t x, int32_t y, bool byMouse) {
  const VexaHeroState* h = ShownHeroState();
  if (h == nullptr || slot < 1 || slot > 6) return;
  const uint16_t item = h->CellItem(static_cast<size_t>(slot - 1));
  const uint8_t count = h->CellCount(static_cast<size_t>(slot - 1));
  // An empty cell and a cell whose count is 199 or more cannot be used; neither gives a notice.
  if (item == 0 || count >= 199) return;
  if (item == kMinimapItem) {
    ClearTargetMarks();
    // The minimap item needs a second click for its destination, so no request leaves here. The
    // slot is remembered and the mode goes to HudChoosingTarget, in which CommandUpkeep issues no
    // order while the player chooses.
    if (CurrentFight != nullptr) SelectBattleTarget(*CurrentFight, byMouse ? x : 0, byMouse ? y : 0, 1);
    InputMode = HudChoosingTarget;
    PendingItemCode = static_cast<uint8_t>(slot);
    // The minimap click sends the item id the battle code finds here.
    Skills[static_cast<size_t>(ChosenSkill >= 1 && ChosenSkill <= 14 ? ChosenSkill : 0)]
        .EntryValues[static_cast<size_t>(slot)] = item;
    return HudNotice("请点选「小地图」");
  }
  // Nine bytes: D1 06, the slot, the item id in two bytes and the own character id in four.
  HudQueue(std::string{static_cast<char>(0xD1), 0x06, static_cast<char>(slot)} + HudLe(item, 2) +
           HudLe(static_cast<uint32_t>(HudOwnId()), 4));
}

// Slots 1..3 form the upper row and 4..6 the lower one. The point (560, 540) misses column 1
// (517..553), hits column 2 (553..589) and the lower row, and gives 2 + 3 = 5. The strip between y
// 522 and 532 belongs to no slot.
int32_t Tdov_Warkind_19_Form::ItemSlotAt(int32_t x, int32_t y) {
  for (int32_t n = 1; n <= 3; ++n) {
    if (x < 481 + 36 * n || x > 517 + 36 * n) continue;
    if (In(y, 486, 522)) return n;
    if (In(y, 532, 568)) return n + 3;
  }
  return 0;
}

void Tdov_Warkind_19_Form::MouseDown(uint8_t /*shift*/, int32_t x, int32_t y) {
  if (!CommandAllowed()) return;
  const int32_t map = HudOwnMap();
  const bool fight = HudFight();
  // On a lane map without a running fight the command, skill and learn buttons are dead, but the
  // item slots at the end still answer.
  const bool idleLane = HudLaneMap(map) && !fight;
  if (LearnMode == 0) {
    for (int32_t i = 1; i <= 4 && !idleLane; ++i) {
      if (x < 605 + 38 * i || x > 643 + 38 * i) continue;
      // Without a fight the upper row does not match, and the press falls through to the tests
      // below.
      if (In(y, 482, 520) && fight) {
        // The lane maps have no attack button; Paint and DrawHints skip it in the same way. The
        // mode test in the branch below keeps repeated clicks from restarting an attack already
        // under way.
        if (i == 1 && !HudLaneMap(map)) {
          if (OnSafeCell(false)) {
            if (map == 17339) HudNotice("安全区域范围攻击无效");
          } else if (InputMode != HudAttacking) {
            AttackCommand(true, x, y);
          }
        }
        if (i == 2) MoveCommand(true, x, y);
        if (i == 3) StopCommand(true, x, y);
        if (i == 4) StartLearning();
        return;
      }
      if (In(y, 530, 568)) {
        if (!OnSafeCell(false)) {
          SkillCommand(i, false, x, y);
        } else if (map == 17339) {
          HudNotice("");
        }
        return;
      }
    }
  } else if (!idleLane) {
    if (OnSafeCell(false)) {
      if (map == 17339) HudNotice("");
    } else {
      // In learn mode the upper row shows the four skills, so the same places now learn instead of
      // giving commands. The lower row keeps only its first place, all abilities, and its last,
      // cancel.
      for (int32_t i = 1; i <= 4; ++i)
        if (x >= 605 + 38 * i && x <= 643 + 38 * i && In(y, 482, 520)) return LearnClick(i);
      if (In(x, 643, 681) && In(y, 530, 568)) return LearnAllAbilities(false);
      if (In(x, 757, 795) && In(y, 530, 568)) {
        LearnMode = 0;
        return;
      }
    }
  }
  const int32_t slot = ItemSlotAt(x, y);
  if (slot != 0) UseItem(slot, x, y, true);
}

void Tdov_Warkind_19_Form::RightMouseDown(uint8_t /*shift*/, int32_t x, int32_t y) {
  if (!CommandAllowed() || !HudFight() || !In(x, 516, 621) || !In(y, 484, 559)) return;
  const int32_t slot = ItemSlotAt(x, y);
  const VexaHeroState* h = ShownHeroState();
  if (slot == 0 || h == nullptr) return;
  const uint16_t item = h->CellItem(static_cast<size_t>(slot - 1));
  if (item == 0) return;
  // The count is remembered because the answer comes later: ConfirmDiscard searches for the item
  // with this count again, so an item that has moved to another slot meanwhile is still found.
  DiscardCount = h->CellCount(static_cast<size_t>(slot - 1));
  if (SharedConfirmBox == nullptr) return;
  const ItemRecord* r = nullptr;
  // An id without a record may throw; the question is then asked with an empty name and the
  // discard stays possible.
  try {
    r = RoleItemRecord(item);
  } catch (const std::exception&) {
    r = nullptr;
  }
  const std::string name = r != nullptr ? r->Name() : std::string();
  SharedConfirmBox->AskWithTag(
      item, "确定丢弃『" + name + "』？",
      [](DialogContext, bool ok, int32_t tag) {
        // The answer goes through the global and not through a captured pointer, because the panel
        // may have been closed while the box was open.
        if (WarKindWindow != nullptr) WarKindWindow->ConfirmDiscard(ok, tag);
      },
      this);
}

void Tdov_Warkind_19_Form::ConfirmDiscard(bool ok, int32_t itemId) {
  // Asked again on the answer, since the fight may have ended or the shown hero changed while the
  // box was open. HudFight also proves that CurrentFight exists for the code below.
  if (!ok || !HudFight() || !CommandAllowed()) return;
  const VexaHeroState* h = ShownHeroState();
  if (h == nullptr) return;
  int32_t slot = 0;
  for (int32_t n = 1; n <= 6 && slot == 0; ++n)
    if (h->CellItem(static_cast<size_t>(n - 1)) == itemId && h->CellCount(static_cast<size_t>(n - 1)) == DiscardCount)
      slot = n;
  // No slot holding the item with that count leaves slot 0 in the
  // request; the server answers it.
  TBX_Fight& f = *CurrentFight;
  const Human& own = f.People[0];
  const auto send = [&](int32_t r, int32_t c) {
    HudQueue(std::string{static_cast<char>(0xD1), 0x05, static_cast<char>(slot)} + HudLe(static_cast<uint16_t>(itemId), 2) +
             HudLe(static_cast<uint32_t>(r), 2) + HudLe(static_cast<uint32_t>(c), 2));
  };
  // The item goes to the fighter's own cell if nothing lies there. Otherwise up to five cells are
  // tried along one diagonal, row and column both falling: from (100, 80) to (99, 79) and on to
  // (95, 75). The first walkable cell without an item is taken; if there is none, no request is
  // sent.
  if (f.Cell(own.Row, own.Column).CellItem == 0) return send(own.Row, own.Column);
  for (int32_t k = 1; k <= 5; ++k) {
    const int32_t r = own.Row - k, c = own.Column - k;
    if (!In(r, 0, 250) || !In(c, 0, 250)) continue;
    if (std::as_const(f).Walk(r, c).Walkable == 0 || f.Cell(r, c).CellItem != 0) continue;
    return send(r, c);
  }
}

void Tdov_Warkind_19_Form::ShowSlotItemInfo(int32_t n) {
  if (n < 1 || n > 6) return;
  // DrawHints calls this in every frame the mouse rests on a slot; the test keeps it from filling
  // the same popup again each time. The remembered slot goes back to -1 when the mouse leaves the
  // item area.
  if (ItemInfoPopup != nullptr && ItemInfoPopup->Visible && HoveredItemSlot == n) return;
  const VexaHeroState* h = ShownHeroState();
  if (h == nullptr) return;
  const uint16_t item = h->CellItem(static_cast<size_t>(n - 1));
  if (item == 0) return;
  HoveredItemSlot = static_cast<int16_t>(n);
  if (ItemInfoPopup != nullptr) ItemInfoPopup->ShowItemInfo(item, h->CellCount(static_cast<size_t>(n - 1)), 0, 740, 310, -1);
}

void Tdov_Warkind_19_Form::KeyCommand(uint16_t key) {
  // Recorded before the tests, so a key that is refused is remembered too.
  LastBattleKey = key;
  if (!CommandAllowed()) return;
  const bool fight = HudFight();
  const int32_t map = HudOwnMap();
  // On a safe cell attacks, skills and learning by key are held back during a fight. B and W are
  // not in the list, so the player can still stop and walk out of the area.
  if (fight && std::string_view("ADFGOS").find(static_cast<char>(key)) != std::string_view::npos && OnSafeCell(true))
    return;
  if (LearnMode == 0) {
    switch (key) {
      case 'A':
        if (fight && !HudLaneMap(map) && InputMode != HudAttacking) AttackCommand(false, 0, 0);
        return;
      case 'B':
        if (fight) StopCommand(false, 0, 0);
        return;
      case 'O': return StartLearning();
      case 'W':
        if (fight) MoveCommand(false, 0, 0);
        return;
      case 'S': return SkillCommand(1, true, 0, 0);
      case 'D': return SkillCommand(2, true, 0, 0);
      case 'F': return SkillCommand(3, true, 0, 0);
      case 'G': return SkillCommand(4, true, 0, 0);
      default: return;
    }
  }
  switch (key) {
    case 'S': return LearnClick(1);
    case 'D': return LearnClick(2);
    case 'F': return LearnClick(3);
    case 'G': return LearnClick(4);
    case 'I': return LearnAllAbilities(true);
    default: return;
  }
}

void Tdov_Warkind_19_Form::CancelLearnMode() {
  if (CommandAllowed() && LearnMode == 1) LearnMode = 0;
}

// Turns the InputMode left by the command methods into orders. Idle issues command 1 each time;
// attacking and casting wait until ContinuousAction is 0, so a running action is not cut off.
// HudChoosingTarget has no branch and leaves the fighter without new orders.
void Tdov_Warkind_19_Form::CommandUpkeep() {
  if (!CommandAllowed() || CurrentFight == nullptr) return;
  TBX_Fight& f = *CurrentFight;
  Human& own = f.People[0];
  if (InputMode == HudIdle) {
    f.CommandState.ChosenCommand = 1;
    IssueBattleCommand(f, true);
  } else if (InputMode == HudAttacking && f.ContinuousAction == 0) {
    // Set before AttackCommand so that the order about to be issued meets a fighter ready for it.
    own.CommandReady = 1;
    AttackCommand(false, 0, 0);
  } else if (InputMode == HudCasting && ChosenSkill >= 1 && ChosenSkill <= 4 && f.ContinuousAction == 0) {
    const HudSkillSlot& b = SkillButtons[static_cast<size_t>(ChosenSkill)];
    own.CommandReady = 1;
    f.CommandState.ChosenCommand = 3;
    // Skill 4089 gives the move 408901, the same six-digit form as the basic attack's 801201.
    own.MoveId = b.SkillId * 100 + 1;
    // Target types 0 and 1 give style 4, type 2 gives style 1 and type 3 style 8, the one the
    // basic attack uses. A type above 3 leaves the style of the previous order.
    if (b.TargetType <= 1) own.MoveStyle = 4;
    if (b.TargetType == 2) own.MoveStyle = 1;
    if (b.TargetType == 3) own.MoveStyle = 8;
    own.StyleBase = b.Range;
    int32_t area = 0;
    static constexpr int32_t kPointSkills[] = {4062, 4089, 4091, 4110, 4126};
    // The listed skills keep an area of 0. The others take the area of the learned level, at least
    // level 1, limited to 0..255 because StyleBase2 receives it as a byte.
    if (std::find(std::begin(kPointSkills), std::end(kPointSkills), b.SkillId) == std::end(kPointSkills)) {
      const VexaHeroState* h = ShownHeroState();
      const auto entry = h != nullptr ? VexaHeroes.Skill(h->HeroNumber(), ChosenSkill, std::max(b.Level, 1)) : std::nullopt;
      area = entry ? std::clamp(entry->AreaValue, 0, 255) : 0;
    }
    own.StyleBase2 = static_cast<uint8_t>(area);
    RangeJitter = b.Range + static_cast<double>(RandomBelow(30)) / 100 + 0.01;
    AreaJitter = area + static_cast<double>(RandomBelow(30)) / 100 + 0.01;
    IssueBattleCommand(f, true);
  }
}

// ---- markers and buildings ----

void Tdov_Warkind_19_Form::PlaceMarker(int32_t i) {
  if (i < 1 || i > 7) return;
  MinimapMark& m = MinimapMarks[static_cast<size_t>(i)];
  // Scales a grid cell to minimap pixels, with whole-number division and separate factors for each
  // map. On 17001 column 63 gives (3780 - 2580) / 40 + 719 = 749, and row 39 gives (1560 - 760) /
  // 68 + 119 = 130. On other maps the mark keeps its last position.
  switch (m.Map) {
    case 17001:
      m.X = (m.Column * 60 - 2580) / 40 + 719;
      m.Y = (m.Row * 40 - 760) / 68 + 119;
      break;
    case 17002:
      m.X = (m.Column * 60 - 2820) / 39 + 729;
      m.Y = (m.Row * 50 - 800) / 81 + 69;
      break;
    case 17003:
      m.X = (m.Column * 60 - 2820) / 32 + 729;
      m.Y = (m.Row * 50 - 800) / 86 + 19;
      break;
    default:
      break;
  }
}

namespace {

void SetScenePicture(int32_t layer, int32_t index, const std::string& name) {
  if (SceneMap == nullptr || layer < 2 || layer > 5 || index < 0 || index >= VRN_SceneHandle::LayerSlots) return;
  // The array begins with layer 2, so layer 3 is found at index 1. Slots may be empty, hence the
  // test before the name is written.
  auto& slot = SceneMap->Layers[static_cast<size_t>(layer - 2)][static_cast<size_t>(index)];
  if (!slot) return;
  slot->Name = name.substr(0, 50);
  slot->LoadPicture(slot->Name);
}

void HideSceneElement(int32_t layer, int32_t index) {
  if (SceneMap == nullptr || layer < 2 || layer > 5 || index < 0 || index >= VRN_SceneHandle::LayerSlots) return;
  auto& slot = SceneMap->Layers[static_cast<size_t>(layer - 2)][static_cast<size_t>(index)];
  if (slot) slot->State = 5;
}

}  // namespace

// Changes the scenery of a building to match its life. The building is recognised by the number of
// the fight's NPC or by the type passed in; either is enough, so the type still works without a
// fight. In that case maxLife stays 0 and any life above 0 counts as high.
void Tdov_Warkind_19_Form::UpdateBuildingPictures(int32_t npcSlot, int32_t life, int32_t type) {
  int32_t kind = 0, maxLife = 0;
  if (CurrentFight != nullptr && npcSlot >= 0 && npcSlot < TBX_Fight::SlotCount) {
    const Human& n = CurrentFight->Npcs[npcSlot];
    kind = n.Number;
    maxLife = n.MaxLife;
  }
  // Thirds in whole numbers: with a maximum of 1000, below 333 is low and from 666 up is high. A
  // life of 500 is neither and gets grade 1; no life left always gives grade 2.
  const bool low = life < maxLife / 3;
  const bool high = life >= 2 * maxLife / 3;
  const int32_t grade = high && life > 0 ? 0 : (low || life <= 0) ? 2 : 1;
  struct Single {
    int32_t Kind, Type, Index, First;
  };
  static constexpr Single kSingles[] = {{60880, 6, 0, 1734026}, {60881, 7, 8, 1734029}, {60328, 1, 0, 1700101}};
  for (const Single& s : kSingles) {
    if (kind != s.Kind && type != s.Type) continue;
    // The picture grade by life; life 0 keeps the lowest picture.
    const int32_t g = life <= 0 ? 2 : high ? 0 : low ? 2 : 1;
    // The three pictures of a building follow each other by grade: 1734026 for high life, 1734027
    // for the middle and 1734028 for low or none.
    SetScenePicture(3, s.Index, std::to_string(s.First + g));
    StructureStates[static_cast<size_t>(s.Type)] = static_cast<uint8_t>(g);
  }
  // Buildings of type 2..5 consist of ten scenery elements each, the first five on layer 2 and the
  // rest on layer 3. A row of kTables holds one building's element indexes, so the order of both
  // tables must stay in step with the picture numbers base + k.
  static constexpr int32_t kLayers[10] = {2, 2, 2, 2, 2, 3, 3, 3, 3, 3};
  static constexpr int32_t kTables[4][10] = {{2, 1, 5, 4, 0, 6, 5, 7, 8, 9},
                                             {7, 6, 9, 8, 3, 15, 16, 19, 18, 20},
                                             {2, 3, 5, 4, 0, 19, 14, 9, 7, 8},
                                             {6, 7, 9, 8, 1, 31, 27, 23, 18, 22}};
  for (int32_t t = 0; t < 4; ++t) {
    if (kind != 60329 + t && type != 2 + t) continue;
    StructureStates[static_cast<size_t>(2 + t)] = static_cast<uint8_t>(grade);
    for (int32_t k = 1; k <= 10; ++k) {
      // Destroyed buildings of these types lose their elements, unlike the single ones above,
      // which keep their lowest picture.
      if (life <= 0) {
        HideSceneElement(kLayers[k - 1], kTables[t][k - 1]);
        continue;
      }
      // Each grade owns ten consecutive pictures: 1700206..1700215 high, 1700216..1700225 middle,
      // 1700226..1700235 low. Element 3 at middle life shows 1700218.
      const int32_t base = high ? 1700205 : low ? 1700225 : 1700215;
      SetScenePicture(kLayers[k - 1], kTables[t][k - 1], std::to_string(base + k));
    }
  }
}

// ---- drawing ----

int32_t Tdov_Warkind_19_Form::BarWidth(int32_t value, int32_t maximum, bool fullAbove) {
  if (maximum <= 0) return 0;
  if (fullAbove && value > maximum) return 185;
  // Multiplied in 64 bits, as value * 185 would overflow 32 bits above about 11.6 million. A value
  // of 250 out of 1000 gives 46 pixels; a maximum of 0 was answered above, before the division.
  const int64_t w = static_cast<int64_t>(value) * 185 / maximum;
  return static_cast<int32_t>(std::clamp<int64_t>(w, 0, 185));
}

std::string Tdov_Warkind_19_Form::BonusText(uint16_t bonus) {
  if (bonus == 0) return {};
  // The unsigned value carries its sign by range: 15 reads "+15", while 60012 reads "-12".
  return bonus < 60000 ? "+" + std::to_string(bonus) : "-" + std::to_string(bonus - 60000);
}

int32_t Tdov_Warkind_19_Form::CooldownFrame(uint32_t elapsed, uint16_t seconds) {
  // The cooldown is cut into 16 equal steps: 8 seconds give steps of 500 ms, and 1300 ms after use
  // frame 2 shows. Without a cooldown the step is 0, and the test avoids dividing by it.
  const uint32_t step = static_cast<uint32_t>(seconds) * 1000u / 16u;
  return step == 0 ? 0 : static_cast<int32_t>(elapsed / step);
}

// Draws from the general to the private: panel and map marks for everybody, hero values once a
// hero is shown, and command and skill buttons only for the hero's owner. Later pictures cover
// earlier ones, so the background has to stay first.
void Tdov_Warkind_19_Form::Paint(Surface& target) {
  DrawPicture(target, "war19_01", 0, 444);
  const int32_t map = HudOwnMap();
  const int32_t group = MapGroup(map);
  if (group == 1) {
    DrawPicture(target, "war19_05", 718, 0);
    DrawPicture(target, "Vexa112", 729, 19);
  }
  HudText(target, 170, 484, InputMethodName(), kHudWhite, 0, 0x0841, 200);
  if (group == 1)
    for (int32_t i = 1; i <= 7; ++i) {
      const MinimapMark& m = MinimapMarks[static_cast<size_t>(i)];
      if (m.CharacterId != 0) DrawPictureRect(target, "VexaGroup", m.X, m.Y, Rect{12 * (i - 1), 0, 12 * i, 12});
    }
  if (HudFight())
    for (const RoomMark& r : kRoomMarks)
      if (r.Map == map) {
        DrawPicture(target, "Vexa_Jm", 607, 0);
        DrawPicture(target, "Vexa_J" + std::to_string(r.Mark), r.X, r.Y);
      }
  const VexaHeroState* h = ShownHeroState();
  if (h == nullptr) return;
  if (!OwnsShownHero()) HudText(target, 250, 466, "(锁定观看)", 0xF800);
  std::string title = VexaHeroes.Title(h->HeroNumber()) + "  Lv:";
  // The limit covers the title and the five bytes of "  Lv:" together, so a title of up to 8 bytes
  // keeps its suffix whole. The level is added after the cut and always shows.
  if (title.size() > 13) title.resize(13);
  HudText(target, 328, 466, title + std::to_string(h->Level()), kHudWhite, 1);
  DrawPicture(target, "Vexa57", 256, 488);
  HudText(target, 291, 490, "伤害:", kHudYellow);
  const std::string damage = std::to_string(h->DamageMin()) + "~" + std::to_string(h->DamageMax());
  HudText(target, 296, 506, damage);
  DrawPicture(target, "Vexa58", 256, 528);
  HudText(target, 291, 530, "装甲:", kHudYellow);
  const std::string armour = std::to_string(h->Armour());
  HudText(target, 296, 546, armour);
  const uint8_t cls = VexaHeroes.ClassByte(h->HeroNumber());
  if (cls >= 1 && cls <= 3) DrawPicture(target, "Vexa" + std::to_string(53 + cls), 392, 506);
  static constexpr const char* kAbilities[3] = {"力量:", "灵活:", "智慧:"};
  for (int32_t n = 1; n <= 3; ++n) {
    const int32_t y = 490 + 28 * (n - 1);
    HudText(target, 428, y, kAbilities[n - 1], kHudYellow);
    const std::string v = std::to_string(h->Ability(n));
    HudText(target, 433, y + 14, v);
    // Bonus 0 belongs to the damage, 1 to the armour and 2..4 to the three abilities, hence n + 1.
    // The bonus is placed 12 pixels further right for each digit of the value before it.
    const std::string bonus = BonusText(h->Bonus(n + 1));
    if (!bonus.empty()) HudText(target, 433 + 12 * static_cast<int32_t>(v.size()), y + 14, bonus, kHudGreen);
  }
  HudText(target, 266, 572, "状态:");
  const std::string dBonus = BonusText(h->Bonus(0));
  if (!dBonus.empty()) HudText(target, 276 + 12 * static_cast<int32_t>(damage.size()), 506, dBonus, kHudGreen);
  if (h->Armour() != 0) {
    const std::string aBonus = h->Bonus(1) == 0 ? std::string("+0") : BonusText(h->Bonus(1));
    HudText(target, 296 + 12 * static_cast<int32_t>(armour.size()), 546, aBonus, kHudGreen);
  }
  for (int32_t i = 1; i <= 12; ++i) {
    const std::string icon = StatusIconName(group, StatusIcons[static_cast<size_t>(i - 1)]);
    if (!icon.empty()) DrawPicture(target, icon, 275 + 14 * i, 554);
  }
  HudText(target, 58, 485, std::to_string(h->Gold()), kHudYellow);
  const struct {
    const char* pic;
    int32_t y, w;
  } bars[3] = {{"war19_02", 512, BarWidth(h->Experience(), h->ExperienceNeeded(), false)},
               {"war19_04", 540, BarWidth(h->Life(), h->MaxLife(), true)},
               {"war19_03", 566, BarWidth(h->Force(), h->MaxForce(), true)}};
  // The right end of the bar picture is cut out and drawn at x 18, so the bar shortens on screen
  // from the right while its end cap stays visible. Half life gives a width of 92 and takes source
  // columns 93..185.
  for (const auto& b : bars)
    if (b.w > 0) DrawPictureRect(target, b.pic, 18, b.y, Rect{185 - b.w, 0, 185, 17});
  // While the store window is open the panel neither draws the items nor shows their hints.
  if (VexaStoreWindow == nullptr) {
    for (int32_t n = 1; n <= 6; ++n) {
      const uint16_t item = h->CellItem(static_cast<size_t>(n - 1));
      if (item == 0) continue;
      // The same grid ItemSlotAt tests: columns at x 517, 553 and 589, rows at y 486 and 532.
      const int32_t col = n <= 3 ? n : n - 3;
      const int32_t y = n <= 3 ? 486 : 532;
      if (WidgetPics != nullptr) WidgetPics->DrawIcon(target, 481 + 36 * col, y, item, 0, true);
      const uint8_t count = h->CellCount(static_cast<size_t>(n - 1));
      if (count != 0) HudText(target, 503 + 36 * col, n <= 3 ? 501 : 548, std::to_string(count), kHudYellow);
    }
  }
  if (!OwnsShownHero()) return;
  if (LearnMode == 0) {
    static constexpr const char* kButtons[4] = {"Vexa50", "Vexa114", "Vexa53", "Vexa51"};
    for (int32_t j = HudLaneMap(map) ? 1 : 0; j < 4; ++j) DrawPicture(target, kButtons[j], 643 + 38 * j, 482);
    if (h->UnspentPoints() != 0) HudText(target, 781, 502, std::to_string(h->UnspentPoints()), kHudYellow);
    for (int32_t s = 1; s <= 4; ++s) {
      const HudSkillSlot& b = SkillButtons[static_cast<size_t>(s)];
      const std::string icon = SkillIconName(group, b.Icon);
      // Unlearned skills are left out here, while the learn view below shows them so that they can
      // be chosen.
      if (b.Level == 0 || icon.empty()) continue;
      const int32_t x = 643 + 38 * (s - 1);
      DrawPicture(target, icon, x, 530);
      // A passive skill without a cooldown is drawn plain, with neither the sweep nor the ready
      // frame.
      if (b.Kind != kActiveSkill && b.CooldownSeconds == 0) continue;
      const uint32_t elapsed = FrameNow - b.LastUse;
      if (b.LastUse != 0 && elapsed < static_cast<uint32_t>(b.CooldownSeconds) * 1000u) {
        // Three seconds into a cooldown of ten the step is 625 ms, so frame 4 is shown, beginning
        // at column 128 of the sweep picture.
        const int32_t p = CooldownFrame(elapsed, b.CooldownSeconds);
        DrawPictureRect(target, "Vexa49", x + 2, 528, Rect{32 * p, 0, 32 * p + 36, 36});
      } else {
        DrawPicture(target, "Vexa116", x, 529);
      }
    }
  } else {
    DrawPicture(target, "Vexa52", 643, 530);
    DrawPicture(target, "Vexa113", 757, 530);
    for (int32_t s = 1; s <= 4; ++s) {
      const HudSkillSlot& b = SkillButtons[static_cast<size_t>(s)];
      const std::string icon = SkillIconName(group, b.Icon);
      if (icon.empty()) continue;
      const int32_t x = 643 + 38 * (s - 1);
      DrawPicture(target, icon, x, 482);
      // The first sweep frame covers a skill whose entry asks for a higher hero level; LearnClick
      // refuses the same skills.
      if (b.RequiredLevel > h->Level()) DrawPictureRect(target, "Vexa49", x, 480, Rect{0, 0, 36, 36});
    }
  }
}

void Tdov_Warkind_19_Form::DrawHint(Surface& target, int32_t x, int32_t y, const std::string& text, int32_t back) {
  DrawWidgetText(target, {0, x, y, 0, kHudWhite, back, 160, 16, text, false});
}

void Tdov_Warkind_19_Form::DrawHints(Surface& target) {
  const VexaHeroState* h = ShownHeroState();
  if (h == nullptr) return;
  const int32_t mx = MouseX(), my = MouseY();
  const int32_t map = HudOwnMap();
  const int32_t group = MapGroup(map);
  if (In(mx, 58, 208) && In(my, 482, 499)) DrawHint(target, mx, my - 15, "金" + std::to_string(h->Gold()), 0x0540);
  if (In(mx, 18, 205)) {
    if (In(my, 512, 529))
      DrawHint(target, mx, my - 15, "经验值 " + std::to_string(h->Experience()) + "/" + std::to_string(h->ExperienceNeeded()),
               0xAD60);
    if (In(my, 540, 557))
      DrawHint(target, mx, my - 15, "气 " + std::to_string(h->Life()) + "/" + std::to_string(h->MaxLife()), 0xA800);
    if (In(my, 566, 583))
      DrawHint(target, mx, my - 15, "内力 " + std::to_string(h->Force()) + "/" + std::to_string(h->MaxForce()), 0x0015);
  }
  for (int32_t i = 1; i <= 12; ++i) {
    const int32_t icon = StatusIcons[static_cast<size_t>(i - 1)];
    if (icon == 0 || !In(mx, 293 + 14 * i, 307 + 14 * i) || !In(my, 574, 588)) continue;
    // Undoes the subtraction of RefreshStatus to get the skill id back, then searches hero numbers
    // 1..51 with four skills each at level 1 for its name. Only an icon under the mouse starts the
    // search.
    const int32_t id = icon + SkillBase(group);
    for (int32_t k = 1; k <= 51; ++k)
      for (int32_t s = 1; s <= 4; ++s) {
        const auto skill = VexaHeroes.Skill(k, s, 1);
        if (!skill || skill->SkillId != id) continue;
        DrawWidgetText(target, {0, 293 + 14 * i, 552, 0, 0x001F, kHudGreen, 160, 16, skill->Name, false});
        // The break leaves only the inner loop; 52 ends the outer one, so the first match is the
        // only name drawn.
        k = 52;
        break;
      }
  }
  if (VexaStoreWindow == nullptr) {
    const int32_t slot = ItemSlotAt(mx, my);
    if (slot != 0 && h->CellItem(static_cast<size_t>(slot - 1)) != 0 && ItemHover) ItemHover(slot);
    // The popup is hidden only outside the whole item area, so it does not flicker while the mouse
    // crosses from one slot to the next.
    if (!(In(mx, 516, 621) && In(my, 484, 559))) {
      if (ItemInfoPopup != nullptr && ItemInfoPopup->Visible) ItemInfoPopup->SetVisible(false);
      HoveredItemSlot = -1;
    }
  }
  if (!OwnsShownHero()) return;
  // A hint box above the panel: a title with its key letter and lines of
  // text growing upwards to end at y 464.
  const auto box = [&](const std::string& title, const std::string& key, const std::vector<std::string>& yellow,
                       const std::string& text) {
    const std::vector<std::string> lines = HudLines(text, 20);
    const int32_t rows = 1 + static_cast<int32_t>(yellow.size()) + static_cast<int32_t>(lines.size());
    // One yellow line and three text lines make five rows: the title starts at 389 and the last
    // line at 449, ending at 464. Each further line moves the whole box up by 15.
    int32_t y = 464 - 15 * rows;
    // The brackets leave room for the key's letters ("( )", "(   )" for ESC).
    DrawWidgetText(target, {0, 640, y, 0, 0x001F, 0, 160, 16, title + "(" + std::string(key.size(), ' ') + ")", true});
    // The key's box holds all its outlined letters: a narrower one wraps
    // ESC's last letter onto the description below.
    const int32_t keyWidth = std::max(20, MeasureWidgetText(key, 0, 1));
    // Counts 8 pixels for each byte of the title and 8 more for the bracket: a title of 4 bytes
    // puts the key at x 680.
    DrawWidgetText(target, {0, 640 + 8 * static_cast<int32_t>(title.size()) + 8, y, 1, kHudYellow, 0, keyWidth, 16, key, true});
    for (const std::string& l : yellow) DrawWidgetText(target, {0, 640, y += 15, 0, kHudYellow, 0, 160, 16, l, true});
    for (const std::string& l : lines) DrawWidgetText(target, {0, 640, y += 15, 0, kHudWhite, 0, 160, 16, l, true});
  };
  if (LearnMode == 0) {
    for (int32_t j = HudLaneMap(map) ? 1 : 0; j < 4; ++j)
      if (In(mx, 643 + 38 * j, 681 + 38 * j) && In(my, 482, 520)) return box(kCommandNames[j], kCommandKeys[j], {}, kCommandTexts[j]);
    for (int32_t s = 1; s <= 4; ++s) {
      const HudSkillSlot& b = SkillButtons[static_cast<size_t>(s)];
      if (b.Level == 0 || !In(mx, 643 + 38 * (s - 1), 681 + 38 * (s - 1)) || !In(my, 530, 568)) continue;
      const auto first = VexaHeroes.Skill(h->HeroNumber(), s, 1);
      // Tips are counted from 0 within a group, one below the icon index: skill 4131 in group 2
      // reads tip 0.
      const std::string tip = VexaTips.Text(group, b.SkillId - SkillBase(group) - 1);
      const std::string text = b.Kind != kActiveSkill ? "(被动技) " + tip : "范围" + std::to_string(b.Range) + " " + tip;
      return box(first ? first->Name : b.Name, kSkillKeys[s - 1],
                 {"内力:" + std::to_string(b.Cost) + "  等级:" + std::to_string(b.Level)}, text);
    }
    return;
  }
  for (int32_t s = 1; s <= 4; ++s) {
    const HudSkillSlot& b = SkillButtons[static_cast<size_t>(s)];
    if (b.Icon < 0 || !In(mx, 643 + 38 * (s - 1), 681 + 38 * (s - 1)) || !In(my, 482, 520)) continue;
    const auto first = VexaHeroes.Skill(h->HeroNumber(), s, 1);
    std::vector<std::string> need;
    if (h->Level() < b.RequiredLevel) need = {"需求:", " - 英雄等级: " + std::to_string(b.RequiredLevel)};
    // The note belongs to the learned level, and to level 1 for a skill not learned yet, so the
    // index is never asked for level 0.
    const int32_t note = VexaSkillNote::Index(h->HeroNumber(), s, std::max(b.Level, 1));
    return box("学习 " + (first ? first->Name : b.Name), kSkillKeys[s - 1], need, VexaNotes.Text(note));
  }
  if (h->UnspentPoints() != 0 && In(mx, 643, 681) && In(my, 530, 568)) return box("学习 属性加成", "I", {}, "永久的全能力+2");
  if (In(mx, 757, 795) && In(my, 530, 568))
    return box("取消", "ESC", {}, "放弃目前尚未执行的命令，并让你选择不同的命令。");
}

void Tdov_Warkind_19_Form::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  RenderSelfAndChildren(handler);
  // Hints come after the panel and its children, so that the editor and the buttons cannot cover
  // them.
  if (handler.Target != nullptr) DrawHints(*handler.Target);
}
