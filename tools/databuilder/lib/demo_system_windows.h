// The system menu, the tips file and the small service windows of the demo:
// the system menu's background and its ten labelled command buttons, the
// list pop-ups, the name entry's drop-down button, the portable service
// menus' background, the stall money window's buttons; and the tips file
// dat\tip.dat with its writer and command.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "databuilder.h"
#include "widget_pictures.h"
#include "windows/tip_file.h"

namespace databuilder {

// The demo's tips: our own notes on the demo's keys.
std::vector<TipRecord> DemoTips();
void WriteDemoTips(const std::filesystem::path& dir);
// "tips OUTFILE NUMBER TITLE TEXT [NUMBER TITLE TEXT...]": writes a tips file.
Command TipsCommand();

// The pictures; names the list already holds are left alone.
void AddSystemWindowPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile);

// The words of the system menu's buttons by tag (0..9).
const char* SystemMenuWord(int tag);

}  // namespace databuilder
