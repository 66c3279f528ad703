// The recent whisper partners: the list the chat line's whisper button
// offers, newest last. A partner is listed once; when the list is full the
// oldest goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "ui/gk_form.h"

class Tgk_TalkerPop : public Tgk_Form {
 public:
  static constexpr size_t MaxTalkers = 10;
  struct Talker {
    int32_t Id = 0;
    std::string Name;
  };
  std::deque<Talker> Talkers;
  // Remembers the partner; one already listed keeps its place and takes the
  // new name.
  void AddTalker(int32_t id, const std::string& name);
};

// The list; null outside the game stage.
extern Tgk_TalkerPop* TalkerPop;
