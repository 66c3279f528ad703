// Facts about the running program's own file.
#pragma once

#include <string>

// True when path names the running program's executable (after following
// links). False for an empty path, a missing file or any error.
bool IsProgramFile(const std::string& path);
