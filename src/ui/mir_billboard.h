// The ranking boards: the board menu lists the boards of one group (common
// boards, trades or sects) and sends the player's choice; the ranking board
// shows one board as the server sends it, a title and ten entries, each a
// name with a 64-bit value. Both are single windows held in globals, modal
// while shown. Closing hides a window at once and frees it through the
// window manager's queue, never inside its own handler.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/gk_closebutton.h"
#include "ui/gk_form.h"
#include "ui/gk_label.h"

// Sends the chosen board code (the game installs it at start-up).
extern std::function<void(uint8_t code)> BoardChoiceSender;

class TMir_billboard : public Tgk_Form {
 public:
  static constexpr int32_t kMaxShown = 17;
  static constexpr int32_t kRowsPerColumn = 9;

  // At (290, 85), 260x350, hidden until OpenGroup.
  TMir_billboard();
  ~TMir_billboard() override;

  int32_t Group = 0;
  std::vector<std::string> EntryNames;
  int32_t EntryCount = 0;
  int32_t FirstShown = 0;
  int32_t ShownCount = 0;
  int32_t TopEntry = 0;
  int32_t ChosenEntry = -1;
  int32_t ThumbStep = 222;
  Tgk_CloseButton* CloseButton = nullptr;

  // Group 1..3; false (nothing changes) for any other group.
  bool OpenGroup(int32_t group);
  void Close();
  // The screen box of shown entry i.
  Rect EntryBox(int32_t i) const;
  // The board code of an entry of the group (group 1 entries 8 and 9 count
  // as 10 and 11), or -1.
  static int32_t CodeOf(int32_t group, int32_t entry);

  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override;
};

struct RankingEntry {
  std::string Name;
  int64_t Value = 0;
};

class TMir_TenBoard : public Tgk_Form {
 public:
  static constexpr int32_t kEntries = 10;

  // At (220, 85), 735x407; the title from the board code.
  explicit TMir_TenBoard(uint8_t code);
  ~TMir_TenBoard() override;

  std::string Title;
  std::array<TMir_Label*, kEntries> Labels{};
  Tgk_CloseButton* CloseButton = nullptr;
  std::array<RankingEntry, kEntries> Entries{};

  void ShowBoard();
  void Close();
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override { RenderSelfAndChildren(h); }
};

extern TMir_billboard* BoardMenuWindow;
extern TMir_TenBoard* RankingBoardWindow;

// The title of a board code; false for a code outside the title table (0, 38
// or above 40).
bool RankingBoardTitle(uint8_t code, std::string& title);
// The ten entries of a board payload after its code byte: a name length
// byte, the name and, when bytes remain, its 8-byte little-endian value;
// entries past the end are empty with value 0. Lengths are cut to the bytes
// present.
std::array<RankingEntry, TMir_TenBoard::kEntries> ParseRankingEntries(std::string_view payload);

// The scene effect that opens the menu: only when neither a menu nor a board
// is open. True when it opened.
bool OpenBoardMenu(int32_t group);
// The board message (code byte, then the entries): ignored while a board is
// open, dropped for a bad or missing code. True when a board opened.
bool ShowRankingBoard(std::string_view payload);
