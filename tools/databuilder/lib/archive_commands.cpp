/*
 * Registers four command handlers that pack the user's files into an archive or a compressed
 * block, or write small fixed samples of both. Each handler gets its arguments without the command
 * name, checks their count before touching a file, and returns 0, or 2 after printing its usage.
 * The samples are built from constants alone, so every run feeds the writers the same input.
 */
#include "archive_commands.h"

#include <cstdio>
#include <string>

#include "lzss_encoder.h"
#include "mrg_writer.h"

namespace databuilder {

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Text(const std::string& s) { return {s.begin(), s.end()}; }

// Bytes shaped like a map layer: runs of a few tile values, rows that repeat.
std::vector<uint8_t> MapLike(int width, int height) {
  std::vector<uint8_t> out;
  for (int y = 0; y < height; ++y) {
    // Integer division gives runs of 6 equal bytes across and 4 equal rows down: x = 13, y = 9
    // gives (2 + 2) % 7 = 4.
    for (int x = 0; x < width; ++x) out.push_back(static_cast<uint8_t>((x / 6 + y / 4) % 7));
  }
  return out;
}

int BadUsage(const char* usage) {
  std::fprintf(stderr, "usage: databuilder %s\n", usage);
  return 2;
}

}  // namespace

void WriteMrgSeeds(const fs::path& dir) {
  fs::create_directories(dir);
  WriteFileBytes(dir / "empty.mrg", MrgWriter().Bytes());
  MrgWriter three;
  three.Add("btn_ok", Text("0123456789abcdefghijklmn"));
  three.Add("A", Text("first"));
  three.Add("b", Text("second"));
  three.Write(dir / "three.mrg");
  MrgWriter packed;
  packed.Add("map", LzssEncode(MapLike(64, 32), true));
  packed.Add("", Text("unnamed"));
  packed.Add("\xB0\xA1.dat", Text("gbk name"));
  packed.Write(dir / "packed.mrg");
}

void WriteLzssSeeds(const fs::path& dir) {
  fs::create_directories(dir);
  // These bytes and the next sample's are spelled out by hand, so neither depends on the encoder.
  WriteFileBytes(dir / "literals.lz", {0xFF, 1, 2, 3, 4, 5, 6, 7, 8});
  WriteFileBytes(dir / "header_zero.lz", {0x56, 0x8D, 0x0F, 0x20, 0, 0, 0, 0});
  WriteFileBytes(dir / "map.lz", LzssEncode(MapLike(64, 64), true));
  WriteFileBytes(dir / "text.lz", LzssEncode(Text("Every output byte is also stored in the window; "
                                                  "every output byte is also stored in the window."),
                                             false));
}

void AddArchiveCommands(std::vector<Command>& commands) {
  commands.push_back({"mrg", "mrg OUT.mrg FILE...", [](int argc, char** argv) {
                        if (argc < 1) return BadUsage("mrg OUT.mrg FILE...");
                        MrgWriter writer;
                        for (int i = 1; i < argc; ++i) {
                          // Only the last path component is kept, so a/x.dat and b/x.dat are both
                          // added as x.dat.
                          writer.Add(fs::path(argv[i]).filename().string(), ReadFileBytes(argv[i]));
                        }
                        // Written after all inputs are read; with OUT.mrg alone the loop adds
                        // nothing and the archive has no entries.
                        writer.Write(argv[0]);
                        return 0;
                      }});
  commands.push_back({"lzss", "lzss IN OUT", [](int argc, char** argv) {
                        if (argc != 2) return BadUsage("lzss IN OUT");
                        // IN is read and packed in full before OUT is written, so both may name
                        // the same file.
                        WriteFileBytes(argv[1], LzssEncode(ReadFileBytes(argv[0]), true));
                        return 0;
                      }});
  commands.push_back({"mrg-seeds", "mrg-seeds DIR", [](int argc, char** argv) {
                        if (argc != 1) return BadUsage("mrg-seeds DIR");
                        WriteMrgSeeds(argv[0]);
                        return 0;
                      }});
  commands.push_back({"lzss-seeds", "lzss-seeds DIR", [](int argc, char** argv) {
                        if (argc != 1) return BadUsage("lzss-seeds DIR");
                        WriteLzssSeeds(argv[0]);
                        return 0;
                      }});
}

}  // namespace databuilder
