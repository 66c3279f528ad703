// Type 169, the rows of the event fights: timed events and organisation
// wars fought on the battle grid. The server puts blocks on cells, names
// flag holders and timer holders, sends life lists, marks fighters (poison,
// special states, effect marks, labels), keeps the own trap grid, and fills
// the small lists the battle screen of an event shows (character marks,
// cell tags, markers, boss stages and damage, the war-god ranking).
//
// Every index read from a message is checked before it is used: a slot,
// cell, list entry or table entry outside its table ends the handling of
// the message (RangeError); what was done before stays done.
#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <string>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "battle/bx_knockout.h"
#include "battle/bx_messages.h"
#include "battle/rules/rules_behaviour.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/events/mir_laba.h"
#include "platform/errors.h"
#include "res/const_texts.h"
#include "res/filelog.h"
#include "res/frame_now.h"
#include "res/table_file.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/mir_textinputform.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

namespace {

// The item that marks a blocked event cell.
constexpr int32_t kEfSpecialBlock = 40941;
// NPC fighters have ids of 100,000,000 + slot x 100,000 + NPC kind.
constexpr int32_t kEfNpcIdBase = 100000000;
constexpr int32_t kEfNpcSlotUnit = 100000;
// Both limits are the last valid index, not a size: EfCheckCell accepts 0 to 250 for fight cells
// and 0 to 150 for the trap grid.
constexpr int32_t kEfFightGridLast = 250;
constexpr int32_t kEfBlockGridLast = 150;
constexpr int32_t kEfOwnMarkerId = 37283;
constexpr int32_t kEfWarGodMarkerId = 58987;
// Sub-code 202 keeps its marker list in the battle with this number alone.
constexpr int32_t kEfMarkerBattle = 1736603;

void EfFightNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// Called before a row and column from a message are used as indexes. The bound is inclusive, so
// with last 150 the cell 150 passes and 151 throws.
void EfCheckCell(int32_t row, int32_t column, int32_t last) {
  if (row < 0 || column < 0 || row > last || column > last) throw RangeError("event cell out of range");
}

// The people slots a search covers: the fight's fighter limit, never past
// the table.
int32_t EfPeopleBound(const TBX_Fight& f) { return std::min<int32_t>(f.FighterLimit, TBX_Fight::SlotCount); }

// The first in-use fighter of the first FighterLimit people slots with the
// id; -1 when none.
int32_t EfFindFighter(const TBX_Fight& f, int32_t id) {
  for (int32_t i = 0; i < EfPeopleBound(f); ++i)
    if (f.People[i].InUse != 0 && f.People[i].CharId == id) return i;
  return -1;
}

int32_t EfOwnId() { return OwnRole != nullptr ? OwnRole->Id : 0; }

std::string EfOwnName() { return MapCharacters != nullptr ? MapCharacters->OwnCharacter().GetName() : std::string(); }

// The life-change marks of a fighter whose life was above 0.
void EfChangeLife(TBX_Fight& f, Human& h, int32_t slot, int32_t table, int32_t life) {
  // An unchanged life sets neither mark, though LifeChanged is still set below.
  if (life < h.Life) h.Hurt = 1;
  else if (life > h.Life) h.Healed = 1;
  // Positive for a loss and negative for a gain: 500 to 380 gives 120, and 380 to 500 gives -120.
  // It has to be worked out before Life is overwritten, and in 64 bits, since the difference of
  // two 32-bit values may not fit in 32.
  h.LastDamage = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(h.Life) - life, INT32_MIN, INT32_MAX));
  h.Life = life;
  // A life above the known maximum raises the maximum, so Life never ends up above MaxLife here.
  if (h.Life > h.MaxLife) h.MaxLife = h.Life;
  h.LifeChanged = 1;
  // Runs last so that it works on the new life. The table argument is 1 for the people slots and 2
  // for the NPC slots, as the two callers pass it.
  KnockOutFighter(f, slot, table);
}

// A player's life: the first matching people slot (in use or, for the short
// list, not tested).
void EfPlayerLife(TBX_Fight& f, int32_t id, int32_t life, bool inUseOnly) {
  for (int32_t i = 0; i < EfPeopleBound(f); ++i) {
    Human& h = f.People[i];
    if (h.CharId != id || (inUseOnly && h.InUse == 0)) continue;
    // The marks and the knock-out step are for a fighter who still had life. One at 0 or below
    // just takes the new number from the assignment further down.
    if (h.Life > 0) EfChangeLife(f, h, i, 1, life);
    f.LifeListChanged = 1;
    h.Life = life;
    return;
  }
}

// The third table's copy of an NPC's life, found by its kind.
void EfThirdTableLife(TBX_Fight& f, int32_t id, int32_t life) {
  for (Human& h : f.DrawTable)
    if (h.Number == id) {
      h.Life = life;
      return;
    }
}

// The fixed maximum life of the event bosses (0 for other kinds) and
// whether a life list starts their decisions.
int32_t EfBossMaxLife(int32_t kind) {
  if (kind == 58058 || kind == 58059) return 600000;
  if (kind == 58066) return 350000;
  if (kind == 58067 || kind == 58072) return 300000;
  if (kind >= 58068 && kind <= 58071) return 320000;
  if (kind >= 58088 && kind <= 58097) return 15000;
  if (kind == 58128 || kind == 58129) return 90000;
  if (kind == 58130) return 70000;
  if (kind >= 58131 && kind <= 58135) return 50000;
  return 0;
}
// Covers the same kinds as EfBossMaxLife except 58128 and 58129, which have a fixed maximum but
// are not started by a life list.
bool EfBossStartsAi(int32_t kind) {
  return kind == 58058 || kind == 58059 || (kind >= 58066 && kind <= 58072) || (kind >= 58088 && kind <= 58097) ||
         (kind >= 58130 && kind <= 58135);
}

// The id is taken apart by remainder and division: 100258066 gives slot 2 and kind 58066.
void EfNpcLifeFromList(TBX_Fight& f, int32_t id, int32_t life) {
  const int32_t slot = (id % kEfNpcIdBase) / kEfNpcSlotUnit;
  // The digits of an id leave room for slots up to 999, so the slot is tested against the table
  // before it is used.
  if (slot >= TBX_Fight::SlotCount) throw RangeError("event NPC slot out of range");
  Human& n = f.Npcs[slot];
  const int32_t kind = id % kEfNpcSlotUnit;
  // The slot must be in use and still hold the kind named in the id; a record for an NPC that no
  // longer stands there is ignored.
  if (n.InUse == 0 || n.Number != kind) return;
  // The fixed maximum is set before the life changes, so EfChangeLife compares the new life with
  // the right limit.
  if (const int32_t max = EfBossMaxLife(kind); max != 0) n.MaxLife = max;
  if (EfBossStartsAi(kind)) {
    n.AiStarted = 1;
    battle_rules::InitFighterAI(f, slot);
  }
  // An NPC already at 0 or below keeps its life, unlike a player, whose number is written in that
  // case too.
  if (n.Life > 0) EfChangeLife(f, n, slot, 2, life);
}

// A poison mark record of 169/31 (hero arts) or 169/43 (art names).
void EfPoisonRecord(TBX_Fight& f, int32_t id, uint8_t kind, bool heroArts) {
  const int32_t slot = EfFindFighter(f, id);
  if (slot < 0) return;
  Human& h = f.People[slot];
  // Kind 0 lifts the poison. The fight has a single PoisonTimer, not one per fighter, so whichever
  // record comes last decides whether it runs and what it shows.
  if (kind == 0) {
    h.PoisonMark = 0;
    h.PoisonValue = 0;
    f.PoisonTimer.reset();
    EfFightNotice(CutGbk(h.ShortName.Str() + "中毒状态已解除", 34));
    return;
  }
  // Doubles as the sign that the kind is known: it stays null for other kinds, and the record then
  // changes nothing.
  const char* digit = nullptr;
  std::string art;
  if (heroArts) {
    // Hero art kinds 28, 29, 31 and 32 show "4", "3", "2" and "1"; 30 is not among them. Kinds are
    // 1-based, so kind 28 takes entry 27 of the name table, and at() throws if the table is
    // shorter.
    if (kind == 28) digit = "4";
    else if (kind == 29) digit = "3";
    else if (kind == 31) digit = "2";
    else if (kind == 32) digit = "1";
    if (digit != nullptr) art = HeroTableArts.at(kind - 1u);
  } else {
    // The art names have two poison kinds, 20 with "4" and 21 with "3", looked up in a table of
    // their own.
    if (kind == 20) digit = "4";
    else if (kind == 21) digit = "3";
    if (digit != nullptr) art = ArtNameTable.at(kind - 1u);
  }
  if (digit == nullptr) return;
  h.PoisonMark = 200;
  h.PoisonValue = 200;
  f.PoisonTimer.emplace();
  f.PoisonTimer->Text = digit;
  // The cut applies to the fighter's name and the verb; the art name is added afterwards and is
  // not shortened.
  EfFightNotice(CutGbk(h.ShortName.Str() + "中了", 24) + art);
}

// OwnRole must not be null, since it is used without a test here; the callers return first when
// there is none. A cell outside the grid throws.
Tgk_Role::TrapCell& EfTrapCellAt(int32_t row, int32_t column) {
  EfCheckCell(row, column, kEfBlockGridLast);
  return OwnRole->TrapGrid[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

void EfClearStatusValues(Human& h) { std::fill(std::begin(h.StatusValues), std::end(h.StatusValues), int16_t{0}); }

// The boss table index of a staged boss kind, -1 for other kinds.
int32_t EfStagedBoss(int32_t kind) {
  // In 64 bits: a kind from the server may lie anywhere in the 32-bit range.
  const int64_t k = int64_t{kind} - TBX_Fight::FirstStagedBoss;
  // Four consecutive kinds have a table entry: the first staged boss gives 0 and the fourth gives
  // 3.
  return k >= 0 && k < 4 ? static_cast<int32_t>(k) : -1;
}

}  // namespace

const FightSeedPairs* Tgk_StageCtrl::LoadFightSeeds() {
  if (!FightSeedTableRead) {
    // Set before the read, so a missing or faulty file is tried once and its error logged once.
    FightSeedTableRead = true;
    const std::string shown = table_file::DisplayName(kFightSeedsFile);
    std::string error;
    try {
      const auto bytes = table_file::Read(kFightSeedsFile);
      // Read into a local table that replaces the member only when the reader reports success; a
      // table read halfway is not kept.
      FightSeedPairs pairs{};
      // Without a file of ours no pair is known and a fight keeps its own
      // seeds; that is no fault.
      if (bytes && ReadFightSeeds(bytes->data(), bytes->size(), shown, pairs, error))
        FightSeedTable = pairs;
    } catch (const std::exception& e) {
      error = e.what();
    }
    if (!error.empty() && ErrorLog != nullptr) ErrorLog->WriteError("fight seeds " + error);
  }
  // Null means that no seeds are known. Sub-code 189 then leaves the seeds of the fight as they
  // are.
  return FightSeedTable ? &*FightSeedTable : nullptr;
}

void Tgk_StageCtrl::HandleEventFightGrid(uint8_t sub, const std::string& body) {
  MessageReader r(body);
  TBX_Fight* f = CurrentFight;
  switch (sub) {
    case 25: {
      // The list is replaced before the test for a fight, so the new blocks are remembered even if
      // none is running. In this message the column comes before the row.
      BlockList = {};
      size_t k = 0;
      while (r.Has(4)) {
        if (k == BlockList.size()) throw RangeError("a thirteenth event block");
        BlockList[k].Column = r.U16();
        BlockList[k].Row = r.U16();
        // A nonzero Id marks the entry as used; the placing loop below skips entries whose Id is
        // 0.
        BlockList[k].Id = kEfSpecialBlock;
        ++k;
      }
      if (f == nullptr) return;
      // Cells still carrying the block item from an earlier list are emptied first, so that the
      // new list replaces the old one rather than adding to it. Cells with other items are left
      // alone.
      for (int32_t row = 0; row <= kEfBlockGridLast; ++row)
        for (int32_t c = 0; c <= kEfBlockGridLast; ++c) {
          FieldGridCell& cell = f->Cell(row, c);
          if (cell.CellItem != kEfSpecialBlock) continue;
          cell.CellItem = cell.CellItem2 = 0;
          cell.AnchorRow = cell.AnchorColumn = 0;
        }
      for (size_t i = 0; i < BlockList.size(); ++i) {
        const EventBlock& b = BlockList[i];
        if (b.Id == 0) continue;
        EfCheckCell(b.Row, b.Column, kEfFightGridLast);
        FieldGridCell& cell = f->Cell(b.Row, b.Column);
        // The check above keeps row and column at 250 or less, so both fit into a byte.
        cell.AnchorRow = static_cast<uint8_t>(b.Row);
        cell.AnchorColumn = static_cast<uint8_t>(b.Column);
        cell.CellItem = static_cast<uint16_t>(b.Id);
        if (i >= 1) f->RedrawField = 1;
      }
      return;
    }
    case 26: {
      if (f == nullptr) return;
      const uint8_t op = r.U8();
      const uint16_t column = r.U16(), row = r.U16();
      EfCheckCell(row, column, kEfFightGridLast);
      FieldGridCell& cell = f->Cell(row, column);
      // 0 empties the cell and 1 blocks it. For another value the cell is checked but not changed.
      if (op == 0) {
        cell.CellItem = cell.CellItem2 = 0;
      } else if (op == 1) {
        cell.CellItem = kEfSpecialBlock;
        f->RedrawField = 1;
      }
      return;
    }
    case 27:
      if (f == nullptr) return;
      // Each record is a holder id and a flag number; flags other than 1 and 2 are read and passed
      // over.
      while (r.Has(5)) {
        const int32_t holder = r.I32();
        const uint8_t flag = r.U8();
        if (flag == 1) f->GoalHolder1 = holder;
        else if (flag == 2) f->GoalHolder2 = holder;
      }
      return;
    case 28:
    case 40: {
      if (f == nullptr) return;
      const int32_t id = r.I32();
      const uint8_t timer = r.U8();
      Tgk_Man* man = MapCharacters != nullptr ? MapCharacters->GetById(id) : nullptr;
      if (man == nullptr) return;
      // Timers are numbered from 1 and index the array with timer - 1. The check comes after the
      // lookup, so a message about a character not on the map ends quietly whatever its timer.
      if (timer < 1 || timer > 3) throw RangeError("event timer out of range");
      auto& watch = f->EventTimers[timer - 1u];
      // A fresh watch replaces one that may already be running under this number, and it carries
      // the name of its new holder.
      watch.emplace();
      watch->Text = man->GetName();
      // Sub-code 40 differs from 28 in this one effect: in a battle of kind 13 the third timer
      // adds 4 to the own range, for example 4 to 8.
      if (sub == 40 && timer == 3 && f->BattleKind == 13)
        f->Own().Range = static_cast<uint8_t>(f->Own().Range + 4);
      return;
    }
    case 29:
    case 41: {
      const uint16_t value = r.U16();
      if (f == nullptr) return;
      const int32_t slot = EfFindFighter(*f, EfOwnId());
      // Sub-code 29 limits the value to 1000, so 1500 is stored as 1000; sub-code 41 stores it as
      // sent.
      if (slot >= 0) f->People[slot].InnerForce = sub == 29 ? std::min<int32_t>(value, 1000) : value;
      return;
    }
    case 30:
      if (f == nullptr) return;
      // The short list has 6-byte records with a 16-bit life. Its ids go to the people slots
      // without the in-use test that the long list below asks for.
      while (r.Has(6)) {
        const int32_t id = r.I32();
        const int32_t life = r.U16();
        EfPlayerLife(*f, id, life, false);
        EfThirdTableLife(*f, id, life);
      }
      return;
    case 42:
      if (f == nullptr) return;
      while (r.Has(8)) {
        const int32_t id = r.I32();
        const int32_t life = r.I32();
        // The id decides the table: 1 to 99999999 is a player, above 100000000 an NPC. An id of 0
        // or less, or exactly the base, matches neither.
        if (id > 0 && id < kEfNpcIdBase) EfPlayerLife(*f, id, life, true);
        else if (id > kEfNpcIdBase) EfNpcLifeFromList(*f, id, life);
        EfThirdTableLife(*f, id, life);
      }
      return;
    case 32: {
      const int32_t a = r.I32(), b = r.I32();
      if (BattleScreen == nullptr) return;
      BattleScreen->ScoreA = a;
      BattleScreen->ScoreB = b;
      return;
    }
    default:
      return;
  }
}

void Tgk_StageCtrl::HandleEventFightStates(uint8_t sub, const std::string& body) {
  MessageReader r(body);
  TBX_Fight* f = CurrentFight;
  switch (sub) {
    case 31:
    case 43:
      if (f == nullptr) return;
      while (r.Has(5)) {
        const int32_t id = r.I32();
        // The id is read in a statement of its own because the order in which call arguments are
        // evaluated is not fixed; two reads inside one call could swap the fields.
        EfPoisonRecord(*f, id, r.U8(), sub == 31);
      }
      return;
    case 45: {
      if (f == nullptr) return;
      const int32_t id = r.I32();
      const uint8_t kind = r.U8();
      const int32_t slot = EfFindFighter(*f, id);
      if (slot < 0) return;
      Human& h = f->People[slot];
      if (kind == 1) {
        h.SpecialA = 1;
        h.SpecialCount = 21;
      } else if (kind == 2) {
        h.SpecialB = 1;
        h.SpecialX = h.SpecialY = 0;
      }
      return;
    }
    case 118: {
      if (f == nullptr) return;
      const int32_t id = r.I32();
      const uint8_t op = r.U8();
      if (op != 1 && op != 2) return;
      // The loop does not stop at the first match, so all in-use slots with this id get the mark.
      // Op 1 sets effect 6 and op 2 takes the effect away.
      for (int32_t i = 0; i < EfPeopleBound(*f); ++i) {
        Human& h = f->People[i];
        if (h.InUse == 0 || h.CharId != id) continue;
        h.EffectKind = op == 1 ? 6 : 0;
        h.EffectOn = op == 1 ? 1 : 0;
      }
      return;
    }
    case 119: {
      if (f == nullptr) return;
      const int32_t a = r.I32(), b = r.I32();
      const uint8_t op = r.U8();
      int32_t id = 0;
      // The op decides which of the two ids gets the effect: 3 marks the first, while 1, 2, 4, 5
      // and 7 mark the second. Other values, 6 among them, end the message; 6 is the effect that
      // sub-code 118 sets.
      if (op == 3) id = a;
      else if (op == 1 || op == 2 || op == 4 || op == 5 || op == 7) id = b;
      else return;
      for (int32_t i = 0; i < EfPeopleBound(*f); ++i) {
        Human& h = f->People[i];
        if (h.InUse == 0 || h.CharId != id) continue;
        h.EffectKind = op;
        h.EffectOn = 1;
      }
      return;
    }
    case 191: {
      if (f == nullptr) return;
      const int32_t id = r.I32();
      const uint8_t label = r.U8();
      if (id >= kEfNpcIdBase || id < 0) return;
      // Labels are numbered from 1, so label 1 is the first text; 0 and numbers past the table are
      // ignored.
      if (label < 1 || label > StateLabels.size()) return;
      const int32_t slot = EfFindFighter(*f, id);
      if (slot < 0) return;
      Human& h = f->People[slot];
      h.LabelShown = 1;
      h.LabelText.Set(CutGbk(StateLabels[label - 1u], 30));
      // The place is worked out once from where the fighter stands now, 120 to the right and 30
      // below: a PosX of 400 gives 520.
      h.LabelX = h.PosX + 120;
      h.LabelY = h.PosY + 30;
      return;
    }
    case 196:
    case 197: {
      if (f == nullptr) return;
      const bool players = sub == 196;
      // Sub-code 196 selects players and 197 NPC fighters. An id equal to the base belongs to
      // neither group.
      const auto chosen = [players](const Human& h) {
        return h.InUse != 0 && (players ? h.CharId < kEfNpcIdBase : h.CharId > kEfNpcIdBase);
      };
      // The draw table holds entries of its own, so they are cleared along with the people or NPC
      // slots. The same test is applied because it can hold both groups.
      for (Human& h : f->DrawTable)
        if (chosen(h)) EfClearStatusValues(h);
      for (Human& h : players ? f->People : f->Npcs)
        if (chosen(h)) EfClearStatusValues(h);
      if (players && OwnRole != nullptr) std::fill_n(OwnRole->StatusCounters, 28, int16_t{0});
      return;
    }
    case 55: {
      const int32_t id = r.I32();
      const uint8_t row = r.U8(), column = r.U8(), value = r.U8();
      if (OwnRole == nullptr) return;
      // The trap value is stored before the tests for a fight, so the own grid stays up to date
      // even if there is no fighter to animate.
      EfTrapCellAt(row, column).Value = value;
      if (f == nullptr || PlayerRoster == nullptr || PlayerRoster->IndexOfId(id) < 0) return;
      const int32_t slot = EfFindFighter(*f, id);
      if (slot < 0) return;
      Human& h = f->People[slot];
      // Starts the fighter's special action towards the trap: the previous cell is where the
      // fighter stands, the aim is the cell from the message.
      h.ActionStep = 0;
      h.ActionStage = 3;
      h.SpecialAction = 1;
      h.SpecialSkill = 112901;
      h.ActionCountdown = 10;
      h.PrevRow = h.Row;
      h.PrevColumn = h.Column;
      h.AimRow = row;
      h.AimColumn = column;
      return;
    }
    case 57: {
      const uint8_t row = r.U8(), column = r.U8();
      if (OwnRole == nullptr) return;
      Tgk_Role::TrapCell& cell = EfTrapCellAt(row, column);
      if (f != nullptr && f->Grids != nullptr) {
        uint8_t* shown = f->Grids->RevealedCells[row][column];
        // The value is copied to the revealed cells before the trap cell is emptied below; the
        // other way round it would reveal 0.
        shown[0] = cell.Value;
        shown[1] = 1;
        shown[2] = 0;
      }
      cell = {};
      return;
    }
    case 58:
      // The sub-code carries two things: the trap grid's list (3-byte
      // records) and, while a slot machine is open, its prize (one 16-bit
      // item, as sub-code 184 does). A two-byte body cannot be a trap list.
      if (SlotMachineWindow && body.size() == 2) {
        HandleSmallEventCommand(58, body);
        return;
      }
      if (OwnRole == nullptr) return;
      // The list replaces the whole grid, so the old cells and the selected trap go first. If a
      // later record lies outside the grid, the reset and the records before it remain.
      OwnRole->TrapGrid = {};
      OwnRole->TrapKind = 0;
      OwnRole->TrapTime = 0;
      while (r.Has(3)) {
        const uint8_t row = r.U8(), column = r.U8();
        EfTrapCellAt(row, column).State = r.U8();
      }
      return;
    case 60: {
      const uint8_t row = r.U8(), column = r.U8();
      if (OwnRole != nullptr) EfTrapCellAt(row, column) = {};
      return;
    }
    case 70: {
      const uint8_t kind = r.U8();
      if (OwnRole != nullptr) {
        // The selection is reset before the kind is tested, so a kind outside 1 to 12 leaves no
        // trap selected.
        OwnRole->TrapKind = 0;
        OwnRole->TrapTime = 0;
        if (kind >= 1 && kind <= 12) {
          OwnRole->TrapKind = kind;
          OwnRole->TrapTime = FrameNow;
        }
      }
      if (f == nullptr) return;
      if (kind >= 10 && kind <= 12) {
        f->EventModeOn = 1;
        f->EventModeStep = 0;
        // Kinds 10, 11 and 12 become event modes 1, 2 and 3, starting at step 0.
        f->EventMode = static_cast<uint8_t>(kind - 9);
      }
      // The range is set and not added to, so it also replaces a range widened by sub-code 40.
      // Kind 8 gives 7 and the others 4.
      f->Own().Range = kind == 8 ? 7 : 4;
      return;
    }
    default:
      return;
  }
}

void Tgk_StageCtrl::HandleEventFightMarks(uint8_t sub, const std::string& body) {
  MessageReader r(body);
  TBX_Fight* f = CurrentFight;
  switch (sub) {
    case 37:
      while (r.Has(7)) {
        const int32_t id = r.I32();
        int32_t kind = r.U8();
        const uint8_t b = r.U8(), c = r.U8();
        // Kinds 41 and 42 are stored as 22 and 23.
        if (kind == 41) kind = 22;
        else if (kind == 42) kind = 23;
        if (GameScene != nullptr) {
          auto& marks = GameScene->CharacterMarks;
          // An existing mark of the character is looked for first and overwritten, so an id does
          // not fill two entries. Failing that, an entry with Id 0 is free; when there is none the
          // message ends with an error.
          auto it = std::find_if(marks.begin(), marks.end(), [id](const auto& m) { return m.Id != 0 && m.Id == id; });
          if (it == marks.end()) it = std::find_if(marks.begin(), marks.end(), [](const auto& m) { return m.Id == 0; });
          if (it == marks.end()) throw RangeError("character marks full");
          *it = {id, kind, b, c};
        }
        if (f == nullptr || f->BattleKind != 13) continue;
        const int32_t end = std::min<int32_t>(f->FighterLimit, 2 * TBX_Fight::SlotCount);
        for (int32_t i = 0; i < end; ++i)
          if (f->DrawTable[i].CharId == id) {
            f->DrawTable[i].EventMark = OwnRole != nullptr ? OwnRole->EventMark : 0;
            break;
          }
      }
      return;
    case 38: {
      const uint16_t value = r.U16();
      if (GameScene == nullptr || OwnRole == nullptr) return;
      // The value is taken over only if the own character has a mark from sub-code 37; otherwise
      // it is dropped.
      for (const auto& m : GameScene->CharacterMarks)
        if (m.Id != 0 && m.Id == OwnRole->Id) {
          OwnRole->EventMark = value;
          return;
        }
      return;
    }
    case 48: {
      if (f == nullptr) return;
      const uint8_t row = r.U8(), column = r.U8();
      const uint16_t value = r.U16();
      // A Value of 0 means the tag is free, so a record sent with value 0 leaves its entry open
      // for the next one.
      auto it = std::find_if(f->CellTags.begin(), f->CellTags.end(), [](const auto& t) { return t.Value == 0; });
      if (it == f->CellTags.end()) throw RangeError("an eleventh cell tag");
      *it = {row, column, value};
      return;
    }
    case 49: {
      if (f == nullptr) return;
      const uint8_t row = r.U8(), column = r.U8();
      for (auto& t : f->CellTags)
        if (t.Row == row && t.Column == column) {
          t = {};
          return;
        }
      return;
    }
    case 130: {
      if (f == nullptr) return;
      const uint8_t a = r.U8(), b = r.U8();
      if (BattleScreen != nullptr) BattleScreen->EventFlags = {a, b};
      return;
    }
    case 149:
    case 215: {
      // The fight is tested first, and the leading byte must be 0; otherwise the three scores are
      // not read and the old ones stay.
      if (f == nullptr || r.U8() != 0) return;
      const int32_t a = r.I32(), b = r.I32(), c = r.I32();
      if (BattleScreen != nullptr) BattleScreen->EventScores = {a, b, c};
      return;
    }
    case 152: {
      if (f == nullptr) return;
      const uint16_t number = r.U16();
      if (BattleScreen != nullptr) BattleScreen->EventNumber = number;
      return;
    }
    case 200: {
      const uint16_t value = r.U16();
      if (BattleScreen != nullptr) BattleScreen->EventValue = value;
      return;
    }
    case 131: {
      if (f == nullptr) return;
      const int32_t boss = EfStagedBoss(r.I32());
      const uint8_t stage = r.U8();
      if (boss >= 0) f->BossStages[static_cast<size_t>(boss)] = stage;
      return;
    }
    case 132: {
      if (f == nullptr) return;
      const int32_t attacker = r.I32();
      const int32_t boss = EfStagedBoss(r.I32());
      const int32_t damage = r.I32();
      if (boss < 0) return;
      TBX_Fight::BossDamageTable& t = f->BossDamage[static_cast<size_t>(boss)];
      auto it = std::find_if(t.Entries.begin(), t.Entries.end(), [attacker](const auto& e) { return e.AttackerId == attacker; });
      if (it != t.Entries.end()) {
        // Added in 64 bits and then held within the 32-bit range, so a large total stops at the
        // limit instead of wrapping round.
        it->Damage = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(it->Damage) + damage, INT32_MIN, INT32_MAX));
      } else {
        // A new attacker takes the first entry with id 0. When the table is full, the damage of
        // further attackers is not recorded.
        it = std::find_if(t.Entries.begin(), t.Entries.end(), [](const auto& e) { return e.AttackerId == 0; });
        if (it != t.Entries.end()) *it = {attacker, damage};
      }
      if (t.Entries[0].Damage > 0) t.LeaderId = t.Entries[0].AttackerId;
      for (size_t k = 0; k + 1 < t.Entries.size(); ++k)
        if (t.Entries[k].Damage < t.Entries[k + 1].Damage) t.LeaderId = t.Entries[k + 1].AttackerId;
      return;
    }
    case 189: {
      const uint8_t choice = r.U8();
      // The choice is stored in the command bar even without a fight or when it has no seed pair;
      // the fight's own seeds change only for a valid choice with a loaded table.
      if (CommandBar != nullptr) CommandBar->SeedChoice = choice;
      if (f == nullptr || choice >= kFightSeedPairCount) return;
      if (const FightSeedPairs* seeds = LoadFightSeeds()) f->FightSeeds = (*seeds)[choice];
      return;
    }
    case 190: {
      if (f == nullptr) return;
      const uint8_t list = r.U8();
      if (list > 1) return;
      auto& spots = f->SpotLists[list];
      spots = {};
      // The message has no count: it brings a pair of bytes for each spot of the chosen list,
      // which was emptied just before.
      for (auto& s : spots) {
        s.A = r.U8();
        s.B = r.U8();
      }
      return;
    }
    case 201: {
      if (f == nullptr) return;
      while (r.Has(2)) {
        const uint8_t row = r.U8(), column = r.U8();
        int32_t& count = f->MarkerCounts[0];
        // The count is tested before each write, because it is the index of the next free record.
        // Records are appended to what the list already holds, and the wire gives row before
        // column while the record takes column first.
        if (count < 0 || count >= TBX_Fight::MarkerCapacity) throw RangeError("marker list 1 full");
        f->MarkerLists[0][count] = MarkerRecord{1, 0, column, row};
        ++count;
      }
      return;
    }
    case 202: {
      if (f == nullptr) return;
      const uint8_t op = r.U8(), row = r.U8(), column = r.U8();
      // The field is redrawn for this sub-code in other battles as well; the marker list changes
      // only in the one named below.
      f->RedrawField = 1;
      if (f->BattleNumber != kEfMarkerBattle) return;
      auto& list = f->MarkerLists[1];
      int32_t& count = f->MarkerCounts[1];
      // A full list passes this test, since a marker can still be removed from it. The stricter
      // test for adding follows under op 0.
      if (count < 0 || count > TBX_Fight::MarkerCapacity) throw RangeError("marker list 2 count");
      if (op == 0) {
        if (count == TBX_Fight::MarkerCapacity) throw RangeError("marker list 2 full");
        list[count] = MarkerRecord{1, kEfOwnMarkerId, column, row};
        ++count;
        return;
      }
      // Op values other than 0 remove the first marker at the cell. The order of the list is not
      // kept; with a single marker it is copied onto itself and then cleared.
      for (int32_t i = 0; i < count; ++i)
        if (list[i].X == column && list[i].Y == row) {
          // The last entry takes the removed one's place.
          list[i] = list[count - 1];
          list[count - 1] = MarkerRecord{};
          --count;
          return;
        }
      return;
    }
    case 207: {
      if (f == nullptr || f->BattleKind != 28) return;
      const uint8_t kind = r.U8();
      switch (kind) {
        case 1:
          // The first three entries hold the leaders and are cleared before the new list. The
          // fourth is the own line, which message kind 2 fills.
          for (size_t i = 0; i < 3; ++i) WarGodRanks[i] = {};
          for (size_t i = 0; i < WarGodRanks.size() && r.Has(6); ++i) {
            const int32_t id = r.I32();
            const uint16_t value = r.U16();
            Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetById(id) : nullptr;
            // A player missing from the roster leaves the entry as it was, but the fighter with
            // that id is still marked as top ranked below.
            if (p != nullptr) WarGodRanks[i] = {id, CutGbk(p->GetName(), 16), value};
            const int32_t slot = EfFindFighter(*f, id);
            if (slot >= 0) f->People[slot].TopRank = 1;
          }
          return;
        case 2:
          WarGodRanks[3] = {EfOwnId(), CutGbk(EfOwnName(), 16), r.U16()};
          return;
        case 3:
          while (r.Has(3)) {
            const uint8_t op = r.U8(), row = r.U8(), column = r.U8();
            // Marker messages use op 0 as it is and pass every other value on as 1.
            UpdateBattleMarkers(*f, 2, column, row, kEfWarGodMarkerId, op == 0 ? 0 : 1);
          }
          return;
        case 4: {
          const uint8_t effect = r.U8();
          if (effect < 1 || effect > EffectTexts.size()) return;
          EfFightNotice("效果:" + EffectTexts[effect - 1u]);
          // The position in this list is the index of the effect's start time: effect 5 goes to
          // entry 0 and effect 11 to entry 4. Effects not listed show their notice without a time.
          static constexpr uint8_t kTimed[6] = {5, 6, 7, 8, 11, 12};
          for (size_t i = 0; i < 6; ++i)
            if (kTimed[i] == effect && BattleScreen != nullptr) BattleScreen->EffectTimes[i] = FrameNow;
          return;
        }
        case 5: {
          const uint8_t effect = r.U8();
          if (effect >= 15 && effect <= 19) EfFightNotice("大战神施展" + EffectTexts[effect - 1u]);
          return;
        }
        case 6:
          // Records and count are reset together; sub-code 202 uses the count as the next free
          // index of this same list.
          std::fill(std::begin(f->MarkerLists[1]), std::end(f->MarkerLists[1]), MarkerRecord{});
          f->MarkerCounts[1] = 0;
          return;
        case 7: {
          const int32_t id = r.I32();
          if (PlayerRoster == nullptr) return;
          int32_t& marked = PlayerRoster->HighlightedId;
          // One character at a time is highlighted. The old mark is taken off before the new id is
          // stored, since the stored id is the way to find its bearer.
          if (id != marked && MapCharacters != nullptr)
            if (Tgk_Man* old = MapCharacters->GetById(marked)) old->ContestHighlight = 0;
          marked = id;
          // An id that is not on the roster is still stored but lights up nobody, so such a
          // message just ends the old highlight.
          if (PlayerRoster->IndexOfId(id) >= 0 && MapCharacters != nullptr)
            if (Tgk_Man* now = MapCharacters->GetById(id)) now->ContestHighlight = 1;
          return;
        }
        default:
          return;
      }
    }
    default:
      return;
  }
}

namespace {

// The special skill an event fight's NPC slot 0 takes for the battle
// numbers 1..8; 0 (the skill stays) for others.
int32_t EfSpecialSkillOfBattle(int32_t battle) {
  static constexpr int32_t kSkills[8] = {383701, 383601, 383501, 383801, 383401, 424801, 424901, 425001};
  // Battle 1 takes the first skill and battle 6 gives 424801.
  return battle >= 1 && battle <= 8 ? kSkills[battle - 1] : 0;
}

}  // namespace

void Tgk_StageCtrl::HandleEventHqObjects(uint8_t sub, const std::string& body) {
  TBX_Fight* f = CurrentFight;
  if (f == nullptr) return;
  MessageReader r(body);
  switch (sub) {
    case 72: {
      const uint8_t tag = r.U8();
      // The objects are built from the tag before the records give them their life by key.
      BuildEventHqObjects(*f, tag);
      // The count is taken over the whole body, tag byte included; a last
      // record cut short ends the message.
      const size_t n = body.size() / 8;
      for (size_t i = 0; i < n; ++i) {
        const int32_t key = r.I32();
        SetEventHqObjectLife(*f, key, r.I32(), false);
      }
      f->CampsChanged = 1;
      return;
    }
    case 73:
      while (r.Has(8)) {
        const int32_t key = r.I32();
        // The same records as in sub-code 72, but for objects already built, with the last
        // argument true; the list ends when fewer than 8 bytes are left.
        SetEventHqObjectLife(*f, key, r.I32(), true);
      }
      return;
    case 75: {
      const int32_t id = r.I32();
      const uint8_t mode = r.U8();
      // The action starts only for mode 2 and an id on the roster, though the id itself isn't used
      // further: it is NPC slot 0 that acts.
      if (mode != 2 || PlayerRoster == nullptr || PlayerRoster->IndexOfId(id) < 0) return;
      Human& h = f->Npcs[0];
      h.ActionStage = 3;
      h.ActionStep = 0;
      h.SpecialAction = 1;
      // Battles outside 1 to 8 give 0, and the NPC keeps the skill it had.
      if (const int32_t skill = EfSpecialSkillOfBattle(f->BattleNumber); skill != 0) h.SpecialSkill = skill;
      h.ActionCountdown = 1;
      h.AimRow = h.PrevRow = mode;
      // The message names no column: the action keeps to the NPC's own.
      h.AimColumn = h.PrevColumn = h.Column;
      return;
    }
    default:
      return;
  }
}
