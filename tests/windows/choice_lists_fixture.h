// The option list with the game around it (ChatWorld), the shared OK/cancel
// box and text prompt, and a few named items, for the choice kinds and the
// list pop-ups.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat_fixture.h"
#include "res/item_table.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_form.h"

class ChoiceListWorld : public ChatWorld {
 protected:
  struct NamedItem {
    uint16_t id;
    const char* name;
    uint8_t kind;
  };
  static constexpr NamedItem kNamedItems[] = {
      {11176, "Spear", 1},   {58591, "Jade", 1},    {58592, "Pearl", 1},   {41060, "Ore", 20},
      {41061, "Wood", 20},   {63700, "Silk", 20},   {44076, "Ruby", 34},   {44077, "Topaz", 34},
      {44086, "Opal", 34},   {601, "Herb", 1},      {602, "Root", 1},      {37269, "Cherry", 1}, {11521, "Blade", 1},
  };

  ChoiceListWorld() {
    for (size_t i = 0; i < std::size(kNamedItems); ++i) {
      saved_.push_back(ItemTable[i + 1]);
      ItemTable[i + 1] = ItemRecord{};
      ItemTable[i + 1].SetId(kNamedItems[i].id);
      ItemTable[i + 1].SetName(kNamedItems[i].name);
      ItemTable[i + 1].SetKind(kNamedItems[i].kind);
      ItemIdIndex[kNamedItems[i].id] = static_cast<uint16_t>(i + 1);
    }
    OptionListForm = &list;
    SharedConfirmBox = &confirm;
    SharedTextPrompt = &prompt;
  }
  ~ChoiceListWorld() override {
    for (size_t i = 0; i < std::size(kNamedItems); ++i) {
      ItemTable[i + 1] = saved_[i];
      ItemIdIndex[kNamedItems[i].id] = 0;
    }
    OptionListForm = nullptr;
    SharedConfirmBox = nullptr;
    SharedTextPrompt = nullptr;
  }

  static std::string B(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s += static_cast<char>(static_cast<uint8_t>(b));
    return s;
  }
  static std::string W(int v) { return B({v & 0xFF, (v >> 8) & 0xFF}); }
  static std::string L(int v) { return W(v & 0xFFFF) + W((v >> 16) & 0xFFFF); }
  // A length byte and its text within a field of `width` bytes.
  static std::string Short(const std::string& s, size_t width) {
    std::string f(width, '\0');
    f[0] = static_cast<char>(s.size());
    f.replace(1, s.size(), s);
    return f;
  }

  // A left press on the middle of screen line i of the list.
  void Click(int32_t line) {
    const Rect box = list.PickBox(line);
    list.MouseDown(0, box.left + 1, box.top + 1);
  }
  void RightClick(int32_t line) {
    const Rect box = list.PickBox(line);
    list.RightMouseDown(0, box.left + 1, box.top + 1);
  }
  // Answers the OK/cancel box; the question it asked is returned.
  std::string Answer(bool ok) {
    const std::string q = confirm.Question;
    confirm.Question.clear();
    if (ok)
      confirm.OkClick();
    else
      confirm.CancelClick();
    return q;
  }

  TMir_Form list;
  Tgk_OKCancelForm confirm;
  Tgk_TextInputForm prompt;

 private:
  std::vector<ItemRecord> saved_;
};
