/*
 * Turns one payload into calls on the characters on the map, on OwnRole and on the message log.
 * ApplyHorseMessage takes the sub-code byte, and the matching case reads its fields in wire order
 * through the same MessageReader, then acts on them. Cases that name a character find it through
 * HorseOwner, and mounting and riding go through shared helpers. The stamina and record sub-codes
 * carry no id, as they concern the player's own horse.
 */
#include "chars/horse_messages.h"

#include <algorithm>
#include <cstdint>

#include "chars/gk_horse.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/pets/gk_horseforms.h"
#include "stage/message_reader.h"
#include "windows/gk_noteform.h"

namespace {

// Null both without a map and for an id not on it, so each caller tests the result.
Tgk_Man* HorseOwner(int32_t id) { return MapCharacters != nullptr ? MapCharacters->GetById(id) : nullptr; }

void HorseNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// Riding byte: 1 rides, 2 gets off, other values change nothing.
void ApplyRiding(Tgk_Man& m, uint8_t riding) {
  if (riding == 1) m.RideOn();
  if (riding == 2) m.RideOff();
}

// Kind byte (kind + 1): mounts that kind with the name, 0 dismounts.
void ApplyMount(Tgk_Man& m, uint8_t kindByte, const std::string& name) {
  if (kindByte == 0) {
    m.Dismount();
    return;
  }
  m.Mount(kindByte - 1);
  if (m.Horse) m.Horse->Name = name;
}

void ApplyOwnStamina(uint16_t stamina) {
  if (OwnRole != nullptr) OwnRole->MountValue2 = stamina;
  Tgk_Man* own = MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr;
  if (own != nullptr && own->Horse) own->Horse->Food = stamina;
  if (stamina != 0) {
    // The maximum comes from the horse on the map, else from OwnRole, else it is 0, which gives no
    // warning. The notice starts below a tenth: with a maximum of 1000, stamina 99 gives 990 and
    // warns, 100 does not.
    const int32_t max = own != nullptr && own->Horse ? own->Horse->FoodMax : OwnRole != nullptr ? OwnRole->MountValue3 : 0;
    if (int32_t{stamina} * 10 < max) HorseNotice("马儿快饿死了");
    return;
  }
  if (own != nullptr) own->Dismount();
  HorseNotice(OwnRole != nullptr && OwnRole->MountKind == 5 ? "马儿回马厩" : "马儿死亡");
}

// The 22-byte own horse record: kind + 1 at 1, the name (length byte and
// text) at 2, a value at 13, stamina at 17, maximum stamina at 19.
void ApplyOwnHorseRecord(MessageReader& r) {
  // Read ahead of the OwnRole test, so a short record raises RangeError even without a role.
  const std::string rec = r.Bytes(22);
  if (OwnRole == nullptr) return;
  const auto u16 = [&rec](size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(rec[at]) | static_cast<uint8_t>(rec[at + 1]) << 8);
  };
  // At most 10 name bytes fit: they fill 3 to 12, and the next value starts at 13.
  const size_t n = std::min<size_t>(static_cast<uint8_t>(rec[2]), 10);
  OwnRole->MountKind = static_cast<uint8_t>(rec[1]);
  OwnRole->MountName = rec.substr(3, n);
  OwnRole->MountValue = u16(13);
  OwnRole->MountValue2 = u16(17);
  OwnRole->MountValue3 = u16(19);
  OwnRole->ShowMount();
}

}  // namespace

bool ApplyHorseMessage(const std::string& payload) {
  MessageReader r(payload);
  const uint8_t sub = r.U8();
  switch (sub) {
    case 2: {
      const int32_t id = r.Id();
      const std::string name = r.Rest();
      if (Tgk_Man* m = HorseOwner(id); m != nullptr && m->Horse) m->Horse->Name = name;
      return true;
    }
    case 3: {
      const int32_t id = r.Id();
      const uint8_t riding = r.U8();
      if (Tgk_Man* m = HorseOwner(id)) ApplyRiding(*m, riding);
      return true;
    }
    case 4:
      ApplyOwnStamina(r.U16());
      return true;
    case 5:
      // Dismount settles a rider's walk clock and sets speed value 20.
      if (Tgk_Man* m = HorseOwner(r.Id())) m->Dismount();
      return true;
    case 6: {
      const int32_t id = r.Id();
      const uint8_t kind = r.U8();
      const std::string name = r.Rest();
      if (Tgk_Man* m = HorseOwner(id)) ApplyMount(*m, kind, name);
      return true;
    }
    case 7:
      while (!r.AtEnd()) {
        // Records keep a fixed stride of 17 bytes whatever the name's length; the inner reader
        // leaves the padding after a short name behind.
        const std::string rec = r.Bytes(17);
        MessageReader e(rec);
        const int32_t id = e.Id();
        const uint8_t riding = e.U8();
        const uint8_t kind = e.U8();
        const size_t n = std::min<size_t>(e.U8(), 10);
        const std::string name = e.Bytes(n);
        if (Tgk_Man* m = HorseOwner(id)) {
          // The kind goes first, so that the riding byte acts on the mount this record sets.
          ApplyMount(*m, kind, name);
          ApplyRiding(*m, riding);
        }
      }
      return true;
    case 8:
      // The stable lists the horses the player may take out.
      if (r.AtEnd())
        HorseNotice("没有马匹可领");
      else
        OpenHorseStable(r.Rest());
      return true;
    case 9:
      ApplyOwnHorseRecord(r);
      return true;
    case 10:
      HorseNotice("马厩中的马儿 " + r.Rest() + " 老死");
      return true;
    case 11: {
      const int32_t id = r.Id();
      // Declarators of one declaration are evaluated left to right, so the four reads follow the
      // wire order. As arguments of a single call their order would not be fixed.
      const int32_t x0 = r.U16(), y0 = r.U16(), x = r.U16(), y = r.U16();
      const int32_t value = r.I32();
      Tgk_Man* m = HorseOwner(id);
      // A character already standing at the target is not walked there again.
      if (m != nullptr && (m->X != x || m->Y != y)) m->WalkFromTo(x0, y0, x, y);
      if (m != nullptr && m->IsOwn() && OwnRole != nullptr) OwnRole->SetAttribute(28, value);
      return true;
    }
    case 12:
      HorseNotice("马儿正在休息，需" + std::to_string(r.U8()) + "秒才能领");
      return true;
    case 13:
      r.U8();  // the own horse record's state byte: kept with the stable window
      return true;
    default:
      return false;
  }
}
