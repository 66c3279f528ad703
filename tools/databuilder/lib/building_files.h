// The building files of homes and headquarters: the part picture and
// template files of both layout engines (pic\Dov_Kbjs.pkb, pic\Dov_Kcbs.pkb,
// pic\tev_Kbjs.pkb, pic\tev_Kcbs.pkb), the home's part pictures in
// pic\HomeObj.mrg (shaded boxes of our own, with the editor marks
// "Mark12"), the headquarters' in pic\KComMrg3.Mrg (each piece drawn as what
// it is, hq_piece_pictures.h) and the closed upper doors
// of pic\Scene6.mrg; the interior scenes of the homes ("23001" .. "24007")
// in dat\WSG2.dat with their rooms drawn in pic\SceneBG3.mrg.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "databuilder.h"
#include "features/housing/building/building_templates.h"

namespace databuilder {

// Home templates 0..77: template t stands for furniture key t (cabinets 2 x 1,
// beds and tables 2 x 2, chairs and mirrors 1 x 1, carpets 69..74 3 x 3
// floor pieces of kind 7), one part each: picture 500 + t on the anchor.
std::vector<TemplateRecord> HomeTemplateRecords();
std::vector<PartPictureRecord> HomePartPictureRecords();
// Headquarters templates 0..162 with one part each, picture 600 + t (1 x 1).
std::vector<TemplateRecord> HqTemplateRecords();
std::vector<PartPictureRecord> HqPartPictureRecords();
// Loads the home templates into a template set (tests).
bool LoadHomeTemplates(BuildingTemplateFiles& files);
bool LoadHqTemplates(BuildingTemplateFiles& files);

// The picture of a part: a shaded box as wide as its footprint.
std::vector<uint8_t> HomePartPictureEntry(int32_t templateNumber);

// The interior scenes' size in pixels: the grid places every room inside.
inline constexpr int32_t kInteriorWidth = 1056;
inline constexpr int32_t kInteriorHeight = 640;
// The twelve interior scenes, each as large as the other and its room's
// floor drawn on the rectangle its home map frees.
void WriteInteriorScenes(const std::filesystem::path& dir);
// Where a player entering the demo home (23001) stands: the centre of cell
// (20, 21), free floor between its furniture.
void HomeEntryPoint(int32_t& x, int32_t& y);
// The centre of cell (a, b) on the interior scenes.
void HomeCellPoint(int32_t a, int32_t b, int32_t& x, int32_t& y);

// The inner hall of the headquarters (maps 97xx, scene "1235"): large
// enough for every cell of its floor (A 62..79, B 60..81) with a margin, its
// floor drawn in pic\SceneBG3.mrg.
void HqHallSize(int32_t& width, int32_t& height);
// Where a player entering the hall stands: cell (79, 70), floor that is
// never built on.
void HqEntryPoint(int32_t& x, int32_t& y);

// The altar map 9606 of headquarters 1 (scene "9606"): sized for the cells
// around its arrival place and its altar, its floor drawn where the map's
// fixed cells free it.
inline constexpr int32_t kDemoAltarMap = 9606;
void AltarSceneSize(int32_t& width, int32_t& height);
// The centre of cell (a, b) on that scene.
void AltarCellPoint(int32_t a, int32_t b, int32_t& x, int32_t& y);
// The top left of the board 回村 over the way back's cell on that scene.
void AltarBackBoardPoint(int32_t& x, int32_t& y);

// Everything above under dir.
void WriteBuildingFiles(const std::filesystem::path& dir);
// buildingfiles OUTDIR.
Command BuildingFilesCommand();

}  // namespace databuilder
