// databuilder: writes the data files the client reads.
#include <cstdio>
#include <cstring>
#include <string>

#include "databuilder.h"

namespace {

int Usage() {
  std::fputs(
      "usage: databuilder COMMAND ...\n"
      "commands:\n",
      stderr);
  for (const auto& c : databuilder::Commands()) std::fprintf(stderr, "  %s\n", c.usage.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  for (const auto& c : databuilder::Commands()) {
    if (c.name == argv[1]) {
      // An exception thrown by a command ends here as a message and exit code 1.
      try {
        // The command sees only its own arguments: "databuilder worldmap out.dat" runs it with
        // argc 1 and argv[0] "out.dat".
        return c.run(argc - 2, argv + 2);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "databuilder %s: %s\n", argv[1], e.what());
        return 1;
      }
    }
  }
  return Usage();
}
