/*
 * Loads character frames from the sprite archives and keeps them unpacked in three caches: bodies,
 * worn parts and whole sprites. Create reads the palettes, part codes and archives that the
 * look-ups depend on; the constructor alone loads none of them. Each GetBodyFrames, GetPartFrames
 * or GetSpriteFrames call goes through GetFrames, which returns a cached slot or has LoadDirection
 * unpack one direction of an archive entry. The result is a slot index, or -1 when there are no
 * frames. A later load or trim can refill or move slots, so an index is good for immediate use and
 * not for keeping.
 */
#include "chars/mainrole.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/data_path.h"
#include "platform/errors.h"
#include "platform/show_message.h"
#include "res/filelog.h"
#include "res/gk_file.h"
#include "res/item_table.h"
#include "res/lzss.h"
#include "platform/record_bytes.h"
#include "res/table_file.h"

Tmainrole* SpriteEngine = nullptr;
int32_t SpriteAnimCounter = 0;
bool Tmainrole::KeepFrameCopies = true;

namespace {

// 256 colours of two bytes each. With the 4-byte frame count before them, an entry's frame records
// start at byte 516.
constexpr int32_t kPaletteBytes = 512;
constexpr int32_t kEntryHeader = 4 + kPaletteBytes;

bool In(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

void LogError(const std::string& text) {
  if (ErrorLog != nullptr) ErrorLog->WriteError(text);
}

std::string Two(int32_t n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

// The strings are static because the returned array points into them, and the pointers are taken
// after the last push_back, as growing the vector would move the strings. A second call would
// append the list again; the static in ArchiveNames makes it run once. The order is fixed by the
// index constants: 1 + 7 girl names put boy01 at 8, 15 boys put girl09 at 23, and six more girls
// put NPC at 29.
std::array<const char*, Tmainrole::kArchiveCount> MakeArchiveNames() {
  static std::vector<std::string> names;
  names.push_back("role\\girl.mrg");
  for (int i = 2; i <= 8; ++i) names.push_back("role\\girl" + Two(i) + ".mrg");
  for (int i = 1; i <= 15; ++i) names.push_back("role\\boy" + Two(i) + ".mrg");
  for (int i = 9; i <= 14; ++i) names.push_back("role\\girl" + Two(i) + ".mrg");
  names.push_back("role\\NPC.mrg");
  for (int i = 2; i <= 6; ++i) names.push_back("role\\NPC" + Two(i) + ".mrg");
  names.push_back("role\\npc07.mrg");
  names.push_back("role\\NPC08.mrg");
  for (int i = 9; i <= 13; ++i) names.push_back("role\\npc" + Two(i) + ".mrg");
  names.push_back("pic\\npc14.mrg");
  for (int i = 15; i <= 22; ++i) names.push_back("role\\npc" + std::to_string(i) + ".mrg");
  names.push_back("role\\npc101.mrg");
  names.push_back("role\\npc102.mrg");
  for (int i = 23; i <= 33; ++i) names.push_back("role\\npc" + std::to_string(i) + ".mrg");
  names.push_back("role\\Horse.mrg");
  std::array<const char*, Tmainrole::kArchiveCount> out{};
  for (size_t i = 0; i < out.size(); ++i) out[i] = names[i].c_str();
  return out;
}

// Indexes into the archive list.
constexpr int32_t kGirl = 0, kBoy01 = 8, kGirl09 = 23, kNpc = 29, kHorse = 64;

// The sprite archives in the order a sprite entry is searched.
const std::array<int32_t, 35>& SpriteSearchOrder() {
  // The first archive that holds an entry supplies it, so this order decides between archives with
  // the same entry name. The 13 in the head and the 22 from index 42 to 63 fill all 35 places; a
  // new archive before kHorse needs a larger array.
  static const std::array<int32_t, 35> order = [] {
    std::array<int32_t, 35> o{};
    // npc11, NPC08, NPC06, npc09, npc07, NPC05, NPC04, NPC03, NPC02, NPC,
    // npc12, npc10, npc13, npc14, npc15..22, npc101, npc102, npc23..33.
    const int32_t head[13] = {kNpc + 10, kNpc + 7, kNpc + 5, kNpc + 8, kNpc + 6, kNpc + 4, kNpc + 3,
                              kNpc + 2,  kNpc + 1, kNpc,     kNpc + 11, kNpc + 9, kNpc + 12};
    size_t n = 0;
    for (int32_t a : head) o[n++] = a;
    for (int32_t a = kNpc + 13; a < kHorse; ++a) o[n++] = a;
    return o;
  }();
  return order;
}

bool IsMaleFigure(uint8_t f) { return In(f, 1, 9) || In(f, 20, 25); }

// The figure's tag in part entry and palette names ("" without one).
std::string FigureTag(uint8_t f, bool upperFemale) {
  // The flag raises the male letter as well as the female one: figure 3 gives "m3" or "M3", figure
  // 130 gives "g3" or "G3". Palette names need the upper-case form, because AddPaletteFile stores
  // them so and FindPartPalette compares exactly.
  if (In(f, 1, 9)) return std::string(upperFemale ? "M" : "m") + std::to_string(f);
  if (In(f, 20, 25)) return "B" + std::to_string(f - 19);
  if (In(f, 128, 135)) return std::string(upperFemale ? "G" : "g") + std::to_string(f - 127);
  if (In(f, 146, 150)) return "F" + std::to_string(f - 145);
  if (f == 151) return "F7";
  return "";
}

// A zero Figure or Id marks a free slot. The load callbacks set that field last, after
// LoadDirection has succeeded, and zero itself is never loaded: figure 0 has no archive and
// GetSpriteFrames refuses id 0.
template <class Slot>
bool IsEmpty(const Slot& s);
template <>
bool IsEmpty(const BodySlot& s) { return s.Figure == 0; }
template <>
bool IsEmpty(const PartSlot& s) { return s.Figure == 0; }
template <>
bool IsEmpty(const SpriteSlot& s) { return s.Id == 0; }

// Spreads a look-up key over the remembered look-ups.
uint32_t LookUpHash(uint32_t key) { return (key * 2654435761u) >> 24; }

}  // namespace

// ---- free helpers ------------------------------------------------------------

std::string DefaultPartCode(std::string_view code) {
  // Maps a code to the basic part of its group: "MB0312" becomes "MA0100", while "WC0205" keeps
  // its second letter and becomes "WC0100". The letters are tested in upper case, which is how
  // LoadPartCodes stores codes. Others come back unchanged.
  if (code.size() < 2) return std::string(code);
  const char a = code[0], b = code[1];
  if (a == 'M' && (b == 'A' || b == 'B' || b == 'C')) return "MA0100";
  if (a == 'P' && b >= 'A' && b <= 'D') return "PA0100";
  if (a == 'W' && b >= 'A' && b <= 'F') return std::string("W") + b + "0100";
  return std::string(code);
}

// 42 becomes "0042". Ids of five digits or more keep their full length, so the result is not
// always four characters.
std::string FourDigitId(int32_t id) {
  if (In(id, 0, 9)) return "000" + std::to_string(id);
  if (In(id, 10, 99)) return "00" + std::to_string(id);
  if (In(id, 100, 999)) return "0" + std::to_string(id);
  return std::to_string(id);
}

const char* SpriteActionSuffix(int32_t action) {
  switch (action) {
    case 1: return "w";
    case 2: return "s";
    case 3: return "a";
    case 5: return "w-s";
    case 6: return "s-s";
    default: return "";
  }
}

// ---- creation ----------------------------------------------------------------

Tmainrole::Tmainrole()
    : scratch_(kSpriteFrameCountLimit), palettes_(kRolePaletteCapacity), partCodes_(65536) {
  work_.SetCapacity(kSpriteFrameSideLimit, kSpriteFrameSideLimit);
}

Tmainrole::~Tmainrole() {
  // The global may already point to another engine, so it is cleared only when it still refers to
  // this one.
  if (SpriteEngine == this) SpriteEngine = nullptr;
}

std::unique_ptr<Tmainrole> Tmainrole::Create() {
  TintTables.Fill();
  auto engine = std::make_unique<Tmainrole>();
  struct PaletteFile {
    std::string name;
    bool required;
  };
  // The order of the files is the order of the palette table. It matters because FindPartPalette
  // takes the first record with a name, and record 0 when there is none.
  std::vector<PaletteFile> files;
  files.push_back({"role\\girl.pal", true});
  files.push_back({"role\\girl2.pal", false});
  files.push_back({"role\\girl3.pal", false});
  for (int i = 4; i <= 8; ++i) files.push_back({"role\\girl" + Two(i) + ".pal", false});
  for (int i = 1; i <= 15; ++i) files.push_back({"role\\boy" + Two(i) + ".pal", i <= 2});
  for (int i = 9; i <= 14; ++i) files.push_back({"role\\girl" + Two(i) + ".pal", false});
  for (const PaletteFile& f : files) {
    const std::optional<std::vector<uint8_t>> bytes = table_file::Read(f.name);
    if (!bytes) {
      // Missing girl.pal, boy01.pal or boy02.pal ends the creation with FileError; other palette
      // files may be absent.
      if (f.required) throw FileError("cannot open " + f.name);
      continue;
    }
    engine->AddPaletteFile(*bytes, f.name);
  }
  engine->LoadPartCodes();
  for (int32_t i = 0; i < kArchiveCount; ++i)
    engine->archives_[static_cast<size_t>(i)] = OpenOptionalArchive(ArchiveNames()[static_cast<size_t>(i)], "sprite archive");
  // Sprite entries are named by their rules in plain ASCII: a name with other
  // bytes is a spoilt name text, whose entries are then never found.
  for (int32_t i = 0; i < kArchiveCount; ++i) {
    const Tgk_MrgFile* archive = engine->archives_[static_cast<size_t>(i)].get();
    if (archive == nullptr) continue;
    int32_t spoilt = 0, first = -1;
    for (int32_t e = 0; e < archive->EntryCount(); ++e) {
      const std::string name = archive->EntryName(e);
      // Holds whether char is signed or not: a byte from 0x80 up is negative in one case and above
      // 0x7F in the other, and fails both ways. A space fails too.
      if (std::all_of(name.begin(), name.end(), [](char c) { return c > ' ' && c < 0x7F; })) continue;
      if (spoilt++ == 0) first = e;
    }
    if (spoilt > 0)
      LogError("sprite archive " + std::string(ArchiveNames()[static_cast<size_t>(i)]) + " is damaged: " +
               "entry names with bytes no entry name has: " + std::to_string(spoilt) + " (the first at entry " +
               std::to_string(first) + "), their entries are not found");
  }
  return engine;
}

int32_t Tmainrole::AddPaletteFile(const std::vector<uint8_t>& bytes, std::string_view name) {
  // The division drops an incomplete record at the end of the file.
  const int32_t records = static_cast<int32_t>(bytes.size() / kRolePaletteRecordSize);
  int32_t taken = 0;
  for (; taken < records; ++taken) {
    if (paletteCount_ >= kRolePaletteCapacity) {
      LogError("palette table full: " + std::string(name) + " keeps " + std::to_string(taken) + " of " +
               std::to_string(records) + " records");
      break;
    }
    const uint8_t* p = bytes.data() + static_cast<size_t>(taken) * kRolePaletteRecordSize;
    RolePaletteRecord& r = palettes_[static_cast<size_t>(paletteCount_++)];
    // Names are raised to upper case to match the names PartPaletteName builds.
    r.Name = Upper(recbytes::Text(p, 6));
    // Six palettes of 256 two-byte colours follow from byte 7. Colour 3 of palette 2 is read at 7
    // + 1024 + 6 = 1037.
    for (size_t v = 0; v < 6; ++v)
      for (size_t c = 0; c < 256; ++c) r.Colours[v][c] = recbytes::U16(p + 7 + v * 512 + c * 2);
  }
  return taken;
}

void Tmainrole::LoadPartCodes() {
  // The file is only tested for here; the codes come from ItemTable, which has to be filled before
  // this runs. On the early return all codes stay empty, and GetPartFrames then answers -1 for
  // every item.
  if (!DataPath::Find(DataDir, "dat\\item3.dat")) {
    ShowMessage(DataDir + "dat\\item3.dat not found!");
    return;
  }
  parts_.Cursor = 0;
  auto put = [](PartCodeEntry& e, size_t which, const std::string& code) {
    // Codes are cut to six characters and stored with their length, which the readers use instead
    // of a terminating zero.
    const std::string c = Upper(code.substr(0, 6));
    e.length[which] = static_cast<uint8_t>(c.size());
    e.code[which] = {};
    std::memcpy(e.code[which].data(), c.data(), c.size());
  };
  for (size_t i = 1; i <= ItemCount && i < ItemTable.size(); ++i) {
    const ItemRecord& r = ItemTable[i];
    // Skipping id 0 leaves entry 0 without codes, so item 0 has no part to draw.
    if (r.Id() == 0) continue;
    PartCodeEntry& e = partCodes_[r.Id()];
    put(e, 0, r.FemalePartCode());
    put(e, 1, r.MalePartCode());
  }
  // Written after the loop, so this entry wins over an item with the same id. Stored as "MA0101",
  // it splits into prefix "MA01" and variant 1.
  put(partCodes_[65535], 0, "ma0101");
  put(partCodes_[65535], 1, "ma0101");
}

// The table has 65536 entries, so any 16-bit item id is a valid index. Ids without an item give an
// empty string.
std::string Tmainrole::FirstPartCode(uint16_t itemId) const {
  const PartCodeEntry& e = partCodes_[itemId];
  return std::string(e.code[0].data(), e.length[0]);
}

std::string Tmainrole::SecondPartCode(uint16_t itemId) const {
  const PartCodeEntry& e = partCodes_[itemId];
  return std::string(e.code[1].data(), e.length[1]);
}

// Splits the item's code for this figure into the four characters that name its frames and a
// number for the variant: "MB0312" gives "MB03" and 12. Male figures take the second code and
// others the first, and an empty code falls back to the other one. If both are empty the prefix is
// empty, which GetPartFrames takes as no part.
void Tmainrole::PartCodeOf(uint16_t itemId, uint8_t figure, std::string& prefix, int32_t& variant) const {
  const bool male = IsMaleFigure(figure);
  std::string code = male ? SecondPartCode(itemId) : FirstPartCode(itemId);
  // These figures wear the basic part of each group, so "MB0312" becomes "MA0100" and yields
  // prefix "MA01" with variant 0.
  if (figure == 5 || figure == 131 || In(figure, 20, 25) || In(figure, 146, 151)) code = DefaultPartCode(code);
  if (code.empty()) code = male ? FirstPartCode(itemId) : SecondPartCode(itemId);
  prefix = code.substr(0, 4);
  variant = 0;
  for (size_t i = 4; i < code.size() && i < 6 && std::isdigit(static_cast<unsigned char>(code[i])); ++i)
    variant = variant * 10 + (code[i] - '0');
}

// ---- names and archives ------------------------------------------------------

const std::array<const char*, Tmainrole::kArchiveCount>& Tmainrole::ArchiveNames() {
  static const std::array<const char*, kArchiveCount> names = MakeArchiveNames();
  return names;
}

// The action number is appended to the base name: figure 21 with action 3 gives "role\b20000.cp3".
// Figures 20 to 25 and 146 to 151 share one shadow entry per action. A figure outside the ranges
// gives an empty name, which GetBodyFrames treats as no frames.
std::string Tmainrole::BodyEntryName(uint8_t figure, int32_t action, bool shadow) {
  std::string base;
  if (shadow) {
    if (In(figure, 1, 9)) base = "role\\b" + std::to_string(figure) + "0s.cp";
    else if (In(figure, 20, 25) || In(figure, 146, 151)) base = "role\\b100s.cp";
    else if (In(figure, 128, 135)) base = "role\\g" + std::to_string(figure - 127) + "0s.cp";
  } else {
    if (In(figure, 1, 9)) base = "role\\m" + std::to_string(figure) + "0000.cp";
    else if (In(figure, 20, 25)) base = "role\\b" + std::to_string(figure - 19) + "0000.cp";
    else if (In(figure, 128, 135)) base = "role\\g" + std::to_string(figure - 127) + "0000.cp";
    else if (In(figure, 146, 150)) base = "role\\f" + std::to_string(figure - 145) + "0000.cp";
    else if (figure == 151) base = "role\\f70000.cp";
  }
  return base.empty() ? base : base + std::to_string(action);
}

// Figure 130 with prefix "WA01" and action 2 gives "role\g3WA01.cp2"; the palette name for the
// same part is "G3WA01".
std::string Tmainrole::PartEntryName(uint8_t figure, std::string_view prefix, int32_t action) {
  const std::string tag = FigureTag(figure, false);
  if (tag.empty()) return tag;
  return "role\\" + tag + std::string(prefix) + ".cp" + std::to_string(action);
}

std::string Tmainrole::PartPaletteName(uint8_t figure, std::string_view prefix) {
  const std::string tag = FigureTag(figure, true);
  return tag.empty() ? tag : tag + std::string(prefix);
}

// Here the action is a suffix before the extension: id 42 gives "role\0042w-s.cp" for action 5 and
// plain "role\0042.cp" for action 4.
std::string Tmainrole::SpriteEntryName(int32_t id, int32_t action) {
  return "role\\" + FourDigitId(id) + SpriteActionSuffix(action) + ".cp";
}

int32_t Tmainrole::FigureArchiveIndex(uint8_t figure, int32_t action) {
  // Tested ahead of the figure ranges, since these figures would otherwise be sent to their own
  // archives for actions 8 and 9.
  if ((action == 8 || action == 9) && (In(figure, 1, 5) || In(figure, 128, 131))) return kHorse;
  if (In(figure, 1, 9)) return kBoy01 + figure - 1;
  // Figure 22 gives 8 + 9 + 2 = 19, the place of boy12.mrg in the list.
  if (In(figure, 20, 25)) return kBoy01 + 9 + figure - 20;
  if (figure == 128) return kGirl;
  if (In(figure, 129, 135)) return kGirl + 1 + figure - 129;
  if (In(figure, 146, 151)) return kGirl09 + figure - 146;
  return -1;
}

void Tmainrole::SetArchive(int32_t index, std::unique_ptr<Tgk_MrgFile> archive) {
  if (index >= 0 && index < kArchiveCount) archives_[static_cast<size_t>(index)] = std::move(archive);
  // Sprites noted as missing may be in the new archive, so the notes are dropped and the next
  // look-up searches again.
  missingSprites_.clear();
}

Tgk_MrgFile* Tmainrole::ArchiveAt(int32_t index) const {
  if (index < 0 || index >= kArchiveCount) return nullptr;
  return archives_[static_cast<size_t>(index)].get();
}

// ---- the caches --------------------------------------------------------------

bool Tmainrole::EntryDamaged(const Tgk_MrgFile& archive, int32_t entry, const char* what) {
  const std::string file = archive.FilePath().string();
  // An entry is logged once, by file and index, because a damaged one may be asked for on each
  // drawn frame. Further faults of the same entry stay silent. The result is false in both cases,
  // so a caller can return it directly as its failure.
  if (!reportedEntries_.insert(file + "\n" + std::to_string(entry)).second) return false;
  LogError("sprite archive " + file + ", entry " + std::to_string(entry) + " (" + archive.EntryName(entry) +
           ") is damaged: " + what);
  return false;
}

// Unpacks one direction of an entry into the slot. The entry holds a frame count, a palette, the
// records of all frames and then their packed blocks back to back. On failure the slot may be half
// filled, so the caller must discard it; GetFrames passes a temporary one for this reason.
template <class Slot>
bool Tmainrole::LoadDirection(Tgk_MrgFile& archive, int32_t entry, int32_t direction, int32_t maxFrames,
                              Slot& slot, std::array<uint16_t, 256>* palette, int32_t& total) {
  const int32_t size = archive.EntrySize(entry);
  uint8_t header[kEntryHeader];
  if (size < kEntryHeader || archive.ReadAt(entry, header, kEntryHeader, 0) != kEntryHeader)
    return EntryDamaged(archive, entry, "shorter than its header");
  const int32_t n = recbytes::I32(header);
  // scratch_ has room for exactly this many records, so the limit also guards the loop that fills
  // it.
  if (n < 0 || n > kSpriteFrameCountLimit) return EntryDamaged(archive, entry, "its frame count is out of range");
  // Directions share the frames equally: with 40 frames each has 5, and direction 3 owns frames 15
  // to 19. Fewer than 8 frames give 0 per direction, which loads as a slot without frames.
  const int32_t per = n / 8;
  // Keeps the writes to slot.Frames and slot.FramePixels inside the limit the caller gave for its
  // slot type.
  if (per > maxFrames) return EntryDamaged(archive, entry, "more frames a direction than a figure has");
  std::vector<uint8_t> records(static_cast<size_t>(n) * kSpriteFrameRecordSize);
  if (n > 0 && archive.ReadAt(entry, records.data(), static_cast<int32_t>(records.size()), kEntryHeader) !=
                   static_cast<int32_t>(records.size()))
    return EntryDamaged(archive, entry, "its frame records are cut short");
  for (int32_t j = 0; j < n; ++j) {
    const uint8_t* p = records.data() + static_cast<size_t>(j) * kSpriteFrameRecordSize;
    SpriteFrameRecord& r = scratch_[static_cast<size_t>(j)];
    // The offsets are signed: a stored 65535 means -1.
    r.X = static_cast<int16_t>(recbytes::U16(p));
    r.Y = static_cast<int16_t>(recbytes::U16(p + 2));
    r.Width = recbytes::U16(p + 4);
    r.Height = recbytes::U16(p + 6);
    r.End = recbytes::I32(p + 8);
  }
  const int64_t packedStart = kEntryHeader + static_cast<int64_t>(n) * kSpriteFrameRecordSize;
  const int32_t first = direction * per;
  // End counts from the start of the packed data, so a block begins where the frame before it
  // ends. For direction 3 above that is the End of frame 14.
  const int32_t start = first == 0 ? 0 : scratch_[static_cast<size_t>(first - 1)].End;
  int64_t pixels = 0;
  int32_t prev = start;
  for (int32_t j = first; j < first + per; ++j) {
    const SpriteFrameRecord& r = scratch_[static_cast<size_t>(j)];
    if (r.Width > kSpriteFrameSideLimit || r.Height > kSpriteFrameSideLimit)
      return EntryDamaged(archive, entry, "a frame is larger than a frame can be");
    // An End below the one before would give a negative block length further down.
    if (r.End < prev) return EntryDamaged(archive, entry, "its frames' ends run backwards");
    prev = r.End;
    pixels += static_cast<int64_t>(r.Width) * r.Height;
  }
  // The ends are known to rise from start to prev, so testing these two covers all blocks between
  // them.
  if (start < 0 || packedStart + prev > size) return EntryDamaged(archive, entry, "its frames end past the entry");
  const int32_t packedCount = prev - start;
  std::vector<uint8_t> packed(static_cast<size_t>(packedCount));
  if (packedCount > 0 &&
      archive.ReadAt(entry, packed.data(), packedCount, static_cast<int32_t>(packedStart + start)) != packedCount)
    return EntryDamaged(archive, entry, "its packed frames are cut short");
  // One spare byte shows a block that unpacks to more than its frame holds.
  auto block = std::make_unique<uint8_t[]>(static_cast<size_t>(pixels) + 1);
  int32_t out = 0, in = 0;
  slot.FrameCount = per;
  for (int32_t k = 0; k < per; ++k) {
    const SpriteFrameRecord& r = scratch_[static_cast<size_t>(first + k)];
    const int32_t area = static_cast<int32_t>(r.Width) * r.Height;
    const int32_t blockBytes = r.End - (k == 0 ? start : scratch_[static_cast<size_t>(first + k - 1)].End);
    // The limit is one more than the frame's area so that a result above area reveals an overlong
    // block. The extra byte is not kept: the next frame's pixels overwrite it, and the last frame
    // uses the spare one.
    const int32_t got = LzssDecode(blockBytes, packed.data() + in, block.get() + out, area + 1);
    if (got > area) return EntryDamaged(archive, entry, "a frame unpacks to more pixels than it has");
    // Fewer is drawn as it comes, and named.
    if (got < area) EntryDamaged(archive, entry, "a frame unpacks to fewer pixels than it has");
    slot.Frames[static_cast<size_t>(k)] = r;
    // A raw pointer into block. It stays valid when the block moves into the slot, and when Trim
    // moves the slot, because moving a unique_ptr leaves the buffer in place.
    slot.FramePixels[static_cast<size_t>(k)] = block.get() + out;
    out += got;
    in += blockBytes;
  }
  // Parts pass null here: their colours come from the palette table through PaletteIndex.
  if (palette != nullptr)
    for (size_t c = 0; c < 256; ++c) (*palette)[c] = recbytes::U16(header + 4 + c * 2);
  slot.Block = std::move(block);
  // One byte per pixel, so this is also what the slot counts against its cache's budget.
  slot.Size = static_cast<int32_t>(pixels);
  total = slot.Size;
  return true;
}

// Returns the slot that matches, or loads one and returns its index; -1 means refused or failed.
// The key is a hint for the remembered look-up, and match decides a hit. Pass exact only when
// different requests cannot share a key, because a remembered miss is recognised by its key alone.
template <class Slot, class Match, class Refused, class Load>
int32_t Tmainrole::GetFrames(FrameCache<Slot>& cache, uint32_t key, bool exact, Match match, Refused refused,
                             Load load) {
  // A figure asks for the same frames every frame: the slot found last for
  // this key's hash is taken when nothing has changed since and it matches (a
  // slot matching is what the search stops at, and unchanged slots give the
  // same first match). A look-up that found nothing (frames that do not
  // exist, asked for again every frame) goes to the same empty slot again.
  typename FrameCache<Slot>::Found& recent = cache.Recent[LookUpHash(key) % cache.Recent.size()];
  int32_t target = -1;
  if (recent.Changes == cache.Changes) {
    if (recent.Index >= 0) {
      if (recent.Index < cache.Used && match(cache.Slots[static_cast<size_t>(recent.Index)])) return recent.Index;
    } else if (exact && recent.Key == key) {
      // Misses are stored as -2 - slot to keep them apart from hits: empty slot 5 is kept as -7
      // and comes back as 5.
      target = -2 - recent.Index;
    }
  }
  if (target < 0) {
    for (int32_t i = 0; i < cache.Used; ++i) {
      const Slot& s = cache.Slots[static_cast<size_t>(i)];
      // Filled slots are expected to run from 0 without gaps, so the first empty one ends the
      // search and is the place to load into.
      if (IsEmpty(s)) {
        target = i;
        if (exact) recent = {cache.Changes, key, -2 - i};
        break;
      }
      if (match(s)) {
        recent = {cache.Changes, key, i};
        return i;
      }
    }
  }
  // With all slots in use, the one after the last filled is replaced, wrapping from the end to 0.
  if (target < 0) target = (cache.Cursor + 1) % cache.Used;
  // Trim and the callers take Cursor as the newest slot, the one that must survive.
  cache.Cursor = target;
  if (refused()) return -1;
  // Loading into a temporary leaves the old slot and the total as they were if the load fails.
  Slot fresh;
  int32_t bytes = 0;
  if (!load(fresh, bytes)) return -1;
  // Takes the old frames' size off Total before the new size is added. A slot that was empty costs
  // nothing.
  FreeSlot(cache, target);
  cache.Slots[static_cast<size_t>(target)] = std::move(fresh);
  cache.Total += bytes;
  // Makes all remembered look-ups stale, and tells GetBodyFrames and GetSpriteFrames that this was
  // a load and not a hit.
  ++cache.Changes;
  return target;
}

template <class Slot>
void Tmainrole::FreeSlot(FrameCache<Slot>& cache, int32_t slot) {
  if (slot < 0 || slot >= static_cast<int32_t>(cache.Slots.size())) return;
  Slot& s = cache.Slots[static_cast<size_t>(slot)];
  if (IsEmpty(s)) return;
  // Must come before the reset, which clears Size.
  cache.Total -= s.Size;
  s = Slot{};
  ++cache.Changes;
}

// Frees slots from the oldest on until Total fits the budget, then closes the gap. Loads advance
// the cursor, so the oldest lie just after it and continue from slot 0: with 5 slots and the
// cursor at 1 the order is 2, 3, 4, 0. A slot is freed before the budget is tested, so call it
// when the total is above budget. Slots move, and the newest is afterwards found at Cursor.
template <class Slot>
void Tmainrole::Trim(FrameCache<Slot>& cache, int32_t budget) {
  ++cache.Changes;
  const int32_t c = cache.Cursor, n = cache.Used;
  // Resets slots without touching Total, so it is for slots already freed or moved away. A moved
  // slot still carries its old Figure or Id and would otherwise count as filled.
  auto clearFrom = [&](int32_t from) {
    for (int32_t s = from; s < n; ++s) cache.Slots[static_cast<size_t>(s)] = Slot{};
  };
  for (int32_t k = c + 1; k < n; ++k) {
    FreeSlot(cache, k);
    if (cache.Total <= budget) {
      // With the cursor at 1 and slot 2 freed, slots 3 and 4 move to 2 and 3. The cursor's slot
      // stays where it is.
      int32_t dst = c + 1;
      for (int32_t s = k + 1; s < n && !IsEmpty(cache.Slots[static_cast<size_t>(s)]); ++s)
        cache.Slots[static_cast<size_t>(dst++)] = std::move(cache.Slots[static_cast<size_t>(s)]);
      clearFrom(dst);
      return;
    }
  }
  // By now the slots after the cursor are freed, so those up to c are all that is left to move.
  // With the cursor at 3 and slots 0 and 1 freed, 2 and 3 move to 0 and 1 and the cursor becomes 3
  // - 2 = 1.
  for (int32_t k = 0; k < c; ++k) {
    FreeSlot(cache, k);
    if (cache.Total <= budget) {
      int32_t dst = 0;
      for (int32_t s = k + 1; s <= c; ++s)
        cache.Slots[static_cast<size_t>(dst++)] = std::move(cache.Slots[static_cast<size_t>(s)]);
      clearFrom(dst);
      cache.Cursor = c - (k + 1);
      return;
    }
  }
  // The new entry alone exceeds the budget: it stays, alone.
  if (c != 0) cache.Slots[0] = std::move(cache.Slots[static_cast<size_t>(c)]);
  clearFrom(1);
  cache.Cursor = 0;
}

int32_t Tmainrole::GetBodyFrames(uint8_t figure, int32_t action, int32_t direction, uint8_t shadow) {
  if (!In(action, 0, 255) || !In(direction, 0, 7)) return -1;
  const uint8_t a = static_cast<uint8_t>(action), d = static_cast<uint8_t>(direction);
  // Each field has its own range of bits, 27 in all, so the key is unique and the look-up can be
  // exact. Figure 1, action 2, direction 3 without shadow gives 2067 * 256 = 529152.
  const uint32_t key = ((figure * 256u + a) * 8u + d) * 256u + shadow;
  const uint32_t changes = bodies_.Changes;
  const int32_t slot = GetFrames(
      bodies_, key, true,
      [&](const BodySlot& s) { return s.Figure == figure && s.Action == a && s.Direction == d && s.Shadow == shadow; },
      [] { return false; },
      [&](BodySlot& s, int32_t& bytes) {
        Tgk_MrgFile* archive = ArchiveAt(FigureArchiveIndex(figure, action));
        const std::string name = BodyEntryName(figure, action, shadow != 0);
        if (archive == nullptr || name.empty()) return false;
        const int32_t entry = archive->IndexOf(name);
        if (entry < 0 || !LoadDirection(*archive, entry, d, kFigureFramesPerDirection, s, &s.Palette, bytes))
          return false;
        s.Figure = figure;
        s.Action = a;
        s.Direction = d;
        s.Shadow = shadow;
        return true;
      });
  // Changes differs only after a load, so a hit does not trim. Trimming may move the new slot,
  // hence Cursor is returned instead of slot.
  if (slot >= 0 && bodies_.Changes != changes && bodies_.Total > FrameCacheBudgets[kBodyCache]) {
    TrimBodyCache();
    return bodies_.Cursor;
  }
  return slot;
}

int32_t Tmainrole::GetPartFrames(uint8_t figure, int32_t action, uint16_t itemId, int32_t direction,
                                 int32_t& variant) {
  std::string prefix;
  PartCodeOf(itemId, figure, prefix, variant);
  if (prefix.empty() || !In(direction, 0, 7)) return -1;
  // For figure 4 the "MB" parts have actions 2 and 3 exchanged: a request for 2 reads the entry
  // ending in ".cp3". Done before the key and the match are built, so the cache holds the
  // exchanged number.
  if (figure == 4 && prefix.find("MB") != std::string::npos) {
    if (action == 2) action = 3;
    else if (action == 3) action = 2;
  }
  if (!In(action, 0, 255)) return -1;
  const uint8_t a = static_cast<uint8_t>(action), d = static_cast<uint8_t>(direction);
  bool loaded = false;
  uint32_t key = (figure * 256u + a) * 8u + d;
  // Mixing in the prefix text can give two parts the same key, which is why this look-up is not
  // exact; match still compares the whole prefix.
  for (char c : prefix) key = key * 31u + static_cast<uint8_t>(c);
  const int32_t slot = GetFrames(
      parts_, key, false,
      [&](const PartSlot& s) { return s.Figure == figure && s.Action == a && s.Direction == d && s.Prefix == prefix; },
      [] { return false; },
      [&](PartSlot& s, int32_t& bytes) {
        Tgk_MrgFile* archive = ArchiveAt(FigureArchiveIndex(figure, action));
        const std::string name = PartEntryName(figure, prefix, action);
        if (archive == nullptr || name.empty()) return false;
        const int32_t entry = archive->IndexOf(name);
        if (entry < 0 || !LoadDirection(*archive, entry, d, kFigureFramesPerDirection, s, nullptr, bytes))
          return false;
        s.Figure = figure;
        s.Action = a;
        s.Direction = d;
        s.Prefix = prefix;
        loaded = true;
        return true;
      });
  if (slot < 0) return -1;
  if (!loaded) return slot;
  // Needed once per load, as the slot keeps the palette index. It must precede the trim, after
  // which slot may no longer be the index of these frames.
  FindPartPalette(slot, PartPaletteName(figure, prefix));
  if (parts_.Total > FrameCacheBudgets[kPartCache]) {
    TrimPartCache();
    return parts_.Cursor;
  }
  return slot;
}

int32_t Tmainrole::GetSpriteFrames(int32_t id, int32_t action, int32_t direction) {
  if (id <= 0 || !In(action, 1, 6) || !In(direction, 0, 7)) return -1;
  const uint8_t a = static_cast<uint8_t>(action), d = static_cast<uint8_t>(direction);
  // Action and direction stay below 8, so the key is unique while id * 64 fits 32 bits, that is
  // for ids below 2^26. Larger ids still work, without remembered misses.
  const uint32_t key = (static_cast<uint32_t>(id) * 8u + a) * 8u + d;
  const uint32_t changes = sprites_.Changes;
  const int32_t slot = GetFrames(
      sprites_, key, id < (1 << 26),
      [&](const SpriteSlot& s) { return s.Id == id && s.Action == a && s.Direction == d; },
      [&] { return missingSprites_.count(static_cast<int64_t>(id) * 8 + action) != 0; },
      [&](SpriteSlot& s, int32_t& bytes) {
        // Direction is left out, since all eight directions lie in one entry and are missing
        // together. 64 bits keep large ids apart.
        const int64_t key = static_cast<int64_t>(id) * 8 + action;
        const std::string name = SpriteEntryName(id, action);
        bool held = false;
        for (int32_t index : SpriteSearchOrder()) {
          Tgk_MrgFile* archive = ArchiveAt(index);
          if (archive == nullptr) continue;
          const int32_t entry = archive->IndexOf(name);
          if (entry < 0) continue;
          held = true;
          // The first archive with the name settles the look-up: if its entry is damaged, later
          // archives are not tried.
          if (!LoadDirection(*archive, entry, d, kSpriteFramesPerDirection, s, &s.Palette, bytes)) return false;
          s.Id = id;
          s.Action = a;
          s.Direction = d;
          return true;
        }
        // Spares later requests the search through all archives, until SetArchive clears the set.
        if (!held) missingSprites_.insert(key);
        return false;
      });
  if (slot >= 0 && sprites_.Changes != changes && sprites_.Total > FrameCacheBudgets[kSpriteCache]) {
    TrimSpriteCache();
    return sprites_.Cursor;
  }
  return slot;
}

void Tmainrole::FreeBodySlot(int32_t slot) { FreeSlot(bodies_, slot); }
void Tmainrole::FreePartSlot(int32_t slot) { FreeSlot(parts_, slot); }
void Tmainrole::FreeSpriteSlot(int32_t slot) { FreeSlot(sprites_, slot); }
void Tmainrole::TrimBodyCache() { Trim(bodies_, FrameCacheBudgets[kBodyCache]); }
void Tmainrole::TrimPartCache() { Trim(parts_, FrameCacheBudgets[kPartCache]); }
void Tmainrole::TrimSpriteCache() { Trim(sprites_, FrameCacheBudgets[kSpriteCache]); }

// Stores the index of the first palette with exactly this name. Without one the part gets palette
// 0, the first record loaded, and is still drawn.
void Tmainrole::FindPartPalette(int32_t slot, std::string_view name) {
  if (slot < 0 || slot >= static_cast<int32_t>(parts_.Slots.size())) return;
  int32_t found = 0;
  for (int32_t i = 0; i < paletteCount_; ++i) {
    if (palettes_[static_cast<size_t>(i)].Name == name) {
      found = i;
      break;
    }
  }
  parts_.Slots[static_cast<size_t>(slot)].PaletteIndex = found;
}
