#include "app/password_argument.h"

#include <strings.h>

#include <cstddef>
#include <cstring>

namespace {

char kept[4096];
size_t keptUsed = 0;
size_t keptRead = 0;

bool IsPasswordOption(const char* arg) { return strcasecmp(arg, "-password") == 0; }

// Runs from the executable's pre-initialisation array, before every
// constructor: only C calls, no allocation. Each value goes into the kept
// space (NUL-terminated) and is overwritten in place.
void TakePasswords(int argc, char** argv, char**) {
  if (argv == nullptr) return;
  for (int i = 1; i + 1 < argc; ++i) {
    if (!IsPasswordOption(argv[i])) continue;
    char* value = argv[i + 1];
    const size_t length = std::strlen(value);
    const size_t room = keptUsed < sizeof kept ? sizeof kept - keptUsed - 1 : 0;
    const size_t taken = length < room ? length : room;
    if (keptUsed < sizeof kept) {
      std::memcpy(kept + keptUsed, value, taken);
      kept[keptUsed + taken] = '\0';
      keptUsed += taken + 1;
    }
    std::memset(value, 0, length);
    ++i;
  }
}

}  // namespace

// The dynamic loader runs these before the libraries' initialisers and the
// program's own; a static library's object brings its entry along whenever
// the program uses RestorePasswordArguments.
__attribute__((section(".preinit_array"), used)) static void (*takePasswordsAtStart)(int, char**, char**) =
    TakePasswords;

void RestorePasswordArguments(std::vector<std::string>& args) {
  for (size_t i = 0; i + 1 < args.size(); ++i) {
    if (!IsPasswordOption(args[i].c_str())) continue;
    if (keptRead < keptUsed) {
      const char* value = kept + keptRead;
      args[i + 1] = value;
      keptRead += std::strlen(value) + 1;
    }
    ++i;
  }
  explicit_bzero(kept, sizeof kept);
  keptUsed = keptRead = 0;
}
