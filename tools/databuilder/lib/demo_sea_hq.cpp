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

void AddDemoSeaEnvoy(std::vector<TTev_Object>& objects, EventPackSpec& pack) {
  TTev_Effect menu;
  menu.Type = 19;
  menu.Code = kDemoSeaHqMenuService;
  TTev_Event open;
  open.Effects = {AddDemoEffect(pack, menu)};
  open.Status = 1;
  PadDemoEvents(pack, kDemoSeaEnvoyEvent + 1);
  TTev_Event& slot = pack.Events[static_cast<size_t>(kDemoSeaEnvoyEvent)];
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
      Bevel(b, 48 * f, 0, 48 * f + 48, 20, kSeaHqRim, f == 1);
      painter.DrawCentred(b, Rect{48 * f, 0, 48 * f + 48, 20}, "新增", kSeaHqInk);
    }
    SeaHqAddOnce(pictures, b);
  }
}

}  // namespace databuilder
