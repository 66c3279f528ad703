#include "stage/gk_newroleform.h"

void Tgk_NewRoleForm::BuildCreationData(std::string& data) const {
  data.clear();
  data.push_back(static_cast<char>(Birthplace & 0xFF));
  data.push_back(static_cast<char>((Birthplace >> 8) & 0xFF));
  // The editors take at most 16 bytes; a longer text is cut, never misread.
  for (const std::string* t : {&Name, &Nickname}) {
    const std::string s = t->substr(0, 16);
    data.push_back(static_cast<char>(s.size()));
    data += s;
  }
  for (uint8_t a : Attributes) data.push_back(static_cast<char>(a));
  data.push_back(static_cast<char>(FigureA));
  data.push_back(static_cast<char>(FigureB));
  data.push_back(static_cast<char>(BirthMonth));
  data.push_back(static_cast<char>(BirthDay));
}
