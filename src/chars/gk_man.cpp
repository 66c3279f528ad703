/*
 * Keeps one character's state and fills it from server records. Names, faction and figure are not
 * stored here: they go to the player record found by Id, and are dropped or read as empty when
 * there is none, so SetId has to come before a record is loaded. The loaders check the size and
 * the text lengths first, then read fixed offsets; both appearance loaders end in ApplyAppearance,
 * which places the character and then attaches its followers. The click and target tests all
 * depend on the same Group, Action and StatusCode.
 */
#include "chars/gk_man.h"

#include <algorithm>
#include <array>
#include <memory>
#include <initializer_list>
#include <utility>

#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "chars/man_effect_draw.h"
#include "chars/man_utils.h"
#include "features/family/mir_childmanager.h"
#include "features/orgs/gk_group.h"
#include "platform/errors.h"
#include "net/gk_commute.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "stage/gk_stagectrl.h"
#include "world/map/gk_mapctrl.h"

namespace {

// Reads up to four bytes, lowest first: 10 27 gives 0x2710 = 10000. The caller has to make sure
// that they lie within the record. The cast through uint8_t keeps a byte of 80 or above from being
// sign-extended where char is signed.
uint32_t Le(const std::string& r, size_t at, size_t bytes) {
  uint32_t v = 0;
  for (size_t i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(r[at + i])) << (8 * i);
  return v;
}

// A short string (length byte and up to max bytes) at the offset; RangeError
// for a length beyond the field.
std::string ShortString(const std::string& r, size_t at, size_t max) {
  const size_t n = static_cast<uint8_t>(r[at]);
  // A field takes max + 1 bytes, so a name at 4 with max 16 ends at 20 and the next one can start
  // at 21. Without this test a wrong length would read into the fields behind it.
  if (n > max) throw RangeError("text longer than its field");
  return r.substr(at + 1, n);
}

// The blank codes that show as A1 B7 at either end of a shown name.
bool IsShownBlank(uint8_t lead, uint8_t trail) {
  const auto code = static_cast<uint16_t>((lead << 8) | trail);
  if (code == 0xC858 || code == 0xFD74 || code == 0xFCAB || code == 0xFC61) return false;
  return IsBlankCode(2, lead, trail);
}

struct Range {
  uint16_t From, To;
};

bool InRanges(std::initializer_list<Range> ranges, int32_t key) {
  for (const auto& r : ranges)
    if (key >= r.From && key <= r.To) return true;
  return false;
}

// The squared radius of the held-tool reach, 0 for a tool with none.
int64_t ToolReach(int32_t tool) {
  // The answers are squares, to be compared with a squared distance without taking a root: 3600 is
  // 60 pixels, 22500 is 150, 32400 is 180 and 6400 is 80.
  if (InRanges({{16121, 16125}, {44201, 44205}, {44211, 44211}, {44218, 44222}, {44226, 44229}, {44231, 44231},
                {45014, 45014}, {45026, 45026}, {45036, 45036}, {45040, 45040}, {45214, 45214}, {45269, 45269},
                {45321, 45321}, {45408, 45408}, {45428, 45428}, {55001, 55003}, {55028, 55048}, {59601, 59630},
                {59634, 59663}, {59667, 59696}},
               tool))
    return 3600;
  if (InRanges({{45001, 45001}, {45018, 45018}, {45033, 45033}, {45037, 45037}}, tool)) return 22500;
  if (InRanges({{45002, 45002}, {45405, 45405}, {45425, 45425}}, tool)) return 32400;
  if (InRanges({{45007, 45007}, {45010, 45010}, {45021, 45021}, {45023, 45023}, {45034, 45035}, {45038, 45039},
                {45401, 45401}, {45403, 45403}, {45421, 45421}, {45423, 45423}},
               tool))
    return 6400;
  return 0;
}

}  // namespace

Tgk_Man::Tgk_Man() = default;

Tgk_Man::~Tgk_Man() {
  // The followers were built with a pointer to this character, so they are freed here, while its
  // members still exist.
  Dismount();
  Cart.reset();
  Escort.reset();
  Third.reset();
  Fourth.reset();
  HidePet();
}

// ---- identity -----------------------------------------------------------------

void Tgk_Man::SetId(int32_t id) {
  Id = id;
  if (PlayerRoster != nullptr && PlayerRoster->IndexOfId(id) < 0) PlayerRoster->AddPlayer(id);
}

Tgk_Player* Tgk_Man::Player() const {
  // Looked up by id each time: a record may leave the known players while
  // the character stays, and must not be reached through a stale link.
  // The index found last time is tried first (a drawn frame asks many times).
  if (PlayerRoster == nullptr) return nullptr;
  // The kept index is just a hint: the id comparison decides, and when the record has moved or
  // gone, one search replaces the index.
  if (Tgk_Player* p = PlayerRoster->GetByIndex(playerIndex_); p != nullptr && p->Id == Id) return p;
  playerIndex_ = PlayerRoster->IndexOfId(Id);
  return PlayerRoster->GetByIndex(playerIndex_);
}

std::string Tgk_Man::GetName() const {
  const Tgk_Player* p = Player();
  return p != nullptr ? p->Name : std::string();
}

void Tgk_Man::SetName(const std::string& name) {
  if (Tgk_Player* p = Player()) p->SetName(name);
}

std::string Tgk_Man::GetSecondName() const {
  const Tgk_Player* p = Player();
  return p != nullptr ? p->SecondName : std::string();
}

uint8_t Tgk_Man::GetProfession() const {
  const Tgk_Player* p = Player();
  return p != nullptr ? p->Profession : 0;
}

void Tgk_Man::SetProfession(uint8_t code) {
  if (Tgk_Player* p = Player()) p->Profession = code;
}

uint8_t Tgk_Man::GetFigure() const {
  const Tgk_Player* p = Player();
  return p != nullptr ? p->Figure : 0;
}

void Tgk_Man::SetFigure(uint8_t code) {
  if (Tgk_Player* p = Player()) p->Figure = code;
}

int32_t Tgk_Man::GetAttribute23() const {
  if (IsOwn()) return OwnRole != nullptr ? OwnRole->Attribute23 : 0;
  const Tgk_Player* p = Player();
  return p != nullptr ? static_cast<int32_t>(p->Value32) : 0;
}

bool Tgk_Man::IsOwn() const { return MapCharacters != nullptr && MapCharacters->OwnId() == Id; }

std::string Tgk_Man::GetDisplayName() const {
  static const std::string kNoName;
  const Tgk_Player* p = Player();
  const std::string& source = p != nullptr ? p->Name : kNoName;
  // The shown form is rebuilt when the source name changes and reused otherwise. Both strings
  // start empty, which is already the right form of an empty name.
  if (source != shownNameOf_) {
    shownNameOf_ = source;
    shownName_ = source;
    shownNameCut_ = false;
    std::string& name = shownName_;
    const size_t n = name.size();
    for (size_t i = 0; i < n;) {
      const auto b = static_cast<uint8_t>(name[i]);
      // A byte of 80 or above starts a two-byte code. Both bytes are stepped over together, so a
      // trailing byte is never taken for a space or a lead byte.
      if (b >= 0x80) {
        if (i + 1 >= n) {
          shownNameCut_ = true;
          // n still holds the old length, so the loop must end here; the flag makes later calls
          // for the same name return empty as well.
          name.clear();
          break;
        }
        const bool atEnd = i == 0 || i + 2 == n;
        if (atEnd && IsShownBlank(b, static_cast<uint8_t>(name[i + 1]))) {
          name[i] = '\xA1';
          name[i + 1] = '\xB7';
        }
        i += 2;
        continue;
      }
      // Only the first and last byte are tested: a space between two words stays a space.
      if ((i == 0 || i + 1 == n) && (b == 0 || b == ' ')) name[i] = '\x0A';
      ++i;
    }
  }
  if (shownNameCut_) return std::string();
  // Players met through a cross-server connection carry their home server.
  if (GameLink != nullptr && GameLink->OnSecondServer)
    return Tgk_StageCtrl::ShortenName(ServerName, GameStage != nullptr && GameStage->ShortServerNames != 0) + " " +
           shownName_;
  return shownName_;
}

// ---- tests and click ids ---------------------------------------------------------

bool Tgk_Man::IsSelectable() const {
  if (Action == 2 || Action == 3) return false;
  return Group == nullptr || GroupLeader != 0;
}

int32_t Tgk_Man::GetClickId() const {
  if (IsOwn() || StatusCode != 0 || Group != nullptr || Action == 2 || Action == 3 || Id == 0) return -1;
  return Id;
}

namespace {
// The own character and its group (the group's id is its leader's) are
// never an action target.
int32_t UnlessOwn(int32_t answer) {
  const Tgk_Man* own = MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr;
  if (own != nullptr && (answer == own->Id || (own->Group != nullptr && answer == own->Group->LeaderId))) return -1;
  return answer;
}
}  // namespace

// A grouped character answers with its group's id, so acting on a member acts on the leader. A
// status other than 0 gives -1 here, while GetBattleTargetId demands status 2, so at most one of
// the two names a target at a time.
int32_t Tgk_Man::GetTargetId() const {
  if (Id >= 100 && Id <= 300) return -1;
  if (IsOwn() || StatusCode != 0 || Action == 2 || Action == 3) return -1;
  return UnlessOwn(Group != nullptr ? GroupTargetId : Id);
}

int32_t Tgk_Man::GetBattleTargetId() const {
  if (StatusCode != 2) return -1;
  if (IsOwn() || Action == 2 || Action == 3) return -1;
  return UnlessOwn(Group != nullptr ? GroupTargetId : Id);
}

namespace {
bool WithinReach(const Tgk_Man& m, int32_t x, int32_t y, int64_t reach2) {
  if (reach2 == 0) return false;
  // The point is on the screen and the character on the map, so the view origin is subtracted
  // first. The arithmetic is 64-bit so that far distances do not overflow when squared. With reach
  // 3600, offsets of 36 and 48 give 1296 + 2304 = 3600, which is just inside.
  const int64_t vx = MapView != nullptr ? MapView->OriginX : 0;
  const int64_t vy = MapView != nullptr ? MapView->OriginY : 0;
  const int64_t dx = m.X - vx - x, dy = m.Y - vy - y;
  return dx * dx + dy * dy <= reach2;
}
}  // namespace

bool Tgk_Man::IsInToolReach(int32_t x, int32_t y) const {
  return WithinReach(*this, x, y, ToolReach(OwnRole != nullptr ? OwnRole->ToolItem : 0));
}

bool Tgk_Man::IsInComposeReach(int32_t x, int32_t y) const {
  const int32_t tool = OwnRole != nullptr ? OwnRole->ComposeToolItem : 0;
  const bool listed = InRanges({{45003, 45004}, {45009, 45009}, {45012, 45013}, {45019, 45019}, {45022, 45022},
                                {45025, 45025}},
                               tool);
  return WithinReach(*this, x, y, listed ? 25600 : 0);
}

bool Tgk_Man::IsInReachFor(int32_t kind, int32_t x, int32_t y) const {
  const bool listed = InRanges({{41003, 41003}, {41006, 41006}, {41027, 41027}, {41262, 41268}, {42001, 42003},
                                {42115, 42116}, {45411, 45411}, {45431, 45431}},
                               kind);
  return WithinReach(*this, x, y, listed ? 25600 : 0);
}

// ---- worn items ---------------------------------------------------------------------

namespace {
int WornSlotOf(int32_t category) { return category == 1 ? 0 : category == 3 ? 1 : category == 6 ? 2 : -1; }
}  // namespace

void Tgk_Man::SetWornItem(int32_t category, uint16_t itemId, uint8_t extra, uint16_t value) {
  const int s = WornSlotOf(category);
  if (s < 0) return;
  // The running battle's own fighter changes with what the own character
  // puts on; another character's pieces are only shown.
  if (GameStage != nullptr && IsOwn()) GameStage->ApplyWornItemEffect(itemId, 0, extra);
  Worn[static_cast<size_t>(s)] = WornSlot{itemId, value, extra};
}

void Tgk_Man::ClearWornItem(int32_t category) {
  const int s = WornSlotOf(category);
  if (s < 0) return;
  // This refers to the slot itself, so the stage has to be told the item and its extra value
  // before the slot is emptied.
  const WornSlot& old = Worn[static_cast<size_t>(s)];
  if (GameStage != nullptr && IsOwn()) GameStage->ApplyWornItemEffect(old.ItemId, 1, old.Extra);
  Worn[static_cast<size_t>(s)] = WornSlot{};
}

void Tgk_Man::DropChildRecord() {
  if (HasChild == 0 || IsOwn() || ChildTable == nullptr) return;
  ChildTable->RemoveChild(ChildIdOf(Id));
}

void Tgk_Man::ClearWornItems() {
  Worn[0] = WornSlot{};
  Worn[1] = WornSlot{};
}

// ---- followers ----------------------------------------------------------------------

namespace {
std::unique_ptr<Tgk_Car> NewCar(Tgk_Man* owner, int32_t kind) {
  auto car = std::make_unique<Tgk_Car>(owner);
  car->SetKind(kind);
  car->PlaceAt(owner->X, owner->Y);
  return car;
}
}  // namespace

void Tgk_Man::AttachCart(int32_t kind) {
  Cart.reset();
  Cart = NewCar(this, kind);
}

void Tgk_Man::AttachEscort(int32_t kind, const std::string& name) {
  Escort.reset();
  Escort = NewCar(this, kind);
  Escort->SetName(name);
}

void Tgk_Man::AttachThird(int32_t kind) {
  Third.reset();
  Third = NewCar(this, kind);
}

void Tgk_Man::AttachFourth(int32_t kind) {
  Fourth.reset();
  Fourth = NewCar(this, kind);
}

void Tgk_Man::ShowPet(int32_t kind, const std::string& name) {
  // The pet is reused rather than rebuilt, which is what lets its old name survive a call with an
  // empty one.
  if (!Pet) Pet = std::make_unique<Tvy_Pet>(this);
  Pet->SetKind(kind);
  // An empty name keeps the pet's old one.
  if (!name.empty()) Pet->SetName(name);
  Pet->PlaceAt(X, Y);
}

void Tgk_Man::Mount(int32_t kind) {
  Horse.reset();
  Horse = std::make_unique<Tgk_Horse>(this);
  Horse->SetKind(kind);
  const uint8_t figure = GetFigure();
  // For these figures the horse's sprite is moved on by six, after SetKind so that the choice of
  // kind cannot overwrite it. Mounting does not start the ride: Riding is set in RideOn.
  if ((figure >= 6 && figure <= 8) || (figure >= 132 && figure <= 134)) Horse->SpriteId += 6;
  Horse->PlaceAt(X, Y);
}

void Tgk_Man::Dismount() {
  Horse.reset();
  if (Riding != 0) {
    // A walk is computed from its start, so a new speed would also apply to time already walked;
    // the clock is settled first for that reason. The value 20 gives a speed of 14 * 20 - 20 =
    // 260, the default walk.
    SettleMoveClock();
    SetSpeed(20);
  }
  Riding = 0;
}

void Tgk_Man::RideOn() {
  if (!Horse) return;
  MoveStartX = X;
  MoveStartY = Y;
  MoveStart = FrameNow;
  Riding = 1;
  Horse->StartRidden();
}

void Tgk_Man::RideOff() {
  // Unlike Dismount, this keeps the horse, so RideOn can start again without another Mount.
  Riding = 0;
  MoveStartX = X;
  MoveStartY = Y;
  MoveStart = FrameNow;
  SettleMoveClock();
  SetSpeed(20);
  if (Horse) Horse->StopFollow();
}

void Tgk_Man::LinePlaceFirst(int32_t& count, int32_t& place) const {
  count = !!Cart + !!Escort + !!Horse + !!Third;
  place = 0;
}

// Places count from 0 and close up over absent followers: with a cart, a third and a horse the
// count is 3, the places after the cart and after the escort are both 1, and the last place is 2.
void Tgk_Man::LinePlaceAfterCart(int32_t& count, int32_t& place) const {
  count = !!Cart + !!Escort + !!Horse + !!Third;
  place = Cart ? 1 : 0;
}

void Tgk_Man::LinePlaceAfterEscort(int32_t& count, int32_t& place) const {
  count = !!Cart + !!Escort + !!Horse + !!Third;
  place = !!Cart + !!Escort;
}

void Tgk_Man::LinePlaceAfterThird(int32_t& count, int32_t& place) const {
  count = !!Cart + !!Escort + !!Horse + !!Third + !!Fourth;
  place = !!Cart + !!Escort + !!Third;
}

void Tgk_Man::LinePlaceLast(int32_t& count, int32_t& place) const {
  count = !!Cart + !!Escort + !!Horse + !!Third;
  place = count - 1;
}

// ---- timed state and effects -----------------------------------------------------------

void Tgk_Man::SetTimedStateFromRecord(int32_t v) {
  TimedStateStart = FrameNow;
  // Indexed by the record's value: 1 and 2 give kind 1, 3 gives 4, 4 gives 3 and 5 gives 2. Entry
  // 0 is never read, since the range test turns 0 away.
  static constexpr int32_t kKinds[6] = {0, 1, 1, 4, 3, 2};
  if (v < 1 || v > 5) return;
  TimedStateKind = kKinds[v];
  TimedStateDuration = 1000000;
}

void Tgk_Man::SetTimedStateByItem(uint16_t itemId) {
  TimedStateStart = FrameNow;
  static constexpr struct {
    uint16_t Item;
    int32_t Kind;
    uint32_t Duration;
  } kItems[] = {{37001, 1, 600000}, {37002, 1, 900000}, {37003, 4, 900000},
                {37004, 3, 900000}, {37005, 2, 900000}, {37006, 1, 300000}};
  for (const auto& e : kItems)
    if (e.Item == itemId) {
      TimedStateKind = e.Kind;
      TimedStateDuration = e.Duration;
    }
}

void Tgk_Man::ShowFightMark() {
  FightMarkShown = 1;
  FightMarkStartTick = FrameNow;
  FightMarkPicture = "FGT002";
}

void Tgk_Man::SetMoveEffect(int32_t offsetX, int32_t offsetY, uint32_t duration, uint32_t start, uint8_t kind,
                            int32_t effectId) {
  MoveEffectOn = 1;
  MoveEffectOffsetX = offsetX;
  MoveEffectOffsetY = offsetY;
  MoveEffectDuration = duration;
  MoveEffectStart = start;
  MoveEffectKind = kind;
  MoveEffectId = effectId;
}

void Tgk_Man::ShowItemEffect(uint16_t itemId) {
  static constexpr struct {
    uint16_t Item;
    int32_t Effect, Dx, Dy;
  } kItems[] = {{40304, 900001, -5, -40}, {40305, 900004, -1, -35}, {40306, 900005, 0, -40},
                {58509, 900011, 0, -40},  {58510, 900012, 0, -40},  {58511, 900013, 0, -40},
                {58512, 900014, 0, -40}};
  for (const auto& e : kItems)
    if (e.Item == itemId) SetMoveEffect(e.Dx, e.Dy, 45000, FrameNow, 0, e.Effect);
}

// ---- records -------------------------------------------------------------------------

void Tgk_Man::LoadFromRecord(const std::string& record) {
  if (record.size() < RecordSize) throw RangeError("character record shorter than 50 bytes");
  const std::string name = ShortString(record, 4, 16);
  const std::string second = ShortString(record, 21, 16);
  if (Tgk_Player* p = Player()) {
    p->SetName(Tgk_ManManager::CleanName(name));
    p->SetSecondName(second);
  }
  MapNumber = static_cast<uint16_t>(Le(record, 38, 2));
  X = static_cast<int32_t>(Le(record, 42, 2));
  Y = static_cast<int32_t>(Le(record, 46, 2));
  if (MapNumber == 3345) {
    SpecialWalk = 1;
    SpecialWalkValue = 10102;
  }
  Direction = 4;
  Stand();
}

void Tgk_Man::ApplyAppearance(const std::string& r, size_t worn, size_t evil, size_t status, size_t cart,
                              size_t timed, size_t escort, size_t pet, size_t speed) {
  // Every text is checked before anything changes.
  const std::string escortName = ShortString(r, escort + 2, 10);
  const std::string petName = ShortString(r, pet + 2, 10);
  // The position comes first: the followers attached further down are placed at X and Y.
  X = static_cast<int32_t>(Le(r, 0, 2));
  Y = static_cast<int32_t>(Le(r, 2, 2));
  Direction = static_cast<uint8_t>(r[4] & 7);
  // Takes the item ids alone; Value and Extra of each slot keep what they had.
  for (size_t s = 0; s < 3; ++s) Worn[s].ItemId = static_cast<uint16_t>(Le(r, worn + 2 * s, 2));
  // The field carries the value plus 2000, which lets an unsigned pair hold negatives: 1990 means
  // -10, 2150 means 150.
  EvilValue = static_cast<int32_t>(Le(r, evil, 2)) - 2000;
  RedNameValue = static_cast<uint8_t>(r[evil + 2]);
  StatusCode = static_cast<uint8_t>(r[status]);
  TintBits = static_cast<uint8_t>(r[status + 1]);
  FactionMark = static_cast<uint8_t>(r[status + 2]);
  LifeSkillTitle = static_cast<uint8_t>(r[status + 3]);
  if (const auto kind = static_cast<int32_t>(Le(r, cart, 2)); kind != 0) AttachCart(kind);
  // The own character's timed state is not taken from the record, so one started by an item is not
  // replaced here.
  if (!IsOwn()) SetTimedStateFromRecord(static_cast<uint8_t>(r[timed]));
  if (const auto kind = static_cast<int32_t>(Le(r, escort, 2)); kind != 0) AttachEscort(kind, escortName);
  if (const auto kind = static_cast<int32_t>(Le(r, pet, 2)); kind != 0) ShowPet(kind, petName);
  SetSpeed(static_cast<uint8_t>(r[speed]));
}

void Tgk_Man::LoadAppearance(std::string& text) {
  if (text.size() < AppearanceSize) throw RangeError("appearance record shorter than 90 bytes");
  const std::string r = text.substr(0, AppearanceSize);
  const std::string name = ShortString(r, 5, 16);
  const std::string second = ShortString(r, 22, 16);
  // The results are not needed: these two calls check the follower names, so a bad one throws
  // before the text is shortened or the player record changed.
  ShortString(r, 65, 10);
  ShortString(r, 78, 10);
  text.erase(0, AppearanceSize);
  if (Tgk_Player* p = Player()) {
    p->SetName(Tgk_ManManager::CleanName(name));
    p->SetSecondName(second);
    p->FactionId = static_cast<uint16_t>(Le(r, 39, 2));
    p->SetFactionName(Tgk_ManManager::GetFactionName(p->FactionId));
    p->OrgId = static_cast<uint16_t>(Le(r, 41, 2));
    p->SetOrgName(Tgk_ManManager::GetOrgName(p->OrgId));
    p->PartyId = static_cast<int16_t>(Le(r, 43, 2));
    p->Profession = static_cast<uint8_t>(r[45]);
    p->Figure = static_cast<uint8_t>(r[46]);
  }
  // The offsets of the fields shared with the update record. Each is 42 higher than in
  // LoadAppearanceUpdate, because bytes 5..46 here hold the two names, the faction, organisation
  // and party ids, the profession and the figure.
  ApplyAppearance(r, 47, 53, 56, 60, 62, 63, 76, 89);
  Stand();
}

void Tgk_Man::LoadAppearanceUpdate(std::string& text) {
  if (text.size() < AppearanceUpdateSize) throw RangeError("appearance update shorter than 48 bytes");
  const std::string r = text.substr(0, AppearanceUpdateSize);
  ShortString(r, 23, 10);
  ShortString(r, 36, 10);
  text.erase(0, AppearanceUpdateSize);
  SpecialFigure = 0;
  ApplyAppearance(r, 5, 11, 14, 18, 20, 21, 34, 47);
  Stand();
}

// ---- action and placement ---------------------------------------------------------------

void Tgk_Man::SetAction(uint8_t state, uint8_t frame, uint16_t duration, uint8_t count) {
  // An unchanged state keeps its running frame, so repeated Stand calls do not restart the
  // animation. It also means that a new duration or count for the current state is ignored.
  if (state == Action) return;
  Action = state;
  AnimFrame = frame;
  FrameDuration = duration;
  FrameCount = count;
}

void Tgk_Man::PlaceAt(int32_t x, int32_t y, uint8_t direction) {
  // Position, target and start become the same point, so no walk is left over that a later step
  // could carry on.
  X = TargetX = MoveStartX = x;
  Y = TargetY = MoveStartY = y;
  Direction = static_cast<uint8_t>(direction & 7);
  MoveStart = FrameNow;
  Stand();
}

void Tgk_Man::PlaceFacing(int32_t x, int32_t y) {
  // Has to come before the position changes: the direction runs from the old place to the new one.
  Direction = Direction8Of(X, Y, x, y);
  X = TargetX = MoveStartX = x;
  Y = TargetY = MoveStartY = y;
  MoveStart = FrameNow;
  Stand();
}

void Tgk_Man::SetDeckPosition(int32_t x, int32_t y) {
  // Taken from the old deck place before it is overwritten. X and Y, the place on the map, are not
  // changed by a move on deck.
  Direction = Direction8Of(DeckX, DeckY, x, y);
  DeckX = TargetX = x;
  DeckY = TargetY = y;
  MoveStartX = X;
  MoveStartY = Y;
  MoveStart = FrameNow;
  Stand();
}

