/*
 * Reads and writes two little-endian tables, part pictures and building templates. Load checks the
 * counts and lengths in both files before it changes any member; templates stay as raw bytes, and
 * ReadTemplate decodes one on demand through the offsets. The style decides the field masks and
 * the special rules for some keys and template numbers. The two Write functions lay out the bytes
 * that Load and ReadTemplate expect, so both sides must change together.
 */
#include "features/housing/building/building_templates.h"

#include <cstring>
#include <stdexcept>

#include "res/table_file.h"

namespace {

uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t GetU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

constexpr size_t kPartRecordSize = 9;
// A template is 33 fixed bytes, the last of them the part count, followed by 11 bytes for each
// part.
constexpr size_t kTemplateHead = 33;
constexpr size_t kTemplatePartSize = 11;

bool LiftedKey(uint16_t key) {
  return key == 113 || key == 114 || key == 201 || key == 207 || key == 212 || key == 213 || key == 219;
}

uint16_t SwappedPicture(uint16_t key) { return key == 443 ? 444 : key == 444 ? 443 : key; }

const PartPictureRecord kNoPartPicture{};

}  // namespace

bool BuildingTemplateFiles::Load(const std::vector<uint8_t>& partFile, std::vector<uint8_t> templateFile,
                                 std::string& error) {
  // Leftover bytes that do not fill a nine-byte record are ignored: 20 bytes hold 2 records.
  const size_t records = partFile.size() / kPartRecordSize;
  if (records > kMaxPartPictures) {
    error = "part picture file: more than 2001 records";
    return false;
  }
  if (templateFile.size() < 2) {
    error = "template file: no count";
    return false;
  }
  const size_t n = GetU16(templateFile.data());
  if (n > kMaxTemplates) {
    error = "template file: more than 1000 templates";
    return false;
  }
  if (templateFile.size() < 2 + 4 * n) {
    error = "template file: cut in its lengths";
    return false;
  }
  std::vector<uint32_t> offsets(n + 1);
  // The 64-bit sum cannot wrap on large lengths, so the check in the loop holds. With 2 templates
  // of 44 and 33 bytes the offsets become 10, 54 and 87.
  uint64_t at = 2 + 4 * static_cast<uint64_t>(n);
  for (size_t i = 0; i < n; ++i) {
    offsets[i] = static_cast<uint32_t>(at);
    at += GetU32(templateFile.data() + 2 + 4 * i);
    if (at > templateFile.size()) {
      error = "template file: a record leaves the file";
      return false;
    }
  }
  // The extra entry marks the end of the last template, so a record's size is the next offset
  // minus its own.
  offsets[n] = static_cast<uint32_t>(at);

  // The failing returns all lie above this line, so a rejected pair of files leaves the earlier
  // tables in place.
  PartPictures.assign(records, PartPictureRecord{});
  PartPictureIndex.fill(0);
  for (size_t i = 0; i < records; ++i) {
    const uint8_t* p = partFile.data() + i * kPartRecordSize;
    PartPictureRecord& r = PartPictures[i];
    r.Key = GetU16(p);
    r.AnchorKind = p[2];
    r.Frames = p[3];
    r.DepthLift = p[4];
    r.Spare = static_cast<int32_t>(GetU32(p + 5));
    // The sum is cut to a byte; 10 becomes 26.
    if (style_.HomeRules && LiftedKey(r.Key)) r.DepthLift = static_cast<uint8_t>(r.DepthLift + 16);
    // When a key occurs twice, the later record wins.
    PartPictureIndex[r.Key] = static_cast<uint16_t>(i);
  }
  TemplateOffsets = std::move(offsets);
  templateBytes_ = std::move(templateFile);
  loaded_ = true;
  return true;
}

bool BuildingTemplateFiles::LoadFiles(std::string_view partPath, std::string_view templatePath, std::string& error) {
  // Exceptions from reading become a false return with their text, like the other failures.
  try {
    const auto parts = table_file::Read(partPath);
    if (!parts) {
      error = table_file::DisplayName(partPath) + ": missing";
      return false;
    }
    auto templates = table_file::Read(templatePath);
    if (!templates) {
      error = table_file::DisplayName(templatePath) + ": missing";
      return false;
    }
    return Load(*parts, std::move(*templates), error);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

bool BuildingTemplateFiles::ReadTemplate(int32_t t, TemplateRecord& out) const {
  if (!loaded_ || t < 0 || static_cast<size_t>(t) >= TemplateCount()) return false;
  const size_t begin = TemplateOffsets[static_cast<size_t>(t)];
  const size_t end = TemplateOffsets[static_cast<size_t>(t) + 1];
  // Load only proves that a record lies in the file; whether it is long enough is tested here. 3
  // parts need 33 + 33 = 66 bytes. On false the caller's record is untouched.
  if (end - begin < kTemplateHead) return false;
  const uint8_t* p = templateBytes_.data() + begin;
  const size_t parts = p[32];
  if (parts > kMaxTemplateParts || end - begin < kTemplateHead + parts * kTemplatePartSize) return false;
  out = TemplateRecord{};
  // XOR with the same mask undoes itself, so the reader and the writer use one set of masks.
  const scramble::TemplateMasks& m = style_.Masks;
  out.Kind = static_cast<uint8_t>(p[0] ^ m.Kind);
  out.Name.assign(reinterpret_cast<const char*>(p + 1), 20);
  out.Value1 = static_cast<int32_t>(GetU32(p + 21) ^ m.Value1);
  out.Value2 = static_cast<int32_t>(GetU32(p + 25) ^ m.Value2);
  out.ExtentA = static_cast<uint8_t>(p[29] ^ m.ExtentA);
  out.ExtentB = static_cast<uint8_t>(p[30] ^ m.ExtentB);
  out.Spare = p[31];
  out.Parts.resize(parts);
  for (size_t i = 0; i < parts; ++i) {
    const uint8_t* q = p + kTemplateHead + i * kTemplatePartSize;
    TemplatePart& part = out.Parts[i];
    part.PictureKey = GetU16(q);
    if (style_.HomeRules) part.PictureKey = SwappedPicture(part.PictureKey);
    part.OffsetA = static_cast<int32_t>(GetU32(q + 2));
    part.OffsetB = static_cast<int32_t>(GetU32(q + 6));
    part.Spare = q[10];
  }
  // These numbers override the kind read from the file; template 105 is 7 whatever its bytes say.
  if (style_.HqKindOverride) {
    if ((t >= 98 && t <= 104) || (t >= 109 && t <= 159)) out.Kind = 1;
    if (t >= 105 && t <= 108) out.Kind = 7;
  }
  return true;
}

const PartPictureRecord& BuildingTemplateFiles::PartOf(uint16_t key) const {
  // A key not in the file has index 0 and so gets the first record; the empty record serves while
  // no part records are loaded.
  const size_t i = PartPictureIndex[key];
  return i < PartPictures.size() ? PartPictures[i] : kNoPartPicture;
}

std::vector<uint8_t> WritePartPictureFile(const std::vector<PartPictureRecord>& records) {
  if (records.size() > kMaxPartPictures) throw std::invalid_argument("more than 2001 part pictures");
  std::vector<uint8_t> out;
  for (const PartPictureRecord& r : records) {
    PutU16(out, r.Key);
    out.push_back(r.AnchorKind);
    out.push_back(r.Frames);
    out.push_back(r.DepthLift);
    PutU32(out, static_cast<uint32_t>(r.Spare));
  }
  return out;
}

std::vector<uint8_t> WriteTemplateFile(const std::vector<TemplateRecord>& templates, const TemplateFileStyle& style) {
  if (templates.size() > kMaxTemplates) throw std::invalid_argument("more than 1000 templates");
  std::vector<std::vector<uint8_t>> records;
  const scramble::TemplateMasks& m = style.Masks;
  for (const TemplateRecord& t : templates) {
    if (t.Parts.size() > kMaxTemplateParts) throw std::invalid_argument("more than 51 parts");
    std::vector<uint8_t> r;
    r.push_back(static_cast<uint8_t>(t.Kind ^ m.Kind));
    char name[20] = {};
    // A shorter name is padded with zeros from the array above, a longer one is cut at 20 bytes.
    std::memcpy(name, t.Name.data(), t.Name.size() < 20 ? t.Name.size() : 20);
    r.insert(r.end(), name, name + 20);
    PutU32(r, static_cast<uint32_t>(t.Value1) ^ m.Value1);
    PutU32(r, static_cast<uint32_t>(t.Value2) ^ m.Value2);
    r.push_back(static_cast<uint8_t>(t.ExtentA ^ m.ExtentA));
    r.push_back(static_cast<uint8_t>(t.ExtentB ^ m.ExtentB));
    r.push_back(t.Spare);
    r.push_back(static_cast<uint8_t>(t.Parts.size()));
    for (const TemplatePart& p : t.Parts) {
      PutU16(r, p.PictureKey);
      PutU32(r, static_cast<uint32_t>(p.OffsetA));
      PutU32(r, static_cast<uint32_t>(p.OffsetB));
      r.push_back(p.Spare);
    }
    records.push_back(std::move(r));
  }
  std::vector<uint8_t> out;
  PutU16(out, static_cast<uint16_t>(records.size()));
  // All lengths come before the first record, since Load adds them up to find where each one
  // starts.
  for (const auto& r : records) PutU32(out, static_cast<uint32_t>(r.size()));
  for (const auto& r : records) out.insert(out.end(), r.begin(), r.end());
  return out;
}
