// Arbitrary bytes as one picture of the item picture store (the icon, the
// big JPEG picture or the map picture of an item) or of the start-up mask
// pictures (a light mask or the skeleton strip); the first byte picks which.
// The store then draws the item every way it can, and the masks load.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_folder.h"
#include "items.h"
#include "mrg_writer.h"
#include "pictures.h"
#include "platform/show_message.h"
#include "platform/surface.h"
#include "res/drag_icon.h"
#include "res/gk_cachepicdb.h"
#include "res/gk_dxsuritemdb.h"
#include "res/gk_file.h"
#include "res/item_table.h"

namespace {

std::vector<uint8_t> Square(int size) {
  return databuilder::PlainPicEntry(size, size, std::vector<uint16_t>(static_cast<size_t>(size) * size, 0x1234));
}

// The pictures that are not fuzzed, made once.
const std::vector<uint8_t> kIcon = Square(36);
const std::vector<uint8_t> kMapPicture = Square(20);
const std::vector<uint8_t> kMask = Square(8);
const std::vector<uint8_t> kBigPicture = databuilder::EncodeJpeg(8, 8, 1, std::vector<uint8_t>(64, 9));

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  DataDir = fuzzfolder::Folder();
  ItemRecord r;
  r.SetId(1);
  r.SetName("item");
  r.SetPictureNumber(1);
  r.SetPictureName("n1");
  const std::vector<ItemRecord> items = {r};
  LoadItemTableFrom({databuilder::BuildItem3File(items), std::nullopt, std::nullopt});
  IconSlotCount = 1;
  NamedIconSlotCount = 1;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static ScopedMessageSink quiet([](const std::string&) {});
  DataDir = fuzzfolder::Folder();
  const std::vector<uint8_t> fuzzed(data + 1, data + size);
  const int pick = data[0] % 5;
  try {
    if (pick < 3) {
      databuilder::MrgWriter w;
      w.Add("bm00001", pick == 0 ? fuzzed : kIcon);
      w.Add("jg00001", pick == 1 ? fuzzed : kBigPicture);
      w.Add("n1", pick == 2 ? fuzzed : kMapPicture);
      fuzzfolder::Put("pic/items.mrg", w.Bytes());
      Surface back(64, 64);
      Tgk_DXSurItemDB store((data[0] & 0x80) != 0, back);
      store.OpenArchives(DataDir + "pic\\items.mrg");
      // Only the fuzzed picture is drawn: decoding the others is the same
      // work every time.
      if (pick == 0) {
        store.DrawIcon(-5, 40, 1, true);
        store.DrawIcon(10, 10, 1, false);
      } else if (pick == 1) {
        store.DrawBigPic(-20, -30, 1);
        Tgk_PlainPic big;
        big.SetSize(Tgk_DXSurItemDB::kBigPicSize, Tgk_DXSurItemDB::kBigPicSize);
        store.LoadBigPic(1, big);
      } else {
        store.DrawNamedIconShadow(1, 3, 3, 1);
        store.DrawNamedIconAt(30, 30, 1);
        (void)store.DrawNamedIcon(31, 31, 30, 30, 1);
        (void)store.DrawSmallNamedIcon(31, 31, 30, 30, 1);
        store.DrawNamedIconShadow(2, 3, 3, 1);
      }
    } else {
      databuilder::MrgWriter masks;
      const int fuzzedMask = data[0] % 8;
      for (int i = 0; i < 8; ++i)
        masks.Add("m" + std::to_string(i), pick == 3 && i == fuzzedMask ? fuzzed : kMask);
      fuzzfolder::Put("pic/mask.mrg", masks.Bytes());
      databuilder::MrgWriter fight;
      fight.Add("bone", pick == 4 ? fuzzed : kMask);
      fuzzfolder::Put("FightPic/FightPic.mrg", fight.Bytes());
      LoadMaskPictures();
      FreeMaskPictures();
    }
  } catch (const std::exception&) {
  }
  return 0;
}
