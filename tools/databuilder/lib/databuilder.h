// The data builder: writers for every file format the client reads, and the
// commands of the databuilder tool. Each format lives in its own header here.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace databuilder {

struct Command {
  std::string name;
  std::string usage;
  // Arguments after the command name; returns the process exit code.
  std::function<int(int argc, char** argv)> run;
};

// Every command of the tool, in the order the usage lists them.
const std::vector<Command>& Commands();

}  // namespace databuilder
