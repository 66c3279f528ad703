// The two folders every file name of the client is built on.
#include "res/gk_file.h"

std::string DataDir;
std::string ProgramDir;
