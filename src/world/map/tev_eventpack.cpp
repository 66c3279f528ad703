/*
 * Loads a map's events and derives from its objects the flat lists of NPCs and creatures. The
 * constructor opens the archives and reads both text tables; LoadMap then clears the tables, reads
 * the event pack and rebuilds the lists, in that order, because NPC talk texts are looked up in
 * the fresh event and effect tables. The objects belong to Owner: FindObjectsAt searches its
 * slots, and AddServerObject fills a free one and appends a list entry. Read errors are logged and
 * loading goes on with what was read.
 */
#include "world/map/tev_eventpack.h"

#include "chars/gk_npc.h"
#include "chars/gk_npcmanager.h"
#include "chars/gk_role.h"
#include "res/filelog.h"
#include "res/gk_file.h"
#include "world/gk_scenectrl.h"
#include "world/ground/tev_draw.h"
#include "world/map/tev_objarray.h"
#include "world/map/vrn_scenehandle.h"
#include "world/tev_check.h"

TTev_EventPack* MapEvents = nullptr;

namespace {

void LogEventError(const std::string& text) { WriteErrorLog("map events: " + text); }

// No archive and no entry both give an empty vector, which LoadTextTable takes as an empty table
// without logging.
std::vector<uint8_t> ReadTextEntry(Tgk_MrgFile* archive, const char* name) {
  if (archive == nullptr) return {};
  const int32_t index = archive->IndexOf(name);
  if (archive->EntrySize(index) < 0) return {};
  return archive->ReadEntryBytes(index);
}

template <class Entry>
void FillObjectEntry(Entry& e, const TTev_Object& o) {
  e.Index = static_cast<uint16_t>(o.Index);
  e.Id = static_cast<uint16_t>(o.Id);
  e.Name = o.Name;
  e.X = o.X;
  e.Y = o.Y;
  e.Dir = o.Dir;
  // An object whose X is -1 gets flag 0 whatever its own flag says; FillNpcEntry treats the pose
  // the same way.
  e.Flag = o.X == -1 ? 0 : o.Flag;
  e.Looks1 = o.Looks1;
  e.Looks2 = o.Looks2;
}

}  // namespace

TTev_EventPack::TTev_EventPack()
    : NpcEntries(NpcListSize), CreatureEntries(CreatureListSize), check_(std::make_unique<TTev_Check>()) {
  events2_ = OpenOptionalArchive("pic\\EvtMrg2.mrg", "map events");
  events3_ = OpenOptionalArchive("pic\\EvtMrg3.mrg", "map events");
  {
    // The archive is needed only while its table is unpacked, so it is released at the end of this
    // block.
    const auto texts = OpenOptionalArchive("pic\\TextMrg2.mrg", "event texts");
    LoadTextTable(ReadTextEntry(texts.get(), "Text2"), Text2, "Text2");
  }
  {
    const auto texts = OpenOptionalArchive("pic\\TextMrg.mrg", "event texts");
    LoadTextTable(ReadTextEntry(texts.get(), "Text"), Text1, "Text");
  }
  ConditionCheck = check_.get();
}

TTev_EventPack::~TTev_EventPack() {
  // Clears the shared pointer only while it still points to this pack's check, so one set by
  // another pack survives.
  if (ConditionCheck == check_.get()) ConditionCheck = nullptr;
}

void TTev_EventPack::LoadTextTable(const std::vector<uint8_t>& bytes, TTev_TextTable& table, const char* what) {
  table.Clear();
  if (bytes.empty()) return;
  const std::string error = ReadTextTable(bytes.data(), bytes.size(), table);
  if (!error.empty()) LogEventError(std::string(what) + ": " + error);
}

void TTev_EventPack::ClearTables() {
  ScratchEffect1.Reset();
  ScratchCondition.Reset();
  EventTable.Reset();
  ConditionTable.Reset();
  EffectTable.Reset();
}

void TTev_EventPack::LoadMap(const std::string& entry) {
  ClearTables();
  std::vector<uint8_t> bytes;
  // events3_ comes first, so its entry wins when both archives hold the name.
  const std::string problem = ReadEventEntry({events3_.get(), events2_.get()}, entry, "Evt express error", bytes);
  if (problem == kEntryAbsent) {
    // Every map with objects has events; its objects stay without them.
    LogEventError(entry + ": no event entry");
  } else {
    // A damaged entry is still parsed for its whole records. If nothing was unpacked, the event
    // count cannot be read and a second error is logged.
    if (!problem.empty()) LogEventError(entry + ": " + problem);
    ReadEvents(bytes.data(), bytes.size());
  }
  BuildObjectLists();
}

void TTev_EventPack::ReadEvents(const uint8_t* data, size_t size) {
  const std::string error = ReadEventPack(data, size, EventTable, ConditionTable, EffectTable);
  if (!error.empty()) LogEventError(error);
}

void TTev_EventPack::GetText(int32_t n, std::string& text) const {
  if (n < 0) return;
  // Text2 goes before Text1. When neither has the number, the caller's text stays unchanged.
  if (!Text2.Find(n, text)) Text1.Find(n, text);
}

void TTev_EventPack::SetEffectList(int32_t count, const std::string& bytes) {
  CurrentEffects.clear();
  // Each number is two bytes, low byte first: 05 01 gives 261. The list ends at count or at the
  // last full pair, so five bytes give at most two numbers.
  for (int32_t i = 0; i < count && static_cast<size_t>(i) * 2 + 1 < bytes.size(); ++i)
    CurrentEffects.push_back(static_cast<uint8_t>(bytes[static_cast<size_t>(i) * 2]) |
                             (static_cast<uint8_t>(bytes[static_cast<size_t>(i) * 2 + 1]) << 8));
}

void TTev_EventPack::CopyEffect(TTev_Effect& target, const TTev_Effect& source, int32_t eventNumber) {
  target = source;
  // Must follow the copy, which would otherwise overwrite it with the source's event number.
  target.EventNumber = eventNumber;
}

// Gives two separate answers: the result is 1 when the mouse is on a spot that counts and inside a
// trigger area, else -1, while out receives the slots of the objects around the own position,
// wherever the mouse is.
int32_t TTev_EventPack::FindObjectsAt(int32_t ownX, int32_t ownY, std::vector<int32_t>& out, int32_t mouseX,
                                      int32_t mouseY) const {
  int32_t result = -1;
  out.clear();
  if (Owner == nullptr) return result;
  bool counts = false;
  if (!SceneUnits) {
    const int32_t map = GameScene != nullptr ? GameScene->MapNumber : 0;
    if (GroundMap != nullptr) {
      // Maps 9800 to 9899 with a ship turn to the sea test, where land counts. IsSea takes the
      // mouse position as it is; IsBlocked takes 16-pixel cells.
      if (map / 100 == 98 && OwnRole != nullptr && OwnRole->ShipNumber != 0)
        counts = !GroundMap->IsSea(mouseX, mouseY);
      else
        counts = !GroundMap->IsBlocked(mouseX / 16, mouseY / 16);
    }
  } else if (SceneMap != nullptr) {
    // Scene cells are 20 pixels wide and high, and the row goes before the column, unlike the
    // ground map call above.
    counts = !SceneMap->IsBlocked(mouseY / 20, mouseX / 20);
  }
  // Only used slots can hit; walking just those, in slot order, tests the
  // same objects in the same order as a walk over every slot.
  const auto& slots = Owner->Slots;
  const std::vector<int32_t>& used = Owner->UsedSlots();
  if (counts) {
    for (const int32_t i : used) {
      const TTev_Object& o = slots[static_cast<size_t>(i)];
      if (o.Used() && o.ObjType == MapTriggerArea && o.Contains(mouseX, mouseY)) {
        result = 1;
        break;
      }
    }
  }
  for (const int32_t i : used) {
    const TTev_Object& o = slots[static_cast<size_t>(i)];
    if (o.Used() && o.Contains(ownX, ownY)) out.push_back(i);
  }
  return result;
}

bool TTev_EventPack::CheckObjectRequirements(int32_t slot) const {
  const TTev_Object* o = Owner != nullptr ? Owner->Slot(slot) : nullptr;
  return o != nullptr && o->MeetsRequirements();
}

void TTev_EventPack::FillNpcEntry(EventNpcEntry& e, const TTev_Object& o) const {
  // The entry may hold an earlier object, so it is cleared first; otherwise old talk texts would
  // remain when this NPC has none.
  e = EventNpcEntry();
  FillObjectEntry(e, o);
  e.Pose = o.X == -1 ? 0 : o.Pose;
  e.Point2X = o.Point2X;
  e.Point2Y = o.Point2Y;
  // An NPC that only talks: its first event is off and holds one talk
  // effect, whose first nine text numbers the NPC says on its own.
  const TTev_Event* first = o.Events.empty() ? nullptr : EventTable.At(o.Events.front());
  if (first == nullptr || first->Status != 0 || !first->Conditions.empty() || first->Effects.size() != 1) return;
  const TTev_Effect* talk = EffectTable.At(first->Effects.front());
  if (talk == nullptr || talk->Type != 1) return;
  for (size_t i = 0; i < 9 && i < talk->Numbers.size(); ++i)
    e.TalkTexts[i] = talk->Numbers[i] < 0 ? 0 : talk->Numbers[i];
}

void TTev_EventPack::BuildObjectLists() {
  NpcEntries.assign(NpcListSize, EventNpcEntry());
  CreatureEntries.assign(CreatureListSize, EventCreatureEntry());
  NpcCount = 0;
  CreatureCount = 0;
  if (Owner == nullptr) return;
  for (const TTev_Object& o : Owner->Slots) {
    if (!o.Used()) continue;
    if (o.ObjType == MapNpcObject) {
      FillNpcEntry(NpcEntries[static_cast<size_t>(NpcCount)], o);
      // The break leaves the scan of all objects, not just of this kind.
      if (NpcCount == NpcScanLimit) break;
      ++NpcCount;
    } else if (o.ObjType == MapCreatureObject) {
      FillObjectEntry(CreatureEntries[static_cast<size_t>(CreatureCount)], o);
      if (CreatureCount == CreatureScanLimit) break;
      ++CreatureCount;
    }
  }
}

void TTev_EventPack::AddServerObject(uint8_t subCode, const std::string& payload) {
  // Reads one object from the payload into Owner->Spare and then copies it to a free slot. The
  // reads are checked once at the end, since a failed cursor gives zeros and a zero event count.
  if (subCode != 41 || Owner == nullptr) return;
  const auto* bytes = reinterpret_cast<const uint8_t*>(payload.data());
  TTev_ByteReader r(bytes, payload.size());
  r.Skip(3);
  TTev_Object& t = Owner->Spare;
  t.Id = r.U16();
  t.X = r.U16();
  t.Y = r.U16();
  t.Dir = r.U8();
  r.Skip(2);
  const uint8_t nameLength = r.U8();
  const std::string name = r.Bytes(nameLength);
  const uint8_t count = r.U8();
  std::vector<int32_t> events;
  for (uint8_t i = 0; i < count; ++i) events.push_back(r.U16());
  if (r.Failed()) {
    LogEventError("server object cut off");
    return;
  }
  t.Name = name.substr(0, 20);
  t.Events = std::move(events);
  t.ObjType = MapNpcObject;
  const int32_t slot = Owner->FindFreeSlot();
  // Without a free slot nothing is placed, though Spare already holds the new values.
  if (slot < 0 || Owner->Count + 1 > TTev_objArray::SlotCount) return;
  t.Index = slot;
  TTev_Object& o = *Owner->Slot(slot);
  o.X = t.X;
  o.Y = t.Y;
  o.Dir = t.Dir;
  o.Id = t.Id;
  o.ObjType = t.ObjType;
  o.Index = t.Index;
  // The payload carries no tag, size, pose, flag or requirements; these come from whatever Spare
  // holds.
  o.Tag = t.Tag;
  o.Width = t.Width;
  o.Height = t.Height;
  o.Pose = t.Pose;
  o.Flag = t.Flag;
  o.Events = t.Events;
  o.Name = t.Name;
  o.Req1Code = t.Req1Code;
  o.Req1Op = t.Req1Op;
  o.Req1Value = t.Req1Value;
  o.Req2Code = t.Req2Code;
  o.Req2Op = t.Req2Op;
  o.Req2Value = t.Req2Value;
  // Nothing of the slot's previous object stays with the new one.
  o.Point2X = o.Point2Y = 0;
  o.Looks1.fill(255);
  o.Looks2.fill(255);
  // FindObjectsAt walks only the used slots, so an unmarked object would not be found.
  Owner->MarkUsed(slot);
  ++Owner->Count;
  // With the NPC list full, the object stays in its slot but gets no list entry.
  if (NpcCount >= NpcListSize) return;
  FillNpcEntry(NpcEntries[static_cast<size_t>(NpcCount)], o);
  const int32_t entry = NpcCount++;
  // The entry must be filled and counted before NpcList is given its index.
  if (NpcList != nullptr) NpcList->AddFromEventList(entry);
}

void TTev_EventPack::ObjectBattleDone(const Tgk_NPC* npc) {
  // Records the NPC by its id, so the note does not depend on the NPC object living on.
  if (npc != nullptr) ObjectBattlesOver.push_back(npc->NpcId);
}
