// The server's service lists from arbitrary bytes: the loot bag's list and
// taken answers (message 93 sub-code 1), the post office's job list (77/1)
// and the organisation member list (173/16). Nothing may crash; the bag
// never holds more than its 50 slots.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/errors.h"
#include "windows/org_name_entry.h"
#include "windows/vrn_backhandle.h"
#include "windows/vrn_postofficehandle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t which = data[0] % 4;
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  GetLootBag();
  try {
    switch (which) {
      case 0:
        ReceiveLootMessage(1, rest);
        break;
      case 1:
        ReceiveLootMessage(3, rest);
        break;
      case 2:
        GetPostOffice();
        ReceiveJobList(rest);
        EndPostOfficeVisit();
        break;
      default:
        ReceiveOrgMemberList(rest);
        break;
    }
  } catch (const RangeError&) {
    // A cut message is dropped by the dispatcher.
  }
  if (LootBag != nullptr && (LootBag->RecordCount < 0 || LootBag->RecordCount > VRN_BackHandle::kSlots)) std::abort();
  return 0;
}
