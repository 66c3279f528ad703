// Feeds arbitrary bytes to the item, suit-stone and NPC table loaders and to
// the item-extra message reader. Input: one selector byte, then for the
// loaders two 16-bit little-endian lengths (0xFFFF: that file is absent)
// that cut the rest into the files.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "res/item_table.h"
#include "res/npc_table.h"

namespace {

struct Reader {
  const uint8_t* p;
  size_t n;

  uint16_t U16() {
    if (n < 2) {
      n = 0;
      return 0;
    }
    uint16_t v = static_cast<uint16_t>(p[0] | (p[1] << 8));
    p += 2;
    n -= 2;
    return v;
  }
  std::optional<std::vector<uint8_t>> Part(uint16_t len) {
    if (len == 0xFFFF) return std::nullopt;
    size_t take = len < n ? len : n;
    std::vector<uint8_t> v(p, p + take);
    p += take;
    n -= take;
    return v;
  }
  std::optional<std::vector<uint8_t>> Rest() { return Part(static_cast<uint16_t>(n > 0xFFFE ? 0xFFFE : n)); }
};

void Items(Reader r) {
  const uint16_t len3 = r.U16();
  const uint16_t len4 = r.U16();
  ItemTableFiles files;
  files.item3 = r.Part(len3);
  files.item4 = r.Part(len4);
  files.suitStone = r.Rest();
  try {
    LoadItemTableFrom(files);
  } catch (const FileError&) {
    return;
  }
  for (uint32_t id = 0; id <= 65535; id += 97) {
    uint16_t index = 0;
    const ItemRecord& rec = GetItemRecord(static_cast<uint16_t>(id), index);
    if (index > ItemCount) __builtin_trap();
    (void)rec.Name();
    (void)rec.Description();
    (void)rec.PictureName();
  }
  for (size_t i = 1; i <= ItemCount && i < 50; ++i) (void)FindItemByName(ItemTable[i].Name());
  for (size_t i = 1; i <= SuitStoneCount; ++i) (void)FindSuitStone(SuitStoneTable[i].Key());
}

void Npcs(Reader r) {
  const uint16_t len3 = r.U16();
  NpcTableFiles files;
  files.npc3 = r.Part(len3);
  files.npc4 = r.Rest();
  (void)LoadNpcTableFrom(files);
  for (size_t i = 0; i <= NpcCount; ++i) {
    (void)NpcTable[i].Name();
    if (FindNpcIndex(NpcTable[i].Id()) > NpcCount) __builtin_trap();
  }
  for (uint32_t id = 0; id <= 65535; id += 101) (void)FindNpcIndex(static_cast<uint16_t>(id));
}

void ItemExtras(Reader r) {
  try {
    LoadSuitStonesFrom(std::nullopt);
  } catch (const FileError&) {
  }
  // The payload is stored twice: the second pass replaces by key.
  std::span<const uint8_t> payload(r.p, r.n);
  StoreItemExtraRecords(payload);
  StoreItemExtraRecords(payload);
  if (ItemExtraCount > kItemExtraCapacity) __builtin_trap();
  for (size_t i = 1; i <= ItemExtraCount; ++i)
    if (FindItemExtra(ItemExtraTable[i].Key()) < 1) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  Reader r{data + 1, size - 1};
  switch (data[0] % 3) {
    case 0: Items(r); break;
    case 1: Npcs(r); break;
    default: ItemExtras(r); break;
  }
  return 0;
}
