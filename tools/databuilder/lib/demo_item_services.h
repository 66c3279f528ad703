// The bank, item mall, auction house and treasure box of the demo: their
// window pictures drawn with the demo glyphs, and the mall's bulletin file
// (dat\WylBulletin.dat) with its writer and command.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "databuilder.h"
#include "widget_pictures.h"

namespace databuilder {

// One bulletin of the mall: its title and its text (GBK bytes; the client
// cuts the text into lines of 38 bytes).
struct MallBulletinSpec {
  std::string title;
  std::string text;
};

// The bulletin file's text: the marker line "公告项目", then one line per
// bulletin: "1", the title and the text, separated by tabs; CRLF endings.
std::string MallBulletinFileText(const std::vector<MallBulletinSpec>& bulletins);
// The demo's two bulletins.
std::vector<MallBulletinSpec> DemoMallBulletins();
void WriteDemoMallBulletin(const std::filesystem::path& dir);
// "bulletin OUTFILE TITLE TEXT [TITLE TEXT...]": writes a bulletin file.
Command MallBulletinCommand();

// The list panel "get003" (411 x 368) that the bank's withdrawal list, the
// composing window, the option lists of stored items and tool groups and
// the job lists share.
NamedPicture ListPanelPicture();

// The item grids' ground "market03": a plain sunken sheet of this size
// (pixels, square), under every cell of a 5 x 4 or a 4 x 5 grid (cells of 36
// at a 40-pixel pitch, 4 pixels in from the corner).
inline constexpr int32_t kItemGridGround = 204;

// The width of the letter reader's sender picture ("bok008"): drawn opaque
// at x 27, it ends before the sender and title labels at x 91.
inline constexpr int32_t kLetterPictureWidth = 62;

// The pictures of the four windows; names the list already holds are left
// alone.
void AddItemServicePictures(std::vector<NamedPicture>& pictures, const std::string& fontFile);

}  // namespace databuilder
