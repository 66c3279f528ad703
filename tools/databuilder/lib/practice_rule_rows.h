// The practice rules' tables as the data builder writes them
// (dat\PracticeRule.dat): the rows the game's rules give.
#pragma once

#include <filesystem>

#include "commands.h"
#include "res/practice_rules.h"

namespace databuilder {

PracticeRules DefaultPracticeRules();
void WritePracticeRulesFile(const std::filesystem::path& dir);
Command PracticeRulesCommand();

}  // namespace databuilder
