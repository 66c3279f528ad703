// The cache of decoded martial-arts move pictures: 300 entries kept in
// least-recently-used order and bounded by a byte budget (2 bytes a pixel).
// A move animation's picture record remembers the entry that last held its
// picture, so a cached picture is found without a search.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

class Tgk_Mem8bit;
class Tgk_MrgFile;

// One distinct picture of a move animation: its number (the entry name as a
// decimal number), the archive and entry holding it (null / -1 when none
// does: the record is empty and never drawn), the cache entry that last held
// it (1..300, 0 not cached yet) and its width (the entry's first 32 bits).
struct MovePictureRecord {
  int32_t Number = 0;
  Tgk_MrgFile* Archive = nullptr;
  int32_t Entry = -1;
  int32_t CacheSlot = 0;
  int32_t Width = 0;
};

class Tgk_CachePictures {
 public:
  static constexpr int32_t Capacity = 300;
  // The budgets by main-memory class 0..3.
  static constexpr std::array<int32_t, 4> ClassBudgets{8388608, 10485760, 16777216, 31457280};

  struct Entry {
    int32_t MoreRecent = 0;  // 0 none: the head
    int32_t LessRecent = 0;  // 0 none: the tail
    std::unique_ptr<Tgk_Mem8bit> Picture;  // null: a free entry
    int64_t Size = 0;
    int32_t Number = 0;
  };

  Tgk_CachePictures();
  ~Tgk_CachePictures();
  Tgk_CachePictures(const Tgk_CachePictures&) = delete;
  Tgk_CachePictures& operator=(const Tgk_CachePictures&) = delete;

  int32_t Budget = 0;
  int64_t Used = 0;
  int32_t Head = 0;  // most recently used entry, 0 none
  int32_t Tail = 0;  // least recently used entry, 0 none
  std::array<Entry, Capacity + 1> Entries;  // 1..300; 0 unused

  // The decoded picture of the record, from the cache or read from its
  // archive entry into the least recently used (or a free) entry. Null for
  // an empty record or an entry whose bytes are not a picture (the entry
  // is then left free).
  Tgk_Mem8bit* GetPicture(MovePictureRecord& record);
  void SetBudget(int32_t bytes);
  // Frees every picture; nothing is used.
  void Clear();
  // Frees the least recently used pictures while the used bytes pass the
  // budget. The most recent picture is never freed: one larger than the
  // whole budget stays cached alone.
  void Evict();
  int32_t CachedCount() const;

 private:
  void MoveToHead(int32_t e);
  void Unlink(int32_t e);
  void LinkAtHead(int32_t e);
  void FreeEntry(int32_t e);
};

// Made at the first initialisation of the drawing device; null before.
extern Tgk_CachePictures* KFAnimCache;
