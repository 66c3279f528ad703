#include "res/role_syncinfo.h"

#include <algorithm>

#include "res/net_common.h"

std::vector<ExchangeListEntry> ExchangeList;
std::vector<TWyl_Bracket> MallCatalogue;
std::vector<TWyl_Bulletin> MallBulletins;

namespace {

constexpr int8_t kRequestType = -63;  // 193
constexpr int8_t kRequestSubCode = 6;
constexpr int8_t kExchangeListKind = 1;
constexpr int8_t kMallCatalogueKind = 2;

std::string BuildRequest(int8_t kind) {
  NetOut.Clear();
  NetOut.WriteShortInt(kRequestType);
  NetOut.WriteShortInt(kRequestSubCode);
  NetOut.WriteShortInt(kind);
  std::string body;
  NetOut.GetData(body);
  return body;
}

// A count read from the payload, cut to what the rest of it can hold when
// every item takes at least minBytes.
size_t Bounded(uint32_t count, size_t minBytes) {
  const auto& data = NetIn.Data();
  const int64_t left = static_cast<int64_t>(data.size()) - NetIn.Position() + 1;
  const size_t fits = left > 0 ? static_cast<size_t>(left) / minBytes : 0;
  return std::min<size_t>(count, fits);
}

std::string MallName(std::string name) {
  if (name.size() > kMallNameLength) name.resize(kMallNameLength);
  return name;
}

}  // namespace

int ExchangeListCount() { return static_cast<int>(ExchangeList.size()); }

void TRole_SyncInfo::Reset() {
  ExchangeListReceived = false;
  MallCatalogueReceived = false;
}

std::string TRole_SyncInfo::BuildExchangeListRequest() { return BuildRequest(kExchangeListKind); }
std::string TRole_SyncInfo::BuildMallCatalogueRequest() { return BuildRequest(kMallCatalogueKind); }

std::optional<std::string> TRole_SyncInfo::ExchangeListRequestIfNeeded() const {
  if (ExchangeListReceived) return std::nullopt;
  return BuildExchangeListRequest();
}

std::optional<std::string> TRole_SyncInfo::MallCatalogueRequestIfNeeded() const {
  if (MallCatalogueReceived) return std::nullopt;
  return BuildMallCatalogueRequest();
}

void TRole_SyncInfo::ReadExchangeList(const std::string& payload) {
  NetIn.SetData(payload, 1);
  const size_t n = Bounded(NetIn.ReadWord(), 4);
  std::vector<ExchangeListEntry> list(n);
  for (auto& e : list) {
    e.ItemId = NetIn.ReadWord();
    e.Price = NetIn.ReadWord();
  }
  ExchangeList = std::move(list);
  ExchangeListReceived = true;
}

void TRole_SyncInfo::ReadMallCatalogue(const std::string& payload) {
  NetIn.SetData(payload, 1);
  std::vector<TWyl_Bracket> catalogue(Bounded(NetIn.ReadByte(), 4));
  for (auto& bracket : catalogue) {
    bracket.Name = MallName(NetIn.ReadString());
    bracket.Series.resize(Bounded(NetIn.ReadWord(), 4));
    for (auto& series : bracket.Series) {
      series.Name = MallName(NetIn.ReadString());
      series.Entries.resize(Bounded(NetIn.ReadWord(), 4));
      for (auto& entry : series.Entries) {
        entry.ItemId = NetIn.ReadWord();
        entry.Number = NetIn.ReadWord();
      }
    }
  }
  MallCatalogue = std::move(catalogue);
  MallCatalogueReceived = true;
}
