// The demo's gift, safe-box, cabinet and house pictures are written, with
// words on the ones that carry labels, and the demo texts fill tables of
// the client's world texts at indices inside them.
#include "demo_gift_windows.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "res/const_texts.h"

namespace {

// Looks pictures up by name in the list AddGiftWindowPictures fills, checking presence, width and
// label ink, then holds every GiftWorldTexts entry against the size of the table it names. The
// lookup returns a pointer into the caller's vector, or null when no name matches, so the vector
// must not grow while the pointer is in use.
const databuilder::NamedPicture* FindGiftPicture(const std::vector<databuilder::NamedPicture>& all, const char* name) {
  const auto it = std::find_if(all.begin(), all.end(), [name](const databuilder::NamedPicture& p) { return p.name == name; });
  return it == all.end() ? nullptr : &*it;
}

TEST(DemoGiftWindows, EveryWindowPictureIsWrittenAndTheLabelledOnesCarryWords) {
  std::vector<databuilder::NamedPicture> pictures;
  databuilder::AddGiftWindowPictures(pictures, "");
  const uint16_t ink = databuilder::Rgb(250, 240, 210);
  for (const char* name : {"lvr001", "lvr001s", "lvr002", "lvr003s", "lvr004", "lvr005", "lvr007", "lvr008", "lvr009",
                           "tnd001", "tnd001s", "tnd001s1", "tnd001s2", "tnd002", "tnd003", "tnd004", "add006",
                           "home14", "home15", "home07", "pad020", "pad021", "home10", "home11", "home12", "home19",
                           "home20", "pad015", "pad016"}) {
    SCOPED_TRACE(name);
    const databuilder::NamedPicture* p = FindGiftPicture(pictures, name);
    ASSERT_NE(p, nullptr);
    EXPECT_GT(p->width, 0);
  }
  for (const char* labelled : {"lvr001", "lvr002", "tnd001", "pad020", "home07", "pad015", "pad016"}) {
    const databuilder::NamedPicture* p = FindGiftPicture(pictures, labelled);
    ASSERT_NE(p, nullptr);
    // One pixel of exactly this 16-bit colour is enough, so a label drawn in another shade fails
    // even when it is readable.
    EXPECT_NE(std::find(p->pixels.begin(), p->pixels.end(), ink), p->pixels.end()) << labelled;
  }
  // Needs no null check: the loops above assert home07, and a failed ASSERT leaves the test. The
  // sheet must be 1190 x 339, seven cells across and three down.
  const databuilder::NamedPicture* sheet = FindGiftPicture(pictures, "home07");
  EXPECT_EQ(sheet->width, 7 * 170);
  EXPECT_EQ(sheet->height, 3 * 113);
}

TEST(DemoGiftWindows, TheDemoTextsFitTheirTables) {
  const struct {
    const char* table;
    size_t size;
  } tables[] = {{"FlowerPhrases", FlowerPhrases.size()},     {"LanternSubjects", LanternSubjects.size()},
                {"LanternWishes", LanternWishes.size()},     {"MercenaryNames", MercenaryNames.size()},
                {"MercenaryKindTexts", MercenaryKindTexts.size()}, {"SectSkillRefusals", SectSkillRefusals.size()},
                {"JailRescueTexts", JailRescueTexts.size()}};
  for (const databuilder::WorldTextEntry& e : databuilder::GiftWorldTexts()) {
    SCOPED_TRACE(e.Table);
    const auto t = std::find_if(std::begin(tables), std::end(tables), [&e](const auto& x) { return e.Table == x.table; });
    // A text naming a table absent from the list above stops the test here, before t is
    // dereferenced.
    ASSERT_NE(t, std::end(tables));
    // An index equal to the size already fails, and the cast would turn a negative index into a
    // huge one, which fails too.
    EXPECT_LT(static_cast<size_t>(e.Index), t->size);
    EXPECT_FALSE(e.Text.empty());
  }
  // A subject is at most 8 bytes: the lantern's editor takes no more.
  for (const databuilder::WorldTextEntry& e : databuilder::GiftWorldTexts())
    if (e.Table == "LanternSubjects") { EXPECT_LE(e.Text.size(), 8u); }
}

}  // namespace
