/*
 * Registers two commands, one that writes a single tone to a WAV file and one that fills the seven
 * sound archives of a data folder. The tones come from ToneWav, called with length in
 * milliseconds, pitch and sample rate. Archives collect their entries in memory first and are
 * written together at the end.
 */
#include "sound_commands.h"
#include "picture_archives.h"

#include <cstdio>
#include <cstdlib>

#include "demo_games.h"
#include "mrg_writer.h"
#include "wav_writer.h"

namespace databuilder {

void WriteSoundArchives(const std::filesystem::path& dataDir) {
  // names and archives run in parallel, so the index an entry is added under decides its file: 0
  // is Sounds.mrg, 1 is Sound2.mrg and 5 is Lighten.mrg.
  const char* const names[7] = {"Sound/Sounds.mrg", "Sound/Sound2.mrg", "Sound/Sound3.mrg", "Sound/Sound4.mrg",
                                "Sound/Radar.mrg",  "Sound/Lighten.mrg", "pic/Laba.mrg"};
  MrgWriter archives[7];
  archives[0].Add("Ammu01", ToneWav(120, 180, 22050));
  archives[0].Add("Ammu02", ToneWav(150, 140, 22050));
  archives[0].Add("Ammu09", ToneWav(250, 90, 22050));
  archives[5].Add("lighten", ToneWav(900, 60, 22050));
  AddDemoGameSounds(archives[1]);
  // All seven are written, including 2, 3, 4 and 6, which got no entries above.
  for (int i = 0; i < 7; ++i) WriteGameArchive(dataDir, names[i], archives[i]);
}

void AddSoundCommands(std::vector<Command>& commands) {
  commands.push_back({"wav", "wav OUT.wav MS [HZ [RATE [CHANNELS]]]", [](int argc, char** argv) {
                        if (argc < 2 || argc > 5) {
                          std::fprintf(stderr, "usage: databuilder wav OUT.wav MS [HZ [RATE [CHANNELS]]]\n");
                          return 2;
                        }
                        auto number = [&](int i, unsigned long fallback) {
                          // An argument left out gives the fallback. Text that is no number reads
                          // as 0, which the check below refuses for the rate and the channels.
                          return i < argc ? std::strtoul(argv[i], nullptr, 10) : fallback;
                        };
                        const unsigned long ms = number(1, 0), hz = number(2, 440), rate = number(3, 22050),
                                            channels = number(4, 1);
                        // Checked before the narrowing casts below. At the upper limits, 600 s x
                        // 192000 frames x 2 channels x 2 bytes is 460,800,000 bytes, which still
                        // fits the 32-bit sizes of a WAV header.
                        if (ms > 600000 || rate < 1 || rate > 192000 || channels < 1 || channels > 2) {
                          std::fprintf(stderr, "wav: length up to 600000 ms, rate 1..192000, 1 or 2 channels\n");
                          return 2;
                        }
                        WriteFileBytes(argv[0], ToneWav(static_cast<uint32_t>(ms), static_cast<uint32_t>(hz),
                                                        static_cast<uint32_t>(rate),
                                                        static_cast<uint16_t>(channels)));
                        return 0;
                      }});
  commands.push_back({"sounds", "sounds OUTDIR", [](int argc, char** argv) {
                        if (argc != 1) {
                          std::fprintf(stderr, "usage: databuilder sounds OUTDIR\n");
                          return 2;
                        }
                        WriteSoundArchives(argv[0]);
                        return 0;
                      }});
}

}  // namespace databuilder
