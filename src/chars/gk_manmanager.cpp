/*
 * Holds the characters of the current map in a fixed array of owned slots, with OwnMan as a plain
 * pointer to the player's own one. AddMan fills slots and FreeSlot empties them, while highWater_
 * bounds the scans and must stay above the last slot in use. On a scene change SaveOwnAndClear
 * copies the own character's state into the Carried fields and empties the roster, then
 * RestoreOwnMan builds a new own character from them; KeepHorse must run before the clear, because
 * the mount is saved apart. Update steps the animation counters and the characters. The drawing
 * collectors feed MapView's draw list, which DrawHoveredLabel and CollectNearbyIds read back.
 */
#include "chars/gk_manmanager.h"

#include <algorithm>
#include <exception>
#include <iterator>

#include "chars/gk_man.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "chars/man_utils.h"
#include "features/family/mir_childmanager.h"
#include "features/orgs/gk_factionmanager.h"
#include "features/orgs/gk_orgmanager.h"
#include "features/ships/mir_boatmanager.h"
#include "features/ships/mir_cartmanager.h"
#include "features/ships/mir_ctrlboat.h"
#include "res/frame_now.h"
#include "stage/gk_gameset.h"
#include "stage/gk_rankunion.h"
#include "stage/gk_stagectrl.h"
#include "text/code_tables.h"
#include "windows/master_choices.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"

Tgk_ManManager* MapCharacters = nullptr;

namespace {

// Characters a game master sees moving at once.
constexpr int32_t kFastIds[] = {341, 342, 345, 347, 1020, 1050, 1051, 1066, 1069};

}  // namespace

Tgk_ManManager::Tgk_ManManager() : standIn_(std::make_unique<Tgk_Man>()) {}

Tgk_ManManager::~Tgk_ManManager() {
  // A character freed here may still ask who the own one is (a rider's
  // dismount sets its speed): the own link goes first.
  OwnMan = nullptr;
  // The slots are emptied in the body, while the other members still exist: standIn_ is declared
  // after slots_ and would be destroyed before it, yet OwnCharacter() answers with it once OwnMan
  // is null.
  for (int i = 0; i < highWater_; ++i) slots_[static_cast<size_t>(i)].reset();
}

// The result is a reference and can't be tested for null; code that must know whether an own
// character exists has to look at OwnMan itself.
Tgk_Man& Tgk_ManManager::OwnCharacter() { return OwnMan != nullptr ? *OwnMan : *standIn_; }
const Tgk_Man& Tgk_ManManager::OwnCharacter() const { return OwnMan != nullptr ? *OwnMan : *standIn_; }

// Falls back to the role so that the id stays known between SaveOwnAndClear and RestoreOwnMan; 0
// means neither exists.
int32_t Tgk_ManManager::OwnId() const {
  if (OwnMan != nullptr) return OwnMan->Id;
  return OwnRole != nullptr ? OwnRole->Id : 0;
}

// ---- slots ------------------------------------------------------------------------------

int Tgk_ManManager::AddMan(int32_t id) {
  // Looking for the id first keeps it in one slot even when a free slot
  // lies before it.
  if (const int present = IndexOfId(id); present >= 0) return present;
  int free = -1;
  // The scan goes one slot past the high-water count, to reach the first slot never used. With
  // slots 0 to 2 taken and highWater_ 3, slot 3 is chosen and highWater_ becomes 4. The Capacity
  // test stops it when the array is full.
  for (int i = 0; i <= highWater_ && i < Capacity; ++i)
    if (!slots_[static_cast<size_t>(i)]) {
      free = i;
      break;
    }
  if (free < 0) return -1;
  ++liveCount_;
  if (free == highWater_) ++highWater_;
  auto& slot = slots_[static_cast<size_t>(free)];
  slot = std::make_unique<Tgk_Man>();
  slot->SetId(id);
  // Whatever id lands in slot 0 while no own character is set becomes the own one, so after a
  // clear the own id has to be added before the others.
  if (free == 0 && OwnMan == nullptr) OwnMan = slot.get();
  if (PlayerRoster != nullptr) {
    PlayerRoster->MarkIfFlagged(id);
    if (PlayerRoster->HighlightedId != 0 && id == PlayerRoster->HighlightedId) slot->ContestHighlight = 1;
  }
  if (GameMasterMode != 0 && std::find(std::begin(kFastIds), std::end(kFastIds), id) != std::end(kFastIds))
    slot->Speed = 1000;
  return free;
}

// Leaves highWater_ as it is, since its callers deal with it: RemoveMan trims it and
// SaveOwnAndClear sets it to 0. An empty slot is passed over, which keeps liveCount_ right.
void Tgk_ManManager::FreeSlot(int index) {
  auto& slot = slots_[static_cast<size_t>(index)];
  if (!slot) return;
  slot->DropChildRecord();
  // Cleared before the slot is reset, so OwnMan never points at a character being destroyed.
  if (slot.get() == OwnMan) OwnMan = nullptr;
  // The map view's list keeps this frame's entries until the next frame:
  // those of a freed character and its followers go with it.
  if (MapView != nullptr) {
    const Tgk_Man& m = *slot;
    const void* gone[] = {&m, m.Cart.get(), m.Escort.get(), m.Third.get(), m.Fourth.get(), m.Pet.get(), m.Horse.get()};
    // Packs the list in place and keeps its order: entries A, gone, B become A, B with kept at 2,
    // and DrawCount then cuts off the stale tail.
    int32_t kept = 0;
    for (int32_t i = 0; i < MapView->DrawCount; ++i) {
      const auto& e = MapView->DrawList[static_cast<size_t>(i)];
      // The null test is needed because gone holds null for each follower the character lacks;
      // without it, entries with a null Object would match and be dropped too.
      if (e.Object != nullptr && std::find(std::begin(gone), std::end(gone), e.Object) != std::end(gone)) continue;
      MapView->DrawList[static_cast<size_t>(kept++)] = e;
    }
    MapView->DrawCount = kept;
  }
  slot.reset();
  --liveCount_;
}

// An unknown id changes nothing. After the slot is freed, the loop lowers highWater_ past all
// empty slots at the end: with 0, 1 and 4 in use, removing 4 takes it from 5 to 2, while removing
// 1 leaves it at 5.
void Tgk_ManManager::RemoveMan(int32_t id) {
  const int i = IndexOfId(id);
  if (i < 0) return;
  FreeSlot(i);
  while (highWater_ > 0 && !slots_[static_cast<size_t>(highWater_ - 1)]) --highWater_;
}

int Tgk_ManManager::IndexOfId(int32_t id) const {
  for (int i = 0; i < highWater_; ++i)
    if (slots_[static_cast<size_t>(i)] && slots_[static_cast<size_t>(i)]->Id == id) return i;
  return -1;
}

Tgk_Man* Tgk_ManManager::GetByIndex(int index) const {
  // Accepting -1 lets GetById pass on the result of IndexOfId unchecked and get null for an
  // unknown id.
  if (index < 0 || index >= highWater_) return nullptr;
  return slots_[static_cast<size_t>(index)].get();
}

int32_t Tgk_ManManager::GetOwnWalkDirection() const {
  return OwnMan != nullptr && OwnMan->Action == 1 ? OwnMan->Direction : -1;
}

// ---- scene change ---------------------------------------------------------------------------

void Tgk_ManManager::SaveOwnAndClear() {
  // Without an own character the Carried fields keep their former values, so a second clear before
  // the restore does not wipe what the first one saved.
  if (const Tgk_Man* own = OwnMan) {
    CarriedSpeed = own->Speed;
    CarriedTimedKind = own->TimedStateKind;
    CarriedTimedStart = own->TimedStateStart;
    CarriedTimedDuration = own->TimedStateDuration;
    // The values are matched to MoveEffectRecord by position, so a change in the order of its
    // fields must be made here too.
    CarriedMoveEffect = MoveEffectRecord{own->MoveEffectOffsetX, own->MoveEffectOffsetY, own->MoveEffectKind,
                                         own->MoveEffectOn,      own->MoveEffectId,      own->MoveEffectStart,
                                         own->MoveEffectDuration};
    // A kind of 0 stands for no cart, and likewise for no pet below; RestoreOwnMan attaches either
    // one only for a nonzero kind.
    CarriedCartKind = own->Cart ? own->Cart->Kind : 0;
    CarriedEscort = own->Escort ? 1 : 0;
    CarriedPetKind = own->Pet ? own->Pet->Kind : 0;
    CarriedPetName = own->Pet ? own->Pet->Name : std::string();
    CarriedPartyId = own->PartyId;
    CarriedGroupTargetId = own->GroupTargetId;
    CarriedPartyLeader = own->PartyLeader;
    CarriedAboard = own->AboardShip;
    CarriedShipId = own->ShipId;
    CarriedSeaX = own->SeaX;
    CarriedSeaY = own->SeaY;
    CarriedCompanionId = own->CompanionId;
  }
  // Going through FreeSlot also drops each character's child record and its draw list entries,
  // which a bare reset would leave behind.
  for (int i = 0; i < highWater_; ++i) FreeSlot(i);
  liveCount_ = 0;
  highWater_ = 0;
  OwnMan = nullptr;
}

void Tgk_ManManager::RestoreOwnMan(int32_t x, int32_t y) {
  const int32_t ownId = OwnRole != nullptr ? OwnRole->Id : 0;
  // AddMan returns the slot already in use if the id is present, so that character is updated
  // rather than doubled. With every slot taken it gives -1, GetByIndex gives null, and the method
  // ends with the saved state untouched.
  const int index = AddMan(ownId);
  Tgk_Man* own = GetByIndex(index);
  if (own == nullptr) return;
  OwnMan = own;
  if (OwnRole != nullptr) {
    own->SetProfession(OwnRole->Profession);
    own->SetFigure(OwnRole->Figure);
    own->EvilValue = OwnRole->Morality;
    own->RedNameValue = OwnRole->PkValue;
  }
  if (OwnRole != nullptr) OwnRole->SyncStatusFlags();
  own->PlaceAt(x, y, own->Direction);
  own->PartyId = CarriedPartyId;
  own->GroupTargetId = CarriedGroupTargetId;
  own->PartyLeader = CarriedPartyLeader;
  own->AboardShip = CarriedAboard;
  own->ShipId = CarriedShipId;
  own->SeaX = CarriedSeaX;
  own->SeaY = CarriedSeaY;
  own->CompanionId = CarriedCompanionId;
  if (CarriedSpeed != 0) {
    own->Speed = CarriedSpeed;
    // The interval shrinks as speed grows but is capped at 100: speed 200 gives 130 and is cut to
    // 100, speed 520 gives 50. The inner max keeps a negative speed from turning into a huge
    // unsigned value or a wrong sign.
    own->WalkFrameInterval = std::min<uint32_t>(100, static_cast<uint32_t>(26000 / std::max(1, CarriedSpeed)));
  }
  if (CarriedTimedKind != 0) {
    own->TimedStateKind = CarriedTimedKind;
    own->TimedStateStart = CarriedTimedStart;
    own->TimedStateDuration = CarriedTimedDuration;
  }
  if (ChildTable != nullptr && CarriedSpeed != 0) ChildTable->SetChildSpeed(own->Id, CarriedSpeed);
  // The own child survives the change (it is placed beside the arrival
  // point) and goes on following the new own character; without the flag
  // it would stand where it was placed for as long as the map lasts.
  if (ChildTable != nullptr && ChildTable->OwnChild != nullptr) own->HasChild = 1;
  if (CarriedCartKind != 0) own->AttachCart(CarriedCartKind);
  // Only the presence of the escort was carried; its kind and name are read afresh from the own
  // role, so without a role no escort is attached.
  if (CarriedEscort != 0 && OwnRole != nullptr) own->AttachEscort(OwnRole->MercenaryKind, OwnRole->MercenaryName);
  if (CarriedPetKind != 0) own->ShowPet(CarriedPetKind, CarriedPetName);
  // WornSlots counts from 0 but SetWornItem is given numbers from 1, so entry 0 goes in as 1. An
  // ItemId of 0 marks an empty slot.
  if (OwnRole != nullptr)
    for (size_t k = 0; k < std::size(OwnRole->WornSlots); ++k)
      if (const WornItemSlot& w = OwnRole->WornSlots[k]; w.ItemId != 0)
        own->SetWornItem(static_cast<int32_t>(k + 1), w.ItemId, w.Extra, w.SecondKey);
  // Drops any walk still being followed, as its legs belong to the map that was left.
  PathState = -1;
  const MoveEffectRecord& m = CarriedMoveEffect;
  own->MoveEffectOn = m.On;
  own->MoveEffectOffsetX = m.OffsetX;
  own->MoveEffectOffsetY = m.OffsetY;
  own->MoveEffectKind = m.Kind;
  own->MoveEffectId = m.EffectId;
  own->MoveEffectStart = m.Start;
  own->MoveEffectDuration = m.Duration;
  if (HorseKept.Kept) {
    // Mount has to come first, because the next lines write through own->Horse.
    own->Mount(HorseKept.Kind);
    own->Horse->Name = HorseKept.Name;
    own->Horse->Food = HorseKept.Value16;
    own->Horse->SecondValue = HorseKept.Value32;
    if (OwnRole != nullptr) OwnRole->RidingByte = HorseKept.MountByte;
    // The record is used once; left pending, it would put the same mount on again at a later
    // restore even if KeepHorse had not been called.
    HorseKept.Kept = false;
    // The saved byte replaces whatever Mount left in Riding, so a mount that was not being ridden
    // comes back unridden and StartRidden is skipped.
    own->Riding = HorseKept.Riding;
    if (own->Riding != 0) own->Horse->StartRidden();
  }
}

void Tgk_ManManager::KeepHorse(uint8_t roleRiding) {
  const Tgk_Man& own = OwnCharacter();
  // Without a mount nothing is written, so a record already pending stays pending.
  if (!own.Horse) return;
  HorseKept.Kept = true;
  HorseKept.Kind = static_cast<uint8_t>(own.Horse->Kind);
  // Cut to 10 bytes without splitting a double-byte character.
  const std::string& name = own.Horse->Name;
  // n grows by whole characters. Nine single-byte letters followed by a double-byte character stop
  // at 9, since 9 + 2 exceeds 10. A lead byte without its second byte at the end of the name is
  // left out as well.
  size_t n = 0;
  while (n < name.size()) {
    const size_t step = static_cast<uint8_t>(name[n]) >= 0x80 ? 2 : 1;
    if (n + step > 10 || n + step > name.size()) break;
    n += step;
  }
  HorseKept.Name = name.substr(0, n);
  HorseKept.Value16 = static_cast<uint16_t>(own.Horse->Food);
  HorseKept.Value32 = own.Horse->SecondValue;
  HorseKept.MountByte = roleRiding;
  HorseKept.Riding = own.Riding;
}

// ---- per frame ----------------------------------------------------------------------------------

void Tgk_ManManager::Update() {
  const uint32_t now = FrameNow;
  // The unsigned subtraction stays right when the tick count wraps: now 5 and a last tick of
  // 0xFFFFFFF0 give 21. However long the gap, a counter moves at most one step per call.
  if (now - SixStepTick > 200) {
    SixStepTick = now;
    SixStep = (SixStep + 1) % 6;
  }
  for (size_t k = 0; k < 3; ++k) {
    if (PlayerRoster == nullptr || PlayerRoster->TitleHolderIds[k] == 0 || now - TitleTicks[k] <= 200) continue;
    TitleTicks[k] = now;
    // Runs through 5 to 12 and starts over at 5, the value it is initialised with. A title without
    // a holder leaves its counter and tick untouched.
    if (++TitleCounters[k] > 12) TitleCounters[k] = 5;
  }
  if (RankEntry.CharacterId > 0 && now - RankingTick > 100) {
    RankingTick = now;
    // Cycles through 1 to 16 and never shows 0, at twice the pace of the other counters.
    if (++RankingCounter > 16) RankingCounter = 1;
  }
  if (now - FourStepTick > 200) {
    FourStepTick = now;
    if (++FourStep > 3) FourStep = 0;
  }
  // Read once before the loop, so every character in this pass is stepped the same way.
  const bool deck = SeaShips != nullptr && SeaShips->OnBoardMode != 0;
  for (int i = 0; i < highWater_; ++i) {
    Tgk_Man* m = slots_[static_cast<size_t>(i)].get();
    if (m == nullptr) continue;
    // One character's broken step (a follower's request without a link, a
    // bad record) must not stall everyone after it in the roster.
    try {
      // The calls share one try block, so when the step throws, this character's item glow is
      // skipped too for the frame.
      m->UpdateTeleportEffect();
      if (deck)
        m->StepOnDeck();
      else
        m->Step();
      m->StepItemGlow();
    } catch (const std::exception&) {
    }
  }
  // Comes after the loop so that the next leg is decided from the own character's state after this
  // frame's step.
  ContinuePath();
  GreetMaster();
}

void Tgk_ManManager::CollectForDrawing(int32_t vx, int32_t vy) {
  if (MapView == nullptr || OwnMan == nullptr) return;
  const int32_t kind = GameScene != nullptr ? GameScene->SceneKind : 0;
  // Ground scenes use narrower margins around the view. With vx 1000, X must lie in 955..1844 on
  // the ground and in 940..1859 elsewhere. The sums are made in 64 bits so that extreme
  // coordinates can't overflow.
  const bool ground = kind == 0;
  // Left and top inside, right and bottom outside.
  const int64_t left = static_cast<int64_t>(vx) - (ground ? 45 : 60), top = vy;
  const int64_t right = static_cast<int64_t>(vx) + (ground ? 845 : 860);
  const int64_t bottom = static_cast<int64_t>(vy) + (ground ? 630 : 660);
  const uint16_t map = OwnMan->MapNumber;
  // Must stay a named local: it lives until the method returns and so spans every AddToDrawList
  // call below, where a temporary would end at once.
  const Tgk_MapCtrl::DrawBatch batch(MapView);
  for (int i = 0; i < highWater_; ++i) {
    Tgk_Man* m = slots_[static_cast<size_t>(i)].get();
    if (m == nullptr || m->MapNumber != map) continue;
    // The bounds are tested for the character alone. Its followers are added at their own
    // positions without a test, and are left out whenever their owner is.
    if (m->X < left || m->X >= right || m->Y < top || m->Y >= bottom) continue;
    if (m->ShownOnMap == 0) continue;
    // Of those aboard a ship, only the character whose own id is the ship id is listed.
    if (m->AboardShip != 0 && m->ShipId != m->Id) continue;
    int32_t depthY = m->Y;
    // Changes only the depth handed to the list, not the character's Y. At Y 500, a circling
    // height of 40 gives 540, while a shown picture with height 5 gives 470.
    if ((m->EffectBits & 2) != 0)
      depthY = (m->CirclingPictureShown != 0 && m->CirclingHeight < 10) ? m->Y - 30 : m->Y + m->CirclingHeight;
    MapView->AddToDrawList(m, Tgk_MapCtrl::DrawCharacter, 0, m->X, depthY);
    for (Tgk_Car* car : {m->Cart.get(), m->Escort.get(), m->Third.get(), m->Fourth.get()})
      if (car != nullptr) MapView->AddToDrawList(car, Tgk_MapCtrl::DrawCart, 0, car->X, car->Y);
    if (m->Pet) MapView->AddToDrawList(m->Pet.get(), Tgk_MapCtrl::DrawPet, 0, m->Pet->X, m->Pet->Y);
    if (m->Horse) {
      // A ridden mount goes just before its rider.
      if (m->Riding != 0)
        MapView->AddToDrawList(m->Horse.get(), Tgk_MapCtrl::DrawHorse, 0, m->X - 1, m->Y);
      else
        MapView->AddToDrawList(m->Horse.get(), Tgk_MapCtrl::DrawHorse, 0, m->Horse->X, m->Horse->Y);
    }
  }
}

void Tgk_ManManager::CollectVehiclePassengers(int32_t vx, int32_t vy) {
  if (MapView == nullptr || CartLines == nullptr || OwnRole == nullptr || OwnRole->VehicleId == 0) return;
  const int i = CartLines->IndexOfCart(OwnRole->VehicleId);
  if (i < 0) return;
  // Carriages (ids up to 500) seat their passengers at screen positions.
  const bool screen = OwnRole->VehicleId <= 500;
  // For carriages the view origin is ignored and X must lie in 0..799 and Y in 0..539; for larger
  // ids the bounds are relative to the view.
  const int64_t left = screen ? 0 : static_cast<int64_t>(vx) - 60, top = screen ? 0 : vy;
  const int64_t right = screen ? 800 : static_cast<int64_t>(vx) + 860;
  const int64_t bottom = screen ? 540 : static_cast<int64_t>(vy) + 660;
  for (int32_t id : CartLines->Vehicles[static_cast<size_t>(i)]->Seats) {
    // Seat id 0 is empty, and a passenger who has no slot in the roster yields null and is passed
    // over.
    Tgk_Man* m = id != 0 ? GetById(id) : nullptr;
    if (m == nullptr || m->ShownOnMap == 0) continue;
    if (m->X < left || m->X >= right || m->Y < top || m->Y >= bottom) continue;
    // Only the person is listed here; carts, pets and mounts are left out, unlike in
    // CollectForDrawing.
    MapView->AddToDrawList(m, Tgk_MapCtrl::DrawCharacter, 0, m->X, m->Y);
  }
}

void Tgk_ManManager::CollectShipCrew(int32_t vx, int32_t vy) {
  // The panel's crew, while the ship the own role is aboard is held.
  if (MapView == nullptr || SeaShips == nullptr || ShipPanel == nullptr || OwnRole == nullptr ||
      OwnRole->ShipOwnerId == 0 || SeaShips->IndexOfShip(OwnRole->ShipOwnerId) < 0)
    return;
  const int64_t left = static_cast<int64_t>(vx) - 60, top = vy;
  const int64_t right = static_cast<int64_t>(vx) + 860, bottom = static_cast<int64_t>(vy) + 660;
  for (int32_t id : ShipPanel->Crew) {
    Tgk_Man* m = id != 0 ? GetById(id) : nullptr;
    if (m == nullptr || m->ShownOnMap == 0) continue;
    // Deck coordinates serve for the bounds, the position and the depth; X and Y are not used. The
    // depth rule below is the one in CollectForDrawing, so the two should change together.
    if (m->DeckX < left || m->DeckX >= right || m->DeckY < top || m->DeckY >= bottom) continue;
    int32_t depthY = m->DeckY;
    if ((m->EffectBits & 2) != 0)
      depthY = (m->CirclingPictureShown != 0 && m->CirclingHeight < 10) ? m->DeckY - 30 : m->DeckY + m->CirclingHeight;
    MapView->AddToDrawList(m, Tgk_MapCtrl::DrawCharacter, 0, m->DeckX, depthY);
  }
}

void Tgk_ManManager::CollectNearbyIds(std::vector<int32_t>& ids, int32_t limit) const {
  ids.clear();
  if (OwnMan == nullptr) return;
  const int32_t kind = GameScene != nullptr ? GameScene->SceneKind : 0;
  const Tgk_Man& own = *OwnMan;
  // In these scene kinds the roster is searched by distance from the own character; in the others
  // the ids come from the draw list, so the result there depends on what was last collected.
  if (kind == 2 || kind == 3 || kind == 5) {
    for (int i = 0; i < highWater_ && static_cast<int32_t>(ids.size()) < limit; ++i) {
      const Tgk_Man* m = slots_[static_cast<size_t>(i)].get();
      if (m == nullptr || m == OwnMan || m->MapNumber != own.MapNumber || m->CarriageId != 0) continue;
      // Both ends count: with the own character at X 1000, 600 and 1400 are still near.
      if (m->X < static_cast<int64_t>(own.X) - 400 || m->X > static_cast<int64_t>(own.X) + 400) continue;
      if (m->Y < static_cast<int64_t>(own.Y) - 300 || m->Y > static_cast<int64_t>(own.Y) + 300) continue;
      ids.push_back(m->Id);
    }
    return;
  }
  if (MapView == nullptr) return;
  // The list holds at most limit ids, as the count byte's readers expect.
  for (int32_t i = 0; i < MapView->DrawCount && static_cast<int32_t>(ids.size()) < limit; ++i) {
    const auto& e = MapView->DrawList[static_cast<size_t>(i)];
    if (e.Kind != Tgk_MapCtrl::DrawCharacter) continue;
    // The test of Kind above is what makes this cast valid. The pointer can be followed because
    // FreeSlot removes a freed character's entries from the list.
    const auto* m = static_cast<const Tgk_Man*>(e.Object);
    if (m == OwnMan || m->CarriageId != 0) continue;
    ids.push_back(m->Id);
  }
}

// ---- drawing ---------------------------------------------------------------------------------------

void Tgk_ManManager::DrawHoveredLabel() {
  const bool allNames =
      GameSettings != nullptr && GameSettings->SpecialOptions[Tgk_GameSet::ShowAllNamesOption] != 0;
  if (MapView == nullptr || Tgk_Man::OverlaySurface == nullptr) return;
  // The follower under the mouse (a mount's label is drawn already while
  // every name shows).
  for (int32_t i = 0; i < MapView->DrawCount; ++i) {
    const auto& e = MapView->DrawList[static_cast<size_t>(i)];
    if (e.Object == nullptr || GameHover.hovered == nullptr) continue;
    if (e.Kind == Tgk_MapCtrl::DrawCart) {
      auto* c = static_cast<Tgk_Car*>(e.Object);
      // The hovered pointer is compared as a HoverObject address. That base may lie at another
      // address than the object itself, so the object is first cast to its real type and then to
      // the base.
      if (GameHover.hovered == static_cast<void*>(static_cast<HoverObject*>(c))) c->DrawLabel();
    } else if (e.Kind == Tgk_MapCtrl::DrawPet) {
      auto* p = static_cast<Tvy_Pet*>(e.Object);
      if (GameHover.hovered == static_cast<void*>(static_cast<HoverObject*>(p))) p->DrawLabel();
    } else if (e.Kind == Tgk_MapCtrl::DrawHorse && !allNames) {
      auto* h = static_cast<Tgk_Horse*>(e.Object);
      if (GameHover.hovered == static_cast<void*>(static_cast<HoverObject*>(h))) h->DrawLabel();
    }
  }
  // With every name shown the overlay pass drew the labels already.
  if (allNames) return;
  for (int32_t i = 0; i < MapView->DrawCount; ++i) {
    const auto& e = MapView->DrawList[static_cast<size_t>(i)];
    if (e.Kind != Tgk_MapCtrl::DrawCharacter || e.Object == nullptr) continue;
    auto* m = static_cast<Tgk_Man*>(e.Object);
    if (GameHover.hovered != static_cast<void*>(static_cast<HoverObject*>(m))) continue;
    if (CartLines != nullptr && CartLines->InsideView != 0)
      m->DrawVehicleLabel();
    else
      m->DrawLabels();
    // At most one character can match, so the search ends with the first.
    return;
  }
}

// ---- names -----------------------------------------------------------------------------------------

std::string Tgk_ManManager::GetFactionName(int32_t factionId) {
  if (FactionTable == nullptr) return std::string();
  return FactionTable->NameOf(factionId);
}

std::string Tgk_ManManager::GetOrgName(int32_t orgId) {
  if (OrgTable == nullptr) return std::string();
  return OrgTable->NameOf(orgId);
}

// Characters without a Player() are passed over. The second loop covers the entries of
// PlayerRoster; a player reached by both loops is simply given the same name twice. While
// FactionTable is null, the names become empty.
void Tgk_ManManager::RefreshFactionNames() {
  for (int i = 0; i < highWater_; ++i)
    if (Tgk_Man* m = slots_[static_cast<size_t>(i)].get())
      if (Tgk_Player* p = m->Player()) p->SetFactionName(GetFactionName(p->FactionId));
  if (PlayerRoster == nullptr) return;
  for (int i = 0; i < PlayerRoster->Count(); ++i)
    if (Tgk_Player* p = PlayerRoster->GetByIndex(i)) p->SetFactionName(GetFactionName(p->FactionId));
}

// Follows the same two loops as RefreshFactionNames, by OrgId; while OrgTable is null the names
// become empty.
void Tgk_ManManager::RefreshOrgNames() {
  for (int i = 0; i < highWater_; ++i)
    if (Tgk_Man* m = slots_[static_cast<size_t>(i)].get())
      if (Tgk_Player* p = m->Player()) p->SetOrgName(GetOrgName(p->OrgId));
  if (PlayerRoster == nullptr) return;
  for (int i = 0; i < PlayerRoster->Count(); ++i)
    if (Tgk_Player* p = PlayerRoster->GetByIndex(i)) p->SetOrgName(GetOrgName(p->OrgId));
}

std::string Tgk_ManManager::CleanName(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<uint8_t>(text[i]);
    if (b >= 0x80) {
      // A lead byte with nothing after it discards the whole name, including the part already
      // converted, so callers must expect an empty result for nonempty text.
      if (i + 1 >= text.size()) return std::string();
      const auto t = static_cast<uint8_t>(text[i + 1]);
      const std::string_view pair(text.data() + i, 2);
      // The pair is replaced when it is blank, is not a Big5 character, or has the lead byte 0xFA;
      // otherwise both bytes are copied unchanged. Either way the two bytes are consumed together,
      // so a second byte is never read as a character of its own.
      if (IsBlankCode(2, b, t) || !IsBig5Char(pair) || b == 0xFA)
        out += MakeCharSubstitute(b, t);
      else
        out.append(pair);
      i += 2;
      continue;
    }
    // Only the second character of the substitute is taken, so a single byte is replaced by a
    // single byte and plain ASCII text keeps its length.
    out.push_back(b == 0 || b == ' ' ? MakeCharSubstitute(b, b)[1] : static_cast<char>(b));
    ++i;
  }
  return out;
}
