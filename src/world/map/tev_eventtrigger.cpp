// Whether a scripted event happens and what becomes of its effects: an
// event without conditions queues its effects on the scene controller; one
// with conditions asks the server, which answers with the effects to run.
#include <cstdarg>
#include <cstdio>
#include <random>

#include "battle/bx.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_npcmanager.h"
#include "chars/gk_role.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/ships/mir_boatmanager.h"
#include "net/protocol_profile.h"
#include "requests/gk_msgsender.h"
#include "res/filelog.h"
#include "res/frame_now.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"
#include "world/map/tev_eventpack.h"
#include "world/map/tev_objarray.h"
#include "world/tev_check.h"

namespace {

// The line is cut at 511 characters, since vsnprintf never writes past the buffer.
void EventRunLog(const char* format, ...) {
  if (RunLog == nullptr) return;
  char line[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  RunLog->WriteLine(line);
}

const char* Account() { return GameStage != nullptr ? GameStage->KeptAccount.c_str() : ""; }

// Used in opposite ways: these figures are refused creature and encounter events, but they are the
// ones allowed the type 27, code 35 effect in RunEffects.
bool EventMerchantFigure(int32_t f) { return (f >= 11 && f <= 18) || (f >= 138 && f <= 145); }

int32_t OwnFigure() { return MapCharacters != nullptr ? MapCharacters->OwnCharacter().GetFigure() : 0; }

int32_t OwnId() { return MapCharacters != nullptr ? MapCharacters->OwnCharacter().Id : 0; }

int32_t OwnMap() { return MapCharacters != nullptr ? MapCharacters->OwnCharacter().MapNumber : 0; }

bool MemoryLow() { return BattleScreen != nullptr && BattleScreen->IsMemoryLow(); }

// Both ends of a range count: 1868 is in, 1869 is not. Encounter uses the answer only to decide
// whether the worn item and the low-rate switch apply.
bool EncounterSafeMap(int32_t m) {
  struct Range {
    int32_t low, high;
  };
  static constexpr Range kSafe[] = {{1000, 1000}, {1800, 1868}, {2000, 2000}, {2600, 2655}, {3000, 3000},
                                    {3600, 3647}, {4000, 4000}, {4700, 4750}, {5000, 5000}, {6000, 6000},
                                    {7000, 7000}, {8000, 8000}, {9000, 9099}, {9301, 9302}};
  for (const Range& r : kSafe)
    if (m >= r.low && m <= r.high) return true;
  return false;
}

// The second roll's threshold by the encounter item's value; values beyond
// 5000 count as 5000 and below 0 as none.
uint32_t EncounterThreshold(int32_t v) {
  // The caller fires when Roll(100) is at or above this number, so a lower threshold means more
  // encounters. A value of 1500 gives 30 and fires on 30 to 99, 70 times in 100; above 4000 the
  // roll cannot fail.
  if (v <= 0) return 50;
  if (v <= 1000) return 40;
  if (v <= 2000) return 30;
  if (v <= 3000) return 20;
  if (v <= 4000) return 10;
  return 0;
}

// The item's price is the value. Without a role or an item it is 0, which leads to the highest
// threshold, 50.
int32_t EncounterItemValue() {
  const uint16_t item = OwnRole != nullptr ? OwnRole->FindEncounterItem() : 0;
  if (item == 0) return 0;
  uint16_t index = 0;
  return GetItemRecord(item, index).Price();
}

}  // namespace

uint32_t TTev_EventPack::Roll(uint32_t below) {
  // Must come first: with 0 the modulo would divide by zero and below - 1 would wrap to the
  // largest number.
  if (below == 0) return 0;
  // The modulo keeps the result in range even when the supplied generator ignores its limit.
  if (Random) return Random(below) % below;
  static std::mt19937 generator{std::random_device{}()};
  return std::uniform_int_distribution<uint32_t>(0, below - 1)(generator);
}

void TTev_EventPack::SetContext(const TTev_Context& context) {
  // An empty context keeps the last one, so follow-up events still run for the object or NPC that
  // started the chain. That is why effects are queued with the member Context and not with the
  // argument.
  if (!context.Empty()) Context = context;
}

int32_t TTev_EventPack::CheckValueOf(int32_t effect) const {
  return static_cast<int32_t>(protocol_profile::EventEffectCheckShare(static_cast<uint32_t>(effect)));
}

// Tests the conditions in order and stops at the first that fails; an event without conditions
// passes. Passing here is not enough for an event that has some: NeedsServer makes RunEffects ask
// the server as well. The mark is only set here, so Happen1 clears it beforehand.
bool TTev_EventPack::TestConditions(const TTev_Event& event) {
  CurrentConditions.clear();
  if (!event.Conditions.empty()) {
    ScratchCondition.Reset();
    NeedsServer = true;
  }
  CurrentConditions = event.Conditions;
  // Added unsigned so that a large sum wraps instead of overflowing a signed number. Conditions 12
  // and 30 give 42, which goes into the check value of the request.
  uint32_t total = 0;
  for (int32_t id : CurrentConditions) total += static_cast<uint32_t>(id);
  ConditionTotal = static_cast<int32_t>(total);
  for (int32_t id : CurrentConditions) {
    const TTev_Condition* c = ConditionTable.At(id);
    if (c == nullptr) {
      WriteErrorLog("map events: condition " + std::to_string(id) + " outside the table");
      return false;
    }
    // Evaluate takes no argument, so the condition is placed in ScratchCondition before the call.
    ScratchCondition = *c;
    if (check_ == nullptr || !check_->Evaluate()) return false;
  }
  return true;
}

// Takes one of three ways: a request to the server, one message per effect while WaitResult is
// set, or queueing on the scene controller. True means that the way was taken; after a request the
// effects themselves still depend on ServerAnswer.
bool TTev_EventPack::RunEffects(int32_t event, const TTev_Event& ev, const TTev_Context& context, Path path) {
  CurrentEffects.clear();
  SetContext(context);
  // All ids are checked before anything is sent or queued. The loops below dereference At(id)
  // without a test and rely on this.
  for (int32_t id : ev.Effects) {
    if (EffectTable.At(id) == nullptr) {
      WriteErrorLog("map events: effect " + std::to_string(id) + " of event " + std::to_string(event) +
                    " outside the table");
      return false;
    }
  }
  const bool logs = path == Path::Object;
  if (NeedsServer) {
    CurrentEffects = ev.Effects;
    // From here Happen refuses every object until ServerAnswer, ClearWait or the time limit in
    // CheckWaits ends the wait.
    WaitingForServer = true;
    WaitingSince = FrameNow;
    JustFired = 1;
    FiredTick = FrameNow;
    if (GameSender) GameSender->SendInteractionOpened(5);
    uint32_t sum = 0;
    for (int32_t id : CurrentEffects) {
      // A type 2 effect is not started when memory is low. The request has not been sent yet, so
      // the wait and the pending mark are taken back and the interaction opened above is closed
      // again.
      if (EffectTable.At(id)->Type == 2 && MemoryLow()) {
        WaitingForServer = false;
        JustFired = 0;
        FiredTick = FrameNow;
        if (GameSender) GameSender->SendInteractionClosed(5);
        return false;
      }
      sum += static_cast<uint32_t>(CheckValueOf(id));
    }
    if (GameSender) {
      const std::vector<int64_t> conditions(CurrentConditions.begin(), CurrentConditions.end());
      const std::vector<int64_t> effects(CurrentEffects.begin(), CurrentEffects.end());
      // The check value is the sum of the effects' shares plus the sum of the condition ids,
      // modulo 2^32. It must be built from the same lists that are sent with it.
      GameSender->SendMapEventReport(event, static_cast<int32_t>(sum + static_cast<uint32_t>(ConditionTotal)),
                                     conditions, effects);
    }
  } else if (WaitResult) {
    // Happen turns objects away while WaitResult is set, so this way serves callers that enter
    // further down, such as RunOutcomeEvent through Happen2.
    CurrentEffects = ev.Effects;
    for (int32_t id : CurrentEffects) {
      if (EffectTable.At(id)->Type == 2 && MemoryLow()) {
        if (logs) EventRunLog("TTev_EventPack.Happen1(FWaitResult: BX.MemoryNotEnough())!　account=%s", Account());
        return false;
      }
      if (GameSender) GameSender->SendMapEventEffect(event, id);
    }
  } else {
    ScratchEffect1.Reset();
    for (int32_t id : ev.Effects) {
      const TTev_Effect& source = *EffectTable.At(id);
      if (source.Type == 2 && MemoryLow()) {
        if (logs) EventRunLog("TTev_EventPack.Happen1(BX.MemoryNotEnough())!　account=%s", Account());
        return false;
      }
      // Only events started through Happen2 are held to this figure test; the object and test
      // paths skip it.
      if (path == Path::Code && source.Type == 27 && source.Code == 35 && !EventMerchantFigure(OwnFigure())) {
        LogNotice("你不是商人");
        return false;
      }
      if (GameScene == nullptr) continue;
      // AddEffect supplies the queue entry and CopyEffect fills it, so the table's own record
      // stays as loaded for the next time the event fires.
      CopyEffect(*GameScene->AddEffect(Context), source, event);
    }
  }
  if (path == Path::Object) Happened = true;
  return true;
}

bool TTev_EventPack::Happen1(int32_t event, const TTev_Context& context) {
  // -1 stands for no event. It is caught before the lookup, which would otherwise report it as an
  // error outside the table.
  if (event == -1) {
    EventRunLog("TTev_EventPack.Happen1(EventID=%d)! account=%s", event, Account());
    return false;
  }
  const TTev_Event* ev = EventTable.At(event);
  if (ev == nullptr) {
    WriteErrorLog("map events: event " + std::to_string(event) + " outside the table");
    return false;
  }
  if (ev->Status == 0) {
    EventRunLog("TTev_EventPack.Happen1(Tev_Event.EventTable.Items[%d].Status=关)! account=%s", event, Account());
    return false;
  }
  // Has to precede TestConditions, or a mark left by an earlier event would send an event without
  // conditions to the server.
  NeedsServer = false;
  if (!TestConditions(*ev)) return false;
  return RunEffects(event, *ev, context, Path::Object);
}

bool TTev_EventPack::Happen2(int32_t event, const TTev_Context& context) {
  // Silent, because -1 is the normal value of a battle's WinEvent and LoseEvent when no event
  // follows.
  if (event == -1) return false;
  const TTev_Event* ev = EventTable.At(event);
  if (ev == nullptr) {
    WriteErrorLog("map events: event " + std::to_string(event) + " outside the table");
    return false;
  }
  if (!TestConditions(*ev)) return false;
  return RunEffects(event, *ev, context, Path::Code);
}

bool TTev_EventPack::Happen(int32_t slot, const TTev_Context& context) {
  Happened = false;
  const TTev_Object* o = Owner != nullptr ? Owner->Slot(slot) : nullptr;
  if (o == nullptr || !o->Used()) return false;
  if (WaitingForServer) return false;
  if (WaitResult) {
    EventRunLog("TTev_EventPack.Happen(FWaitResult, ObjID=%d)! account=%s", slot, Account());
    return false;
  }
  if (FightClosed) {
    EventRunLog("TTev_EventPack.Happen(CloseFight, ObjID=%d)! account=%s", slot, Account());
    return false;
  }
  if (GameScene != nullptr && (GameScene->AwaitSceneReady || GameScene->ChangePending)) {
    EventRunLog("TTev_EventPack.Happen(ObjID=%d, SceChanging=%d, SendChangeScene=%d)! account=%s", slot,
                GameScene->AwaitSceneReady, GameScene->ChangePending, Account());
    return false;
  }
  // Trigger areas and creatures wait until the effect queue is empty. NPC objects and encounter
  // areas are not held back by it.
  if (GameScene != nullptr && GameScene->EffectCount() > 0 &&
      (o->ObjType == MapTriggerArea || o->ObjType == MapCreatureObject)) {
    EventRunLog("TTev_EventPack.Happen(ObjID=%d, EffCount=%d, objtype=%d)! account=%s", slot,
                GameScene->EffectCount(), o->ObjType, Account());
    return false;
  }
  bool fired = false;
  switch (o->ObjType) {
    case MapTriggerArea:
      EventRunLog("TTev_EventPack.Happen(objType = %d, ObjID=%d)! account=%s", o->ObjType, slot, Account());
      fired = o->FireEvents(context);
      if (fired) CreatureFired = 0;
      return fired;
    case MapEncounterArea:
      return Encounter(*o, context);
    case MapNpcObject: {
      EventRunLog("TTev_EventPack.Happen(objType = %d, ObjID=%d)! account=%s", o->ObjType, slot, Account());
      const int32_t map = OwnMap();
      // On these maps the test for full bags is skipped, so NPCs answer even when the player can
      // carry nothing more.
      if (map >= 17011 && map <= 17090) {
        EventRunLog("TTev_EventPack.Happen(objType(1) = %d, ObjID=%d, gk_Mans.MyRole.NowMap=%d)! account=%s",
                    o->ObjType, slot, map, Account());
      } else if (OwnRole != nullptr && OwnRole->CountAllItems() > 385 && OwnRole->CountItemsPages1To4() > 285) {
        // Both counts must be over their limit: 390 items in all with 280 on pages 1 to 4 still
        // passes. The notice is not added again while the same text is queued, but the event is
        // refused either way.
        const char* full = "身上物品已满";
        if (MessageLog != nullptr && !MessageLog->IsNoticeQueued(full)) LogNotice(full);
        return false;
      } else {
        EventRunLog("TTev_EventPack.Happen(objType(2) = %d, ObjID=%d)! account=%s", o->ObjType, slot, Account());
      }
      fired = o->FireEvents(context);
      if (fired) CreatureFired = 0;
      return fired;
    }
    case MapCreatureObject:
      EventRunLog("TTev_EventPack.Happen(objType = %d, ObjID=%d)! account=%s", o->ObjType, slot, Account());
      if (EventMerchantFigure(OwnFigure())) {
        EventRunLog("TTev_EventPack.Happen(items[%d].objType=%d, FBody=%d)! account=%s", slot, o->ObjType,
                    OwnFigure(), Account());
        return false;
      }
      fired = o->FireEvents(context);
      // Changed only when something fired, so it tells whether the last object event that fired
      // came from a creature.
      if (fired) CreatureFired = 1;
      return fired;
    default:
      return false;
  }
}

// Decides in stages: figure and id, distance travelled, special refusals, then up to three rolls.
// The order matters, because the distance is used up before the rolls are made.
bool TTev_EventPack::Encounter(const TTev_Object& o, const TTev_Context& context) {
  const int32_t slot = o.Index;
  if (EventMerchantFigure(OwnFigure())) {
    EventRunLog("TTev_EventPack.Happen(items[%d].objType=%d, FBody=%d)! account=%s", slot, o.ObjType, OwnFigure(),
                Account());
    return false;
  }
  const int32_t id = OwnId();
  if (id >= 90 && id <= 400) {
    EventRunLog("TTev_EventPack.Happen(ID=%d)! account=%s", id, Account());
    return false;
  }
  const auto fire = [&]() {
    const bool fired = o.FireEvents(context);
    if (fired) CreatureFired = 0;
    return fired;
  };
  Tgk_Role* role = OwnRole;
  // Read once, so a later refuse() does not alter this pass. Modes other than 0 and 1 skip the
  // distance tests and go straight to the rolls.
  const uint8_t mode = role != nullptr ? role->EncounterMode : 0;
  // A refused roll shortens the walk to the next one.
  const auto refuse = [&]() {
    if (role != nullptr && role->EncounterMode == 0) role->EncounterMode = 1;
    return false;
  };
  if (mode == 0 || mode == 1) {
    // Only a roll of 99 passes, 1 in 100, and it fires without regard to distance. The roll is
    // made last, so no random number is drawn unless the other tests hold.
    if (mode == 0 && AdvancedSkillState != nullptr && AdvancedSkillState->SpecialValue != 0 && Roll(100) > 98)
      return fire();
    const Tgk_Man* own = MapCharacters != nullptr ? &MapCharacters->OwnCharacter() : nullptr;
    const bool sailing = SeaShips != nullptr && own != nullptr && SeaShips->CurrentShip != 0 &&
                         SeaShips->SeaFlag != 0 && GameScene != nullptr && own->MapNumber == GameScene->MapNumber &&
                         role != nullptr && role->AboardShip != 0;
    if (sailing) {
      // At sea the distance is 800 in both modes. The return leaves SailedDistance alone, so it
      // goes on adding up.
      if (SeaShips->SailedDistance < 800 || SeaShips->OwnHullKind() == 7) return false;
      SeaShips->SailedDistance = 0;
    } else if (role != nullptr) {
      // A first roll takes a walk of 800. Once refuse() has moved the mode to 1, the next takes
      // 50.
      if (role->WalkedDistance < (mode == 0 ? 800.0f : 50.0f)) return false;
      role->WalkedDistance = 0;
    }
  }
  const Tgk_Man* own = MapCharacters != nullptr ? &MapCharacters->OwnCharacter() : nullptr;
  const bool inGroup = own != nullptr && own->Group != nullptr;
  const uint8_t setting = role != nullptr ? role->EncounterSetting : 0;
  if (own != nullptr && own->Horse && setting == 1) return refuse();
  const int32_t map = OwnMap();
  // Without a scene the hour is 0, which lies within the hours 0 to 2 tested below.
  const uint8_t hour = GameScene != nullptr ? GameScene->ClockHour : 0;
  if (role != nullptr && role->WornSlots[2].ItemId == 27068 && EncounterSafeMap(map) && hour <= 2 && !inGroup)
    return refuse();
  if (role != nullptr && role->LowRateSwitch != 0 && EncounterSafeMap(map) && !inGroup) {
    // Rolls 0 to 5 pass, 6 in 1000. This replaces the object's own rate, the setting and the item
    // threshold.
    if (Roll(1000) <= 5) return fire();
    return refuse();
  }
  // Roll gives 0 to 99, so a rate of 30 passes on 0 to 30, 31 times in 100. Rate 0 still passes
  // once in 100, and 99 or more always does.
  if (Roll(100) > o.EncounterRate) return refuse();
  // Passes 51 times in 100, and setting 3 below 71 times. These return plain false, not refuse(),
  // so the player's own setting does not shorten the next walk.
  if (setting == 2 && Roll(100) > 50) return false;
  if (setting == 3 && Roll(100) > 70) return false;
  // With rate 30, setting 2 and an item worth 1500, the chance is 0.31 x 0.51 x 0.70, about 11 in
  // 100.
  if (Roll(100) >= EncounterThreshold(EncounterItemValue())) return fire();
  return refuse();
}

void TTev_EventPack::RunOutcomeEvent(int32_t result, int32_t effect) {
  const TTev_Effect* e = EffectTable.At(effect);
  if (e == nullptr) return;
  // 0 is a loss and 1 a win; other results run nothing. The saved Context is passed on, so the
  // follow-up belongs to whoever started the battle.
  if (result == 0)
    Happen2(e->War.LoseEvent, Context);
  else if (result == 1)
    Happen2(e->War.WinEvent, Context);
}

void TTev_EventPack::ClearWait() {
  WaitResult = false;
  CurrentEffects.clear();
  WaitingForServer = false;
}

void TTev_EventPack::CheckWaits(uint32_t now) {
  // Unsigned subtraction stays right when the tick counter wraps: FiredTick 4294966296 and now
  // 2000 give 3000, and the mark clears.
  if (JustFired && now - FiredTick >= PendingMs) JustFired = 0;
  if (WaitingForServer && now - WaitingSince >= ServerWaitMs) {
    EventRunLog("TTev_EventPack: no answer to the event request after %u ms! account=%s", ServerWaitMs, Account());
    WaitingForServer = false;
  }
}

void TTev_EventPack::ServerAnswer(uint32_t number, const std::vector<uint16_t>& effects) {
  if (number > 65535) {
    WaitingForServer = false;
    return;
  }
  if (effects.empty()) {
    // Cleared before the next events are tried, because Happen1 may send a new request and set it
    // again; the return below then leaves that new wait standing.
    WaitingForServer = false;
    if (GameSender) GameSender->SendInteractionClosed(5);
    const std::vector<int32_t> events = ObjectEvents;
    for (size_t j = static_cast<size_t>(ObjectEventPosition) + 1; j < events.size(); ++j) {
      // Stored before the call so that another empty answer goes on from here. With events 5, 6, 7
      // and position 0, the first empty answer tries 6; if 6 asks the server and is turned down
      // too, the next tries 7.
      ObjectEventPosition = static_cast<int32_t>(j);
      if (Happen1(events[j], Context)) return;
    }
  }
  std::string ids;
  // Each id becomes two bytes, low byte first: 300 is 0x012C and gives 2C 01.
  for (uint16_t id : effects) ids += {static_cast<char>(id & 0xFF), static_cast<char>(id >> 8)};
  // The list is set before the scene controller is told, since that call carries only the event
  // number.
  SetEffectList(static_cast<int32_t>(effects.size()), ids);
  if (GameScene != nullptr) GameScene->QueueServerEffects(static_cast<int32_t>(number));
  WaitingForServer = false;
  if (GameSender) GameSender->SendInteractionClosed(5);
}

#ifndef NDEBUG
void TTev_EventPack::RunEventByNumber(const std::string& text) {
  if (GameMasterMode == 0) return;
  int32_t n = -1;
  try {
    // stoi reads a leading number, so "12abc" runs event 12. Text without a number, or one too
    // large, throws and ends quietly.
    n = std::stoi(text);
  } catch (const std::exception&) {
    return;
  }
  const TTev_Event* ev = EventTable.At(n);
  if (ev == nullptr) return;
  TTev_Context context;
  // The first NPC of the list stands in as the starter. With no NPCs the context is empty, and
  // RunEffects keeps the previous one.
  if (NpcList != nullptr && NpcList->Count > 0) context.Npc = NpcList->Slots[0]->NpcId;
  RunEffects(n, *ev, context, Path::Test);
}
#endif
