// The sea base's facilities: the equipment list (194/1) and the fort
// battle's sub-codes of type 188 (82..90).
#include <string>

#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/orgs/zel_seazoneedit.h"
#include "features/ships/mir_ammumanager.h"
#include "features/ships/mir_boatmanager.h"
#include "features/ships/sea_objects.h"
#include "platform/errors.h"
#include "res/soundform.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "windows/gk_commandform.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"

namespace {

// Lies outside the 1..1000 facility numbers, so a shooter field must be compared with it before
// SeaBaseFacility, which would throw on it.
constexpr int32_t kSeaBaseGreatFort = 10000;
constexpr int32_t kSeaBaseFortX = 7368, kSeaBaseFortY = 3912;
constexpr size_t kSeaBaseRecord = 9;

// Created on first use, so the fort's shots and blasts can be drawn even if nothing else has
// needed the shot manager yet.
TMir_AmmuManager& SeaBaseShots() {
  if (ShotManager == nullptr) ShotManager = new TMir_AmmuManager();
  return *ShotManager;
}

// The facility of a message's number 1..1000; RangeError outside.
int32_t SeaBaseFacility(int32_t number) {
  // Message numbers start at 1 and table slots at 0: number 1 gives slot 0. Zero throws, so
  // callers for which zero ends the list must test it first.
  if (number < 1 || number > TMir_BoatManager::FacilitySlots) throw RangeError("facility " + std::to_string(number));
  return number - 1;
}

}  // namespace

void Tgk_StageCtrl::ReadSeaZoneEquipment(const std::string& list) {
  MessageReader r(list);
  const uint16_t count = r.U16();
  // Returns before the table is cleared: an empty list leaves the facilities already held as they
  // are.
  if (count == 0 || SeaShips == nullptr) return;
  // A list never holds more facilities than the table; one shorter than
  // its count is refused whole.
  const size_t n = std::min<size_t>(count, TMir_BoatManager::FacilitySlots);
  // Checked before ClearFacilities, so a refused list does not cost the old table. With a count of
  // 3, 27 bytes must follow the two count bytes.
  if (!r.Has(n * kSeaBaseRecord)) throw RangeError("equipment list cut short");
  SeaShips->ClearFacilities();
  // May be null when the player is on no known ship; the gates below then get mark 2, as for a
  // ship with Side 0 or 1.
  const TMir_Boat* own = SeaShips->ShipAt(SeaShips->IndexOfShip(SeaShips->CurrentShip));
  for (size_t i = 0; i < n; ++i) {
    auto f = std::make_unique<Tqel_SeaZoneEqu>();
    f->ReadRecord(list.substr(r.Position(), kSeaBaseRecord));
    r.Skip(kSeaBaseRecord);
    f->SetKind(f->Kind);
    // Taken before the count is raised, so the first facility in an empty table gets number 1,
    // which SeaBaseFacility turns back into slot 0.
    f->Number = static_cast<uint16_t>(SeaShips->FacilityCount + 1);
    // Only these two X positions make a kind 20 facility a gate: 5344 is area 1 and 4816 is area
    // 2.
    if (f->Kind == 20 && (f->X == 5344 || f->X == 4816)) {
      f->SetGateArea(f->X == 5344 ? 1 : 2);
      // Ships of the attacking side find the gates closed in the sea mask.
      MarkSeaZoneCell(own != nullptr && own->Side > 1 ? 1 : 2, f->X, f->Y);
    }
    // The table owns the facility from here on; f is empty after the move.
    SeaShips->Facilities[i] = std::move(f);
    ++SeaShips->FacilityCount;
  }
  // Replaces any earlier mark together with its hit numbers, which sub-code 90 starts.
  SeaShips->ZoneMark = std::make_unique<Tqel_SeaZoneMark>();
  if (ControlBar != nullptr) ControlBar->SeaHeadquartersFlag = 1;
}

void Tgk_StageCtrl::HandleSeaZoneEquipment(uint8_t, const std::string& body) {
  // Stored before parsing, so the command bar keeps the raw list even when no ship manager exists
  // or the reading throws.
  if (CommandBar != nullptr) CommandBar->SeaZoneList = body;
  ReadSeaZoneEquipment(body);
}

void Tgk_StageCtrl::HandleSeaFortMessage(uint8_t sub, const std::string& body) {
  MessageReader r(body);
  switch (sub) {
    case 82:
      while (r.Has(6)) {
        const uint16_t shooter = r.U16();
        const uint16_t tx = r.U16(), ty = r.U16();
        // A zero shooter ends the list, whatever bytes follow.
        if (shooter == 0) return;
        if (shooter == kSeaBaseGreatFort) {
          SeaBaseShots().LaunchFacilityShot(1, 13, 45, kSeaBaseFortX, kSeaBaseFortY, tx, ty, 1, 0, 5);
          SeaBaseShots().StartExplosion(1, 1, kSeaBaseFortX, kSeaBaseFortY, 0, 0);
          PlayEffectSound("Ammu09", true);
          continue;
        }
        const int32_t index = SeaBaseFacility(shooter);
        if (SeaShips != nullptr) SeaShips->FacilityFires(index, tx, ty);
      }
      return;
    case 83:
      while (r.Has(7)) {
        const uint16_t shooter = r.U16();
        // The target is used only for the great fort; for a numbered facility these bytes just
        // keep the reader in step.
        const uint16_t tx = r.U16(), ty = r.U16();
        const uint8_t hit = r.U8();
        if (shooter == 0) return;
        const bool heavy = hit == 1 || hit == 2;
        if (shooter == kSeaBaseGreatFort) {
          // The offsets place the picture's corner so that it covers the target: a heavy hit at
          // 7000, 4000 is drawn from 6890, 3840.
          if (heavy)
            SeaBaseShots().StartExplosion(1, 2, tx - 110, ty - 160, 0, 0);
          else
            SeaBaseShots().StartExplosion(1, 15, tx - 55, ty - 80, 0, 0);
          PlayEffectSound(heavy ? "Ammu01" : "Ammu02", true);
          continue;
        }
        const int32_t index = SeaBaseFacility(shooter);
        const Tqel_SeaZoneEqu* f = SeaShips != nullptr ? SeaShips->FacilityAt(index) : nullptr;
        if (f == nullptr) continue;
        // The blast stands where the facility aimed, not at the record's point.
        if (heavy)
          SeaShips->AddFacilityEffect(index, 2, 1, f->TargetX - 130, f->TargetY - 155);
        else
          SeaShips->AddFacilityEffect(index, 15, 1, f->TargetX - 30, f->TargetY - 65);
        PlayEffectSound(heavy ? "Ammu01" : "Ammu02", true);
      }
      return;
    case 84:
      while (r.Has(6)) {
        // Unlike in 82 and 83, a zero number does not end this list but throws.
        const int32_t index = SeaBaseFacility(r.U16());
        const int32_t strength = r.I32();
        // Records earlier in the same message have already been applied when this throws.
        if (strength < 0) throw RangeError("negative facility strength");
        Tqel_SeaZoneEqu* f = SeaShips != nullptr ? SeaShips->FacilityAt(index) : nullptr;
        if (f == nullptr) continue;
        f->Strength = strength;
        // A destroyed facility of kind 20 resets its cell to 0, lifting the mark 1 or 2 that the
        // equipment list set for a gate.
        if (f->Kind == 20 && strength == 0) MarkSeaZoneCell(0, f->X, f->Y);
        // Shows the strength now left, not the damage done.
        if ((f->Kind == 20 || f->Kind == 30 || f->Kind == 40) && f->HitNumbers) f->HitNumbers->Start(strength, f->X, f->Y);
        f->UpdateSprite(f->Kind, strength);
      }
      return;
    case 85: {
      const int32_t index = SeaBaseFacility(r.U16());
      Tqel_SeaZoneEqu* f = SeaShips != nullptr ? SeaShips->FacilityAt(index) : nullptr;
      if (f == nullptr) return;
      // Draws the facility as having strength 0 without changing its Strength field, which
      // sub-code 84 writes.
      f->UpdateSprite(f->Kind, 0);
      SeaShips->AddFacilityEffect(index, 16, 1, f->X - 66, f->Y - 130);
      PlayEffectSound("Ammu02", true);
      return;
    }
    case 86:
      if (SeaShips != nullptr) SeaShips->SetShipSides(body);
      return;
    case 87:
      if (r.U8() != 2) return;
      if (MessageLog != nullptr) MessageLog->ShowNotice("距离太远或碉堡空间已满无法进入", 0);
      // The refused entry is no longer pending, so the mark on the player's ship is taken back.
      if (SeaShips != nullptr)
        if (TMir_Boat* own = SeaShips->ShipAt(SeaShips->IndexOfShip(SeaShips->CurrentShip))) own->PendingFort = 0;
      return;
    case 88:
      if (SeaShips != nullptr) SeaShips->SetShipsInFort(body);
      return;
    case 89: {
      const uint16_t x = r.U16(), y = r.U16();
      // Both blasts belong to one point, each with its own offset: for 500, 500 they start at 400,
      // 340 and 440, 380.
      SeaBaseShots().StartExplosion(1, 2, x - 100, y - 160, 0, 0);
      PlayEffectSound("Ammu01", true);
      SeaBaseShots().StartExplosion(1, 16, x - 60, y - 120, 0, 0);
      PlayEffectSound("Ammu02", true);
      return;
    }
    case 90: {
      const int32_t value = r.I32();
      if (SeaShips != nullptr && SeaShips->ZoneMark) SeaShips->ZoneMark->HitNumbers.Start(value, 7312, 3814);
      return;
    }
    default:
      return;
  }
}
