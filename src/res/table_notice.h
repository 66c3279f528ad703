// The message box with which a table loader tells the player that its file is
// missing (GBK text, shown in the player's script by the platform).
#pragma once

#include <string_view>

void ShowTableNotice(std::string_view gbkText);
