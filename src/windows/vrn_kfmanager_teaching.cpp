// The master and apprentice data of the martial-arts object: the master's
// teaching list, a master's offer, the self-made arts' powers and the
// learning conditions, with the operations that fill them from the server.
#include <algorithm>
#include <string>

#include "platform/errors.h"
#include "stage/message_reader.h"
#include "ui/mir_textinputform.h"
#include "windows/vrn_kfmanager.h"

namespace {

constexpr size_t kNameBytes = 18;
constexpr size_t kIntroBytes = 100;

}  // namespace

uint16_t VRN_KFManager::BasicArtId(int32_t index) {
  if (index == 13) return 8015;
  if (index == 14) return 8014;
  return static_cast<uint16_t>(8001 + index);
}

int32_t VRN_KFManager::BasicArtIndex(int32_t artId) {
  if (artId == 8015) return 13;
  if (artId == 8014) return 14;
  if (artId >= 8001 && artId <= 8013) return artId - 8001;
  return -1;
}

void VRN_KFManager::FillTeachingList(std::string_view body) {
  const std::string bytes(body);
  MessageReader r(bytes);
  for (size_t j = 0; !r.AtEnd(); ++j) {
    if (j >= TeachCapacity) throw RangeError("teaching list: more than 65 arts");
    const uint16_t art = r.U16(), level = r.U16();
    TeachingEntry& e = TeachingList.Entries[j];
    e.ArtId = e.SavedArtId = art;
    e.Level = e.SavedLevel = level;
    e.Name = e.SavedName = CutGbk(GetKFName(e.ArtId, 0), kNameBytes);
    TeachingList.Count = static_cast<uint8_t>(j + 1);
  }
  TeachingList.Loaded = 1;
}

void VRN_KFManager::FillTeachingIntro(std::string_view text) {
  TeachingList.TeachingIntro = CutGbk(text, kIntroBytes);
  TeachingList.Loaded = 1;
}

void VRN_KFManager::FillMasterOffer(std::string_view body) {
  const std::string bytes(body);
  MessageReader r(bytes);
  MasterOffer.Count = 0;
  while (!r.AtEnd()) {
    if (static_cast<size_t>(MasterOffer.Count) >= TeachCapacity) throw RangeError("master's offer: more than 65 arts");
    const uint16_t art = r.U16(), level = r.U16();
    MasterOffer.Entries[static_cast<size_t>(MasterOffer.Count)] = {art, level, CutGbk(GetKFName(art, 0), kNameBytes)};
    ++MasterOffer.Count;
  }
}

void VRN_KFManager::FillLearnConditions(std::string_view body) {
  const std::string bytes(body);
  MessageReader r(bytes);
  const uint16_t art = r.U16();
  // The first free record takes the art; with none free the values go to
  // record 0, whose art stays.
  LearnConditionsRecord* rec = &LearnConditions[0];
  for (LearnConditionsRecord& free : LearnConditions)
    if (free.ArtId == 0) {
      free.ArtId = art;
      rec = &free;
      break;
    }
  // Each value is stored as it is read: a bad one stops the list and those
  // before it stay.
  while (!r.AtEnd()) {
    const uint8_t field = r.U8();
    if (field >= ConditionFields) throw RangeError("learning conditions: field " + std::to_string(field));
    rec->Values[field] = r.NonNegative();
  }
}

void VRN_KFManager::FillSelfMadeArtPowers(std::string_view body) {
  const std::string bytes(body);
  MessageReader r(bytes);
  // From entry 0 on, each record as it is read; a seventeenth stops the list
  // and the entries not sent keep their values.
  for (size_t i = 0; !r.AtEnd(); ++i) {
    if (i >= SelfMadeArtPowers.size()) throw RangeError("more than 16 self-made art powers");
    const uint16_t art = r.U16();
    const uint8_t power = r.U8();
    SelfMadeArtPowers[i] = {art, power};
  }
}

int32_t VRN_KFManager::PowerOfSelfMadeArt(uint16_t artId) const {
  for (const SelfMadeArtPower& p : SelfMadeArtPowers)
    if (p.ArtId == artId && artId != 0) return p.Power;
  return -1;
}
