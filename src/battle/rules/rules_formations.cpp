/*
 * Lays formations on the battle grid and works out who stands in one. IssueFormationCommand stores
 * the chosen move in DeployArt and sends it; the cells are laid later, when OnFormationAnnounced
 * has MarkBattleCells run for the fighter. EvaluateFormations then counts the fitting fighters of
 * each camp and sets InFormation, which ApplyFormationArt needs before it can swap the art used.
 * DeployArt is the fighter's own laid formation, while the cell's FormationId tells which
 * formation covers that cell. Slot 0 is the own fighter throughout.
 */
#include "battle/rules/rules_formations.h"

#include <array>

#include "battle/bx_sender.h"
#include "battle/rules/rules_arrays.h"
#include "battle/rules/rules_common.h"
#include "battle/rules/rules_marks.h"
#include "battle/rules/rules_zones.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "res/item_table.h"

namespace battle_rules {

namespace {

struct FormationRow {
  int32_t move, school, need, roleA, roleB;
  uint8_t pattern[5];  // bit 4 is position 0
};
// Row 0 stands for no formation. Its role 10 maps to weapon class 20, which WeaponClassOfItem
// never returns.
constexpr FormationRow kFormations[10] = {
    {0, 0, 0, 10, 10, {0, 0, 0, 0, 0}},
    {101901, 10, 3, 3, 3, {0b00000, 0b01010, 0b00100, 0b00000, 0b00000}},
    {111301, 11, 7, 2, 11, {0b00000, 0b00000, 0b10101, 0b01010, 0b10001}},
    {230601, 23, 7, 2, 11, {0b00100, 0b10001, 0b00100, 0b10001, 0b00100}},
    {261501, 26, 7, 4, 11, {0b00000, 0b01010, 0b10101, 0b01010, 0b00000}},
    {190701, 19, 5, 2, 2, {0b00000, 0b00000, 0b00100, 0b01010, 0b10001}},
    {121201, 12, 4, 2, 11, {0b00000, 0b00000, 0b00100, 0b01010, 0b00100}},
    {361101, 36, 3, 11, 11, {0b00000, 0b00000, 0b00100, 0b01010, 0b00000}},
    {212301, 21, 3, 2, 2, {0b00000, 0b00000, 0b00100, 0b01010, 0b00000}},
    {223301, 22, 5, 11, 11, {0b00000, 0b01010, 0b00100, 0b01010, 0b00000}},
};

const FormationRow& RowOf(int32_t moveId) { return kFormations[FormationIndexOf(moveId)]; }

// Restores the values of table row 0. The zero need matters to EvaluateFormations, which takes it
// as no formation on the cell.
void EmptyFormationCell(FieldGridCell& cell) {
  cell.FormationMark = 0;
  cell.FormationCamp = 0;
  cell.FormationId = 0;
  cell.FormationNeed = cell.FormationSchool = 0;
  cell.FormationRoleA = cell.FormationRoleB = 10;
}

bool GaugeFull(const Human& h) { return h.Gauge >= 35; }

void CancelSelectionIfAiming(TBX_Fight& f) {
  const int32_t mode = CommandMode(f);
  if (f.Own().ActionStage == 0 && (mode == 3 || mode == 27) && GaugeFull(f.Own())) {
    f.CommandState.OwnActionMode() = 0;
    f.AttackMarksShown = 0;
  }
}

// Step 1 of dissolving for one fighter.
void LeaveFormation(TBX_Fight& f, Human& h) {
  // The cell's FormationId decides which two art slots are emptied, so call this while the cell
  // still carries the formation.
  const int32_t r = h.Row, c = h.Column;
  if (r <= 250 && c <= 250) {
    const FieldGridCell& cell = f.Cell(r, c);
    const int32_t a = RowOf(cell.FormationId).roleA, b = RowOf(cell.FormationId).roleB;
    if (a >= 0 && a < 12) h.ItemSlots[a] = 0;
    if (b >= 0 && b < 12) h.ItemSlots[b] = 0;
  }
  h.FormationMembers = 0;
  h.CurrentArt = 0;
  h.InFormation = 0;
}

// The class of the weapon the fighter's map character shows (its worn slot
// of category 6); -1 without a map character.
int32_t DefaultWeaponClass(TBX_Fight& f, int32_t slot) {
  const Human& h = f.People[slot];
  const Tgk_Man* m = MapCharacters != nullptr ? MapCharacters->GetById(h.CharId) : nullptr;
  // -1 keeps the fighter out of the count, unlike 0, which is a usable class belonging to art slot
  // 11.
  if (m == nullptr) return -1;
  return WeaponClassOfItem(m->Worn[2].ItemId);
}

// The class of the weapon in the own role's weapon slot (worn slot 6).
int32_t OwnRoleWeaponClass() { return OwnRole != nullptr ? WeaponClassOfItem(OwnRole->WornSlots[5].ItemId) : 0; }

}  // namespace

std::function<int32_t(TBX_Fight&, int32_t)> FormationWeaponClass = DefaultWeaponClass;

int32_t FormationIndexOf(int32_t moveId) {
  for (int32_t i = 1; i < 10; ++i)
    if (kFormations[i].move == moveId) return i;
  // An unknown id falls back to row 0, so RowOf can index the table with any move id.
  return 0;
}
int32_t FormationNeedOf(int32_t moveId) { return RowOf(moveId).need; }
int32_t FormationSchoolOf(int32_t moveId) { return RowOf(moveId).school; }
int32_t FormationRoleA(int32_t moveId) { return RowOf(moveId).roleA; }
int32_t FormationRoleB(int32_t moveId) { return RowOf(moveId).roleB; }

// Classes 11 and 14 have no art slot. The 0 returned for them makes EvaluateFormations pass the
// fighter over.
int32_t WeaponClassToArtSlot(int32_t w) {
  if (w == 0 || w == 18) return 11;
  if (w == 12) return 2;
  if (w == 13) return 4;
  if (w == 15) return 3;
  return 0;
}
int32_t RoleSlotToWeaponClassA(int32_t s) {
  if (s == 2) return 12;
  if (s == 3) return 15;
  if (s == 4) return 13;
  if (s == 11) return 0;
  return 20;
}
// Slot 11 serves two classes, 0 and 18, so A and B differ there only. A fit test has to ask both.
int32_t RoleSlotToWeaponClassB(int32_t s) { return s == 11 ? 18 : RoleSlotToWeaponClassA(s); }

int32_t WeaponClassOfItem(int32_t itemId) {
  // The bounds keep the id valid for the index table; an empty slot or an id outside them counts
  // as class 0.
  if (itemId <= 0 || itemId > 65535) return 0;
  const uint8_t kind = ItemTable[ItemIdIndex[static_cast<size_t>(itemId)]].Kind();
  return kind >= 1 && kind <= 5 ? 10 + kind : 0;
}

bool IsInFormationPattern(TBX_Fight& f, int32_t row, int32_t column, int32_t slot) {
  if (slot < 0 || slot >= TBX_Fight::SlotCount) return false;
  const Human& h = f.People[slot];
  const int32_t fr = h.Row, fc = h.Column;
  const int32_t dr = row - fr, dc = column - fc;
  if (Distance(row, column, fr, fc) > 4 || dr > 2 || dr < -2 || dc > 2 || dc < -2) return false;
  const FormationRow& fm = RowOf(h.DeployArt);
  const int32_t R = dr + 2, C = dc + 2;
  int32_t line = 0, pos = 0;
  switch (h.Direction) {
    case 0: case 1: line = C, pos = R; break;
    case 2: case 3: line = 4 - R, pos = C; break;
    case 4: case 5: line = 4 - C, pos = 4 - R; break;
    case 6: case 7: line = R, pos = C; break;
    default: return false;
  }
  return ((fm.pattern[line] >> (4 - pos)) & 1) != 0;
}

void MarkFormationCell(TBX_Fight& f, int32_t row, int32_t column, int32_t slot) {
  if (!OnField(f, row, column) || slot < 0 || slot >= TBX_Fight::SlotCount) return;
  const Human& h = f.People[slot];
  if (h.InUse == 0 || h.Down != 0) return;
  FieldGridCell& cell = f.Cell(row, column);
  if (h.DeployArt == 0 || !IsInFormationPattern(f, row, column, slot)) {
    // A cell already carrying this same formation is left alone, and so, by the next test, is
    // another camp's cell. Other cells outside the pattern are emptied, which is how a fighter
    // with DeployArt 0 clears its camp's marks.
    if (h.DeployArt != 0 && h.DeployArt == cell.FormationId) return;
    if (cell.FormationCamp != h.Camp) return;
    EmptyFormationCell(cell);
    return;
  }
  // An existing mark means lack of room, whichever camp or formation laid it.
  if (cell.FormationMark != 0) {
    f.FormationNoSpace = 1;
    return;
  }
  const uint8_t ground = cell.GroundKind;
  // Both conditions must hold: a high cost without closing ground does not block the cell.
  if (MoveCost(f, row, column) >= 99 && ((ground >= 2 && ground <= 7) || ground == 9)) {
    f.FormationNoSpace = 1;
    return;
  }
  const FormationRow& fm = RowOf(h.DeployArt);
  cell.FormationMark = 1;
  cell.FormationCamp = h.Camp;
  cell.FormationId = h.DeployArt;
  cell.FormationNeed = static_cast<uint8_t>(fm.need);
  cell.FormationSchool = static_cast<uint8_t>(fm.school);
  cell.FormationRoleA = static_cast<uint8_t>(fm.roleA);
  cell.FormationRoleB = static_cast<uint8_t>(fm.roleB);
  f.FormationCellsChanged = 1;
}

void CheckFormationSpace(TBX_Fight& f) {
  const Human& own = f.Own();
  const uint8_t k = f.BattleKind;
  const bool siege = k == 5 || k == 11 || k == 13 || k == 15;
  // In these battles outside a siege the count stays 0, so each formation in the table fails for
  // lack of room.
  const bool noRoom = !siege && f.BattleNumber >= 9601 && f.BattleNumber <= 9603;
  int32_t count = 0;
  if (!noRoom) {
    for (int32_t r = 0; r <= f.GridExtent && r < BattleGrids::Size; ++r) {
      if (siege && IsInSafeZone(f, r)) continue;
      for (int32_t c = 0; c <= f.GridExtent && c < BattleGrids::Size; ++c) {
        const FieldGridCell& cell = f.Cell(r, c);
        // Counts marks of the whole camp on walkable cells, not just those of the own formation.
        if (f.Walk(r, c).Walkable != 0 && cell.FormationMark != 0 && cell.FormationCamp == own.Camp) ++count;
      }
    }
  }
  if (own.DeployArt != 0 && count < FormationNeedOf(own.DeployArt)) f.FormationNoSpace = 1;
}

void OnFormationAnnounced(TBX_Fight& f, int32_t slot) {
  if (slot < 0 || slot >= TBX_Fight::SlotCount) return;
  // MarkFormationCell only ever raises these two flags, so they must be cleared before the cells
  // are laid.
  f.FormationNoSpace = 0;
  f.FormationCellsChanged = 0;
  MarkBattleCells(f, 4, slot);
  if (slot != 0) return;
  CheckFormationSpace(f);
  if (f.FormationNoSpace != 0) {
    RulesNotice("空间不足,布阵失败");
    // Cleared before sending, because message 236 carries DeployArt and zero withdraws the
    // formation.
    f.Own().DeployArt = 0;
    SendBattleCommand(236, 0, 0);
  } else {
    RulesNotice("布阵成功");
  }
}

void EvaluateFormations(TBX_Fight& f) {
  Human& own = f.Own();
  if (OwnRole != nullptr) {
    const uint16_t* prepared = OwnRole->PreparedArts;
    own.ItemSlots[0] = 0;
    for (int32_t i : {2, 3, 4, 11}) own.ItemSlots[i] = static_cast<int16_t>(prepared[i]);
    // 3800 is entered as 2307 so that dividing by 100 gives school 23; ApplyFormationArt makes the
    // same exception.
    if (prepared[11] == 3800) own.ItemSlots[11] = 2307;
    own.CurrentArt = prepared[10] * 100 + 1;
  }
  std::array<int32_t, 255> counters{};
  bool skip = false;
  const int32_t high = f.PeopleHighWater;
  for (int32_t j = 0; j < high && !skip; ++j) {
    Human& h = f.People[j];
    const int32_t w = FormationWeaponClass(f, j);
    if (w < 0 || h.InUse == 0 || h.Down != 0 || h.Row > 250 || h.Column > 250) continue;
    const FieldGridCell& cell = f.Cell(h.Row, h.Column);
    if (cell.FormationMark == 0 || cell.FormationCamp != h.Camp) continue;
    // The fighter must have prepared the very formation that covers its cell.
    if (h.CurrentArt == 0 || h.CurrentArt != cell.FormationId) continue;
    const int32_t artSlot = WeaponClassToArtSlot(w);
    if (artSlot == 0) continue;
    const int32_t art = h.ItemSlots[artSlot];
    if (art == 0 || art / 100 != cell.FormationSchool) continue;
    // Two fighters on one cell end the whole count, not just this fighter's turn. Those counted
    // earlier stay counted.
    for (int32_t o = 0; o < high; ++o)
      if (o != j && f.People[o].Row == h.Row && f.People[o].Column == h.Column) skip = true;
    if (skip) break;
    int32_t v = w;
    // The own fighter's fit is tested with the weapon of its role, though its art slot was chosen
    // by the class shown on the map.
    if (j == 0) v = OwnRoleWeaponClass();
    const int32_t a = cell.FormationRoleA, b = cell.FormationRoleB;
    const bool fits = v == RoleSlotToWeaponClassA(a) || v == RoleSlotToWeaponClassB(a) ||
                      v == RoleSlotToWeaponClassA(b) || v == RoleSlotToWeaponClassB(b);
    // Camp 255 has no counter.
    if (fits && h.Camp < 255) ++counters[h.Camp];
  }
  // Kept before the loop overwrites InFormation, since the messages below depend on the change.
  const bool wasIn = own.InFormation != 0;
  for (int32_t j = 0; j < high; ++j) {
    Human& h = f.People[j];
    // The member count must equal the need exactly: 101901 needs 3, so 2 or 4 do not establish it.
    // Without the test for a nonzero need, a camp 0 fighter on an emptied cell would pass with 0
    // equal to 0.
    h.FormationMembers = h.Camp < 255 ? static_cast<uint8_t>(counters[h.Camp]) : 0;
    bool in = false;
    if (h.Row <= 250 && h.Column <= 250) {
      const FieldGridCell& cell = f.Cell(h.Row, h.Column);
      in = cell.FormationNeed != 0 && cell.FormationCamp == h.Camp &&
           cell.FormationNeed == h.FormationMembers;
    }
    h.InFormation = in ? 1 : 0;
  }
  // Only a fighter who laid a formation reports entering, but leaving is reported in either case.
  if (own.InFormation != 0 && !wasIn && own.DeployArt != 0) SendBattleCommand(232, 1, 0);
  if (wasIn && own.InFormation == 0) {
    SendBattleCommand(232, 0, 0);
    CancelSelectionIfAiming(f);
  }
}

void DissolveFormation(TBX_Fight& f, int32_t slot) {
  if (slot < 0 || slot >= TBX_Fight::SlotCount) return;
  Human& h = f.People[slot];
  // Zeroed first so that MarkBattleCells sees no pattern for this fighter. LeaveFormation comes
  // before the marking because it reads the cell's FormationId.
  h.DeployArt = 0;
  LeaveFormation(f, h);
  f.FormationNoSpace = 0;
  f.FormationCellsChanged = 0;
  MarkBattleCells(f, 4, slot);
  for (int32_t j = 0; j < f.PeopleHighWater; ++j) {
    Human& m = f.People[j];
    if (m.Camp != h.Camp) continue;
    LeaveFormation(f, m);
    if (j == 0) SendBattleCommand(232, 0, 0);
  }
  if (h.Camp == f.Own().Camp) CancelSelectionIfAiming(f);
}

void CancelOwnFormation(TBX_Fight& f) {
  if (f.Own().DeployArt == 0) return;
  // The marking and the message both read DeployArt, so it is cleared ahead of them.
  f.Own().DeployArt = 0;
  MarkBattleCells(f, 4, 0);
  SendBattleCommand(236, 0, 0);
}

void IssueFormationCommand(TBX_Fight& f, int32_t s) {
  Human& own = f.Own();
  const int32_t move = s * 100 + 1;
  // Arrays and formations exclude each other, so each branch first withdraws the other sort.
  // Choosing the array already in force only ends it.
  if (s >= 4127 && s <= 4130) {
    if (own.DeployArt != 0) {
      own.DeployArt = 0;
      SendBattleCommand(236, 0, 0);
    }
    if (own.GroupFormation == move) {
      SendArrayMessage(f, 0);
      return;
    }
    if (ArrayKindOfMove(own.GroupFormation) != 0) SendArrayMessage(f, 0);
    SendArrayMessage(f, move);
    f.CommandState.OwnActionMode() = 0;
    return;
  }
  if (own.GroupFormation != 0) SendArrayMessage(f, 0);
  SendBattleCommand(231, 0, 0);
  if (own.DeployArt != 0 && own.DeployArt != move) {
    own.DeployArt = 0;
    SendBattleCommand(236, 0, 0);
  }
  // Set before sending, as 236 carries it. A switch to another formation therefore sends 236
  // twice, first with zero and then with the new move.
  own.DeployArt = move;
  SendBattleCommand(236, 0, 0);
  f.CommandState.OwnActionMode() = 0;
}

void ApplyFormationArt(TBX_Fight& f, int32_t artId) {
  Human& own = f.Own();
  if (own.InFormation == 0 || own.Row > 250 || own.Column > 250) return;
  const int32_t id = f.Cell(own.Row, own.Column).FormationId;
  const int32_t school = FormationSchoolOf(id);
  int32_t art = artId;
  // An art of the formation's school is replaced by the formation art: on 101901, art 1002 has
  // school 10 and becomes 1019, giving MoveId 101901. An art of another school is kept, so 1205
  // gives 120501.
  if (school == artId / 100 || (artId == 3800 && school == 23)) art = id / 100;
  own.MoveId = art * 100 + 1;
  own.MoveLevel = OwnRole != nullptr ? OwnRole->GetMartialArtLevel(static_cast<uint16_t>(art)) : 0;
}

}  // namespace battle_rules
