#include "stage/gk_gameset.h"

Tgk_GameSet* GameSettings = nullptr;
const char* const FriendChatMark = "“";
