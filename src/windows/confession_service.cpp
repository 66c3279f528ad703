#include "windows/confession_service.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "chars/gk_role.h"
#include "features/housing/mail/tev_mail.h"
#include "stage/gk_stagectrl.h"
#include "windows/gk_noteform.h"

namespace {

constexpr size_t kConfessionListFull = 999;
constexpr uint16_t kConfessionTokenItem = 37280;
constexpr uint16_t kConfessionBarItem = 64588;
constexpr uint32_t kConfessionFee = 100000;

void ConfessionNotice(const char* text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

int32_t RecordCharacterId(const std::string& record) {
  if (record.size() < 4) return 0;
  uint32_t id = 0;
  for (int i = 3; i >= 0; --i) id = (id << 8) | static_cast<uint8_t>(record[static_cast<size_t>(i)]);
  return static_cast<int32_t>(id);
}

}  // namespace

TTev_EditMailForm* ConfessionService() {
  const size_t listed = GameStage != nullptr ? GameStage->ConfessionList.size() : 0;
  if (listed >= kConfessionListFull) {
    ConfessionNotice("『告白名额已满，请等待有空的名额，再告白。』");
    return nullptr;
  }
  const int32_t ownId = OwnRole != nullptr ? OwnRole->Id : 0;
  if (GameStage != nullptr && ownId != 0)
    for (const std::string& record : GameStage->ConfessionList)
      if (RecordCharacterId(record) == ownId) {
        ConfessionNotice("您已经告白过了");
        return nullptr;
      }
  if (OwnRole == nullptr || OwnRole->CompareItemCount(kConfessionTokenItem, 1, 1) ||
      OwnRole->CompareItemCount(kConfessionBarItem, 0, 1) || OwnRole->Money < kConfessionFee) {
    ConfessionNotice("您的条件不符合，请参考月老的刊登告白教学。");
    return nullptr;
  }
  return OpenConfessionMail();
}
