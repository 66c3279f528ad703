// The work windows that stand at the right of the screen while a home is
// furnished (TDOV_HomeWorkForm, global HomeWork; scene kind 9) or a
// headquarters is built (TTev_ZoneWorkForm, global HqWork; scene kind 7):
// the groups of furniture or buildings with how many are left, the mode
// the engine's per-frame editing follows, undo, the grid, save and cancel;
// on the altar maps 9606..9613 the headquarters window saves and loads
// layouts of the player's altar file in place of undo and move.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "features/housing/building/altar_file.h"
#include "features/housing/building/building_groups.h"
#include "ui/bound_listboxes.h"
#include "ui/gk_form.h"

class TB_ChooseForm;
class Tgk_Button;

// The mode both windows share with the engines' editing: 0 place the
// template in hand, 1 delete, 2 pick up, 3 carrying a picked-up object,
// 4 choosing an altar slot to save, 5 choosing one to load.
enum WorkMode : int32_t { WorkPlace = 0, WorkDelete = 1, WorkPickUp = 2, WorkCarry = 3, WorkAltarSave = 4, WorkAltarLoad = 5 };

// A group line: the name padded to 12 bytes, then the count.
std::string WorkGroupLine(const TemplateGroup& g, int32_t count);

// What the two work windows share: the page and the mode, the eight
// buttons in their places, paging, the background and the list's calls.
class BuildingWorkForm : public Tgk_Form, public WorkListOwner {
 public:
  int32_t Page = 0;
  int32_t Mode = WorkPlace;
  Tgk_Button* PageUpButton = nullptr;
  Tgk_Button* PageDownButton = nullptr;
  Tgk_Button* SaveButton = nullptr;
  Tgk_Button* UndoButton = nullptr;  // altar save on the altar maps
  Tgk_Button* DeleteButton = nullptr;
  Tgk_Button* MoveButton = nullptr;  // altar load on the altar maps
  Tgk_Button* GridButton = nullptr;
  Tgk_Button* CancelButton = nullptr;

  // Makes group line r's first template the one in hand (nothing while the
  // group is current; nothing in hand when none is left).
  virtual void SelectGroup(int32_t r) = 0;
  // Page - 1 (not below 0) or + 1; no line selected.
  void PageUp();
  void PageDown();

  int32_t ListPage() const override { return Page; }
  int32_t ActionCount() const override { return Mode; }
  void SetActionCount(int32_t n) override { Mode = n; }
  void ActOnEntry(int32_t entry) override { SelectGroup(entry); }
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;

 protected:
  // At (660, 70), 140 x 260.
  BuildingWorkForm();
  // The window's own list box.
  virtual Tgk_ListBox* GroupList() = 0;
};

class TDOV_HomeWorkForm : public BuildingWorkForm {
 public:
  static constexpr size_t MaxLocked = 120;
  // At (660, 70) with its buttons and list; the list filled.
  TDOV_HomeWorkForm();

  TDOV_ListBox5* List = nullptr;
  // Placed furniture that still holds items: neither deleted nor moved.
  struct LockedPiece {
    int32_t Key = 0, A = 0, B = 0;
  };
  std::vector<LockedPiece> LockedFurniture;

  // One line per furniture group (on home maps only): name and Available.
  void FillGroups();
  // Nothing off home maps.
  void SelectGroup(int32_t r) override;
  // The next variant of the group in hand (right press while placing).
  static void NextVariant();
  // Group number 1..22 gains count pieces.
  void AddToGroup(int32_t group, int32_t count);
  bool TakeFromGroup(int32_t key);
  void ReturnToGroup(int32_t groupStart);
  // At most 120 entries; further ones are ignored.
  void AddLockedFurniture(int32_t key, int32_t a, int32_t b);
  bool IsFurnitureFree(int32_t key, int32_t a, int32_t b) const;

  // The buttons.
  void AskSave();  // the warning, SaveLayout on OK
  void SaveLayout();
  void Undo();
  void DeleteMode();
  void MoveMode();
  void ToggleGrid();
  void Cancel();

 protected:
  Tgk_ListBox* GroupList() override;
};

class TTev_ZoneWorkForm : public BuildingWorkForm {
 public:
  // The material counts: 11 of the outer groups, 42 of the inner, 9 of the
  // altar groups, in the tables' order.
  static constexpr size_t MaterialCount = 62;
  static constexpr size_t InnerShown = 34;
  // At (660, 70); on the altar maps with the altar buttons and no page
  // buttons; the altar file read.
  TTev_ZoneWorkForm();

  TTev_ListBox5* List = nullptr;
  int32_t AltarSlot = -1;
  std::array<int16_t, MaterialCount> Materials{};
  std::unique_ptr<AltarFile> Altar;
  // Whether the window serves an altar map (checked at creation).
  bool AltarMap = false;
  // The chooser asked for a slot, and the name typed there at its answer.
  TB_ChooseForm* Chooser = nullptr;
  std::string AltarNameTyped;

  // The group table of the map (outer, altar or the shown inner groups).
  static std::span<TemplateGroup> MapGroups();
  void FillGroups();
  void SelectGroup(int32_t r) override;
  static void NextVariant();
  // Available := count in every group of the three tables starting at the
  // key (75 is read as 76, 77 as 78).
  void SetGroupCount(int32_t key, int32_t count);
  bool TakeFromGroup(int32_t key);
  void ReturnToGroup(int32_t groupStart);

  // The buttons.
  void SaveLayout();
  void Undo();
  void DeleteMode();
  void MoveMode();
  void ToggleGrid();
  void Cancel();
  void AltarSaveButton();
  void AltarLoadButton();
  // The chooser's line and answer, and carrying out the choice.
  void AltarSelect(int32_t slot);
  void AltarAnswer(bool ok, int32_t slot);
  void AltarApply();
  // The list with the material counts of the chosen layout.
  void FillMaterials();
  // The altar group of the map (map - 9606), -1 off the altar maps.
  static int32_t AltarGroupOfMap();

 protected:
  Tgk_ListBox* GroupList() override;
};

// The open work windows; null while none.
extern TDOV_HomeWorkForm* HomeWork;
extern TTev_ZoneWorkForm* HqWork;

// Creates the window into its global when it is empty and registers it.
TDOV_HomeWorkForm* OpenHomeWork();
TTev_ZoneWorkForm* OpenHqWork();
// Queues the window for freeing (the window manager's deferred free) and
// clears its global; at once when there is no window manager.
void CloseHomeWork();
void CloseHqWork();
