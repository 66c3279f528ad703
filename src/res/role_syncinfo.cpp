/*
 * Builds the two list requests and turns their answers into the global lists ExchangeList and
 * MallCatalogue. Requests go through the shared buffer NetOut and answers through the shared
 * NetIn. Each list has a received flag: while it is clear the matching IfNeeded method returns a
 * request, and reading an answer sets it until Reset clears it.
 */
#include "res/role_syncinfo.h"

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
  // NetOut is shared, so bytes left from an earlier message would otherwise stand before these
  // three.
  NetOut.Clear();
  NetOut.WriteShortInt(kRequestType);
  NetOut.WriteShortInt(kRequestSubCode);
  NetOut.WriteShortInt(kind);
  std::string body;
  NetOut.GetData(body);
  return body;
}

std::string MallName(std::string name) {
  if (name.size() > kMallNameLength) name.resize(kMallNameLength);
  return name;
}

}  // namespace

int ExchangeListCount() { return static_cast<int>(ExchangeList.size()); }

// Clears the flags alone; the lists keep their old contents until the next answer replaces them.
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
  // The count sizes the list; entries past the payload's end read as 0.
  // Counts past the end read as 0 too, so only the lists open when the
  // bytes run out are padded.
  std::vector<ExchangeListEntry> list(NetIn.ReadWord());
  for (auto& e : list) {
    e.ItemId = NetIn.ReadWord();
    e.Price = NetIn.ReadWord();
  }
  // The global list changes only after the whole payload is read. A count of 0 leaves it empty and
  // still sets the flag, so an empty answer is not asked for again.
  ExchangeList = std::move(list);
  ExchangeListReceived = true;
}

void TRole_SyncInfo::ReadMallCatalogue(const std::string& payload) {
  NetIn.SetData(payload, 1);
  // As the exchange list: the counts size the lists, missing values are 0.
  std::vector<TWyl_Bracket> catalogue(NetIn.ReadByte());
  for (auto& bracket : catalogue) {
    // The reads follow the wire order, name before count, and must not change places.
    bracket.Name = MallName(NetIn.ReadString());
    bracket.Series.resize(NetIn.ReadWord());
    for (auto& series : bracket.Series) {
      series.Name = MallName(NetIn.ReadString());
      series.Entries.resize(NetIn.ReadWord());
      for (auto& entry : series.Entries) {
        entry.ItemId = NetIn.ReadWord();
        entry.Number = NetIn.ReadWord();
      }
    }
  }
  MallCatalogue = std::move(catalogue);
  MallCatalogueReceived = true;
}
