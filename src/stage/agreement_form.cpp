/*
 * Fills the agreement window's state: the button captions and positions, and the memo lines
 * decoded from a scrambled file.
 */
#include "stage/agreement_form.h"

#include <fstream>
#include <iterator>

#include "res/scramble_keys.h"
#include "res/table_file.h"
#include "text/gbbig5_convert.h"

TForm2::TForm2() : Button1Caption("同意"), Button2Caption("不同意") {}

void TForm2::PlaceButtons(int32_t panelWidth) {
  // Multiplying before dividing keeps the fraction in integer arithmetic: a panel 800 wide gives
  // 800 * 27 / 80 = 270 here and 800 * 29 / 50 = 464 below.
  Button1Left = panelWidth * 27 / 80;
  Button2Left = panelWidth * 29 / 50;
}

std::string TForm2::ScrambleLine(std::string line) {
  for (char& c : line) c = static_cast<char>(static_cast<uint8_t>(c) ^ scramble::kAgreementKey);
  return line;
}

const char* TForm2::FileName(int32_t languageType) { return languageType == 2 ? "agrees_gat.dat" : "agrees.dat"; }

bool TForm2::LoadAgreement(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return true;
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const std::string& line : table_file::ScrambledLines(bytes, scramble::kAgreementKey))
    Memo1.push_back(LocalizeText(line));
  return true;
}
