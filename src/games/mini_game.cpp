/*
 * Shared helpers of the mini-games: ending the running game, clipping, loading pictures, drawing
 * text, finding an item and sending results. Pictures are read by entry name from an archive into
 * the caller's picture; a figure's sheet first gets its entry name from the player roster. An
 * exception during a load is caught and logged, so the game goes on with whatever the picture then
 * holds. Text, item lookup and messages work through global objects and give up quietly when the
 * one they need is null.
 */
#include "games/mini_game.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <vector>

#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "res/filelog.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "res/ijl_jpgtobmp.h"
#include "text/gk_tpu_chin.h"
#include "windows/gk_controlform.h"
#include "world/gk_scenectrl.h"

int32_t ActivityScore = 0;

void TMiniGame::End() {
  EndAsked = true;
  // Only the running game ends the activity; a game made by a test alone
  // just marks itself.
  if (GameScene != nullptr && GameScene->ActivityGame.get() == this) GameScene->EndActivity();
}

// Moves x and y to the visible corner and returns the matching part of source. With the area's
// left edge at 10 and x = 4, the source's left edge moves 6 to the right and x becomes 10. When
// nothing is visible the result is empty and x and y stay as they were.
Rect ClipToPlayArea(int32_t& x, int32_t& y, const Rect& source) {
  const Rect dest{x, y, x + source.Width(), y + source.Height()};
  const Rect i = dest.Intersect(PlayArea);
  if (i.Empty()) return Rect{};
  const int32_t left = source.left + (i.left - x);
  const int32_t top = source.top + (i.top - y);
  x = i.left;
  y = i.top;
  return Rect{left, top, left + i.Width(), top + i.Height()};
}

std::unique_ptr<Tgk_MrgFile> OpenGameArchive(const char* gamePath) {
  return OpenOptionalArchive(gamePath, "mini-game archive");
}

namespace {

void LogPictureError(const char* entry, const std::exception& e) {
  if (ErrorLog != nullptr) ErrorLog->WriteError(std::string("mini-game picture ") + entry + ": " + e.what());
}

}  // namespace

void LoadGameSheet(Tgk_MrgFile* archive, const char* entry, Tgk_Mem8bit& out) {
  if (archive != nullptr) {
    const int32_t index = archive->IndexOf(entry);
    if (index >= 0) {
      try {
        archive->Seek(index, 0);
        out.LoadFromMrg(*archive, index);
      } catch (const std::exception& e) {
        LogPictureError(entry, e);
      }
    }
  }
  // Set after a missing entry or a failed load too, so the sheet's drawing settings do not depend
  // on the outcome.
  out.SetTransparent(1);
  out.SetColorKey(0);
}

// Figure 12 gives "bman02" and 130 gives "woman03". A figure outside the four ranges leaves the
// zeroed buffer as it is, so the name is empty, as for an unknown player.
std::string FigurePictureName(int32_t id) {
  if (PlayerRoster == nullptr || id == 0) return std::string();
  const Tgk_Player* p = PlayerRoster->GetById(id);
  if (p == nullptr) return std::string();
  const int32_t f = p->Figure;
  char name[16] = {};
  if (f >= 1 && f <= 4)
    std::snprintf(name, sizeof name, "man%.2d", f);
  else if (f >= 11 && f <= 14)
    std::snprintf(name, sizeof name, "bman%.2d", f - 10);
  else if (f >= 128 && f <= 132)
    std::snprintf(name, sizeof name, "woman%.2d", f - 127);
  else if (f >= 138 && f <= 142)
    std::snprintf(name, sizeof name, "bwoman%.2d", f - 137);
  return name;
}

// True means only that the figure has a picture name; a missing entry still answers true. On
// false, out is not touched.
bool LoadFigurePicture(Tgk_MrgFile* archive, int32_t id, Tgk_Mem8bit& out) {
  const std::string entry = FigurePictureName(id);
  if (entry.empty()) return false;
  LoadGameSheet(archive, entry.c_str(), out);
  return true;
}

void LoadGameBackground(Tgk_MrgFile* archive, const char* entry, int32_t width, int32_t height,
                        Tgk_PlainPic& out) {
  const int32_t index = archive != nullptr ? archive->IndexOf(entry) : -1;
  if (index >= 0) {
    try {
      TIJL_JpgToBmp decoder;
      archive->Seek(index, 0);
      decoder.OpenMrgEntry(index, *archive);
      if (decoder.Opened) {
        std::vector<uint8_t> rows(decoder.RowBytes(width) * static_cast<size_t>(height));
        decoder.DecodeRect(rows.data(), rows.size(), 0, 0, width, height);
        // Resized only after decoding, so a decode that throws leaves the old size and pixels.
        out.SetSize(width, height);
        // Rows of 3-byte pixels are packed when the width is a multiple of 4,
        // as every background's is.
        out.LoadFromBGR24(rows.data(), rows.size());
      }
    } catch (const std::exception& e) {
      LogPictureError(entry, e);
    }
  }
  out.SetTransparent(1);
  out.SetColorKey(0);
}

void DrawGameText(Tgk_PlainPic& frame, int32_t x, int32_t y, int32_t color, const std::string& text, bool big,
                  int32_t width, int32_t lineHeight, int32_t style, int32_t back) {
  if (GameFont == nullptr || frame.Pixels == nullptr || text.empty()) return;
  if (big)
    GameFont->DrawBigTextToPic(x, y, static_cast<uint8_t>(style), color, back, width, lineHeight, text, frame, true);
  else
    GameFont->DrawTextToPic(x, y, static_cast<uint8_t>(style), color, back, width, lineHeight, text, frame, true);
}

// Answers the index of the first match on the page at index 2, or -1, also without an own role.
int32_t FindPage3Item(uint16_t itemId) {
  if (OwnRole == nullptr) return -1;
  const InventoryPage& page = OwnRole->Pages[2];
  for (int32_t i = 0; i < InventoryPage::Capacity; ++i)
    if (page.Entries[i].ItemId == itemId) return i;
  return -1;
}

void GameEndMsg() {
  if (GameSender == nullptr) return;
  const uint8_t table = GameScene != nullptr ? GameScene->TableNumber : 0;
  GameSender->SendGameTableCommand(190, std::string{static_cast<char>(table), '\x03'});
  // Built from a character list because a plain literal would end at the zero byte.
  GameSender->SendGameTableCommand(22, std::string{'\x05', '\x00'});
}

bool SendContestReport(bool won) {
  if (ControlBar == nullptr || ControlBar->CounterMode != 3 || GameLink == nullptr) return false;
  std::string m{'\x31', '\x7c'};
  for (uint16_t v : ControlBar->ActivityValues) {
    m += static_cast<char>(v & 0xFF);
    // Low byte first: 0x1234 goes out as 34 12.
    m += static_cast<char>(v >> 8);
  }
  // A win is sent as 0 and a loss as 1.
  m += won ? '\x00' : '\x01';
  GameLink->QueueMessage(m);
  return true;
}
