// The demo's pictures of the command bar and the NPC service windows: the
// bar's 523x458 background "frm001", its six tabs (both variants, 2 frames
// of 56x20, each with its word) and the 136 command pictures (2 frames of
// 36x36; a picture shared by two positions once), each with words of its
// hint (CommandPictureLines); the dialogue "tlk002" (591x339) with its arrow "arr202", the
// list panel "add011" (290x350), the appearance chooser "cfc001" (410x476)
// with its "Saf001"/"Saf002" buttons, the option list's default
// "cwugon2" (295x326), the medicine lists' "cwugon1" (274x184) (their
// "get003" is the list panel of the bank's pictures), the coin-exchange
// "lote02" backgrounds, the description pop
// "add007", the tournament prize choice "gif001"/"gif001s" with its buttons
// "gif002"/"gif003", the organisation invitation "org017"/"org017s" with
// its buttons "org018"/"org019" (and "s") and arrows "org020"/"org021",
// the inner elixir's buttons "Btn201".."Btn204", "Btn209", "Btn210", the
// alchemy furnace's grade button "gstove4"/"gstove4s", and NPC portraits
// "s1".."s3" (120x120).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "widget_pictures.h"

namespace databuilder {

void AddCommandBarPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile);

// The lines (GBK, at most four bytes each) a command picture carries: its
// hint whole when it fits two lines, else words of it, the same words for
// every command the picture serves; none for a picture that serves commands
// with no word in common, which carries a sign.
std::vector<std::string> CommandPictureLines(std::string_view picture, std::string_view hint);

}  // namespace databuilder
