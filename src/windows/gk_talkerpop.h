// The whisper partners: a pop-up list of the last ten players who whispered
// to the player, oldest at the top. A press on a name puts it into the
// whisper-target entry.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/gk_form.h"

class Tgk_TalkerPop : public Tgk_PopForm {
 public:
  static constexpr int32_t kMaxTalkers = 10;

  Tgk_TalkerPop();

  std::array<std::string, kMaxTalkers> Names;
  std::array<int32_t, kMaxTalkers> Ids{};
  int32_t Count = 0;

  // Remembers a partner: a known id changes nothing; with ten partners the
  // oldest goes.
  void AddTalker(int32_t id, std::string_view name);
  // The part of a name the list shows: names of 12 bytes or more are cut to
  // 11 bytes, or to 10 when the 11th would split a double-byte character.
  static std::string ShownName(std::string_view name);
  // The entry whose row holds the screen point; -1 none.
  int32_t EntryAt(int32_t x, int32_t y) const;

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  int32_t mouseX_ = -1;
  int32_t mouseY_ = -1;
  int32_t backgroundPic_ = -1;
};

// Made by the game stage with the in-game windows; null outside the game.
extern Tgk_TalkerPop* WhisperPartnersPop;
