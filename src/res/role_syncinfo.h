// The two lists the server sends about the own character on request: the
// training-points exchange list and the item-mall catalogue.
//
// Requests (type, sub-code and kind bytes, nothing more):
//   exchange list  C1 06 01        mall catalogue  C1 06 02
// Answers (type 93, sub-code 9, kind 1 or 2; the payload after the kind byte
// is passed in):
//   kind 1: word n; n x (word item id, word price in training points)
//   kind 2: byte brackets; per bracket: string name, word series count; per
//           series: string name, word entry count; per entry: word item id,
//           word number
// A count is bounded by the bytes the payload still holds (4 per entry, at
// least 4 per bracket or series), so a lying count cannot claim memory for
// entries that are not there. Names are kept to their first 30 bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ExchangeListEntry {
  uint16_t ItemId = 0;
  uint16_t Price = 0;  // in training points
};

struct TWyl_Entry {
  uint16_t ItemId = 0;
  uint16_t Number = 0;  // shown with the item by the item mall
};

struct TWyl_Series {
  std::string Name;  // at most 30 bytes
  std::vector<TWyl_Entry> Entries;
};

struct TWyl_Bracket {
  std::string Name;  // at most 30 bytes
  std::vector<TWyl_Series> Series;
};

// One item-mall bulletin, filled and read by the item mall.
struct TWyl_Bulletin {
  std::string Title;               // at most 60 bytes
  std::vector<std::string> Lines;  // each at most 39 bytes
};

inline constexpr size_t kMallNameLength = 30;

// The lists, one copy for the program; each receipt replaces its list.
extern std::vector<ExchangeListEntry> ExchangeList;
extern std::vector<TWyl_Bracket> MallCatalogue;
extern std::vector<TWyl_Bulletin> MallBulletins;

int ExchangeListCount();

// Held by the own role from entering the game to leaving it. Each list is
// asked for once per stay: while its received flag is clear the caller sends
// the request; once set it opens the window with the list already held.
class TRole_SyncInfo {
 public:
  TRole_SyncInfo() = default;

  // Both received flags false (done on every entry into the game).
  void Reset();

  bool ExchangeListReceived = false;
  bool MallCatalogueReceived = false;

  // The request bodies, built through NetOut.
  static std::string BuildExchangeListRequest();
  static std::string BuildMallCatalogueRequest();

  // The request to queue on the connection when the list is not held yet
  // during this stay; nothing when it is (open the window at once).
  std::optional<std::string> ExchangeListRequestIfNeeded() const;
  std::optional<std::string> MallCatalogueRequestIfNeeded() const;

  // Read the answer payload (after the kind byte) through NetIn, replace the
  // list and set its received flag.
  void ReadExchangeList(const std::string& payload);
  void ReadMallCatalogue(const std::string& payload);
};
