/*
 * Sets up and tears down the state of one battle and gives the rest of the battle code checked
 * access to it. Create and Destroy belong together: the first saves the music and starts the
 * battle's, the second puts music, weather and control bar back before deleting. Grid accessors
 * throw RangeError outside their range, and the writable ones for walk cells, counts and reach
 * marks also tell the grids that something may change. Stopwatches, timers and pictures are
 * reached through one-based numbers, with 0 for none. Countdown text, markers, attack pause and
 * weapon checks build on the same state.
 */
#include "battle/bx_fight.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "battle/bx.h"
#include "battle/bx_setup.h"
#include "battle/bx_commands.h"
#include "battle/bx_input.h"
#include "battle/bx_pictures.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "chars/role/role_battle_rules.h"
#include "platform/errors.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "res/item_table.h"
#include "res/soundform.h"
#include "res/vrn_time.h"
#include "stage/gk_stagectrl.h"
#include "net/gk_commute.h"
#include "world/gk_scenectrl.h"
#include "windows/vrn_kfmanager.h"
#include "world/overlays/b_weathermanager.h"

// Create and Destroy do not assign this pointer, so the code that owns the fight has to keep it in
// step. Users test it for null first.
TBX_Fight* CurrentFight = nullptr;
// The bare move duration that AttackDelay last worked out, without the pause it adds.
int32_t LastAttackTiming = 0;

namespace {

// A fighter's timed picture comes from the move-picture archives that the
// martial-arts data holds open, the first that has the name in this order
// (KongFu2, 7, 6, 5, 4, 3, then KongFu); a closed archive is skipped. It goes
// into the battle screen's pictures under its name, once; no hit leaves it
// out, and its drawing is then skipped.
void LoadFighterPicture(const std::string& name) {
  if (BattleScreen == nullptr || KFData == nullptr || BattleScreen->Pictures.Get(name) != nullptr) return;
  static constexpr size_t kOrder[] = {2, 7, 6, 5, 4, 3, 1};
  for (size_t n : kOrder) {
    Tgk_MrgFile* archive = KFData->PictureArchives[n].get();
    if (archive == nullptr || archive->IndexOf(name) < 0) continue;
    BattlePictureSources sources;
    sources.Order.push_back(archive);
    // The image gets only a name, so the archive to search is handed over through this global. It
    // has to be put back on both the normal and the failed path, because sources is a local that
    // ends with this loop pass.
    BattlePictureSources* saved = ActivePictureSources;
    ActivePictureSources = &sources;
    std::unique_ptr<TMyImage> image;
    try {
      image = std::make_unique<TMyImage>(name, 1);
    } catch (const GameError&) {
      image.reset();  // a damaged entry leaves the picture out
    }
    ActivePictureSources = saved;
    // A damaged hit ends the search; later archives are not tried for the same name.
    if (image == nullptr || image->Picture == nullptr) return;
    image->Picture->SetTransparent(1);
    BattleScreen->Pictures.ByName[name] = std::move(image);
    return;
  }
}

}  // namespace

// The grids hold only numbers whose starting value is 0, so zero-filled
// storage is a whole grid record (an aggregate of plain arrays begins its
// life in storage that calloc returns).
static_assert(std::is_aggregate_v<BattleGrids> && std::is_trivially_destructible_v<BattleGrids>);

// The grids come from calloc, so they must go back through free; delete would not match.
void TBX_Fight::FreeGrids::operator()(BattleGrids* grids) const { std::free(grids); }

TBX_Fight::TBX_Fight() {
  ownGrids_.reset(static_cast<BattleGrids*>(std::calloc(1, sizeof(BattleGrids))));
  // calloc reports failure with null instead of throwing, so it is turned into the exception that
  // new would raise.
  if (ownGrids_ == nullptr) throw std::bad_alloc();
  Grids = ownGrids_.get();
  // People slot 0 and every NPC slot own a stopwatch.
  People[0].Watch = 1;
  for (int32_t k = 0; k < SlotCount; ++k) Npcs[k].Watch = static_cast<uint16_t>(2 + k);
}

// The caller owns the result and should end it with Destroy, not a plain delete, or the battle
// music and the other changed state would stay.
TBX_Fight* TBX_Fight::Create() {
  auto* fight = new TBX_Fight();
  fight->SwitchMusic(2);
  // Only a server-granted game master whose character is one of the
  // special game-master characters holds the NPCs back.
  if (GameStage != nullptr && GameStage->IsGmSpecialKind(0) &&
      (BattleScreen == nullptr || BattleScreen->RequestByte5 != 6))
    fight->NpcHold = 1;
  return fight;
}

void TBX_Fight::Destroy(TBX_Fight* fight) {
  if (fight == nullptr) return;
  if (OwnRole != nullptr && OwnRole->BattleEndValue >= 10000 && OwnRole->CompareItemCount(58494, 0, 1) &&
      GameLink != nullptr)
    GameLink->QueueMessage(std::string("\x31\x0F", 2));
  // The scene learns where the player goes back to, and the map's own
  // weather comes back in place of the battle ground's.
  if (GameScene != nullptr) {
    // BattleReturn is used here and cleared further down, so the order must stay. Values other
    // than 1 and 2 leave ReturnFlag as it is.
    if (GameScene->BattleReturn == 1) GameScene->ReturnFlag = 1;
    else if (GameScene->BattleReturn == 2) GameScene->ReturnFlag = 0;
  }
  if (MapCharacters != nullptr && MapCharacters->OwnMan != nullptr)
    UpdateSeasonWeather(MapCharacters->OwnCharacter().MapNumber);
  if (GameScene != nullptr) GameScene->BattleReturn = 0;
  RestoreControlBarText(*fight);
  // Has to run before the delete: the name of the music to return to is stored in the fight
  // itself.
  fight->SwitchMusic(1);
  delete fight;
}

// Phase 2 starts the battle music and remembers what was playing; phase 1 goes back to it. Other
// phases do nothing.
void TBX_Fight::SwitchMusic(int32_t phase) {
  if (phase == 2) {
    MusicBeforeBattle = CurrentMusicName;
    // The screen's kind is preferred because Create calls this right after construction, before
    // anything could give the new fight its kind.
    const int32_t kind = BattleScreen != nullptr ? BattleScreen->BattleKind : BattleKind;
    static constexpr int32_t kFight3Kinds[] = {3, 5, 6, 7, 9, 10, 11, 12, 13, 15, 18, 19, 22,
                                               23, 24, 25, 26, 28, 29, 31, 32};
    const bool fight3 = std::find(std::begin(kFight3Kinds), std::end(kFight3Kinds), kind) != std::end(kFight3Kinds);
    PlayedMusic = fight3 ? "Fight3" : "Fight";
    PlayMusic(PlayedMusic);
  } else if (phase == 1) {
    const uint16_t map = GameScene != nullptr ? GameScene->MapNumber : 0;
    // Maps 9800..9899 get "sea" in place of the remembered music: 9812 / 100 is 98.
    PlayedMusic = map / 100 == 98 ? std::string("sea") : MusicBeforeBattle;
    PlayMusic(PlayedMusic);
  }
}

// Storage is shifted by one to make room for a border, so -1 is a valid row or column and Cell(-1,
// -1) is Cells[0][0].
FieldGridCell& TBX_Fight::Cell(int32_t r, int32_t c) {
  if (r < -1 || c < -1 || r >= BattleGrids::Size || c >= BattleGrids::Size) throw RangeError("grid cell out of range");
  return Grids->Cells[r + 1][c + 1];
}

namespace {

WalkCell& WalkAt(BattleGrids& g, int32_t r, int32_t c) {
  if (r < 0 || c < 0 || r >= BattleGrids::Size || c >= BattleGrids::Size) throw RangeError("walk cell out of range");
  return g.Walk[r][c];
}

// The count and mark planes carry a border row and column (-1).
uint16_t& OccupancyAt(BattleGrids& g, int32_t r, int32_t c, int32_t camp) {
  if (r < -1 || c < -1 || r >= BattleGrids::Size || c >= BattleGrids::Size || camp < 0 ||
      camp >= BattleGrids::Camps)
    throw RangeError("occupancy out of range");
  return g.Occupancy[camp][r + 1][c + 1];
}

uint16_t& ReachMarkAt(BattleGrids& g, int32_t r, int32_t c, int32_t mark) {
  if (r < -1 || c < -1 || r >= BattleGrids::Size || c >= BattleGrids::Size || mark < 0 || mark > 3)
    throw RangeError("reach mark out of range");
  return g.ReachMarks[mark][r + 1][c + 1];
}

}  // namespace

// The row is reported as changed at the call, because the caller may write through the reference.
// Reading through this overload reports a change too, so use the const one for plain reads, and do
// not keep the reference for a later write, which would go unreported.
WalkCell& TBX_Fight::Walk(int32_t r, int32_t c) {
  WalkCell& cell = WalkAt(*Grids, r, c);
  Grids->WalkRowChanged(r);
  return cell;
}

const WalkCell& TBX_Fight::Walk(int32_t r, int32_t c) const { return WalkAt(*Grids, r, c); }

uint16_t& TBX_Fight::Occupancy(int32_t r, int32_t c, int32_t camp) {
  uint16_t& count = OccupancyAt(*Grids, r, c, camp);
  // Only the row of this one camp is reported, unlike ReachMark, which makes the grids forget the
  // cost field with each writable access.
  Grids->CountRowChanged(r, camp);
  return count;
}

uint16_t TBX_Fight::Occupancy(int32_t r, int32_t c, int32_t camp) const { return OccupancyAt(*Grids, r, c, camp); }

uint16_t& TBX_Fight::ReachMark(int32_t r, int32_t c, int32_t mark) {
  uint16_t& m = ReachMarkAt(*Grids, r, c, mark);
  Grids->ForgetCostField();
  return m;
}

uint16_t TBX_Fight::ReachMark(int32_t r, int32_t c, int32_t mark) const { return ReachMarkAt(*Grids, r, c, mark); }

CellEffect& TBX_Fight::Effect(int32_t r, int32_t c) {
  if (r < 0 || c < 0 || r >= BattleGrids::Size || c >= BattleGrids::Size) throw RangeError("cell effect out of range");
  return Grids->Effects[r][c];
}

// Watch numbers are one-based: person 0 has 1 and NPC slot k has 2 + k, so 1 + SlotCount is the
// last one. A fighter with 0 has no stopwatch and must not be passed.
TGTime& TBX_Fight::WatchOf(const Human& h) {
  if (h.Watch == 0 || h.Watch > 1 + SlotCount) throw RangeError("fighter without a stopwatch");
  return FighterWatches[h.Watch - 1];
}

// The handle is the new size of the list, so the first timer is 1 and 0 stays free for none. The
// limit keeps the handle within 16 bits.
uint16_t TBX_Fight::NewKTimer() {
  if (KTimers.size() >= 65535) throw RangeError("too many fighter timers");
  KTimers.emplace_back();
  return static_cast<uint16_t>(KTimers.size());
}

KTime* TBX_Fight::TimerOf(uint16_t handle) {
  return handle == 0 || handle > KTimers.size() ? nullptr : &KTimers[handle - 1];
}

// The handle is given out even when no archive has the picture.
uint16_t TBX_Fight::NewImage(const std::string& picture) {
  if (Images.size() >= 65535) throw RangeError("too many fighter pictures");
  LoadFighterPicture(picture);
  Images.push_back(TKImage{{}, picture});
  return static_cast<uint16_t>(Images.size());
}

TKImage* TBX_Fight::ImageOf(uint16_t handle) {
  return handle == 0 || handle > Images.size() ? nullptr : &Images[handle - 1];
}

// A negative bound means the fight's own FighterLimit, and either one is cut to SlotCount. The
// first used slot with the id wins.
Human* TBX_Fight::FindPerson(int32_t charId, int32_t bound) {
  const int32_t end = std::min<int32_t>(bound < 0 ? FighterLimit : bound, SlotCount);
  for (int32_t i = 0; i < end; ++i)
    if (People[i].InUse != 0 && People[i].CharId == charId) return &People[i];
  return nullptr;
}

// An NPC id carries its slot: 100312345 leaves 312345, and division by 100000 gives slot 3. The
// full id must still match, so an old id finds nothing once the slot holds another NPC. A slot
// beyond the table throws instead of giving null.
Human* TBX_Fight::FindNpc(int32_t id) {
  if (id < 100000000) return nullptr;
  const int32_t slot = (id % 100000000) / 100000;
  if (slot >= SlotCount) throw RangeError("NPC slot out of range");
  Human& h = Npcs[slot];
  return h.InUse != 0 && h.CharId == id ? &h : nullptr;
}

// ---- the countdown banner --------------------------------------------------

void TJumpTimeText::Reset() {
  Active = 0;
  Kind = 0;
  Seconds = 0;
  Watch.Restart();
}

void TJumpTimeText::Start(uint8_t kind, int32_t seconds) {
  Active = 1;
  Kind = kind;
  Seconds = seconds;
  Watch.Restart();
}

// Asking can change the state: once more than 1000 ms have passed since Start, the banner resets
// itself. Seconds is not counted down here, so each new value on show needs its own Start.
bool TJumpTimeText::IsShowing() {
  if (Seconds <= 0 || Kind == 0 || Active != 1) return false;
  if (Watch.ElapsedMs() <= 1000) return true;
  Reset();
  return false;
}

// Any kind but 1 leaves text untouched. The seconds are widened before the multiplication so that
// the milliseconds cannot overflow 32 bits.
void TJumpTimeText::GetText(std::string& text) const {
  if (Kind != 1) return;
  text = std::string("模拟比武再过 ") + VrnTime_New::DurationText(static_cast<int64_t>(Seconds) * 1000) + " 即将结束";
}

// ---- marker lists ------------------------------------------------------------

int32_t FindMarker(const TBX_Fight& fight, int32_t list, int32_t x, int32_t y) {
  if (list < 1 || list > 3) return -1;
  const auto& records = fight.MarkerLists[list - 1];
  for (int32_t i = 0; i < TBX_Fight::MarkerCapacity; ++i)
    if (records[i].X == x && records[i].Y == y) return i;
  return -1;
}

// remove 0 adds, 1 takes away, and any other value does nothing. Adding does not look for
// duplicates, and removal drops only the first marker at the point.
void UpdateBattleMarkers(TBX_Fight& fight, int32_t list, int32_t x, int32_t y, int32_t id, int32_t remove) {
  if (list < 1 || list > 3) return;
  auto& records = fight.MarkerLists[list - 1];
  int32_t& count = fight.MarkerCounts[list - 1];
  if (remove == 0) {
    // A full list drops new markers instead of writing past its end.
    if (count < 0 || count >= TBX_Fight::MarkerCapacity) return;
    records[count] = MarkerRecord{1, id, x, y};
    ++count;
    return;
  }
  if (remove != 1) return;
  const int32_t at = FindMarker(fight, list, x, y);
  // FindMarker scans the whole capacity, so it may hit an unused record; an index at or past count
  // is therefore no match.
  if (at < 0 || at >= count) return;
  // Closes the gap and keeps the order: with four markers, removing index 1 moves 2 and 3 down and
  // clears index 3.
  for (int32_t i = at; i + 1 < count; ++i) records[i] = records[i + 1];
  records[count - 1] = MarkerRecord{};
  --count;
}

// ---- the own attack's pause ---------------------------------------------------

int32_t AttackDelay(TBX_Fight& fight) {
  // Gives the move's duration plus a pause, or 0 when the move is not the one last animated. With
  // haste, c shrinks as the level grows; levels below 20 or above 600 keep 10. The pause 500 / (11
  // - c) is 500 for c 10, 100 for 6 and 45 for 0, and the divisor never drops below 1.
  const Human& own = fight.People[0];
  if (own.MoveId != fight.LastAnimatedMoveId) return 0;
  const bool haste = KnowsHasteArt();
  int32_t c = 10;
  if (haste) {
    const int32_t level = own.MoveLevel;
    if (level >= 20 && level <= 39) c = 9;
    else if (level >= 40 && level <= 59) c = 8;
    else if (level >= 60 && level <= 79) c = 6;
    else if (level >= 80 && level <= 99) c = 4;
    else if (level >= 100 && level <= 299) c = 2;
    else if (level >= 300 && level <= 600) c = 0;
  }
  // Set before the duration is asked for, so it counts there as well, and it gives the 45 pause
  // even without haste.
  if (IsTopTierArt(own.MoveId)) c = 0;
  const int32_t t = static_cast<int32_t>(GetMoveDuration(own.MoveId, c));
  LastAttackTiming = t;
  if (haste || c == 0) return t + 500 / (11 - c);
  return t + 500;
}

// ---- weapons ---------------------------------------------------------------------

void CancelBattleSelection() {
  // With no fight running there is only the role's pending flag to clear.
  if (CurrentFight != nullptr) CancelBattleSelection(*CurrentFight);
  else if (OwnRole != nullptr) OwnRole->BattleSelectionPending = 0;
}

int32_t WeaponClassOf(uint16_t itemId) {
  // The plain-attack codes 101..105 name no weapon.
  if (itemId >= 101 && itemId <= 105) itemId = 0;
  // Index 0 means the item is unknown. Item kinds 1..5 become classes 11..15, and everything else
  // is class 0, no weapon.
  const uint16_t index = ItemIndexOfId(itemId);
  if (index == 0) return 0;
  const uint8_t kind = ItemTable[index].Kind();
  return kind >= 1 && kind <= 5 ? 10 + kind : 0;
}

bool TBX_Fight::WeaponFitsSkillItem(uint16_t itemId) const {
  const uint16_t weapon = OwnRole != nullptr ? OwnRole->WornSlots[5].ItemId : 0;
  int32_t weaponClass = 0;
  // These six ids take their class from the table instead of their item record: 15901 counts as no
  // weapon, 15903 as class 14.
  if (weapon >= 15901 && weapon <= 15906) {
    static constexpr int32_t kSpecialClasses[6] = {0, 11, 14, 12, 15, 13};
    weaponClass = kSpecialClasses[weapon - 15901];
  } else if (weapon != 0) {
    weaponClass = WeaponClassOf(weapon);
  }
  // This group wants no weapon of classes 11..15, so empty hands fit. The groups below each demand
  // one exact class, and an item outside all groups never fits.
  if ((itemId >= 58603 && itemId <= 58611) || (itemId >= 58630 && itemId <= 58632))
    return weaponClass < 11 || weaponClass > 15;
  if (itemId >= 58612 && itemId <= 58620) return weaponClass == 12;
  if (itemId >= 58621 && itemId <= 58623) return weaponClass == 11;
  if (itemId >= 58624 && itemId <= 58629) return weaponClass == 13;
  if (itemId >= 58633 && itemId <= 58635) return weaponClass == 15;
  return false;
}

