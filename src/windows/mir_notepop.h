// The name menu of the message log: the pop-up that a right press on a chat
// row opens (copy the line, whisper, ignore, befriend). So far an empty
// pop-up; its entries come with the ignore and friend lists.
#pragma once

#include "ui/gk_form.h"

class TMir_NotePop : public Tgk_PopForm {
 public:
  TMir_NotePop() = default;
};
