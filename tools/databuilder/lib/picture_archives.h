// Writers for the picture archives of the interface and of items:
//   the fifteen interface archives (pic\menu.mrg .. pic\smap.mrg), whose
//   entries are interface picture records, except pic\KComMrg.mrg and
//   pic\KComMrg4.mrg, which hold palette pictures;
//   the screen archive pic\newinfo.mrg (800x600 JPEGs);
//   the light masks pic\mask.mrg (eight plain pictures) and the skeleton
//   strip "bone" in FightPic\FightPic.mrg (a 640x72 palette picture);
//   the item archive pic\items.mrg: icons "bm%05d" (36x36 plain pictures),
//   big pictures "jg%05d" (120x120 JPEGs) and map pictures by name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "databuilder.h"
#include "mrg_writer.h"

namespace databuilder {

// The archives one writing of a data folder made: for each archive file,
// the names of the entries each write put there, in the order of the writes.
struct ArchiveLedger {
  std::map<std::filesystem::path, std::vector<std::vector<std::string>>> Writes;
};
// While a scope is open, every archive write is recorded in its ledger, and
// a write of an archive that an earlier write of the same ledger made keeps
// the earlier entries it does not replace: builders that fill one archive
// in turn never drop each other's entries.
class ArchiveLedgerScope {
 public:
  explicit ArchiveLedgerScope(ArchiveLedger& ledger);
  ~ArchiveLedgerScope();
  ArchiveLedgerScope(const ArchiveLedgerScope&) = delete;
  ArchiveLedgerScope& operator=(const ArchiveLedgerScope&) = delete;

 private:
  ArchiveLedger* previous_;
};

// Writes an archive to dir / gamePath ("pic\menu.mrg"), creating folders
// (merged into an earlier write of the open ledger, see above).
void WriteGameArchive(const std::filesystem::path& dir, const std::string& gamePath,
                      const MrgWriter& archive);

// Adds the entries an archive already written under dir holds (those not
// named in myNames) to mine, then writes mine in its place: writers that
// share an archive keep each other's entries.
void MergeGameArchive(const std::filesystem::path& dir, const std::string& gamePath, MrgWriter& mine,
                      const std::vector<std::string>& myNames);
// A palette picture entry (colour 0 transparent, at most 256 colours; `what`
// names the picture when it has more) and a JPEG entry of RGB565 pixels.
std::vector<uint8_t> PaletteSheetEntry(int32_t width, int32_t height, const std::vector<uint16_t>& pixels,
                                       const std::string& what = "palette sheet");
std::vector<uint8_t> JpegEntry(int32_t width, int32_t height, const std::vector<uint16_t>& pixels);

// The sample interface pictures, masks, skeleton strip and one screen
// ("title"). The named interface pictures are listed by InterfaceSampleNames.
void WriteInterfaceArchives(const std::filesystem::path& dir);
const std::vector<std::string>& InterfaceSampleNames();

// The item pictures of the given picture numbers: an icon and a big picture
// each, and a map picture named "m" followed by the number (up to 4 digits).
void WriteItemArchives(const std::filesystem::path& dir, const std::vector<uint16_t>& numbers);

// A w x h interface picture: a framed panel in the colour, key colour outside
// the rounded corners.
std::vector<uint8_t> SamplePanel(int32_t width, int32_t height, uint16_t color);

// The commands "interface-pics OUTDIR" and "item-pics OUTDIR NUMBER...".
Command InterfacePicsCommand();
Command ItemPicsCommand();

}  // namespace databuilder
