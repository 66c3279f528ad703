// Loads arbitrary bytes as a plain or a palette picture record and draws the
// picture with every draw into a small canvas, at a place and with a source
// rectangle taken from the input.
//
// Input: byte 0 chooses the record kind (bit 0) and the key mask (bits 1-2);
// bytes 1..4 are signed x, y, and a rectangle corner; the rest is the record.
#include <cstddef>
#include <cstdint>

#include "platform/errors.h"
#include "res/hover_slot.h"
#include "res/gk_memsur.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  const bool palette = data[0] & 1;
  const uint8_t keyMask = (data[0] >> 1) & 3;
  const int x = static_cast<int8_t>(data[1]);
  const int y = static_cast<int8_t>(data[2]);
  const int rx = static_cast<int8_t>(data[3]);
  const int ry = static_cast<int8_t>(data[4]);
  const uint8_t* record = data + 5;
  const size_t recordSize = size - 5;

  Tgk_PlainPic plain;
  Tgk_Mem8bit paletted;
  Tgk_MemSur* src = nullptr;
  try {
    if (palette) {
      paletted.LoadFromBytes(record, recordSize);
      src = &paletted;
    } else {
      plain.LoadFromBytes(record, recordSize);
      src = &plain;
    }
  } catch (const GameError&) {
    return 0;
  }
  // Keep the drawing work per input small.
  if (static_cast<int64_t>(src->Width) * src->Height > 1 << 20) return 0;
  src->SetTransparent(1);
  src->SetColorKey(static_cast<uint16_t>(data[0] << 8 | data[1]));

  Tgk_PlainPic canvas;
  canvas.SetSize(40, 30);
  for (int i = 0; i < 40 * 30; ++i) canvas.Pixels[i] = static_cast<uint16_t>(i);
  const Rect r{rx, ry, rx + src->Width / 2 + 3, ry + src->Height / 2 + 3};
  HoverObject owner;
  canvas.Draw(x, y, *src, keyMask);
  canvas.DrawRect(x, y, *src, r, keyMask);
  canvas.DrawAdd(x, y, *src, keyMask);
  canvas.DrawAddRect(x, y, *src, r, keyMask);
  canvas.DrawTinted(x, y, *src, 0x0841);
  canvas.DrawTintedRect(x, y, *src, r, 0x0841);
  canvas.DrawAlpha(x, y, *src, data[3], keyMask);
  canvas.DrawAlphaRect(x, y, *src, data[4], r, keyMask);
  canvas.DrawBright(x, y, *src, data[3], keyMask);
  canvas.DrawBrightRect(x, y, *src, data[4], r, keyMask);
  canvas.DrawChecker(x, y, *src);
  canvas.DrawCheckerTinted(x, y, *src, 0x1082);
  canvas.DrawHitTest(&owner, 10, 10, x, y, *src, keyMask);
  canvas.DrawHitTestRect(&owner, 10, 10, x, y, *src, r, keyMask);
  canvas.DrawCheckerHitTest(&owner, 11, 10, x, y, *src);
  GameHover.hovered = nullptr;
  // Drawing the canvas into the picture exercises the source as a target.
  if (src == &plain && plain.OwnsPixels) plain.Draw(-x, -y, canvas, keyMask);
  Tgk_PlainPic silhouette;
  silhouette.SetSize(src->Width, src->Height);
  silhouette.MakeSilhouette(*src, silhouette);
  return 0;
}
