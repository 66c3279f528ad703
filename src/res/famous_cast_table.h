// The texts of the famous-clan battle's characters and of the role battles'
// characters, game data read from dat\FamousCast.dat: each character's name
// and special skill, the two groups of the group battle and the contest's
// title. The numbers of those characters (prices, hit points, figures) are
// the client's own tables (features/events).
//
// The file: a sequence of texts, each a length byte (0..30) and that many
// GBK bytes, in this order and nothing after the last:
//   20 famous characters: name, skill;
//   23 role-battle characters: name, skill;
//   group 1, group 2, the contest's title.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr const char* kFamousCastFile = "dat\\FamousCast.dat";

struct CastText {
  std::string Name;
  std::string Skill;
};

struct FamousCastTexts {
  static constexpr size_t kFamous = 20;
  static constexpr size_t kRoles = 23;
  static constexpr size_t kMaxText = 30;
  std::array<CastText, kFamous> Famous;  // characters 1..20
  std::array<CastText, kRoles> Roles;    // characters 1..23
  std::array<std::string, 2> Groups;
  std::string ContestTitle;
};

// False with error set (naming the file by shownName) for a file cut short,
// running on, or holding a text longer than 30 bytes; out is left alone then.
bool ReadFamousCast(const uint8_t* data, size_t size, const std::string& shownName, FamousCastTexts& out,
                    std::string& error);
// Throws std::invalid_argument for a text the reader would refuse.
std::vector<uint8_t> WriteFamousCast(const FamousCastTexts& texts);

// The texts of the data folder, read once at first use; empty texts when
// the file is missing or damaged (the error log says why).
const FamousCastTexts& FamousCast();
// Tests: use these texts / read the file again at next use.
void SetFamousCast(const FamousCastTexts& texts);
void ForgetFamousCast();
