// Arbitrary bytes into the table loaders and the list answer readers. The
// first byte picks the reader; the rest is its input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "res/const_texts.h"
#include "res/day_login_items.h"
#include "res/dgl_dirtyword.h"
#include "res/effect_table.h"
#include "res/move_map_table.h"
#include "res/role_syncinfo.h"

// Each run loads one reader from the input and, for some readers, queries the result, so that
// accessors run on whatever a damaged file left behind. Apart from the world texts, the reader is
// an object local to its case and dies with it. Results are discarded: a run fails only by
// crashing or by an exception other than GameError.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The size check above keeps data + 1 in range; a one-byte input gives an empty file.
  const std::vector<uint8_t> bytes(data + 1, data + size);
  const std::string text(bytes.begin(), bytes.end());
  try {
    // The remainder is 0 to 6, so each first byte reaches a case: 9 picks case 2.
    switch (data[0] % 7) {
      case 0: {
        TEffectTBManager t;
        t.LoadFromBytes(bytes, "fuzz");
        for (int32_t i = 0; i < t.Count(); ++i) {
          const EffectRecord& r = t.Record(i);
          (void)t.FindEffect(r.EffectId());
          // Sets count from 1 but pairs from 0.
          for (int set = 1; set <= 4; ++set) {
            for (int k = 0; k < r.PairCount(set); ++k) (void)r.Pair(set, k);
          }
          (void)r.Name();
          (void)r.NoticeText();
          (void)r.StartText();
        }
        break;
      }
      case 1: {
        TDayLoginItemTBManager t;
        t.LoadFromBytes(bytes, "fuzz");
        (void)t.FindByKey(t.MaxKey());
        break;
      }
      case 2: {
        TPlugIn_Common t;
        // The callback doubles its string, "ab" to "abab", so the loader meets results longer than
        // their source.
        t.LoadFromBytes(bytes, "fuzz", [](std::string_view s) { return std::string(s) + std::string(s); });
        break;
      }
      case 3: {
        // The same bytes serve as word list and as searched text.
        DGL_DirtyWord list;
        list.LoadFromBytes(bytes);
        (void)list.ContainsDirtyWord(text);
        break;
      }
      case 4:
        (void)LoadWorldTextsFromBytes(bytes);
        break;
      case 5: {
        TRole_SyncInfo info;
        info.ReadExchangeList(text);
        break;
      }
      case 6: {
        TRole_SyncInfo info;
        info.ReadMallCatalogue(text);
        break;
      }
    }
  } catch (const GameError&) {
    // Bad files are refused with an error; that is the expected outcome.
  }
  return 0;
}
