/*
 * Reads, writes and keeps the cast texts, a fixed run of length-prefixed strings. FamousCast loads
 * the file on its first call and hands out the shared copy; a failed load is logged and leaves
 * empty texts. Reader and writer walk the same order of members, so a change to one needs the same
 * change in the other. The file's size follows from that order: 89 texts, from 89 bytes when all
 * are empty to 2759 when all are full.
 */
#include "res/famous_cast_table.h"

#include <stdexcept>

#include "res/filelog.h"
#include "res/table_file.h"

namespace {

// Shared by LoadCast, SetFamousCast and ForgetFamousCast. The reference FamousCast returns points
// here, so its contents change under a caller that holds it across a Set or Forget.
FamousCastTexts LoadedCast;
bool LoadedCastRead = false;

void LoadCast() {
  // Set before the read, so a missing or damaged file is not tried again at each call.
  LoadedCastRead = true;
  LoadedCast = FamousCastTexts{};
  const std::string shown = table_file::DisplayName(kFamousCastFile);
  std::string error;
  try {
    const auto bytes = table_file::Read(kFamousCastFile);
    // The texts are ours to give: without the file they stay empty, and that
    // is no fault.
    if (bytes) ReadFamousCast(bytes->data(), bytes->size(), shown, LoadedCast, error);
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (!error.empty()) WriteErrorLog("famous cast " + error);
}

}  // namespace

bool ReadFamousCast(const uint8_t* data, size_t size, const std::string& shownName, FamousCastTexts& out,
                    std::string& error) {
  size_t at = 0;
  bool bad = false;
  // Takes the next text and moves on by 1 + n: bytes 3, 'A', 'B', 'C' at offset 0 give "ABC" and
  // offset 4. After the first failure every later call returns at once, so error keeps the first
  // reason.
  const auto text = [&](std::string& to) {
    if (bad) return;
    if (at >= size) {
      error = shownName + ": cut short";
      bad = true;
      return;
    }
    const size_t n = data[at];
    if (n > FamousCastTexts::kMaxText) {
      error = shownName + ": a text of " + std::to_string(n) + " bytes";
      bad = true;
      return;
    }
    // Cannot wrap below zero, because at < size was checked above.
    if (size - at - 1 < n) {
      error = shownName + ": cut short";
      bad = true;
      return;
    }
    to.assign(reinterpret_cast<const char*>(data + at + 1), n);
    at += 1 + n;
  };
  // Filled apart from out, which is assigned after the last check.
  FamousCastTexts t;
  for (CastText& c : t.Famous) {
    text(c.Name);
    text(c.Skill);
  }
  for (CastText& c : t.Roles) {
    text(c.Name);
    text(c.Skill);
  }
  for (std::string& g : t.Groups) text(g);
  text(t.ContestTitle);
  if (bad) return false;
  if (at != size) {
    error = shownName + ": " + std::to_string(size - at) + " bytes after the last text";
    return false;
  }
  out = t;
  return true;
}

std::vector<uint8_t> WriteFamousCast(const FamousCastTexts& t) {
  std::vector<uint8_t> out;
  const auto text = [&out](const std::string& s) {
    // Also keeps the size within the one length byte.
    if (s.size() > FamousCastTexts::kMaxText) throw std::invalid_argument("cast text longer than 30 bytes: " + s);
    out.push_back(static_cast<uint8_t>(s.size()));
    out.insert(out.end(), s.begin(), s.end());
  };
  for (const CastText& c : t.Famous) {
    text(c.Name);
    text(c.Skill);
  }
  for (const CastText& c : t.Roles) {
    text(c.Name);
    text(c.Skill);
  }
  for (const std::string& g : t.Groups) text(g);
  text(t.ContestTitle);
  return out;
}

const FamousCastTexts& FamousCast() {
  if (!LoadedCastRead) LoadCast();
  return LoadedCast;
}

void SetFamousCast(const FamousCastTexts& texts) {
  LoadedCast = texts;
  LoadedCastRead = true;
}

void ForgetFamousCast() {
  LoadedCast = FamousCastTexts{};
  LoadedCastRead = false;
}
