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

// The pairs of a list message; a payload that is not whole pairs is
// refused before anything changes.
size_t PairCount(std::string_view body, const char* what) {
  if (body.size() % 4 != 0) throw RangeError(std::string(what) + ": a pair is cut short");
  return std::min(body.size() / 4, VRN_KFManager::TeachCapacity);
}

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

int32_t VRN_KFManager::FillTeachingList(std::string_view body) {
  const size_t n = PairCount(body, "teaching list");
  const std::string bytes(body);
  MessageReader r(bytes);
  for (size_t j = 0; j < n; ++j) {
    TeachingEntry& e = TeachingList.Entries[j];
    e.ArtId = e.SavedArtId = r.U16();
    e.Level = e.SavedLevel = r.U16();
    e.Name = e.SavedName = CutGbk(GetKFName(e.ArtId, 0), kNameBytes);
    TeachingList.Count = static_cast<uint8_t>(j + 1);
  }
  TeachingList.Loaded = 1;
  return TeachingList.Count;
}

void VRN_KFManager::FillTeachingIntro(std::string_view text) {
  TeachingList.TeachingIntro = CutGbk(text, kIntroBytes);
  TeachingList.Loaded = 1;
}

int32_t VRN_KFManager::FillMasterOffer(std::string_view body) {
  const size_t n = PairCount(body, "master's offer");
  const std::string bytes(body);
  MessageReader r(bytes);
  for (size_t j = 0; j < n; ++j) {
    TeachEntry& e = MasterOffer.Entries[j];
    e.ArtId = r.U16();
    e.Level = r.U16();
    e.Name = CutGbk(GetKFName(e.ArtId, 0), kNameBytes);
  }
  MasterOffer.Count = static_cast<int32_t>(n);
  return MasterOffer.Count;
}

VRN_KFManager::LearnConditionsRecord* VRN_KFManager::ConditionsRecordFor(uint16_t artId) {
  for (LearnConditionsRecord& rec : LearnConditions)
    if (rec.ArtId == 0 || rec.ArtId == artId) {
      rec.ArtId = artId;
      return &rec;
    }
  return nullptr;
}

void VRN_KFManager::FillLearnConditions(std::string_view body) {
  if (body.size() < 2 || (body.size() - 2) % 5 != 0) throw RangeError("learning conditions: bad length");
  for (size_t at = 2; at < body.size(); at += 5)
    if (static_cast<uint8_t>(body[at]) >= ConditionFields)
      throw RangeError("learning conditions: field " + std::to_string(static_cast<uint8_t>(body[at])));
  const std::string bytes(body);
  MessageReader r(bytes);
  const uint16_t art = r.U16();
  // A record per art: a second list for the same art replaces its values.
  LearnConditionsRecord* rec = art != 0 ? ConditionsRecordFor(art) : nullptr;
  if (rec == nullptr) throw RangeError("learning conditions: no record free for art " + std::to_string(art));
  while (!r.AtEnd()) {
    const uint8_t field = r.U8();
    rec->Values[field] = r.I32();
  }
}

void VRN_KFManager::FillSelfMadeArtPowers(std::string_view body) {
  if (body.size() % 3 != 0) throw RangeError("self-made art powers: a record is cut short");
  if (body.size() / 3 > SelfMadeArtPowers.size()) throw RangeError("more than 16 self-made art powers");
  const std::string bytes(body);
  MessageReader r(bytes);
  for (size_t i = 0; i < body.size() / 3; ++i) {
    SelfMadeArtPowers[i].ArtId = r.U16();
    SelfMadeArtPowers[i].Power = r.U8();
  }
}

int32_t VRN_KFManager::PowerOfSelfMadeArt(uint16_t artId) const {
  for (const SelfMadeArtPower& p : SelfMadeArtPowers)
    if (p.ArtId == artId && artId != 0) return p.Power;
  return -1;
}
