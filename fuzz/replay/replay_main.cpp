// Runs one fuzz target over inputs kept in files: its seed corpus, which also
// holds every input that once broke it. The unit-test build links all the
// targets into this one program, so the seeds run under the same sanitizers
// as the tests and a cold test run needs no second, fuzzing build of the code.
// Fuzzing proper (new inputs) stays with the libFuzzer build.
//
// usage: fuzz_replay TARGET [FILE_OR_FOLDER...]
//        fuzz_replay --list
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "replay_targets.h"

namespace {

// The inputs named on the command line, folders read recursively as
// libFuzzer reads a corpus, in a fixed order so every run is the same run.
bool CollectInputs(int argc, char** argv, std::vector<std::filesystem::path>& inputs) {
  namespace fs = std::filesystem;
  for (int i = 2; i < argc; ++i) {
    const fs::path arg = argv[i];
    std::error_code ec;
    if (fs::is_directory(arg, ec)) {
      for (fs::recursive_directory_iterator it(arg, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) inputs.push_back(it->path());
      }
      if (ec) {
        std::fprintf(stderr, "fuzz_replay: cannot read folder %s: %s\n", argv[i], ec.message().c_str());
        return false;
      }
    } else if (fs::is_regular_file(arg, ec)) {
      inputs.push_back(arg);
    } else {
      std::fprintf(stderr, "fuzz_replay: no such file or folder: %s\n", argv[i]);
      return false;
    }
  }
  std::sort(inputs.begin(), inputs.end());
  return true;
}

// One input, in a heap block of exactly its size, so that reading one byte
// past the end is caught as it is under the fuzzer.
void RunOne(const FuzzReplayTarget& target, const std::vector<char>& bytes) {
  std::unique_ptr<uint8_t[]> copy(new uint8_t[bytes.size()]);
  if (!bytes.empty()) std::memcpy(copy.get(), bytes.data(), bytes.size());
  target.one(copy.get(), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: fuzz_replay TARGET [FILE_OR_FOLDER...] | --list\n");
    return 2;
  }
  if (std::strcmp(argv[1], "--list") == 0) {
    for (const FuzzReplayTarget& t : kFuzzReplayTargets) std::printf("%s\n", t.name);
    return 0;
  }
  const auto found = std::find_if(std::begin(kFuzzReplayTargets), std::end(kFuzzReplayTargets),
                                  [&](const FuzzReplayTarget& t) { return std::strcmp(t.name, argv[1]) == 0; });
  if (found == std::end(kFuzzReplayTargets)) {
    std::fprintf(stderr, "fuzz_replay: no fuzz target named %s (--list names them)\n", argv[1]);
    return 2;
  }
  std::vector<std::filesystem::path> inputs;
  if (!CollectInputs(argc, argv, inputs)) return 2;

  if (found->init) found->init(&argc, &argv);
  // The empty input first, as the fuzzer starts with it.
  RunOne(*found, {});
  for (const std::filesystem::path& path : inputs) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "fuzz_replay: cannot open %s\n", path.c_str());
      return 2;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    RunOne(*found, bytes);
  }
  std::printf("fuzz_replay %s: %zu inputs and the empty one ran clean\n", found->name, inputs.size());
  return 0;
}
