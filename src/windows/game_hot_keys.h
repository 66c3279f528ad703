// The game-master repeat key and the screenshot key of the game screen.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// The name of game-master command 1..21 as its notice shows it; empty for
// other numbers.
std::string GmCommandName(uint8_t command);

// The request that repeats the last game-master command (type "s" first);
// empty for the commands that are not repeated this way.
std::string GmRepeatRequest(uint8_t command, int32_t target, int32_t value, uint8_t byte, const std::string& text);

// Alt+Z: repeats the window manager's last game-master command (the caller
// checks the game-master flag).
void RepeatGmCommand();

// Alt+P: saves the frame as the next free bmpNNNNN.bmp of the game folder
// (with its .psf), or, for a game master watching a battle of kind 6, in the
// battle's own folder. Answers the file written, empty when nothing was
// saved (the player is told why).
std::filesystem::path TakeScreenshot();
