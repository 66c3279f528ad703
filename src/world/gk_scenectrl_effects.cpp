// The scene controller's scripted effect queue: effects of fired map events
// wait head first with their trigger, the per-frame update starts the head,
// and each kind either ends at once or stays running until the window, the
// server or the practice that it started ends it. The dialogue, notice and
// chained-event kinds live here; the scene change is in
// gk_scenectrl_travel.cpp.
#include <string>
#include <vector>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_npc.h"
#include "chars/gk_npcmanager.h"
#include "features/ships/mir_boatmanager.h"
#include "platform/errors.h"
#include "requests/gk_msgsender.h"
#include "res/filelog.h"
#include "res/frame_now.h"
#include "ui/gk_cursor.h"
#include "windows/gk_noteform.h"
#include "windows/gk_talkform.h"
#include "windows/tev_store.h"
#include "world/gk_scenectrl.h"
#include "world/map/tev_eventpack.h"

namespace {

int32_t EffectOwnId() { return MapCharacters != nullptr ? MapCharacters->OwnId() : 0; }

int32_t EffectOwnFigure() { return MapCharacters != nullptr ? MapCharacters->OwnCharacter().GetFigure() : 0; }

// The NPC whose click fired the event: the one made from the trigger's
// object slot, else the first of its number; null for other triggers.
const Tgk_NPC* EffectTriggerNpc(const TTev_Context& t) {
  if (NpcList == nullptr) return nullptr;
  if (t.Slot >= 0)
    if (const Tgk_NPC* npc = NpcList->FindByObjectIndex(t.Slot)) return npc;
  return t.Npc != 0 ? NpcList->FindByNumber(t.Npc) : nullptr;
}

std::string EffectTriggerName(const TTev_Context& t) {
  const Tgk_NPC* npc = EffectTriggerNpc(t);
  return npc != nullptr ? npc->Name : std::string();
}

// An event text; a missing id gives an empty text.
std::string EffectText(int32_t id) {
  std::string text;
  if (MapEvents != nullptr) MapEvents->GetText(id, text);
  return text;
}

void EffectNotice(const std::string& text, bool once) {
  if (MessageLog == nullptr) return;
  if (once && MessageLog->IsNoticeQueued(text)) return;
  MessageLog->ShowNotice(text, 0);
}

// The dialogue window shows an effect's talk: the event pack's talk-open
// mark keeps map objects from triggering behind it.
void MarkTalkOpen() {
  if (MapEvents != nullptr) MapEvents->FightClosed = true;
}

void FireEffectEvent(int32_t event, const TTev_Context& trigger) {
  if (MapEvents != nullptr) MapEvents->Happen2(event, trigger);
}

}  // namespace

bool Tgk_SceneCtrl::IsMerchantRefusedQuestion(int32_t id) {
  static constexpr int32_t kQuestions[] = {10053, 10235, 11001, 12021, 15004, 15112, 19004, 19098,
                                           23001, 23115, 25001, 25028, 26001, 32040, 33005, 33012,
                                           36007, 36152, 45383, 54225, 54267, 54274};
  for (int32_t q : kQuestions)
    if (q == id) return true;
  return false;
}

TTev_Effect* Tgk_SceneCtrl::AddEffect(const TTev_Context& trigger) {
  Effects.emplace_back();
  Triggers.push_back(trigger);
  return &Effects.back();
}

void Tgk_SceneCtrl::QueueServerEffects(int32_t v) {
  if (MapEvents == nullptr) return;
  // The list is copied: a table effect never changes it, but the copy keeps
  // the loop safe from a handler that would.
  const std::vector<int32_t> ids = MapEvents->CurrentEffects;
  const TTev_Context trigger = MapEvents->Context;
  for (int32_t id : ids) {
    const TTev_Effect* source = MapEvents->EffectTable.At(id);
    if (source == nullptr) continue;
    TTev_EventPack::CopyEffect(*AddEffect(trigger), *source, v);
  }
}

void Tgk_SceneCtrl::EffectDone() {
  EffectRunning = false;
  if (MapEvents != nullptr) MapEvents->WaitingForServer = false;
  if (Effects.empty()) return;
  Effects.pop_front();
  Triggers.pop_front();
}

void Tgk_SceneCtrl::EndPracticeEffect() {
  if (!EffectRunning || Effects.empty()) return;
  const TTev_Effect& e = Effects.front();
  if (e.Type == 20 || (e.Type == 27 && e.Code == 12)) EffectDone();
}

void Tgk_SceneCtrl::ClearEffectQueue() {
  Effects.clear();
  Triggers.clear();
  EffectRunning = false;
}

void Tgk_SceneCtrl::RunEffect() {
  EffectRunning = true;
  if (Effects.empty()) {
    EffectDone();
    return;
  }
  // Fired events append behind the head: a deque keeps the head in place.
  const TTev_Effect& e = Effects.front();
  const TTev_Context trigger = Triggers.front();
  bool ends = true;
  switch (e.Type) {
    case 1:
      ends = RunTalkPages(e, trigger);
      break;
    case 2:
      ends = RunFightEffect(e, trigger);
      break;
    case 15:
      ends = RunTeaching(trigger);
      break;
    case 18:
    case 26:
      ends = RunActivityEffect(e, e.Type == 18);
      break;
    case 19:
      ends = RunService(e.Code, trigger);
      break;
    case 27:
      ends = RunParamService(e.Code, e.Arg, trigger);
      break;
    case 3:
      RunChangeScene(e);
      break;
    case 9:
      ends = RunQuestion(e, trigger);
      break;
    case 10:
      // The shop window ends it when it closes; a reserved character gets
      // no shop.
      if (!IsReservedCharacter(EffectOwnId())) ends = !OpenShopService(static_cast<uint16_t>(e.Code));
      break;
    case 11:
      FireEffectEvent(e.Arg, trigger);
      break;
    case 14:
      EffectNotice(EffectText(e.Code), true);
      break;
    case 16:
      // An empty list has nothing to fire.
      if (!e.Numbers2.empty() && MapEvents != nullptr) {
        const auto k = MapEvents->Roll(static_cast<uint32_t>(e.Numbers2.size()));
        FireEffectEvent(e.Numbers2[k], trigger);
      }
      break;
    case 20:
      ends = RunPractice(e);
      break;
    case 22:
      ReportEffect(e);
      break;
    case 25:
      if (!IsReservedCharacter(EffectOwnId()) && GameSender != nullptr) ends = !GameSender->SendRecreation(1);
      break;
    case 28:
      ends = RunTalkScene(e);
      break;
    case 32:
      // The question's answers are collected by the fired events' kind-34
      // effects; the server's cue shows it (OpenEffectTalk). Ending here lets
      // those effects run.
      if (MapEvents != nullptr) {
        MapEvents->ScratchEffect2.Reset();
        MapEvents->ScratchEffect2.Code = e.Code;
        const std::vector<int32_t> events = e.Numbers2;
        for (int32_t id : events) FireEffectEvent(id, trigger);
      }
      break;
    case 34:
      if (MapEvents != nullptr) TTev_EventPack::AddEffectPair(MapEvents->ScratchEffect2, e.Code, e.Arg);
      break;
    case 35:
      // 680 plays the staged animation over the own character.
      if (e.Arg == 680 && MapCharacters != nullptr && MapCharacters->OwnMan != nullptr) {
        MapCharacters->OwnMan->TripleActive = 1;
        MapCharacters->OwnMan->StartTripleEffect();
      }
      break;
    default:
      // Data-only kinds and kinds without a handler here end at once.
      break;
  }
  if (ends) EffectDone();
}

bool Tgk_SceneCtrl::RunTalkPages(const TTev_Effect& e, const TTev_Context& trigger) {
  if (TalkWindow == nullptr) return true;
  MarkTalkOpen();
  TalkWindow->ClearTalk();
  std::vector<std::string> pages;
  for (int32_t id : e.Numbers) pages.push_back(id == -1 ? std::string() : EffectText(id));
  TalkWindow->SetNpc(EffectTriggerNpc(trigger));
  TalkWindow->SetSpeakerName(EffectTriggerName(trigger));
  TalkWindow->ShowPages(static_cast<int32_t>(pages.size()), pages);
  return false;
}

bool Tgk_SceneCtrl::RunQuestion(const TTev_Effect& e, const TTev_Context& trigger) {
  if (IsMerchantFigure(EffectOwnFigure()) && IsMerchantRefusedQuestion(e.Code)) return true;
  const Tgk_NPC* npc = EffectTriggerNpc(trigger);
  if (MapNumber == 9804 && npc != nullptr && npc->NpcId == 39025 && SeaShips == nullptr) {
    EffectNotice("要先领船出海喔!", false);
    return true;
  }
  if (TalkWindow == nullptr) return true;
  std::vector<int32_t> events;
  std::vector<std::string> answers;
  for (const auto& [text, event] : e.Pairs) {
    answers.push_back(EffectText(text));
    events.push_back(event);
  }
  ShowEffectQuestion(e.Code, npc, EffectTriggerName(trigger), answers);
  talkAnswerEvents_ = std::move(events);
  talkTrigger_ = trigger;
  return false;
}

void Tgk_SceneCtrl::ShowEffectQuestion(int32_t textId, const Tgk_NPC* npc, const std::string& name,
                                       const std::vector<std::string>& answers) {
  MarkTalkOpen();
  const int32_t page = TalkWindow->CurrentPage;
  std::string text = page >= 0 && page < Tgk_TalkForm::kMaxPages ? TalkWindow->Pages[static_cast<size_t>(page)]
                                                                 : std::string();
  TalkWindow->ClearTalk();
  // The marker question keeps what the dialogue said last.
  if (textId != 54186) text = EffectText(textId);
  TalkWindow->SetSpeakerName(name);
  TalkWindow->SetTalkText(text);
  TalkWindow->SetNpc(npc);
  TalkWindow->SetAnswers(static_cast<int32_t>(answers.size()), answers);
  TalkWindow->ShowTalk([this](void*, int32_t i) { OnEffectAnswer(i); }, nullptr);
}

void Tgk_SceneCtrl::OpenEffectTalk() {
  if (MapEvents == nullptr || TalkWindow == nullptr) return;
  const TTev_Effect& q = MapEvents->ScratchEffect2;
  // The build-question effects have ended: the speaker is the running head
  // effect's trigger, else the event pack's.
  const TTev_Context trigger = EffectRunning && !Triggers.empty() ? Triggers.front() : MapEvents->Context;
  std::vector<int32_t> events;
  std::vector<std::string> answers;
  for (const auto& [text, event] : q.Pairs) {
    answers.push_back(EffectText(text));
    events.push_back(event);
  }
  ShowEffectQuestion(q.Code, EffectTriggerNpc(trigger), EffectTriggerName(trigger), answers);
  // Only a running effect is the window's to end.
  TalkWindow->EndsEffect = EffectRunning && !Effects.empty();
  talkAnswerEvents_ = std::move(events);
  talkTrigger_ = trigger;
}

void Tgk_SceneCtrl::OnEffectAnswer(int32_t i) {
  if (i < 0 || static_cast<size_t>(i) >= talkAnswerEvents_.size()) return;
  FireEffectEvent(talkAnswerEvents_[static_cast<size_t>(i)], talkTrigger_);
}

bool Tgk_SceneCtrl::RunTalkScene(const TTev_Effect& e) {
  if (TalkWindow == nullptr) return true;
  MarkTalkOpen();
  TalkWindow->ClearTalk();
  TalkWindow->ConversationMode = true;
  std::vector<int32_t> speakers;
  std::vector<std::string> texts;
  for (const TTev_KeyValue& entry : e.ListC) {
    const bool empty = entry.Value == -1;
    speakers.push_back(empty ? 0 : entry.Key);
    texts.push_back(empty ? std::string() : EffectText(entry.Value));
  }
  TalkWindow->ShowConversation(static_cast<int32_t>(texts.size()), speakers, texts);
  return false;
}

bool Tgk_SceneCtrl::RunPractice(const TTev_Effect& e) {
  if (GameCursor == nullptr) return true;
  GameCursor->LoadKindShape(e.Code);
  GameCursor->SetMode(15);
  GameCursor->PracticeActive = 1;
  WorkStart = FrameNow;
  WorkRunning = 1;
  EffectNotice("修练中........", false);
  return false;
}

void Tgk_SceneCtrl::ReportEffect(const TTev_Effect& e) {
  if (GameSender == nullptr) return;
  try {
    GameSender->SendMapEventEffect(e.EventNumber, e.TableIndex);
  } catch (const RangeError& error) {
    // An index that does not fit the request is the map data's fault: the
    // report is dropped and the queue goes on.
    WriteErrorLog(std::string("effect report not sent: ") + error.what());
  }
}
