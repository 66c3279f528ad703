/*
 * Supplies the demo data of the sea headquarters: the envoy and the event that opens his menu, the
 * facility items with their recipes, and the editor window's pictures. Apart from the envoy's
 * record, which is returned, everything goes into lists the caller owns. The facility index from 0
 * to 4 ties the tables together: names, descriptions, recipe amounts and item ids all count by it,
 * so their order must stay the same everywhere.
 */
#include "demo_sea_hq.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "demo_labels.h"
#include "glyph_writer.h"
#include "mrg_writer.h"
#include "res/gk_file.h"
#include "world/map/tev_objarray.h"

namespace databuilder {

namespace {

const uint16_t kSeaHqInk = Rgb(250, 240, 210);
const uint16_t kSeaHqDeep = Rgb(20, 50, 90);
const uint16_t kSeaHqRim = Rgb(90, 140, 190);
const uint16_t kSeaHqPale = Rgb(226, 230, 238);

// The first picture of a name wins: if MrgNameCompare finds an equal name in the list, the new
// picture is dropped silently.
void SeaHqAddOnce(std::vector<NamedPicture>& out, NamedPicture p) {
  const auto same = [&p](const NamedPicture& q) { return MrgNameCompare(q.name, p.name) == 0; };
  if (std::find_if(out.begin(), out.end(), same) == out.end()) out.push_back(std::move(p));
}

}  // namespace

NpcRecord DemoSeaEnvoyRecord() {
  NpcRecord r;
  r.SetId(kDemoSeaEnvoyId);
  r.SetName("海上总坛使者");
  r.SetFigure(10001);
  return r;
}

namespace {
const char* const kSeaFacilityNames[kDemoSeaFacilityKinds] = {"炮塔碉堡", "炮台", "水闸门", "大水雷", "小水雷"};
}  // namespace

void AddSeaHqItems(std::vector<ItemRecord>& items) {
  static const char* const kUses[kDemoSeaFacilityKinds] = {"海上总坛的碉堡，可停靠船只", "海上总坛的炮台",
                                                           "海上总坛的水闸门", "布在海上的大水雷",
                                                           "布在海上的小水雷"};
  for (int i = 0; i < kDemoSeaFacilityKinds; ++i) {
    ItemRecord r{};
    r.SetPrice(1000);
    r.SetName(kSeaFacilityNames[i]);
    // Index 0 gives 49053 and index 4 gives 49057. AddSeaHqRecipes counts its products the same
    // way, so each recipe makes the item of its own index.
    r.SetId(static_cast<uint16_t>(kDemoSeaFacilityFirstItem + i));
    r.SetKind(20);
    r.SetFullValue(1);
    r.SetDescription(kUses[i]);
    items.push_back(r);
  }
}

void AddSeaHqRecipes(std::vector<RecipeRow>& rows) {
  // The organisation's materials, which the list names itself: steel
  // (44014), wood (44156) and stone (44007).
  const int32_t steel[kDemoSeaFacilityKinds] = {20, 15, 10, 5, 2}, wood[kDemoSeaFacilityKinds] = {30, 10, 20, 2, 1},
                stone[kDemoSeaFacilityKinds] = {40, 10, 30, 0, 0};
  for (int i = 0; i < kDemoSeaFacilityKinds; ++i) {
    RecipeRow r;
    r.Product = static_cast<uint16_t>(kDemoSeaFacilityFirstItem + i);
    r.Materials = {{44014, steel[i]}, {44156, wood[i]}};
    // A zero amount leaves the material out of the list: index 3 (product 49056) asks for 5 steel
    // and 2 wood, with no stone row.
    if (stone[i] != 0) r.Materials.push_back({44007, stone[i]});
    r.Level = 1;
    rows.push_back(r);
  }
}

void AddDemoSeaEnvoy(std::vector<TTev_Object>& objects, EventPackSpec& pack) {
  TTev_Effect menu;
  menu.Type = 19;
  menu.Code = kDemoSeaHqMenuService;
  TTev_Event open;
  open.Effects = {AddDemoEffect(pack, menu)};
  open.Status = 1;
  // Padding to 671 events makes index 670 exist before it is referenced.
  PadDemoEvents(pack, kDemoSeaEnvoyEvent + 1);
  TTev_Event& slot = pack.Events[static_cast<size_t>(kDemoSeaEnvoyEvent)];
  // Only a slot with status 0 and no effects may be filled, so an event another part of the demo
  // already uses is never overwritten.
  if (slot.Status != 0 || !slot.Effects.empty())
    throw std::logic_error("demo event " + std::to_string(kDemoSeaEnvoyEvent) + " is taken");
  slot = open;
  objects.push_back(DemoDistrictObject(kDemoSeaEnvoySlot, MapNpcObject, kDemoSeaEnvoyId,
                               "海上总坛使者", {kDemoSeaEnvoyEvent}));
}

void AddSeaHqPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile) {
  std::unique_ptr<GlyphSource> glyphs;
  if (fontFile.empty())
    glyphs = std::make_unique<PatternGlyphSource>(0);
  else
    glyphs = std::make_unique<FreeTypeGlyphSource>(fontFile, 0);
  const LabelPainter painter(*glyphs);
  // The window: a title over the stock rows' panel (white rows) and, below
  // it, a pale band for the dark blue coordinates under the mouse.
  NamedPicture back = Filled("seaedit", 260, 350, kSeaHqDeep);
  Bevel(back, 0, 0, 260, 350, kSeaHqDeep, false);
  Bevel(back, 30, 40, 230, 274, kSeaHqDeep, true);
  Bevel(back, 30, 276, 230, 299, kSeaHqPale, true);
  painter.DrawCentred(back, Rect{0, 2, 130, 20}, "海上总坛布置", kSeaHqInk);
  SeaHqAddOnce(pictures, back);
  // The add-mode button (two frames: normal and pressed).
  for (const char* name : {"org015s"}) {
    NamedPicture b = Filled(name, 96, 20, 0);
    for (int32_t f = 0; f < 2; ++f) {
      // Frame 0 spans x 0 to 48, frame 1 spans 48 to 96 with the pressed bevel.
      Bevel(b, 48 * f, 0, 48 * f + 48, 20, kSeaHqRim, f == 1);
      painter.DrawCentred(b, Rect{48 * f, 0, 48 * f + 48, 20}, "新增", kSeaHqInk);
    }
    SeaHqAddOnce(pictures, b);
  }
}

}  // namespace databuilder
