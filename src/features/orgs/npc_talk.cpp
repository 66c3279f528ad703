// The NPC talk window: one speaker's line and up to four answers, or a
// dialogue read line by line. The talk kind chosen at creation gives the
// texts and what each answer does.
#include <algorithm>
#include <array>

#include "battle/bx.h"
#include "battle/bx_siege.h"
#include "chars/gk_huntermanager.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "chars/mainrole.h"
#include "features/events/dov_pop5.h"
#include "features/orgs/faction_windows_common.h"
#include "features/orgs/gk_orgmanager.h"
#include "features/orgs/org_windows.h"
#include "net/gk_commute.h"
#include "platform/surface.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/npc_table.h"
#include "res/table_file.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_commandform.h"
#include "windows/item_use.h"
#include "windows/mir_drillwugon.h"
#include "windows/tev_store.h"
#include "world/gk_scenectrl.h"
#include "world/map/tev_eventpack.h"
#include "world/map/tev_objarray.h"

// Runs the talk window from opening to close: OpenNpcTalk creates it, ShowTalk fills question,
// answers and speaker by kind, and mouse presses lead to an answer or to the arrow. Encounters and
// stories run against a countdown that Tick checks from Paint. Value has two meanings: the outcome
// number in an encounter, the current line in a story. CloseTalk releases the window, so code that
// calls it, directly or through Tick, must not use members afterwards.
std::unique_ptr<TMir_NpcTalk> OrgTalkWindow;
NpcTalkTextTable NpcTalkTexts;

namespace {

constexpr int32_t kTalkWhite = 0xFFFF;
constexpr int32_t kTalkRed = 0xF800;
constexpr uint32_t kEncounterMs = 300000;
constexpr uint32_t kStoryMs = 180000;
constexpr uint16_t kEncounterEnemy = 14015;

// Line counts of the story kinds 17..40.
constexpr int32_t kStoryLines[24] = {5, 7, 10, 9, 7, 9, 11, 8, 4, 3, 3, 4, 11, 2, 4, 4, 5, 6, 3, 4, 4, 7, 7, 5};
// The last two stories read their lines from the map's event texts.
constexpr int32_t kStory39FirstText = 66796;
// Follows directly on the seven lines of kind 39: 66796 to 66802 belong to that story, 66803 to
// 66807 to this one. A changed line count in kStoryLines would make the two overlap or leave a
// gap.
constexpr int32_t kStory40FirstText = 66803;

int32_t TalkOwnId() { return MapCharacters != nullptr ? MapCharacters->OwnId() : 0; }

// Ids 71..400 are reserved characters that take no side.
bool TalkReservedId() { return TalkOwnId() >= 71 && TalkOwnId() <= 400; }

bool TalkInGroup() {
  const Tgk_Man* own = MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr;
  return own != nullptr && own->Group != nullptr;
}

// Gives 0 when the roster is missing or does not know the player.
uint16_t TalkOwnOrg() {
  if (PlayerRoster != nullptr)
    if (const Tgk_Player* p = PlayerRoster->GetById(TalkOwnId())) return p->OrgId;
  return 0;
}

void QueueRaw(std::initializer_list<uint8_t> bytes) {
  std::string m;
  for (uint8_t b : bytes) m += static_cast<char>(b);
  if (GameLink != nullptr) GameLink->QueueMessage(m);
}

// Empty parts are kept, so "a||b" gives three, and a text without a bar comes back whole as one.
// The encounter rows rely on this, as they are checked by their number of parts.
std::vector<std::string> SplitBar(const std::string& text) {
  std::vector<std::string> parts;
  size_t at = 0;
  while (true) {
    const size_t bar = text.find('|', at);
    parts.push_back(text.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
    if (bar == std::string::npos) break;
    at = bar + 1;
  }
  return parts;
}

}  // namespace

// ---- texts -------------------------------------------------------------------------------------

bool ReadNpcTalkTexts(const std::string& bytes, NpcTalkTextTable& table) {
  // Each line is a kind letter, a space and the text. Q, J and W hold one text each; E and S add a
  // row number and parts split by bars. Lines that do not fit are skipped without failing the
  // load, and a later line for the same row replaces the earlier one.
  size_t at = 0;
  while (at < bytes.size()) {
    size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(at, end - at);
    at = end + 1;
    // Files with Windows line ends would otherwise leave a carriage return at the end of the last
    // text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() < 2 || line[1] != ' ') continue;
    const char kind = line[0];
    std::string rest = line.substr(2);
    if (kind == 'Q' || kind == 'J' || kind == 'W') {
      (kind == 'Q' ? table.EventQuestion : kind == 'J' ? table.EventJoin : table.EventWarning) = rest;
      continue;
    }
    if (kind != 'E' && kind != 'S') continue;
    const size_t space = rest.find(' ');
    // The row number has one or two characters: "E 3 ..." fills Encounters[3], which kind 9 shows.
    if (space == std::string::npos || space == 0 || space > 2) continue;
    const int32_t row = std::atoi(rest.substr(0, space).c_str());
    const std::vector<std::string> parts = SplitBar(rest.substr(space + 1));
    if (kind == 'E') {
      // Nine parts are one situation, four reactions and four outcomes. A row with any other
      // number is dropped whole, so an entry is not left half filled.
      if (row < 0 || row >= 11 || parts.size() != 9) continue;
      NpcTalkTextTable::Encounter& e = table.Encounters[static_cast<size_t>(row)];
      e.Situation = parts[0];
      for (size_t i = 0; i < 4; ++i) {
        e.Reactions[i] = parts[1 + i];
        e.Outcomes[i] = parts[5 + i];
      }
    } else {
      if (row < 0 || row >= 24 || parts.empty()) continue;
      NpcTalkTextTable::Story& s = table.Stories[static_cast<size_t>(row)];
      s.Speakers = {};
      size_t i = 0, p = 0;
      // The first part lists the speakers line by line, as in "S 5 101,102|Hello|Bye", where 101
      // says the first line and 102 the second. Speakers beyond the array are ignored, and places
      // not named stay 0.
      while (p < parts[0].size() && i < s.Speakers.size()) {
        size_t comma = parts[0].find(',', p);
        if (comma == std::string::npos) comma = parts[0].size();
        // Held to what 16 bits can store, so 70000 becomes 65535, the id that SetSpeaker shows as
        // no speaker.
        s.Speakers[i++] = static_cast<uint16_t>(std::clamp(std::atoi(parts[0].substr(p, comma - p).c_str()), 0, 65535));
        p = comma + 1;
      }
      s.Lines.assign(parts.begin() + 1, parts.end());
    }
  }
  return true;
}

bool LoadNpcTalkTexts() {
  const auto bytes = table_file::Read("dat\\NpcTalk.txt");
  if (!bytes) return false;
  // Reset after the file was read, so a missing file keeps the texts already loaded, while a new
  // one does not mix with old rows.
  NpcTalkTexts = NpcTalkTextTable();
  return ReadNpcTalkTexts(std::string(bytes->begin(), bytes->end()), NpcTalkTexts);
}

// ---- the window --------------------------------------------------------------------------------

TMir_NpcTalk::TMir_NpcTalk(uint8_t kind) : Kind(kind) {
  SetBounds(130, 70, 591, 375);
  SetBackground("tlk002", "");
  // The arrow moves on or closes talks that have no answers to choose from. Encounters get it here
  // as well, but ShowTalk hides it until a reaction is picked.
  ArrowShown = kind == 4 || kind >= 6;
}

int32_t TMir_NpcTalk::StoryLineCount(uint8_t kind) { return IsStory(kind) ? kStoryLines[kind - 17] : 0; }

// Groups the stories for the message sent on timeout: 17 and 18 give 1, 25 and 26 give 5, 28 and
// 29 give 6, 30 to 34 give 7, 39 and 40 give 10. Kind 27 gives 0, which means no message.
uint8_t TMir_NpcTalk::StoryTimeoutGroup(uint8_t kind) {
  if (!IsStory(kind) || kind == 27) return 0;
  if (kind <= 26) return static_cast<uint8_t>((kind - 17) / 2 + 1);
  if (kind <= 29) return 6;
  if (kind <= 34) return 7;
  return static_cast<uint8_t>((kind - 35) / 2 + 8);
}

// Fills the window for its kind and opens it. DataText is kept for kind 1, which passes it on to
// the siege time window.
void TMir_NpcTalk::ShowTalk(const std::string& text, uint8_t value) {
  DataText = text;
  Value = value;
  Lines.clear();
  Selected = -1;
  if (Kind == 1) {
    Question = "您好，想查询什么？";
    Lines = {"1.查询攻坛时间", "2.取消"};
  } else if (Kind == 2) {
    Question = HqName(OrgTable != nullptr ? OrgTable->SelectedHq : 0) + "总坛攻防战时间已到，欲加入何方？";
    Lines = {"1.加入攻方", "2.加入守方", "3.观战", "4.取消"};
  } else if (Kind == 3) {
    Question = NpcTalkTexts.EventQuestion;
    Lines = {"1." + NpcTalkTexts.EventJoin, "2.观战", "3.取消"};
  } else if (Kind == 4) {
    Question = NpcTalkTexts.EventWarning;
  } else if (Kind == 5) {
    Question = "旅途还好吗？有什么需要我帮忙的？";
    Lines = {"1.我想休息一下", "2.我想买些必需的物品", "3.我没有什么需要，谢谢你了"};
  } else if (IsEncounter(Kind)) {
    const NpcTalkTextTable::Encounter& e = NpcTalkTexts.Encounters[Kind - 6];
    Question = e.Situation;
    for (size_t i = 0; i < 4; ++i) Lines.push_back(std::to_string(i + 1) + "." + e.Reactions[i]);
    CountdownOn = true;
    StartTick = FrameNow;
    // No arrow until a reaction is picked, since the arrow would close the encounter unanswered.
    ArrowShown = false;
  } else if (IsStory(Kind)) {
    const NpcTalkTextTable::Story& s = NpcTalkTexts.Stories[Kind - 17];
    if (Kind >= 39) {
      // The lines exist before the map texts are fetched, so they stay empty when there is no
      // MapEvents.
      Lines.assign(static_cast<size_t>(StoryLineCount(Kind)), std::string());
      const int32_t first = Kind == 39 ? kStory39FirstText : kStory40FirstText;
      for (size_t i = 0; i < Lines.size() && MapEvents != nullptr; ++i)
        MapEvents->GetText(first + static_cast<int32_t>(i), Lines[i]);
    } else {
      Lines = s.Lines;
      // Cut or padded to the fixed count, because ArrowClick steps by StoryLineCount and not by
      // what the text file held.
      Lines.resize(static_cast<size_t>(StoryLineCount(Kind)));
    }
    CountdownOn = true;
    StartTick = FrameNow;
    SetSpeaker(s.Speakers[0]);
  }
  if (Kind == 5)
    SetSpeaker(39014);
  else if (!IsStory(Kind))
    SetSpeaker(CommandBar != nullptr ? CommandBar->PendingValue : 0);
  OpenModal();
}

// Chooses portrait, figure and name from the NPC's record, then lets the talk kind override them.
// An index of 0 means no record. The portrait wins over the figure in Paint, and -1 turns either
// off.
void TMir_NpcTalk::SetSpeaker(int32_t npcId) {
  const uint16_t index = npcId > 0 && npcId <= 65535 ? FindNpcIndex(static_cast<uint16_t>(npcId)) : 0;
  const NpcRecord* r = index != 0 ? &NpcTable[index] : nullptr;
  Portrait = -1;
  if (r != nullptr && r->Portrait() > 0 && WidgetPics != nullptr)
    Portrait = WidgetPics->IndexOfPic("s" + std::to_string(r->Portrait()));
  Figure = r != nullptr ? r->Figure() : -1;
  const Tgk_Man* own = MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr;
  std::string name = r != nullptr ? r->Name() : std::string();
  // The player stands in the frame in an encounter, so figure and name come from the own
  // character.
  if (IsEncounter(Kind)) {
    Figure = own != nullptr ? own->GetFigure() : -1;
    name = own != nullptr ? own->GetName() : std::string();
  } else if (IsStory(Kind)) {
    // A story speaker without a figure is taken to be the player.
    if (Figure < 1) {
      Figure = own != nullptr ? own->GetFigure() : -1;
      name = own != nullptr ? own->GetName() : std::string();
    }
    // Has to come after the fallback to the player, which would otherwise fill in a figure and a
    // name for a line that nobody speaks.
    if (npcId == 65535) {
      Portrait = -1;
      Figure = -1;
      name.clear();
    }
  } else if (Kind == 5) {
    name = "商人";
  } else if (Kind == 1 || Kind == 2) {
    name = "总坛看守员";
  }
  SetSpeakerName(name);
}

void TMir_NpcTalk::SetSpeakerName(const std::string& name) {
  SpeakerName = name;
  NameY = Top + 211;
  // Centres the name on 102 by shifting it left 3.4 pixels for each byte: a name of 8 bytes starts
  // 27 pixels earlier, at 75.
  NameX = Left + 102 - static_cast<int32_t>(3.4 * static_cast<double>(name.size()));
}

void TMir_NpcTalk::CloseTalk() { ReleaseAndFree(OrgTalkWindow); }

bool TMir_NpcTalk::OwnOrgHoldsSelectedHq() const {
  return OrgTable != nullptr && OrgTable->OwnsHq(OrgTable->SelectedHq, TalkOwnOrg());
}

// Handles the arrow first, then turns the row under the mouse into an answer number from 1 and
// acts on it by kind. Rows are 18 apart and take clicks on 17 of them: y at Top + 250 lies in
// 248..264, the second answer.
void TMir_NpcTalk::MouseDown(uint8_t, int32_t x, int32_t y) {
  if (ArrowShown && x >= Left + 490 && x < Left + 526 && y >= Top + 190 && y < Top + 210) return ArrowClick();
  for (size_t i = 0; i < Lines.size(); ++i) {
    const int32_t top = Top + 230 + 18 * static_cast<int32_t>(i);
    if (x >= Left + 203 && x <= Left + 551 && y >= top && y <= top + 16) {
      Selected = static_cast<int32_t>(i) + 1;
      break;
    }
  }
  const int32_t n = Selected;
  const uint8_t hq = OrgTable != nullptr ? OrgTable->SelectedHq : 0;
  auto siegeMap = [&] {
    // Set before each of the siege entries below; headquarters 3 gives map 9608.
    if (GameMenuHandler != nullptr) GameMenuHandler->CurrentMapNumber = 9605 + hq;
  };
  switch (Kind) {
    case 1:
      if (n == 1) {
        if (OwnRole != nullptr && OwnRole->HqWarOpen > 0) {
          // Copied out because CloseTalk releases the window that owns the text.
          const std::string data = DataText;
          CloseTalk();
          if (OpenFeatureWindow(ViewSiegeDayWindow)) ViewSiegeDayWindow->ShowTimes(data);
          return;
        }
        FactionNotice("尚未开放");
      }
      if (n == 1 || n == 2) CloseTalk();
      return;
    case 2:
      if (n < 1 || n > 4) return;
      // Reserved characters get no siege entry from any answer; their talk just closes.
      if (!TalkReservedId()) {
        if (n == 1) {
          // Groups are kept out of both sides of the siege, while watching has no such check.
          // Attackers must also choose one of the eight headquarters, and not one their own
          // organisation holds.
          if (TalkInGroup()) {
            FactionNotice("组队不能进入");
          } else if (hq >= 1 && hq <= 8) {
            if (OwnOrgHoldsSelectedHq()) {
              FactionNotice("守方不能加入攻方");
            } else {
              siegeMap();
              EnterSiegeAsAttacker();
            }
          }
        } else if (n == 2) {
          if (TalkInGroup()) {
            FactionNotice("组队不能进入");
          } else {
            siegeMap();
            EnterSiegeAsDefender();
          }
        } else if (n == 3) {
          siegeMap();
          EnterSiegeAsWatcher();
        }
      }
      CloseTalk();
      return;
    case 3:
      if (n < 1 || n > 3) return;
      if (n == 1) {
        // As in the siege, a group blocks joining but not watching.
        if (TalkInGroup())
          FactionNotice("组队不能进入");
        else
          EnterMap6111();
      } else if (n == 2) {
        WatchMap6111();
      }
      CloseTalk();
      return;
    case 5:
      if (n == 1) {
        if (GameSender != nullptr) GameSender->SendEventConfirm();
        if (CommandBar != nullptr) CommandBar->PendingValue = 58204;
        CloseTalk();
      } else if (n == 2) {
        if (TalkReservedId() || SharedConfirmBox == nullptr) {
          CloseTalk();
          return;
        }
        SharedConfirmBox->AskWithTag(0, "确定现在要呼叫商人购买物品？", &TMir_NpcTalk::MerchantAnswer, this);
        // Hidden and not closed: MerchantAnswer accepts the reply only while this same window is
        // still the open one, and closes it then.
        Visible = 0;
      } else if (n == 3) {
        CloseTalk();
      }
      return;
    default:
      // ArrowShown also tells that an answer was given. The outcome text stands in the first
      // answer's row, so a click on it would otherwise send a second answer.
      if (IsEncounter(Kind) && n >= 1 && n <= 4 && !ArrowShown) {
        if (GameSender != nullptr) GameSender->SendEncounterAnswer(static_cast<uint8_t>(n));
        // The outcome is the server's, whichever reaction was picked.
        const size_t outcome = std::clamp<int32_t>(Value, 1, 4) - 1;
        Lines = {NpcTalkTexts.Encounters[Kind - 6].Outcomes[outcome]};
        ArrowShown = true;
        // Stops the timeout, so the outcome can be read for as long as the player likes.
        CountdownOn = false;
      }
      return;
  }
}

// Sets HoverLine for the colouring in Paint; clicks are tested apart from it in MouseDown. The
// fourth answer lights from 284 to 294, 11 rows against the 17 of the first.
bool TMir_NpcTalk::HitTest(int32_t mouseX, int32_t mouseY) {
  HoverLine = -1;
  for (size_t i = 0; i < Lines.size(); ++i) {
    const int32_t top = Top + 230 + 18 * static_cast<int32_t>(i);
    // The hover zone's bottom edge moves up by 16 a line where the lines
    // move by 18, so the lower answers light over fewer rows.
    if (mouseX >= Left + 203 && mouseX <= Left + 503 && mouseY >= top &&
        mouseY <= Top + 246 + 16 * static_cast<int32_t>(i))
      HoverLine = static_cast<int32_t>(i);
  }
  return OrgWindow::HitTest(mouseX, mouseY);
}

// Comes from the shared confirm box, so the context is compared with the open talk before anything
// is done; a reply for a talk that is gone is dropped. Yes and no both end with the hidden window
// being closed.
void TMir_NpcTalk::MerchantAnswer(void* context, bool ok, int32_t) {
  if (OrgTalkWindow == nullptr || OrgTalkWindow.get() != context) return;
  if (ok) {
    if (GameSender != nullptr) {
      GameSender->SendRoleCommand(15, std::string(1, '\x01') +
                                          std::string(1, static_cast<char>(ItemUseState.PendingItem.Extra)));
    }
    TTev_Store::Create();
    if (GameSender != nullptr) GameSender->SendOpenService(36);
    if (CommandBar != nullptr) CommandBar->PendingValue = 58204;
  }
  OrgTalkWindow->CloseTalk();
}

void TMir_NpcTalk::ArrowClick() {
  if (Kind == 4) return CloseTalk();
  if (IsEncounter(Kind)) {
    // Of the encounters, only kind 6 with outcome 2 leads to a fight; the others simply close.
    if (Kind == 6 && Value == 2) StartEncounterFight();
    return CloseTalk();
  }
  if (!IsStory(Kind)) return;
  // Value is the line on show, counted from 0. A story of two lines, such as kind 30, moves on
  // once and finishes at the second press.
  if (Value + 1 < StoryLineCount(Kind)) {
    ++Value;
    SetSpeaker(NpcTalkTexts.Stories[Kind - 17].Speakers[Value]);
    return;
  }
  // The last line was passed: the story's popup (or its message) ends the
  // talk; while a popup is open the talk stays on its last line.
  FinishStoryTalk();
}

// Sets up a battle against the fixed enemy and sends the attack request. The header is loaded
// before the sides are read from ObjectSides, and if that fails no request goes out.
void TMir_NpcTalk::StartEncounterFight() {
  TBX* b = BattleScreen;
  if (b == nullptr || GameScene == nullptr) return;
  const TTev_Object* first = MapObjects != nullptr ? MapObjects->Slot(1) : nullptr;
  // When the object in slot 1 is of type 3, the battle is prepared with 2 as its last argument,
  // and the id last engaged goes along in the request; otherwise both are 0.
  const bool creature = first != nullptr && first->ObjType == 3;
  GameScene->PrepareTalkBattle(1, 1, 0, 0, creature ? 2 : 0);
  b->BattleKind = 3;
  b->RequestNumber = kEncounterEnemy;
  GameScene->ObjectBattle = 1;
  if (!Tgk_SceneCtrl::LoadObjectBattleHeader(b->DataDir + "\\rol\\" + std::to_string(kEncounterEnemy) + ".xxx"))
    return;
  b->RequestByte4 = b->ObjectSides[0][16];
  // The second side is derived from the first: 1 is met by 3, anything else by 1.
  b->RequestByte5 = b->RequestByte4 == 1 ? 3 : 1;
  const int32_t extra = creature && CreatureList != nullptr ? CreatureList->LastEngagedId : 0;
  if (GameSender == nullptr) return;
  GameSender->SendAttack(0, b->RequestByte1, b->RequestByte3, b->RequestByte2, b->BattleKind, b->RequestByte4,
                         b->RequestByte5, b->RequestNumber, b->RequestRandom, 0, static_cast<uint16_t>(extra));
}

// Returns false once it has closed the window, and the caller must then leave at once. A talk
// without a running countdown passes straight through.
bool TMir_NpcTalk::Tick(uint32_t now) {
  if (!CountdownOn) return true;
  // Unsigned subtraction keeps the elapsed time right when the tick counter wraps past zero.
  const uint32_t elapsed = now - StartTick;
  if (IsEncounter(Kind) && elapsed > kEncounterMs) {
    CloseTalk();
    return false;
  }
  if (IsStory(Kind) && elapsed > kStoryMs) {
    const uint8_t group = StoryTimeoutGroup(Kind);
    // A story that runs out reports its group to the server before closing; an encounter closes
    // without sending an answer.
    if (group != 0) QueueRaw({0x9B, 0x1C, 0x02, group});
    CloseTalk();
    return false;
  }
  return true;
}

void TMir_NpcTalk::Paint(Surface& target) {
  const uint8_t kind = Kind;
  const uint32_t start = StartTick;
  const bool counting = CountdownOn;
  // The time is checked before anything is drawn, as a talk that has run out is already released
  // here.
  if (!Tick(FrameNow)) return;
  DrawBackground(target);
  if (Portrait >= 0) {
    if (WidgetPics != nullptr) WidgetPics->DrawPic(Portrait, target, Left + 50, Top + 58, false);
  } else if (Figure >= 0 && SpriteEngine != nullptr) {
    // Without a portrait the speaker stands in its frame: a player figure
    // (the player in an encounter, a story speaker below 1000) or a
    // numbered sprite.
    const Rect clip{Left + 50, Top + 58, Left + 170, Top + 178};
    const bool playerFigure = IsEncounter(kind) || (IsStory(kind) && Figure < 1000);
    if (playerFigure) {
      std::array<uint16_t, 3> worn{};
      SpriteEngine->DrawFigureOnSurface(Left + 110, Top + 158, 0, 0, clip, target, worn, 0, 4, 1,
                                        static_cast<uint8_t>(Figure), nullptr);
    } else {
      SpriteEngine->DrawSpriteOnSurface(Left + 110, Top + 158, 0, clip, target, 0, 4, 1, Figure, nullptr);
    }
  }
  DrawWidgetText(target, {0, NameX, NameY, 0, kTalkWhite, 0, 200, 20, SpeakerName, true});
  DrawWidgetText(target, {0, Left + 203, Top + 46, 0, kTalkWhite, 0, 348, 18, Question, true});
  if (!IsStory(kind)) {
    for (size_t i = 0; i < Lines.size(); ++i) {
      const int32_t colour = static_cast<int32_t>(i) == HoverLine ? kTalkRed : kTalkWhite;
      // Same rows as the click test in MouseDown, so a change of the step has to be made in both.
      DrawWidgetText(target, {0, Left + 203, Top + 230 + 18 * static_cast<int32_t>(i), 0, colour, 0, 348, 18,
                              Lines[i], true});
    }
  } else if (Value < Lines.size()) {
    DrawWidgetText(target, {0, Left + 203, Top + 248, 0, kTalkWhite, 0, 348, 18, Lines[Value], true});
  }
  if (counting) {
    // The seconds of kEncounterMs and kStoryMs, which have to change together with these. 42500 ms
    // into a story, 180 - 42 leaves 138 on show.
    const int32_t total = IsEncounter(kind) ? 300 : 180;
    const int32_t left = std::max<int32_t>(0, total - static_cast<int32_t>((FrameNow - start) / 1000));
    DrawWidgetText(target, {0, Left + 503, Top + 46, 0, kTalkWhite, 0, 80, 18, std::to_string(left) + "秒", true});
  }
  // The arrow is a 36 x 20 button: its picture holds the face and the
  // pressed face side by side, and only the face stands where it is pressed.
  if (ArrowShown && WidgetPics != nullptr) {
    const int32_t arrow = WidgetPics->IndexOfPic("arr202");
    if (arrow >= 0) WidgetPics->DrawPicRect(arrow, target, Left + 490, Top + 190, Rect{0, 0, 36, 20}, true);
  }
}

TMir_NpcTalk* OpenNpcTalk(uint8_t kind, const std::string& text, uint8_t value) {
  // Keeps the kind within 1..40, since it is used as an index into the text tables and
  // kStoryLines. The kind counts only when a talk is created; one already open keeps its own.
  if (kind < 1 || kind > 40) return nullptr;
  if (!OrgTalkWindow) OrgTalkWindow = std::make_unique<TMir_NpcTalk>(kind);
  OrgTalkWindow->ShowTalk(text, value);
  return OrgTalkWindow.get();
}

// Ends a story once the task popup has taken over. A false result leaves the talk open on its last
// line, so the call can be repeated with a later press of the arrow.
bool FinishStoryTalk() {
  if (!OrgTalkWindow || !OpenTaskPopupAfterTalk(OrgTalkWindow->Kind, OrgTalkWindow->StartTick)) return false;
  OrgTalkWindow->CloseTalk();
  return true;
}
