/*
 * Keeps the list unique by Id, searching it before anything is dropped or appended.
 */
#include "windows/gk_talkerpop.h"

Tgk_TalkerPop* TalkerPop = nullptr;

void Tgk_TalkerPop::AddTalker(int32_t id, const std::string& name) {
  for (Talker& t : Talkers)
    if (t.Id == id) {
      t.Name = name;
      return;
    }
  if (Talkers.size() >= MaxTalkers) Talkers.pop_front();
  Talkers.push_back(Talker{id, name});
}
