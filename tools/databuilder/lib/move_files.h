// The martial-art move files: move scripts (dat\KKF.dat; KKF2..KKF10 the same
// format) and move pictures (pic\KongFu.mrg .. KongFu9.mrg, palette
// pictures named by number). The demo's set: entry 0 and one script per
// demo art (move id art x 100 + 1) whose kind follows the art's category,
// the flight pictures "500".."503", the combined-attack lights "383"
// (KongFu6) and "399" (KongFu7), the state show "048" and the self-made
// parts "1001".."1081".
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "databuilder.h"
#include "mrg_writer.h"
#include "windows/vrn_kfhandle.h"

namespace databuilder {

// A script of `pages` pages, each one reference to the picture (whose
// frames are `frameHeight` pixels high rows of a vertical strip, `width`
// wide), frame time 30, sound 1 at frame 1.
MoveScript DemoMoveScript(uint8_t kind, uint8_t leadIn, int pages, const std::string& picture, int32_t width,
                          int32_t frameHeight);

// An archive of scripts by entry name.
MrgWriter MoveScriptArchive(const std::vector<std::pair<std::string, MoveScript>>& scripts);

// A vertical strip of `frames` square frames of side w: a ring that grows
// frame by frame in the colour, on the transparent 0.
std::vector<uint8_t> MoveRingStrip(int32_t w, int frames, uint16_t color);

// Writes the demo's move scripts and pictures under dir.
void WriteDemoMoves(const std::filesystem::path& dir);

// "moves OUTDIR": the demo's move files.
Command MovesCommand();

}  // namespace databuilder
