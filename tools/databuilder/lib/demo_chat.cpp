#include "demo_chat.h"

namespace databuilder {

namespace {

NamedPicture ChatPanel(const char* name, int32_t w, int32_t h, uint16_t face, uint16_t band) {
  NamedPicture p = Filled(name, w, h, face);
  Bevel(p, 0, 0, w, h, face, false);
  Box(p, 4, 4, w - 4, 8, band);
  return p;
}

}  // namespace

void AddChatPictures(std::vector<NamedPicture>& pictures) {
  // Light faces: the client draws the labels in dark ink (0x0841) and the
  // off switches in red.
  NamedPicture channels = ChatPanel("add005", 238, 210, Rgb(225, 215, 185), Rgb(150, 120, 80));
  Box(channels, 12, 20, 226, 146, Rgb(240, 232, 210));
  pictures.push_back(std::move(channels));
  pictures.push_back(ChatPanel("add016", 90, 170, Rgb(225, 215, 185), Rgb(150, 120, 80)));
  pictures.push_back(ChatPanel("org009", 105, 109, Rgb(225, 215, 185), Rgb(150, 120, 80)));
}

}  // namespace databuilder
