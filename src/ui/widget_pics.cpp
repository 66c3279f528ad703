/*
 * Keeps pictures in memory and serves them by id, the position at which each was added. Names are
 * folded to lower case both when stored and when looked up, so their case does not matter. The
 * drawing and query methods go through Pic, which turns an unknown id into null; a failed lookup's
 * -1 can therefore be passed straight on and draws nothing.
 */
#include "ui/widget_pics.h"

#include <algorithm>
#include <cstring>

#include "platform/errors.h"

WidgetPicSource* WidgetPics = nullptr;

namespace {
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}
}  // namespace

int32_t MemoryPicSource::Add(std::string name, int32_t width, int32_t height,
                             const std::vector<uint16_t>& pixels) {
  // The signs are tested first, since a negative size cast to size_t would become a huge number. A
  // 4 x 3 picture needs exactly 12 pixels, which are copied as 24 bytes.
  if (width < 0 || height < 0 ||
      pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
    throw RangeError("picture size does not match its pixels");
  auto pic = std::make_unique<Tgk_PlainPic>();
  pic->SetSize(width, height);
  if (!pixels.empty()) std::memcpy(pic->Pixels, pixels.data(), pixels.size() * 2);
  const auto id = static_cast<int32_t>(pics_.size());
  pics_.push_back(std::move(pic));
  // Adding a name again points it at the new picture; the older one stays reachable by its id.
  names_[Lower(name)] = id;
  return id;
}

const Tgk_PlainPic* MemoryPicSource::Pic(int32_t id) const {
  if (id < 0 || id >= static_cast<int32_t>(pics_.size())) return nullptr;
  return pics_[static_cast<size_t>(id)].get();
}

int32_t MemoryPicSource::IndexOfPic(std::string_view name) {
  if (name.empty()) return -1;
  const auto it = names_.find(Lower(name));
  return it == names_.end() ? -1 : it->second;
}

void MemoryPicSource::DrawPic(int32_t id, Surface& target, int32_t x, int32_t y, bool transparent) {
  if (const auto* p = Pic(id)) DrawToSurface(target, x, y, *p, p->Bounds(), transparent);
}

void MemoryPicSource::DrawPicRect(int32_t id, Surface& target, int32_t x, int32_t y,
                                  const Rect& srcRect, bool transparent) {
  if (const auto* p = Pic(id)) DrawToSurface(target, x, y, *p, srcRect, transparent);
}

bool MemoryPicSource::IsOpaqueAt(int32_t id, int32_t x, int32_t y) {
  const auto* p = Pic(id);
  if (p == nullptr || x < 0 || y < 0 || x >= p->Width || y >= p->Height) return false;
  // Pixels lie row by row: in a picture 10 wide, (3, 2) is at 2 * 10 + 3 = 23.
  return p->Pixels[static_cast<size_t>(y) * p->Width + x] != 0;
}

uint16_t MemoryPicSource::GetPixelAt(int32_t id, int32_t x, int32_t y) {
  const auto* p = Pic(id);
  if (p == nullptr || x < 0 || y < 0 || x >= p->Width || y >= p->Height) return 0;
  return p->Pixels[static_cast<size_t>(y) * p->Width + x];
}

Rect MemoryPicSource::PicBounds(int32_t id) {
  const auto* p = Pic(id);
  return p ? p->Bounds() : Rect{};
}

void MemoryPicSource::AddKeyedCover(int32_t id, int32_t x, int32_t y, const Rect& srcRect, ScreenCover& cover) {
  const auto* p = Pic(id);
  // Adding nothing is the cautious answer here: the cover then claims no pixels for this picture.
  if (p == nullptr || DisplayIs555 || p->ColorKey != 0) return;
  const Rect shown = srcRect.Intersect(p->Bounds());
  if (shown.Empty()) return;
  // Where srcRect begins outside the picture, the visible part moves by the same amount: x = 100
  // with srcRect.left = -5 starts drawing at 105.
  const int32_t left = x + (shown.left - srcRect.left), top = y + (shown.top - srcRect.top);
  // The pictures never change once added: their runs are worked out once.
  if (runs_.size() < pics_.size()) runs_.resize(pics_.size());
  auto& runs = runs_[static_cast<size_t>(id)];
  if (!runs) runs = std::make_unique<OpaqueRuns>(OpaqueRuns::Of(p->Pixels, p->Width, p->Height, p->Width, false));
  // The runs are in whole-picture coordinates, so they need the place where the picture's own
  // corner would fall. With srcRect.left = 10 drawn at x = 100 that is 90, and the rectangle
  // limits the runs to the part shown.
  cover.AddRuns(*runs, left - shown.left, top - shown.top, Rect{left, top, left + shown.Width(), top + shown.Height()});
}

void MemoryPicSource::DrawIcon(Surface& target, int32_t x, int32_t y, int32_t itemId, int32_t,
                               bool transparent) {
  // Item 12 is looked up as "item12"; the unnamed key parameter plays no part.
  DrawPic(IndexOfPic("item" + std::to_string(itemId)), target, x, y, transparent);
}

void MemoryPicSource::DrawBigPic(Surface& target, int32_t x, int32_t y, int32_t itemId) {
  DrawPic(IndexOfPic("big" + std::to_string(itemId)), target, x, y, false);
}

void MemoryPicSource::DrawDragIcon(Surface& target, int32_t x, int32_t y) {
  DrawIcon(target, x, y, dragIcon_, 0, true);
}
