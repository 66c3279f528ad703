// Arbitrary bytes as an archive entry of streamed music: the stream opens it
// with the RIFF WAVE walk and reads its samples in pieces.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_folder.h"
#include "mrg_writer.h"
#include "res/gk_file.h"
#include "res/gk_wavestream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DataDir = fuzzfolder::Folder();
  databuilder::MrgWriter w;
  w.Add("music", std::vector<uint8_t>(data, data + size));
  fuzzfolder::Put("sound.mrg", w.Bytes());
  try {
    Tgk_MrgFile archive(DataDir + "sound.mrg");
    Tgk_WaveStream stream(archive, archive.IndexOf("music"));
    stream.Open();
    if (stream.DataStart() < 0 || stream.Size() < 0 || stream.DataStart() + stream.Size() > static_cast<int64_t>(size))
      std::abort();
    std::vector<uint8_t> buffer(4096);
    for (int i = 0; i < 4 && stream.Read(buffer.data(), static_cast<int32_t>(buffer.size())) > 0; ++i) {
    }
  } catch (const GameError&) {
  }
  return 0;
}
