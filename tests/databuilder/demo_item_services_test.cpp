// The mall's bulletin file as the data builder writes it reads back in the
// client as the same bulletins, and the demo's window pictures are present.
#include "demo_item_services.h"

#include <gtest/gtest.h>

#include "windows/wyl_store.h"

namespace {

TEST(DemoItemServices, TheBulletinFileReadsBackAsWritten) {
  const std::vector<databuilder::MallBulletinSpec> demo = databuilder::DemoMallBulletins();
  const std::vector<TWyl_Bulletin> read = ParseMallBulletins(databuilder::MallBulletinFileText(demo));
  ASSERT_EQ(read.size(), demo.size());
  for (size_t i = 0; i < demo.size(); ++i) {
    EXPECT_EQ(read[i].Title, demo[i].title);
    std::string joined;
    for (const std::string& line : read[i].Lines) {
      EXPECT_LE(line.size(), 38u);
      joined += line;
    }
    EXPECT_EQ(joined, demo[i].text) << "the text is cut into lines, nothing lost";
  }
}

TEST(DemoItemServices, EveryWindowPictureIsWritten) {
  std::vector<databuilder::NamedPicture> pictures;
  databuilder::AddItemServicePictures(pictures, "");
  for (const char* name : {"get003", "frm004", "bok002", "Frm008s", "saf003s", "saf004s", "saf001", "saf002", "ivt001",
                           "add012", "WylF001", "WylF002", "WylF003", "WylF004", "WylSman", "WylB001", "WylB002",
                           "WylB003", "WylB007", "WylB008", "WylB009U", "WylB010R", "WylB017U", "WylB017D", "psn001", "advskl04", "market03", "Suit001", "famark24",
                           "frm004s", "get001", "get002"}) {
    const auto same = [name](const databuilder::NamedPicture& p) { return p.name == name; };
    EXPECT_NE(std::find_if(pictures.begin(), pictures.end(), same), pictures.end()) << name;
  }
}

// The reader draws the sender's picture opaque at (27, 30), after its
// sender and title labels at x 91: a wider picture covers their first
// characters ("系统" read "统").
TEST(DemoItemServices, TheLettersPictureEndsBeforeTheSenderAndTitle) {
  std::vector<databuilder::NamedPicture> pictures;
  databuilder::AddItemServicePictures(pictures, "");
  for (const char* name : {"bok008", "bok008s"}) {
    const auto same = [name](const databuilder::NamedPicture& p) { return p.name == name; };
    const auto p = std::find_if(pictures.begin(), pictures.end(), same);
    ASSERT_NE(p, pictures.end()) << name;
    EXPECT_LE(27 + p->width, 91) << name;
  }
}

}  // namespace
