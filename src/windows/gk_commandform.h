// The command bar: typed commands and their lists. Grown as its commands are
// built.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Tgk_CommandForm {
 public:
  // Set while the player may not enter the headquarters war.
  uint8_t HqEntryBlocked = 0;
  // The place chosen in the teleport list.
  uint8_t TeleportPlace = 0;
  // The order given to the own companion, carried over a scene change.
  bool HasPetOrder = false;
  uint16_t PetOrder = 0;
  // Whether the bar is shown (maps 17011..17090 hide it).
  bool Shown = true;

  // The picture ids of the commands by group 0..9 and index, and the names
  // of groups 1..5 and 8; filled as the command bar's commands are built.
  std::array<std::vector<int32_t>, 10> CommandPictures;
  std::array<std::vector<std::string>, 10> CommandNameTables;
  // The command's picture id, -1 when none.
  int32_t CommandPicture(int32_t group, int32_t index) const;
  // Runs a command of the bar; so far it remembers the last one.
  void ExecuteCommand(int32_t command) { LastCommand = command; }
  int32_t LastCommand = -1;
  // The tag the next solo spar's waiting box gets (cleared when a spar
  // starts; the card duel sets 2).
  uint8_t PendingTag = 0;
  // The quick point-removal state, and the tick from which the message log
  // counts its 60-second reminders (0 while no bonus state runs).
  uint8_t QuickPointRemoval = 0;
  uint32_t ReminderStart = 0;
  // The armed cursor's click while a close-range spar picks its opponent;
  // the opponent pick comes with the command bar's spar commands.
  void SparTargetClicked(uint8_t button, uint8_t shift);
  // The name of the bar's current target (the assessment line names it).
  std::string TargetName;
  // The answer to a party invitation asked with the inviter's id as tag.
  void AnswerPartyInvite(bool ok, int32_t inviter);
};

// The command bar; null outside the game.
extern Tgk_CommandForm* CommandBar;
