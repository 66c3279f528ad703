// The headquarters' piece pictures as the client reads them from
// pic\KComMrg3.Mrg: the hall's pieces each look like what they are, not
// one box for all.
#include "hq_piece_pictures.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "building_files.h"
#include "res/gk_memsur.h"
#include "support/ground_fixture.h"
#include "support/temp_dir.h"

namespace {

// The pieces the demo's hall holds and stocks (the double bed, the scroll,
// the low table, the round chair, the unlocked cabinet) and the white
// tiger's place (its plinth): each has a picture of its own, several
// colours, standing on its cell (centred: at least 97 wide).
TEST(HqPiecePictures, TheHallsPiecesEachLookLikeThemselves) {
  TempDir dir;
  databuilder::WriteBuildingFiles(dir.path());
  ScopedDataDir data(dir.path());
  std::set<std::vector<uint16_t>> looks;
  const struct {
    const char* what;
    int32_t key;
  } pieces[] = {{"双人床", 3}, {"万岳字画", 4}, {"矮几", 65}, {"圆椅", 50}, {"无锁柜子", 73}, {"白虎's plinth", 95}};
  for (const auto& p : pieces) {
    const std::string entry = "t00" + std::to_string(600 + p.key);
    std::unique_ptr<Tgk_Mem8bit> pic(LoadGamePicture("pic\\KComMrg3.Mrg", entry));
    ASSERT_NE(pic, nullptr) << p.what;
    EXPECT_GE(pic->Width, 97) << p.what;
    const std::vector<uint16_t> pixels(pic->Pixels, pic->Pixels + static_cast<size_t>(pic->Width) * pic->Height);
    EXPECT_GE(std::set<uint16_t>(pixels.begin(), pixels.end()).size(), 5u) << p.what;
    looks.insert(pixels);
  }
  EXPECT_EQ(looks.size(), std::size(pieces));
}

}  // namespace
