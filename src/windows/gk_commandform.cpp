#include "windows/gk_commandform.h"

Tgk_CommandForm* CommandBar = nullptr;

int32_t Tgk_CommandForm::CommandPicture(int32_t group, int32_t index) const {
  if (group < 0 || group >= static_cast<int32_t>(CommandPictures.size()) || index < 0) return -1;
  const auto& table = CommandPictures[static_cast<size_t>(group)];
  return static_cast<size_t>(index) < table.size() ? table[static_cast<size_t>(index)] : -1;
}
