// The name entry: a modal prompt for a player's or an organisation's name,
// with a drop-down of names beside its editor (mode 0 the own friend list,
// each marked "[上线中]" when known online; mode 2 every known
// organisation). Picking a name puts it into the editor; OK and Enter hand
// the name to the caller's callback. Created once with the shared dialogs.
//
// What callers rely on:
// - ShowInput starts a new question and replaces the previous callback.
// - Opening the drop-down clears the modal window.
// - The game installs NameEntryHooks (the organisations, the roster, the
//   own id); without them the lists stay empty.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/gk_button.h"
#include "ui/gk_editor.h"
#include "ui/gk_form.h"
#include "ui/vy_airlightlist.h"

using NameEntryAnswer = std::function<void(void* owner, bool ok, const std::string& name)>;

class Tvy_TextInputForm : public Tgk_Form {
 public:
  // Hidden until a feature asks for a name.
  Tvy_TextInputForm();

  int32_t PromptWidth = 20;
  std::string Prompt;
  uint16_t PromptColor = 0x0841;
  uint16_t PromptBackColor = 0;
  Tgk_ModalButton* OkButton = nullptr;
  Tgk_ModalButton* CancelButton = nullptr;
  NameEntryAnswer Callback;
  void* Owner = nullptr;
  Tgk_Button* DropButton = nullptr;
  Tvy_AirLightList* DropDown = nullptr;
  uint8_t DropOpen = 0;
  uint8_t Mode = 0;
  Tgk_Editor* Editor = nullptr;
  std::string PickedName;
  int32_t PromptX = 18;
  int32_t PromptY = 24;
  int32_t Background = -1;

  void ShowInput(std::string_view prompt, uint8_t mode, NameEntryAnswer callback, void* owner);
  void ResetDropDown();
  void ToggleDropDown();
  void LoadOrgNames();
  void LoadFriendNames();
  // The drop-down's pick (mode 3).
  void NamePicked(int32_t line);
  void Confirm();
  void Cancel();
  void EnterPressed();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

struct NameEntrySeams {
  // The names of the organisation slots that hold one, in slot order.
  std::function<std::vector<std::string>()> OrgNames;
  // The roster's character id of a name (case-insensitive), -1 unknown.
  std::function<int32_t(const std::string& name)> RosterId;
  // The own character id (names the friend files).
  std::function<int32_t()> OwnId;
  // The friend list window loads and shows the list, then hides at once.
  std::function<void()> LoadFriendWindow;
  // The notice line (kind 0).
  std::function<void(const std::string& text)> Notice;
};
extern NameEntrySeams NameEntryHooks;

// The friend names of a ".frd" file's bytes (count, 45-byte records with a
// length byte and name at offset 3; names of 1..16 bytes). False when the
// count runs past the records present (the names read so far are kept).
bool ReadFriendRecords(std::string_view bytes, std::vector<std::string>& names);

// The name prompt; created by CreateSharedDialogs.
extern Tvy_TextInputForm* NameEntryPrompt;
