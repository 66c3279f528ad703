/*
 * Draws sample pictures in code, encodes them with the helpers of pictures.h and stores them as
 * named entries of .mrg archives under an output folder. Every archive goes out through
 * WriteGameArchive, which decides between overwriting the file and merging into it: the ledger
 * that ArchiveLedgerScope opens tells it whether that file was already written in the same round.
 * MergeGameArchive first collects the old entries itself, then takes the same path. The two
 * commands at the end check their arguments and call the writers.
 */
#include "picture_archives.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>

#include "pictures.h"
#include "res/gk_file.h"

namespace databuilder {

namespace {

// WriteInterfaceArchives fills its archives by position in this list (0 menu, 1 menu2, 12 KComMrg,
// 14 smap), so reordering the names moves pictures into other files. The count 15 is repeated
// there.
constexpr const char* kInterfaceArchives[15] = {
    "pic\\menu.mrg",  "pic\\menu2.mrg",   "pic\\menu3.mrg",   "pic\\menu4.mrg",
    "pic\\menu5.mrg", "pic\\menu6.mrg",   "pic\\menu7.mrg",   "pic\\menu8.mrg",
    "pic\\menu9.mrg", "pic\\menu10.mrg",  "pic\\rtmenu1.mrg", "pic\\rtmenu2.mrg",
    "pic\\KComMrg.mrg", "pic\\KComMrg4.mrg", "pic\\smap.mrg",
};

// Takes channels already scaled to 5, 6 and 5 bits and drops higher bits instead of clamping:
// Raw565(35, 65, 15) gives red 3, green 1, blue 15. WriteItemArchives relies on this wrap.
uint16_t Raw565(int r, int g, int b) { return static_cast<uint16_t>((r & 31) << 11 | (g & 63) << 5 | (b & 31)); }

// The colour comes in blue, green, red order, the byte order EncodeJpeg takes for three
// components.
std::vector<uint8_t> FlatJpeg(int w, int h, uint8_t b, uint8_t g, uint8_t r) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 3];
      // A soft diagonal shade so the picture is not one colour.
      const int shade = (x + y) * 32 / (w + h);
      // The shade reaches 31 in the bottom right corner of an 800x600 picture; without the clamp a
      // channel of 240 would wrap there to 15.
      p[0] = static_cast<uint8_t>(std::min(255, b + shade));
      p[1] = static_cast<uint8_t>(std::min(255, g + shade));
      p[2] = static_cast<uint8_t>(std::min(255, r + shade));
    }
  }
  return EncodeJpeg(w, h, 3, px);
}

// A round light spot of signed light values (64 = unchanged brightness).
std::vector<uint8_t> LightSpot(int size, int strength) {
  std::vector<uint16_t> px(static_cast<size_t>(size) * size, 0);
  const int c = size / 2;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int d2 = (x - c) * (x - c) + (y - c) * (y - c);
      // Falls off with the squared distance, from full strength at the centre to 0 at the rim. For
      // size 64 and strength 96, a pixel 16 from the centre gets 96 * (1024 - 256) / 1024 = 72.
      if (d2 < c * c) px[static_cast<size_t>(y) * size + x] = static_cast<uint16_t>(strength * (c * c - d2) / (c * c));
    }
  }
  return PlainPicEntry(size, size, px);
}

// Four frames of 160x72 side by side in one sheet, so a frame's pixel x lies at frame * 160 + x.
// The hot spot (80, 36) is the centre of one frame, not of the sheet.
std::vector<uint8_t> BoneStrip() {
  const std::vector<uint16_t> palette = {0, Raw565(28, 56, 26), Raw565(20, 40, 18), Raw565(12, 24, 10)};
  std::vector<uint8_t> idx(640 * 72, 0);
  for (int frame = 0; frame < 4; ++frame) {
    for (int y = 20; y < 52; ++y) {
      for (int x = 20; x < 140; ++x) {
        const bool spine = y >= 34 && y < 38;
        // The ribs climb two rows per frame while the spine stays: rows 24, 36 and 48 start a rib
        // in frame 0, rows 22, 34 and 46 in frame 1.
        const bool rib = (x / 8) % 2 == 0 && x > 50 && x < 110 && (y + frame * 2) % 12 < 2;
        // The result stays within 1..3, so bone never takes the key colour's index 0.
        if (spine || rib) idx[static_cast<size_t>(y) * 640 + frame * 160 + x] = static_cast<uint8_t>(1 + (x + frame) % 3);
      }
    }
  }
  return PalettePicEntry(640, 72, 80, 36, palette, idx);
}

// A checkerboard of colours 1 and 2 inside a one-pixel border of index 0. With a side below 3 no
// pixel is inside and the picture is all index 0.
std::vector<uint8_t> SamplePalettePic(int w, int h) {
  const std::vector<uint16_t> palette = {0, Raw565(31, 50, 0), Raw565(0, 40, 31)};
  std::vector<uint8_t> idx(static_cast<size_t>(w) * h, 0);
  for (int y = 1; y + 1 < h; ++y) {
    for (int x = 1; x + 1 < w; ++x) idx[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(1 + (x + y) % 2);
  }
  return PalettePicEntry(w, h, 0, 0, palette, idx);
}

// Has to match the names WriteInterfaceArchives adds, over all its interface archives together.
std::vector<std::string> SampleNames() {
  return {"panel", "button", "button_down", "frame_strip", "hbd001", "hgd001", "small_icon", "map_dot"};
}

}  // namespace

namespace {

// Null while no scope is open. The pointer does not own the ledger, which therefore has to outlive
// its scope.
ArchiveLedger* OpenLedger = nullptr;

// The entries of the archive at dir / gamePath that mine lacks and that are
// not named to be dropped, added to mine.
void AddEntriesNotIn(const std::filesystem::path& dir, const std::string& gamePath, MrgWriter& mine,
                     const std::vector<std::string>& dropped = {}) {
  // The reader takes names under the data folder.
  struct DataDirScope {
    // DataDir is shared with the reader's other users, so the destructor puts it back even when
    // reading throws.
    explicit DataDirScope(const std::filesystem::path& d) : saved(DataDir) { DataDir = d.string() + "/"; }
    ~DataDirScope() { DataDir = saved; }
    std::string saved;
  } scope(dir);
  // Opened only after the scope has pointed DataDir at dir, and destroyed before it is restored.
  // It is also gone before the caller writes the same file.
  Tgk_MrgFile old(gamePath);
  for (int32_t i = 0; i < old.EntryCount(); ++i) {
    const std::string name = old.EntryName(i);
    const bool drop = std::any_of(dropped.begin(), dropped.end(),
                                  [&name](const std::string& n) { return MrgNameCompare(n, name) == 0; });
    // On a name clash the entry in mine wins; the old one is not even read.
    if (!drop && !mine.Has(name)) mine.Add(name, old.ReadEntryBytes(i));
  }
}

}  // namespace

// Scopes nest: the inner ledger takes over the recording and the outer one resumes when it closes,
// so scopes have to close in reverse order of opening.
ArchiveLedgerScope::ArchiveLedgerScope(ArchiveLedger& ledger) : previous_(OpenLedger) { OpenLedger = &ledger; }
ArchiveLedgerScope::~ArchiveLedgerScope() { OpenLedger = previous_; }

void WriteGameArchive(const std::filesystem::path& dir, const std::string& gamePath,
                      const MrgWriter& archive) {
  std::string rel = gamePath;
  // Game paths use backslashes, which are not separators on every platform. The reader still gets
  // the unchanged gamePath.
  std::replace(rel.begin(), rel.end(), '\\', '/');
  const std::filesystem::path path = dir / rel;
  std::filesystem::create_directories(path.parent_path());
  if (OpenLedger == nullptr) {
    archive.Write(path);
    return;
  }
  auto& writes = OpenLedger->Writes[path];
  // Recorded before writing, so a size of 1 below means this is the ledger's first write of the
  // file. Only names handed in by the caller are listed, not those merged in below.
  writes.push_back(archive.Names());
  // The first write replaces whatever an earlier run left on disk; only later writes of the same
  // ledger merge.
  if (writes.size() == 1 || !std::filesystem::exists(path)) {
    archive.Write(path);
    return;
  }
  // Works on a copy because the caller's archive is const and must not gain the old entries.
  MrgWriter merged = archive;
  AddEntriesNotIn(dir, gamePath, merged);
  merged.Write(path);
}

// Keeps the entries another writer put in the archive before, then writes.
void MergeGameArchive(const std::filesystem::path& dir, const std::string& gamePath, MrgWriter& mine,
                        const std::vector<std::string>& myNames) {
  std::string rel = gamePath;
  std::replace(rel.begin(), rel.end(), '\\', '/');
  // Has to come before WriteGameArchive, which overwrites the file when no ledger is open or on
  // the ledger's first write. The old entries stay in mine afterwards.
  if (std::filesystem::exists(dir / rel)) AddEntriesNotIn(dir, gamePath, mine, myNames);
  WriteGameArchive(dir, gamePath, mine);
}

// Numbers colours in order of first appearance after the reserved 0: pixels 5, 0, 5, 9 give the
// palette 0, 5, 9 and the indexes 1, 0, 1, 2. A pixel of value 0 thus turns transparent, and 255
// other colours fit.
std::vector<uint8_t> PaletteSheetEntry(int32_t width, int32_t height, const std::vector<uint16_t>& pixels,
                                       const std::string& what) {
  std::vector<uint16_t> palette{0};
  std::map<uint16_t, uint8_t> index{{0, 0}};
  std::vector<uint8_t> indexes(pixels.size());
  for (size_t i = 0; i < pixels.size(); ++i) {
    auto it = index.find(pixels[i]);
    if (it == index.end()) {
      if (palette.size() >= 256) throw std::runtime_error(what + ": more than 256 colours");
      it = index.emplace(pixels[i], static_cast<uint8_t>(palette.size())).first;
      palette.push_back(pixels[i]);
    }
    indexes[i] = it->second;
  }
  return PalettePicEntry(width, height, 0, 0, palette, indexes);
}

std::vector<uint8_t> JpegEntry(int32_t width, int32_t height, const std::vector<uint16_t>& pixels) {
  std::vector<uint8_t> bgr(pixels.size() * 3);
  for (size_t i = 0; i < pixels.size(); ++i) {
    const uint16_t c = pixels[i];
    // Widening by shifts leaves the low bits 0, so full red or blue becomes 248 and full green
    // 252: 0xFFE0 turns into blue 0, green 252, red 248.
    bgr[3 * i] = static_cast<uint8_t>((c & 0x1F) << 3);
    bgr[3 * i + 1] = static_cast<uint8_t>(((c >> 5) & 0x3F) << 2);
    bgr[3 * i + 2] = static_cast<uint8_t>((c >> 11) << 3);
  }
  return EncodeJpeg(width, height, 3, bgr, 90);
}

std::vector<uint8_t> SamplePanel(int32_t width, int32_t height, uint16_t color) {
  std::vector<uint16_t> px(static_cast<size_t>(width) * height, color);
  const uint16_t border = Raw565(31, 63, 31);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      uint16_t& p = px[static_cast<size_t>(y) * width + x];
      if (x == 0 || y == 0 || x == width - 1 || y == height - 1) p = border;
      const bool corner = (x < 2 || x >= width - 2) && (y < 2 || y >= height - 2);
      // Runs after the border so that it can override it. Only the four outermost corner pixels
      // pass: a 4x4 panel gets 4 key pixels, 8 border pixels and 4 of its colour.
      if (corner && (x == 0 || x == width - 1) && (y == 0 || y == height - 1)) p = 0;
    }
  }
  return MenuPicEntry(width, height, px);
}

const std::vector<std::string>& InterfaceSampleNames() {
  static const std::vector<std::string> names = SampleNames();
  return names;
}

void WriteInterfaceArchives(const std::filesystem::path& dir) {
  MrgWriter archives[15];
  archives[0].Add("panel", SamplePanel(200, 120, Raw565(4, 8, 10)));
  archives[0].Add("button", SamplePanel(64, 24, Raw565(10, 30, 6)));
  archives[0].Add("button_down", SamplePanel(64, 24, Raw565(6, 18, 4)));
  archives[0].Add("hbd001", SamplePanel(88, 88, Raw565(20, 30, 24)));
  archives[1].Add("hgd001", SamplePanel(88, 88, Raw565(24, 30, 20)));
  archives[1].Add("frame_strip", SamplePanel(5 * 32, 32, Raw565(16, 16, 16)));
  archives[12].Add("small_icon", SamplePalettePic(16, 16));
  archives[14].Add("map_dot", SamplePanel(4, 4, Raw565(31, 0, 0)));
  // Archives that got no picture above are written too, without entries, so all fifteen files
  // exist.
  for (int i = 0; i < 15; ++i) WriteGameArchive(dir, kInterfaceArchives[i], archives[i]);

  MrgWriter screens;
  screens.Add("title", FlatJpeg(800, 600, 60, 30, 10));
  WriteGameArchive(dir, "pic\\newinfo.mrg", screens);

  MrgWriter masks;
  const int sizes[4] = {64, 96, 128, 160};
  for (int s = 0; s < 4; ++s) {
    for (int f = 0; f < 2; ++f) {
      char name[16];
      std::snprintf(name, sizeof name, "light%d_%d", s + 1, f);
      masks.Add(name, LightSpot(sizes[s], f == 0 ? 96 : 88));
    }
  }
  WriteGameArchive(dir, "pic\\mask.mrg", masks);

  MrgWriter fight;
  fight.Add("bone", BoneStrip());
  // With no ledger open this replaces the whole file, so WriteOwnArtPictures, which merges "chip2"
  // into the same archive, has to run afterwards.
  WriteGameArchive(dir, "FightPic\\FightPic.mrg", fight);
}

void WriteItemArchives(const std::filesystem::path& dir, const std::vector<uint16_t>& numbers) {
  MrgWriter items;
  for (uint16_t n : numbers) {
    char name[16];
    // Derived from the number so that neighbours differ; it repeats every 64 numbers, because all
    // three products then wrap to the same bits.
    const uint16_t color = Raw565(n * 7, n * 13, n * 3);
    std::snprintf(name, sizeof name, "bm%05u", static_cast<unsigned>(n));
    items.Add(name, PlainPicEntry(36, 36, std::vector<uint16_t>(36 * 36, color)));
    std::snprintf(name, sizeof name, "jg%05u", static_cast<unsigned>(n));
    items.Add(name, FlatJpeg(120, 120, static_cast<uint8_t>(n * 5), static_cast<uint8_t>(n * 11),
                             static_cast<uint8_t>(n * 17)));
    // The name has no leading zeros, "m7" beside "bm00007". The 24x24 block sits in a margin of
    // six pixels of value 0.
    if (n <= 9999) {
      std::vector<uint16_t> px(36 * 36, 0);
      for (int y = 6; y < 30; ++y) {
        for (int x = 6; x < 30; ++x) px[static_cast<size_t>(y) * 36 + x] = color;
      }
      items.Add("m" + std::to_string(n), PlainPicEntry(36, 36, px));
    }
  }
  WriteGameArchive(dir, "pic\\items.mrg", items);
}

Command InterfacePicsCommand() {
  return {"interface-pics", "interface-pics OUTDIR  (interface, screen, light-mask and skeleton archives)",
          [](int argc, char** argv) {
            if (argc != 1) throw std::runtime_error("usage: interface-pics OUTDIR");
            WriteInterfaceArchives(argv[0]);
            return 0;
          }};
}

Command ItemPicsCommand() {
  return {"item-pics", "item-pics OUTDIR NUMBER...  (pic\\items.mrg with icons, big and map pictures)",
          [](int argc, char** argv) {
            if (argc < 1) throw std::runtime_error("usage: item-pics OUTDIR NUMBER...");
            std::vector<uint16_t> numbers;
            for (int i = 1; i < argc; ++i) {
              const long v = std::strtol(argv[i], nullptr, 10);
              // Checked before the cast, which would turn 65536 into 0. All numbers are parsed
              // before anything is written, so a bad one leaves the archive untouched.
              if (v < 0 || v > 65535) throw std::runtime_error("picture number out of range");
              numbers.push_back(static_cast<uint16_t>(v));
            }
            WriteItemArchives(argv[0], numbers);
            return 0;
          }};
}

}  // namespace databuilder
