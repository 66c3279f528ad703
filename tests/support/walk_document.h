// The rows of the walk document's per-map tables (docs/demo.md): each
// "| name (gloss) | map | x, y | what it does |" row, with the name as the
// client shows it (GBK) and the row as written.
#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/code_page.h"

struct WalkDocumentRow {
  uint16_t Map = 0;
  int32_t X = 0, Y = 0;
  std::string Name;
  std::string Line;
};

// Empty when the file cannot be read.
inline std::vector<WalkDocumentRow> WalkDocumentRows(const std::string& path) {
  std::vector<WalkDocumentRow> rows;
  std::ifstream doc(path);
  for (std::string line; std::getline(doc, line);) {
    std::vector<std::string> cells;
    std::stringstream row(line);
    for (std::string cell; std::getline(row, cell, '|');) cells.push_back(cell);
    if (cells.size() < 5 || !cells[0].empty()) continue;
    int map = 0, x = 0, y = 0;
    char comma = 0;
    std::istringstream mapText(cells[2]), cellText(cells[3]);
    if (!(mapText >> map) || !(cellText >> x >> comma >> y) || comma != ',') continue;
    std::istringstream nameText(cells[1]);
    std::string name;
    nameText >> name;
    rows.push_back({static_cast<uint16_t>(map), x, y, CodePage::Utf8ToGbk(name), line});
  }
  return rows;
}
