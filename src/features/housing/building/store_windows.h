// What a home or a headquarters has in store for building: the home store
// (TDOV_HomeStoreForm, global HomeStore) lists the furniture the house owns
// by furniture group, the headquarters store (TTev_ZoneStoreForm, global
// HqStore) the organisation's building objects by group with how many are
// not in use. Both only show what the server sent (187/4, 180/7); while a
// window is open a further list only redraws it. The box choice (TTev_BoxSelectMenu, global
// BoxChoice) pops up at a headquarters cabinet: store items, take items or
// cancel.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "ui/bound_listboxes.h"
#include "ui/gk_form.h"

class Tgk_Button;

struct StoreEntry {
  int32_t Key = 0;  // a group's first key; 0 a free entry
  int32_t Count = 0;
  int32_t Used = 0;
};

// The store windows' shared body: at (67, 68) with the list at (120, 100),
// page buttons and the close button; ten lines a page.
template <size_t N, class ListBox>
class StoreWindow : public Tgk_Form, public PagedListOwner {
 public:
  static constexpr size_t MaxEntries = N;
  std::array<StoreEntry, N> Entries{};
  int32_t Page = 0;
  Tgk_Button* UpButton = nullptr;
  Tgk_Button* DownButton = nullptr;
  Tgk_Button* CloseButton = nullptr;
  ListBox* List = nullptr;

  // Into the first free entry; dropped when all are taken.
  void AddEntry(int32_t key, int32_t count, int32_t used = 0);
  void ClearEntries() { Entries.fill(StoreEntry{}); }
  void PageUp();
  void PageDown();
  int32_t ListPage() const override { return Page; }
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;

 protected:
  StoreWindow();
  // The lines of the entries whose key names a group: the name padded to 20
  // bytes, the count and the count not in use, each padded to 14.
  void FillLines(std::string (*nameOfKey)(int32_t));
};

class TDOV_HomeStoreForm : public StoreWindow<77, TDOV_ListBox6> {
 public:
  TDOV_HomeStoreForm();
  void FillList();
  // The furniture group starting at the key, or an empty text.
  static std::string NameOfKey(int32_t key);
  static void Close();
};

class TTev_ZoneStoreForm : public StoreWindow<71, TTev_ListBox6> {
 public:
  TTev_ZoneStoreForm();
  void FillList();
  // 75 is read as 76 and 77 as 78; then the altar groups, the outer ones
  // and the first 34 inner ones by first key.
  static std::string NameOfKey(int32_t key);
  static void Close();
};

class TTev_BoxSelectMenu : public Tgk_Form, public BoxMenuOwner {
 public:
  // At the engine's mouse point, its three lines.
  TTev_BoxSelectMenu();
  TTev_ListBox7* List = nullptr;
  void OpenBankItems() override;
  void SendBoxWork() override;
  void CloseMenu() override;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

extern TDOV_HomeStoreForm* HomeStore;
extern TTev_ZoneStoreForm* HqStore;
extern TTev_BoxSelectMenu* BoxChoice;

// The store list of 187/4 (3-byte records: key, count u16): a window made
// now is shown and filled; one already open only redraws its lines and the
// records are not read.
void ShowHomeStore(const std::string& records);
// The store list of 180/7 (5-byte records: key, count u16, used u16; on the
// altar maps some keys are left out): the window made when missing, shown
// and filled; one already open only redraws its lines.
void ShowHqStore(const std::string& records, bool altarMap);
// 180/9 without the refusal: a new box choice (an old one goes first).
void ShowBoxChoice();
