#include "stage/gk_gameset.h"

#include "platform/system_info.h"

Tgk_GameSet* GameSettings = nullptr;
const char* const FriendChatMark = "“";

uint8_t MemoryClassOf(uint64_t physicalBytes) {
  if (physicalBytes <= 51201023u) return 0;
  if (physicalBytes <= 81921023u) return 1;
  if (physicalBytes <= 153601023u) return 2;
  return 3;
}

void Tgk_GameSet::SetMemoryClass() { MemoryClass = MemoryClassOf(PhysicalMemoryBytes()); }

void Tgk_GameSet::SetVideoMemoryClass() { VideoMemoryClass = VideoMemoryClassSetting(); }
