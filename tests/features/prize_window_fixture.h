// The small prize windows over the chat world: the shared confirm box and
// text prompt in the window manager, an inventory window and the item table
// records a test names (put back after it). Helpers free a window held in a
// global, free the windows closed since, answer the prompt and write a data
// file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "mrg_writer.h"
#include "res/item_table.h"
#include "ui/gk_editor.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "windows/chat_fixture.h"
#include "windows/gk_itemform.h"

class PrizeWindowWorld : public ChatWorld {
 protected:
  PrizeWindowWorld() {
    SharedConfirmBox = &confirm;
    SharedTextPrompt = &prompt;
    handler.AddForm(&confirm);
    handler.AddForm(&prompt);
  }
  ~PrizeWindowWorld() override {
    handler.RemoveForm(&confirm);
    handler.RemoveForm(&prompt);
    SharedConfirmBox = nullptr;
    SharedTextPrompt = nullptr;
    for (size_t i = items.size(); i-- > 0;) {
      ItemTable[items[i].second] = saved[i];
      ItemIdIndex[items[i].first] = 0;
    }
  }
  // The windows closed since (freed after the frame in the game).
  void FreeQueued() {
    std::vector<Tgk_Form*> queued;
    queued.swap(handler.FreeQueue);
    for (Tgk_Form* f : queued) delete f;
  }
  template <class F>
  void FreeNow(F*& global) {
    if (global == nullptr) return;
    handler.RemoveForm(global);
    if (handler.ModalForm == global) handler.SetModal(false, nullptr);
    delete global;
    global = nullptr;
  }
  // Answers the open prompt with the text (OK).
  void Answer(const std::string& text) {
    prompt.TextEditor->SetText(text);
    prompt.OkClick();
  }
  void WriteData(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(dir.path() / "dat");
    databuilder::WriteFileBytes(dir.path() / "dat" / name, bytes);
  }

  Tgk_OKCancelForm confirm;
  Tgk_TextInputForm prompt;
  Tgk_ItemForm inventory;
  // (item id, table index) of each record a test changed, and the records
  // as they were.
  std::vector<std::pair<uint16_t, uint16_t>> items;
  std::vector<ItemRecord> saved;
};
