// The mail and escort readers fed arbitrary bytes: the mail list (62), one
// mail (70), the agency's goods (73) and job lists (77), and the local mail
// archive read back. The input is a list of records: a selector byte, a
// 16-bit little-endian length and the payload. The holders, windows and the
// escort stay across inputs and are freed by the stage's teardown.
#include <cstddef>
#include <cstdint>
#include <string>

#include "features/housing/mail/mail_archive.h"
#include "stage_harness.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzharness::StageHarness h;
  h.ResetInGame();
  static constexpr uint32_t kTypes[4] = {62, 70, 73, 77};
  fuzzharness::ChunkReader chunks(data, size);
  while (h.InGame() && chunks.Next()) {
    const uint8_t selector = chunks.Selector;
    const std::string& payload = chunks.Payload;
    if (selector & 0x80) {
      ArchivedMails mails;
      MailArchive::Decode(payload, mails);
      if (mails.Titles.size() > MailArchive::MaxMails || mails.Titles.size() != mails.Texts.size()) __builtin_trap();
      continue;
    }
    h.Dispatch(kTypes[selector & 3], payload);
  }
  return 0;
}
