// The scene's two ends of a fight: before the request, the fight request
// block of the battle screen (kind, background of where the own character
// stands, styles, seed); at the battle start, the fight record's values,
// opponents, side records and the buildings of contest battles.
#include <cstring>
#include <memory>
#include <string>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/housing/tev_kdraw.h"
#include "features/orgs/gk_groupmanager.h"
#include "features/ships/mir_boatmanager.h"
#include "platform/errors.h"
#include "chars/gk_huntermanager.h"
#include "chars/gk_npc.h"
#include "chars/gk_npcmanager.h"
#include "requests/gk_msgsender.h"
#include "res/gk_file.h"
#include "res/npc_table.h"
#include "res/table_file.h"
#include "world/gk_scenectrl.h"
#include "world/ground/tev_draw.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/tev_eventpack.h"
#include "world/map/tev_objarray.h"
#include "world/map/vrn_scenehandle.h"
#include "world/npc_services.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_sysbutton.h"

namespace {

constexpr uint32_t kSeedRange = 113465536;  // seeds 0..113,465,535

// Narrowing that refuses what does not fit, as the fight record's fields
// must hold the values they are given.
template <typename T>
T Narrow(int64_t v, const char* what) {
  // T has to be unsigned: casting ~T{0} back to T then gives its largest value. For uint8_t that
  // is 255, so 255 passes and 256 or -1 throws instead of being cut to a wrong byte.
  if (v < 0 || v > static_cast<int64_t>(static_cast<T>(~T{0})))
    throw RangeError(std::string("battle set-up value out of range: ") + what);
  return static_cast<T>(v);
}

// Low byte first, whatever the machine's own byte order: 0x1234 is stored as 34 12. The caller
// must leave two bytes of room.
void PutU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

void PutU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Bytes 0..15 but 9 (and 16, 17 when asked) become 0.
void ResetSide(uint8_t* r, bool withStyle) {
  // Byte 9 keeps its value through every reset, so whatever was stored there earlier survives into
  // the new fight.
  for (int i = 0; i <= 15; ++i)
    if (i != 9) r[i] = 0;
  if (withStyle) r[16] = r[17] = 0;
}

Tgk_Man* BattleOwn() { return MapCharacters != nullptr ? &MapCharacters->OwnCharacter() : nullptr; }

}  // namespace

// Fills BattleKind and RequestNumber from the scene the own character stands in. Without a battle
// screen or character, or for a SceneKind not listed, both keep the values they had, so callers
// that need a fixed background overwrite them after this call.
void Tgk_SceneCtrl::ChooseBattleBackground() {
  TBX* b = BattleScreen;
  const Tgk_Man* own = BattleOwn();
  if (b == nullptr || own == nullptr) return;
  switch (SceneKind) {
    case 0:
      b->BattleKind = 4;
      if (GroundMap != nullptr) {
        // The ground map stores its choice in its own BattleBackground, so the call has to come
        // before the read below.
        GroundMap->ChooseBattleBackground(own->X, own->Y, own->Direction);
        b->RequestNumber = GroundMap->BattleBackground;
      }
      break;
    case 1:
      b->BattleKind = 1;
      // The map number fills the places above the last two digits and the nearest field is added:
      // map 12 with field 3 gives 1203. Without a scene map the field part is 0.
      b->RequestNumber = (SceneMap != nullptr ? SceneMap->NearestBattleField(own->X, own->Y) : 0) + MapNumber * 100;
      break;
    case 6:
      b->BattleKind = 5;
      b->RequestNumber = MapNumber;
      break;
    default:
      break;
  }
}

// The request block's fields: RequestByte1 the request kind, BattleKind the
// background kind, RequestByte2 the target kind, RequestByte3 the flag,
// RequestByte4 and RequestByte5 the two styles, RequestNumber the background
// number, RequestRandom the seed.
void Tgk_SceneCtrl::PrepareBattle(int64_t& target, uint8_t kind, uint8_t flag, uint8_t targetKind, uint8_t styleA,
                                  uint8_t styleB) {
  TBX* b = BattleScreen;
  if (b == nullptr) return;
  b->RequestByte1 = kind;
  b->RequestByte3 = flag;
  b->RequestByte2 = targetKind;
  // Changes the caller's variable, so a second call with the same variable would add the offset
  // again. SetupBattle adds the same 100000000 when it forms an opponent's Id.
  if (targetKind == 0) target += 100000000;
  ChooseBattleBackground();
  // Must follow ChooseBattleBackground, which would otherwise replace these fixed values with the
  // ones for the scene.
  if (MapNumber == 1801) {
    b->BattleKind = 8;
    b->RequestNumber = 990200;
  }
  b->RequestByte4 = styleA;
  b->RequestByte5 = styleB;
  b->RequestRandom = static_cast<int32_t>(RollBelow(kSeedRange));
}

void Tgk_SceneCtrl::PrepareTalkBattle(uint8_t kind, uint8_t flag, uint8_t styleB, uint8_t styleA,
                                      uint8_t targetKind) {
  // Fills the same request block as PrepareBattle but has no target to offset. Note the parameter
  // order: styleB comes before styleA here, the reverse of PrepareBattle, and both are uint8_t, so
  // swapped arguments compile without complaint.
  TBX* b = BattleScreen;
  if (b == nullptr) return;
  b->RequestByte1 = kind;
  b->RequestByte3 = flag;
  b->RequestByte2 = targetKind;
  ChooseBattleBackground();
  // Map 9851 always keeps the background chosen above; map 9852 keeps it only while there is no
  // ship list. The other maps from 9800 to 9899, and 1801, take the fixed background below.
  const bool exempt = MapNumber == 9851 || (MapNumber == 9852 && SeaShips == nullptr);
  if (!exempt && (MapNumber == 1801 || MapNumber / 100 == 98)) {
    b->BattleKind = 8;
    b->RequestNumber = 990200;
    // The ship the player is aboard decides, whoever captains it.
    if (MapNumber / 100 == 98 && SeaShips != nullptr) {
      const TMir_Boat* ship = SeaShips->ShipAt(SeaShips->IndexOfShip(SeaShips->CurrentShip));
      if (ship != nullptr && (ship->HullKind == 1 || ship->HullKind == 2)) b->RequestNumber = 990300;
    }
  }
  b->RequestByte4 = styleA;
  b->RequestByte5 = styleB;
  b->RequestRandom = static_cast<int32_t>(RollBelow(kSeedRange));
}

// Builds the request block for entry t of the effect table and sends it as an attack. Object o
// matters only for whether the target is a creature (ObjType 3); an o of 0 or less means no
// object.
void Tgk_SceneCtrl::StartScriptedFight(int32_t t, int32_t o) {
  TBX* b = BattleScreen;
  if (b == nullptr || MapEvents == nullptr) return;
  const TTev_Object* object = MapObjects != nullptr && o > 0 ? MapObjects->Slot(o) : nullptr;
  const bool creature = object != nullptr && object->ObjType == 3;
  PrepareTalkBattle(1, 1, 0, 0, creature ? 2 : 0);
  const TTev_Effect* effect = MapEvents->EffectTable.At(t);
  // A missing effect gives a default TTev_War, so the code below needs no null check. War is
  // copied, not referenced.
  const TTev_War war = effect != nullptr ? effect->War : TTev_War();
  // A war without a scenario keeps the scene's background and takes its styles from the status
  // kind. One with a scenario replaces the background with kind 3 and the scenario number.
  if (war.Scenario == 0) {
    const bool flagged = war.Status.Kind != 0;
    b->RequestByte4 = flagged ? 1 : 0;
    b->RequestByte5 = flagged ? 3 : 0;
    ObjectBattle = 0;
  } else {
    b->BattleKind = 3;
    b->RequestNumber = war.Scenario;
    ObjectBattle = 1;
  }
  if (b->BattleKind == 3) {
    b->RequestByte4 = 0;
    b->RequestByte5 = 1;
    LoadObjectBattleHeader(b->DataDir + "\\rol\\" + std::to_string(b->RequestNumber) + ".xxx");
    // Style A comes from byte 16 of the first side record. If it is 1, style B becomes 3;
    // otherwise style B stays at the 1 set above.
    b->RequestByte4 = b->ObjectSides[0][16];
    if (b->RequestByte4 == 1) b->RequestByte5 = 3;
  }
  // Stays 0 unless the target is a creature and the creature list exists.
  const int32_t engaged = creature && CreatureList != nullptr ? CreatureList->LastEngagedId : 0;
  if (GameSender == nullptr) return;
  GameSender->SendAttack(0, b->RequestByte1, b->RequestByte3, b->RequestByte2, b->BattleKind, b->RequestByte4,
                         b->RequestByte5, b->RequestNumber, b->RequestRandom, Narrow<uint16_t>(t, "table index"),
                         Narrow<uint16_t>(engaged, "creature id"));
}

// Looks up the named entry in the archive and fills the battle screen's two side records from its
// first 52 bytes. It returns false when the screen, archive or entry is missing or too few bytes
// are read, and the side records are then unchanged.
bool Tgk_SceneCtrl::LoadObjectBattleHeader(const std::string& name) {
  TBX* b = BattleScreen;
  if (b == nullptr) return false;
  b->DataDir = DataDir;
  std::unique_ptr<Tgk_MrgFile> archive;
  try {
    archive = std::make_unique<Tgk_MrgFile>("rol\\Lim.mrg");
  } catch (const GameError&) {
    return false;  // no header archive: the records stay as they were
  }
  const int32_t index = archive->IndexOf(BattleEntryName(name));
  if (index < 0) return false;
  uint8_t bytes[52];
  const int32_t got = archive->ReadAt(index, bytes, sizeof bytes, 0);
  return got > 0 && ReadObjectSides(bytes, static_cast<size_t>(got), b->ObjectSides);
}

bool Tgk_SceneCtrl::ReadObjectSides(const uint8_t* data, size_t size,
                                    std::array<std::array<uint8_t, 26>, 2>& sides) {
  // The size is checked before either copy, so both sides are replaced together or not at all. The
  // 52 bytes are two records of 26.
  if (data == nullptr || size < 52) return false;
  std::memcpy(sides[0].data(), data, 26);
  std::memcpy(sides[1].data(), data + 26, 26);
  return true;
}

std::string Tgk_SceneCtrl::BattleLayoutFile(uint8_t kind, int32_t number) {
  // The remainder turns contest numbers into small file numbers: 9601 with kind 15 gives
  // dat\Bomb1.dat, and with another kind dat\NpcRace1.dat. Numbers below 9600 are used as they
  // are.
  return std::string(kind == 15 ? "dat\\Bomb" : "dat\\NpcRace") + std::to_string(number % 9600) + ".dat";
}

std::vector<Tgk_SceneCtrl::LayoutPlacement> Tgk_SceneCtrl::ReadBattleLayout(const std::vector<uint8_t>& bytes) {
  std::vector<LayoutPlacement> out;
  // At most 3000 records of four bytes are read, and a tail shorter than four bytes is dropped by
  // the division.
  const size_t n = std::min<size_t>(bytes.size(), 12000) / 4;
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* r = &bytes[i * 4];
    // A zero template marks an empty slot, not the end of the list, so reading goes on. The fourth
    // byte of a record is not used.
    if (r[0] == 0) continue;
    out.push_back({r[0], r[1], r[2]});
  }
  return out;
}

// Two request numbers can share one battle number: 999901 and 999911 both give 9601. Numbers not
// listed come back unchanged.
int32_t Tgk_SceneCtrl::ContestBattleNumber(int32_t number) {
  switch (number) {
    case 999901: case 999911: return 9601;
    case 999902: case 999912: return 9602;
    case 999903: case 999913: return 9603;
    case 999914: return 9604;
    case 999915: return 9605;
    default: return number;
  }
}

void Tgk_SceneCtrl::HideHudForBattle() {
  for (size_t i = 0; i < SideButtons.size(); ++i) {
    Tgk_SysButton* b = SideButtons[i];
    // Only buttons hidden here are marked, so ones that were already invisible stay hidden after
    // the battle. A second call finds the marked buttons invisible and leaves their marks in
    // place.
    if (b == nullptr || !b->Visible) continue;
    b->SetVisible(false);
    BattleHiddenHud[i] = 1;
  }
}

void Tgk_SceneCtrl::ShowHudAfterBattle() {
  for (size_t i = 0; i < SideButtons.size(); ++i) {
    if (BattleHiddenHud[i] == 0) continue;
    // The mark is cleared before the null check, so a button that has gone leaves no stale mark
    // for the next battle.
    BattleHiddenHud[i] = 0;
    Tgk_SysButton* b = SideButtons[i];
    if (b == nullptr) continue;
    if (GameMenuHandler != nullptr) GameMenuHandler->QueueShow(b);
    else b->SetVisible(true);
  }
}

// Fills the current fight record from the values of a battle start, prepares the ground for
// contest battles, then sets the side rules and the single opponent. The scene's own Battle fields
// are set first and hold even when there is no fight record. SetupEventBattle is the counterpart
// for battles that come from an event.
void Tgk_SceneCtrl::SetupBattle(int32_t opponentValue, bool thinker, uint16_t opponentNpcId, int32_t seed,
                                int32_t number, uint8_t fightMode, uint8_t byteC, uint8_t kind, uint8_t byteB,
                                uint8_t byteA) {
  BattleOpponentValue = opponentValue;
  BattleOpponentNpcId = opponentNpcId;
  BattleEventNumber = 0;
  BattleFightMode = fightMode;
  BattleMode = true;
  TBX_Fight* f = CurrentFight;
  if (f == nullptr) return;
  f->ThinkerFlag = thinker ? 1 : 0;
  f->FieldSide = byteA;
  f->ObjectMode = byteB;
  f->BattleKind = kind;
  f->BattleNumber = number;
  f->ViewMode = fightMode;
  f->OpponentValue = opponentValue;
  const int32_t ownId = MapCharacters != nullptr ? MapCharacters->OwnId() : 0;
  // Maps 999901..999903 onto 9601..9603: 999902 - 999901 + 9601 = 9602. This kind reads no layout
  // file and gets only the fixed objects.
  if (kind == 13 && number >= 999901 && number <= 999903) {
    f->BattleNumber = number - 999901 + 9601;
    f->OpponentValue = ownId;
    PrepareHqBattleGround(f->BattleNumber);
    if (HqLayout != nullptr) {
      // Objects go in after PrepareHqBattleGround, because that ends by clearing them, and before
      // RebuildBlockMap, so that the block map is rebuilt with them in place.
      HqLayout->Objects->PlaceFixedObjects();
      HqLayout->RebuildBlockMap();
    }
  } else if (kind == 13 && number == 13600) {
    f->BattleNumber = 136;
  } else if (kind == 11 || kind == 15 || (kind == 12 && number >= 999901 && number <= 999903)) {
    f->BattleNumber = ContestBattleNumber(number);
    f->OpponentValue = ownId;
    std::vector<uint8_t> layout;
    // Kind 12 reads no layout for a number that stays.
    if (kind != 12 || f->BattleNumber != number) {
      try {
        if (auto bytes = table_file::Read(BattleLayoutFile(kind, f->BattleNumber))) layout = std::move(*bytes);
      } catch (const std::exception&) {
        layout.clear();  // an unreadable layout: no buildings
      }
    }
    // A missing file prepares nothing.
    if (!layout.empty()) {
      PrepareHqBattleGround(f->BattleNumber);
      if (HqLayout != nullptr) {
        for (const auto& p : ReadBattleLayout(layout)) HqLayout->Objects->PlaceObject(p.Template, p.X, p.Y);
        HqLayout->Objects->PlaceFixedObjects();
        HqLayout->RebuildBlockMap();
      }
    }
    // Slots 1 to 12 are used; slot 0 is never read. An Id of 0 is an empty slot. A placement on
    // the grid in any slot after the first sets ContestFlag.
    for (int i = 1; i <= 12; ++i) {
      const ContestPlacement& c = ContestPlacements[static_cast<size_t>(i)];
      if (c.Id == 0) continue;
      // A placement outside the grid is skipped.
      if (c.Row >= BattleGrids::Size || c.Column >= BattleGrids::Size || f->Grids == nullptr) continue;
      f->Occupancy(c.Row, c.Column, 0) = static_cast<uint16_t>(c.Id);
      if (i > 1) f->ContestFlag = 1;
    }
  }
  // Both resets must come before the single bytes set below, as they would clear bytes 0 and 1
  // again. Bytes 16 and 17 are left out of them; only byte 16 of the lose rules is then written.
  ResetSide(f->LoseRules.Raw, false);
  ResetSide(f->WinRules.Raw, false);
  f->WinRules.Raw[0] = 1;
  f->LoseRules.Raw[1] = 1;
  f->LoseRules.Raw[16] = byteC;
  f->Opponents.clear();
  f->OpponentCount = 0;
  f->OpponentTotal = 0;
  // Modes 5, 6 and 8 are the ones SetupEventBattle treats as watched. For them, and for object
  // modes other than 0 and 2, the opponent list stays empty with both counts 0.
  if (fightMode != 5 && fightMode != 6 && fightMode != 8 && (byteB == 0 || byteB == 2)) {
    TBX_Fight::Opponent o;
    // Uses the parameter, not f->OpponentValue, which the contest branches above may have replaced
    // with the own id.
    o.Id = 100000000 + opponentValue;
    o.NpcNumber = static_cast<uint16_t>(opponentValue % 100000);
    o.ObjectIndex = opponentNpcId;
    const Tgk_NPC* npc = nullptr;
    // The name comes from the NPC present in the scene if it is found, otherwise from the NPC
    // table, and stays empty if neither knows it.
    if (opponentNpcId != 0 && NpcList != nullptr) npc = NpcList->FindByObjectIndex(opponentNpcId);
    if (npc != nullptr)
      o.Name = npc->Name;
    else if (NpcIdIndex[o.NpcNumber] != 0)
      o.Name = NpcTable[NpcIdIndex[o.NpcNumber]].Name();
    if (o.Name.size() > 20) o.Name.resize(20);
    o.Members = 1;
    f->Opponents.push_back(o);
    f->OpponentCount = 1;
    f->OpponentTotal = 1;
  }
  f->FightSeed = static_cast<uint32_t>(seed);
  // A scripted fight reads its end rules from its battle set.
  if (kind == 3 && BattleScreen != nullptr) {
    // EndRuleByte is taken from the lose rules only after this call, so the two lines must keep
    // their order.
    BattleScreen->LoadBattleEndRules("rol\\" + std::to_string(number) + ".xxx");
    f->EndRuleByte = f->LoseRules.EndRuleByte();
  }
}

void Tgk_SceneCtrl::SetupEventBattle(int32_t opponentValue, uint8_t, uint8_t byteB, uint8_t fightMode, uint8_t byteC,
                                     uint8_t kind, int32_t number, uint8_t thinkerByte, uint8_t byteA, int32_t seed,
                                     uint16_t eventNumber) {
  // As in SetupBattle, these scene fields are set even without a fight record. The second
  // parameter is unnamed and ignored.
  BattleOpponentValue = opponentValue;
  BattleOpponentNpcId = 0;
  BattleEventNumber = eventNumber;
  BattleFightMode = fightMode;
  BattleMode = true;
  TBX_Fight* f = CurrentFight;
  if (f == nullptr) return;
  // Event battles make this client the thinker only for the value 1.
  f->ThinkerFlag = thinkerByte == 1 ? 1 : 0;
  f->FieldSide = byteA;
  f->ObjectMode = byteB;
  f->EventNumber = eventNumber;
  f->ViewMode = fightMode;
  f->OpponentValue = opponentValue;
  f->BattleKind = kind;
  f->BattleNumber = number;
  const TTev_Effect* effect = MapEvents != nullptr ? MapEvents->EffectTable.At(eventNumber) : nullptr;
  const TTev_War war = effect != nullptr ? effect->War : TTev_War();
  // Aliases into the fight record: writes through first and second change the lose and win rules
  // directly.
  uint8_t* first = f->LoseRules.Raw;
  uint8_t* second = f->WinRules.Raw;
  first[0] = 0;
  first[1] = 1;
  for (int i = 2; i <= 17; ++i)
    if (i != 9) first[i] = 0;
  // B selects which bytes an entry fills: 1 writes bytes 2 and 3, 2 writes bytes 5 and 6. When two
  // entries share a B, the later one wins. A value that does not fit throws and leaves the record
  // partly filled.
  for (const TTev_StatusEntry& e : war.Status.First) {
    if (e.B == 1) PutU16(first + 2, static_cast<uint16_t>(e.W));
    if (e.B == 2) PutU16(first + 5, Narrow<uint16_t>(e.V1, "first side value"));
  }
  second[0] = 1;
  for (int i = 1; i <= 15; ++i)
    if (i != 9) second[i] = 0;
  for (const TTev_StatusEntry& e : war.Status.Second) {
    // The five entry kinds write separate bytes, so they can be combined in any order. Kind 5
    // fills 10 to 15: a 16-bit value, then a 32-bit one. Other kinds are ignored.
    switch (e.B) {
      case 1: PutU16(second + 2, static_cast<uint16_t>(e.W)); break;
      case 2: second[4] = Narrow<uint8_t>(e.V1, "second side value"); break;
      case 3: PutU16(second + 5, Narrow<uint16_t>(e.V1, "second side value")); break;
      case 4:
        second[7] = Narrow<uint8_t>(e.V2, "second side value");
        second[8] = Narrow<uint8_t>(e.V3, "second side value");
        break;
      case 5:
        PutU16(second + 10, static_cast<uint16_t>(e.W));
        PutU32(second + 12, static_cast<uint32_t>(e.V1));
        break;
      default: break;
    }
  }
  // Has to follow the loop above, which zeroes bytes 16 and 17 of this side.
  first[16] = byteC;
  // For other battle kinds WarBytes and the opponent list are not touched here.
  if (kind == 1 || kind == 4 || kind == 8 || kind == 12) {
    f->WarBytes[0] = war.WarByte1;
    f->WarBytes[1] = war.Status.Kind == 1 ? Narrow<uint8_t>(war.Status.Value, "war value") : 0;
    if (byteB == 0 || byteB == 2) {
      f->Opponents.clear();
      // The counts are single bytes, so the list is capped at 255 entries. The member total is
      // capped as well: three records of 100 members give 255, not 300 wrapped to 44.
      const size_t n = std::min<size_t>(war.Records.size(), 255);
      f->OpponentCount = static_cast<uint8_t>(n);
      int32_t total = 0;
      for (size_t i = 0; i < n; ++i) {
        const TTev_WarRecord& r = war.Records[i];
        TBX_Fight::Opponent o;
        o.NpcNumber = static_cast<uint16_t>(r.Number);
        o.Name = r.Name.substr(0, 20);
        o.Kind = r.Bytes[0];
        o.Members = r.Bytes[1];
        total += o.Members;
        f->Opponents.push_back(o);
      }
      f->OpponentTotal = static_cast<uint8_t>(std::min(total, 255));
      const bool helpers = GroupTable != nullptr && GroupTable->FindByLeader(2801) != nullptr &&
                           !GroupTable->FindByLeader(2801)->Members.empty();
      // At a combat experience of 500 or less, and without members in the group led by 2801, both
      // counts drop to 1. The Opponents list itself keeps all its entries, so the count can be
      // smaller than the list.
      if (OwnRole != nullptr && OwnRole->GetCombatExperience() <= 500 && !helpers) {
        f->OpponentCount = 1;
        f->OpponentTotal = 1;
      }
    }
  }
  f->FightSeed = static_cast<uint32_t>(seed);
  if (MapEvents == nullptr) return;
  TTev_EventPack& pack = *MapEvents;
  const bool watched = fightMode == 5 || fightMode == 6 || fightMode == 8;
  // From here the event to run after the fight is settled. An event value of -1 means none, and
  // OutcomePending says whether an outcome is still awaited.
  if (!watched) {
    pack.WinEvent = war.WinEvent;
    pack.LoseEvent = war.LoseEvent;
  } else if (number < 5601 || number > 5708) {
    // A watched fight outside numbers 5601..5708 has no follow-up events. Control goes on to the
    // checks below, which find both at -1.
    pack.WinEvent = pack.LoseEvent = -1;
    pack.OutcomePending = 0;
  } else if ((pack.WinEvent == -1 && pack.LoseEvent == -1) || fightMode == 6) {
    // The condition tests the events already stored in the pack, before this war's are copied in.
    // Mode 6 ends here whatever they hold.
    pack.OutcomePending = 0;
    if (GameSender != nullptr) GameSender->SendInteractionClosed(5);
    return;
  } else {
    pack.WinEvent = war.WinEvent;
    pack.LoseEvent = war.LoseEvent;
    pack.OutcomePending = 1;
    if (GameSender != nullptr) GameSender->SendInteractionOpened(5);
  }
  const Tgk_Man* own = BattleOwn();
  // In a party with no PartyLeader mark, this client awaits no outcome and sends nothing more,
  // even if the war has events.
  if (own != nullptr && own->PartyId != 0 && own->PartyLeader == 0) {
    pack.OutcomePending = 0;
    return;
  }
  if (pack.WinEvent == -1 && pack.LoseEvent == -1) {
    pack.OutcomePending = 0;
    if (GameSender != nullptr) GameSender->SendInteractionClosed(5);
  } else {
    pack.OutcomePending = 1;
    if (GameSender != nullptr) GameSender->SendInteractionOpened(5);
  }
}

// Sets up the headquarters map for the battle, moves the own character off a blocked spot and
// leaves the map without objects. Callers must place theirs afterwards.
void Tgk_SceneCtrl::PrepareHqBattleGround(int32_t number) {
  if (HqLayout == nullptr) return;
  HqLayout->SetupHqMap(number);
  Tgk_Man* own = MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr;
  // Can only be asked after SetupHqMap, since the blocked spots depend on the map just set up.
  if (own != nullptr && MapView != nullptr && HqLayout->IsBlockedAt(own->X, own->Y)) {
    int32_t x = own->X, y = own->Y;
    MapView->FindFreePlace(x, y);
    // FindFreePlace changes x and y in place. If they come back the same, there is no move and
    // nothing is sent.
    if (x != own->X || y != own->Y) {
      own->SetPosition(x, y);
      if (GameSender != nullptr) {
        GameSender->SendGroupFollow(3);
        GameSender->SendPosition(x, y, own->Direction);
      }
    }
  }
  if (MapView != nullptr) {
    MapView->SetMapSize(HqLayout->Width, HqLayout->Height);
    // Comes after the possible move and the new map size, so the view centres on the final
    // position within the right bounds.
    if (own != nullptr) MapView->CenterOn(own->X, own->Y);
  }
  HqLayout->Objects->ClearHq();
}
