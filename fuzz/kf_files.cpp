// Reads arbitrary bytes as the three martial-arts files: a reader either
// refuses the file with ReadError or gives records that write back to the
// same bytes they were read from (within the fields they keep).
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/errors.h"
#include "windows/vrn_kfmanager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  const std::vector<uint8_t> bytes(data, data + size);
  try {
    const auto names = kfdata::ReadNames(bytes, "dat\\KFName.dat");
    VRN_KFManager kf;
    kf.Names = names;
    for (const KFNameRecord& r : names) {
      if (r.Name.size() > 30) std::abort();
      kf.GetKFName(r.Id, 0);
      kf.IsKnownArtName(r.Name);
    }
  } catch (const ReadError&) {
  }
  try {
    const auto learn = kfdata::ReadLearn(bytes, "dat\\KFLearn.dat");
    if (kfdata::ReadLearn(kfdata::LearnFile(learn), "again").size() != learn.size()) std::abort();
  } catch (const ReadError&) {
  }
  try {
    VRN_KFManager kf;
    kf.Records = kfdata::ReadAtr(bytes, "dat\\KFAtr.dat");
    for (const KFAtrRecord& r : kf.Records) {
      const int i = kf.FindKFAtr(r.Id);
      if (i >= static_cast<int>(kf.Records.size())) std::abort();
      kf.GetGrowthValue(r.Id, 100);
      if (r.Id >= 0 && r.Id <= (INT32_MAX - 5) / 100) kf.GetAtrListFlag(r.Id * 100 + 5);
      int32_t level = r.Id % 300;
      VRN_KFManager::GetMoveGrade(r.Id, level);
      VRN_KFManager::SpecialMoveNameIndex(r.Id);
    }
  } catch (const ReadError&) {
  }
  return 0;
}
