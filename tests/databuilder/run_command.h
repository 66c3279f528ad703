// Runs a data builder command as the command line would, by name.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "databuilder.h"

inline int RunCommand(const std::string& name, std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  for (const databuilder::Command& c : databuilder::Commands()) {
    if (c.name == name) return c.run(static_cast<int>(argv.size()), argv.data());
  }
  ADD_FAILURE() << "no command " << name;
  return -1;
}
