// The files whose sums the client sends at login and that the demo has no
// other use for: each is written empty, in its own format where it has one
// (archives with no entries), so that a demo login sums what it finds.
#pragma once

#include <filesystem>

namespace databuilder {

// Writes every data-sum file that is missing under dir; files already there
// (the tables the demo fills) are kept.
void WriteMissingSumFiles(const std::filesystem::path& dir);

}  // namespace databuilder
