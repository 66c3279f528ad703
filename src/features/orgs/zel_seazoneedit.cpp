#include "features/orgs/zel_seazoneedit.h"

#include "ui/gk_menuhandler.h"

#include <cstddef>

namespace {

uint32_t SzeLe(const std::string& s, size_t at, size_t n) {
  uint32_t v = 0;
  for (size_t i = 0; i < n; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(s[at + i])) << (8 * i);
  return v;
}

constexpr size_t kSzeFacilityRecord = 9;
constexpr size_t kSzeFacilityLimit = 1000;
constexpr size_t kSzeDepotRecord = 7;

}  // namespace

std::vector<SeaZoneFacility> ReadSeaZoneFacilities(const std::string& list) {
  std::vector<SeaZoneFacility> out;
  if (list.size() < 2) return out;
  const size_t count = SzeLe(list, 0, 2);
  for (size_t i = 0, at = 2; i < count && i < kSzeFacilityLimit && at + kSzeFacilityRecord <= list.size();
       ++i, at += kSzeFacilityRecord) {
    SeaZoneFacility f;
    f.Kind = static_cast<uint8_t>(list[at]);
    f.X = static_cast<int32_t>(SzeLe(list, at + 1, 2));
    f.Y = static_cast<int32_t>(SzeLe(list, at + 3, 2));
    f.HitPoints = static_cast<int32_t>(SzeLe(list, at + 5, 4));
    out.push_back(f);
  }
  return out;
}

void SeaZoneMaterials::Read(const std::string& records) {
  for (size_t at = 0; at + kSzeDepotRecord <= records.size(); at += kSzeDepotRecord) {
    const uint32_t key = SzeLe(records, at, 2);
    if (key < FirstKey || key - FirstKey >= Counts.size()) continue;
    Counts[key - FirstKey] = static_cast<uint16_t>(SzeLe(records, at + 5, 2));
  }
}

bool TZEL_FeedStBeast::ReadState(const std::string& body) {
  if (body.size() < 9) return false;
  Level = static_cast<uint8_t>(body[0]);
  Value = static_cast<int32_t>(SzeLe(body, 1, 4));
  Feed = static_cast<int32_t>(SzeLe(body, 5, 4));
  return true;
}

TZEL_FeedStBeast::TZEL_FeedStBeast() {
  SetBounds(200, 100, 400, 300);
  Enabled = 1;
  SetVisible(false);
}

void TZEL_FeedStBeast::ShowModal() {
  Modal = 1;
  SetVisible(true);
}

TZEL_RewardFeedForm::TZEL_RewardFeedForm() {
  SetBounds(200, 100, 400, 300);
  Enabled = 1;
  SetVisible(false);
}

void TZEL_RewardFeedForm::ShowForm() {
  if (GameMenuHandler != nullptr)
    GameMenuHandler->ShowForm(this, true);
  else
    SetVisible(true);
}
