// The choice of the background music: six songs and a default entry. A press
// on an entry plays it at once as a preview; confirming keeps it for the
// character (GameSettings' MusicChoiceSet and MusicChoiceName, saved with the
// per-character settings, played by every scene change while set);
// cancelling brings back the earlier choice or the scene's own music. Nothing
// is exchanged with the server. A modal singleton held by its global, opened
// by the command bar.
//
// What callers rely on:
// - Confirming with no entry or the default entry pressed clears the choice
//   and plays the scene's own music.
// - Declining the question clears an earlier confirmed choice: the scene's
//   own music plays.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/gk_form.h"

class Tgk_Button;
class Tgk_CloseButton;

class TB_SetBackMusicForm : public Tgk_Form {
 public:
  static constexpr int kEntries = 7;
  static constexpr int kDefaultEntry = 6;

  // At (300, 80), 295 x 326, background "Cwugon2"; nothing selected.
  TB_SetBackMusicForm();

  struct Entry {
    std::string Caption;
    int32_t X = 0, Y = 0, Width = 150, Height = 20;
    bool Contains(int32_t x, int32_t y) const { return x >= X && x < X + Width && y >= Y && y < Y + Height; }
  };
  std::array<Entry, kEntries> Entries;
  int32_t Selected = -1;
  Tgk_Button* ConfirmButton = nullptr;
  Tgk_Button* CancelButton = nullptr;
  Tgk_CloseButton* CloseButton = nullptr;
  int32_t Background = -1;

  // The music an entry plays; empty for the default entry (the scene's own).
  static const char* EntryMusic(int32_t entry);
  // The music of the current scene's kind; empty for kinds without one.
  static std::string SceneMusic();

  static TB_SetBackMusicForm& OpenForm();
  static void ShowForm();
  static void CloseForm();
  void Select(int32_t entry);
  void Confirm();
  // The question's answer for an entry.
  void Answered(bool ok, int32_t entry);
  // The earlier choice, or the scene's own music; then closes.
  static void Restore();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

// The music window; null while it is not open.
extern TB_SetBackMusicForm* BackMusicWindow;
