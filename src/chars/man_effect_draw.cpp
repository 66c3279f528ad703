/*
 * Draws characters, signs and labels through one exchangeable blitter, and loads effect pictures
 * from archives. CharacterDraw hands out the installed blitter or, without one, the default. Its
 * operations have two targets: rectangles, figures, sprites and plain text go to the shared
 * FramePic, while sign pictures, sign text, icons and labels go to Tgk_Man::OverlaySurface. Each
 * drawing operation first checks the shared objects it needs and does nothing while one is absent,
 * so it may be called before they are set up.
 */
#include "chars/man_effect_draw.h"

#include "chars/gk_man.h"
#include "chars/mainrole.h"
#include "platform/data_path.h"
#include "res/gk_cachepicdb.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "text/gk_tpu_chin.h"

namespace {

CharacterBlitter DefaultCharacterBlitter;
// Held but not owned: the object must live until another blitter or null is installed.
CharacterBlitter* InstalledCharacterBlitter = nullptr;

// Both the picture and its pixel memory are required, as a picture object can exist without
// pixels.
bool FrameReady() { return FramePic != nullptr && FramePic->Pixels != nullptr; }

}  // namespace

CharacterBlitter& CharacterDraw() {
  return InstalledCharacterBlitter != nullptr ? *InstalledCharacterBlitter : DefaultCharacterBlitter;
}

// Passing null brings the default blitter back.
void SetCharacterBlitter(CharacterBlitter* blitter) { InstalledCharacterBlitter = blitter; }

void CharacterBlitter::AddRect(const Tgk_MemSur& pic, int32_t x, int32_t y, const Rect& source, bool keyed) {
  if (!FrameReady() || pic.Pixels == nullptr) return;
  FramePic->DrawAddRect(x, y, pic, source, keyed ? 1 : 0);
}

void CharacterBlitter::KeyRect(const Tgk_MemSur& pic, int32_t x, int32_t y, const Rect& source) {
  if (!FrameReady() || pic.Pixels == nullptr) return;
  FramePic->DrawRect(x, y, pic, source, 1);
}

// Draws with the common shadow, the parts and the body all on. The engine may rewrite worn[0], and
// that change reaches the caller's array.
void CharacterBlitter::Figure(bool small, int32_t x, int32_t y, uint8_t figure, int32_t direction, int32_t frame,
                              int32_t action, int32_t tint, std::array<uint16_t, 3>& worn, HoverObject* owner) {
  if (SpriteEngine == nullptr || !FrameReady()) return;
  if (small)
    SpriteEngine->DrawMapFigure(x, y, 0, 0, 1, 1, 0, tint, *FramePic, worn, frame, direction, action, figure, owner);
  else
    SpriteEngine->DrawBattleFigure(x, y, 0, 0, 1, 1, 0, tint, *FramePic, worn, frame, direction, action, figure,
                                   owner);
}

void CharacterBlitter::Sprite(bool small, int32_t x, int32_t y, int32_t id, int32_t direction, int32_t frame,
                              int32_t action, int32_t tint, HoverObject* owner) {
  if (SpriteEngine == nullptr || !FrameReady()) return;
  if (small)
    SpriteEngine->DrawSpriteSmall(x, y, 0, 0, 1, 1, 0, tint, *FramePic, frame, direction, action, id, owner);
  else
    SpriteEngine->DrawSprite(x, y, 0, 0, 1, 1, 0, tint, *FramePic, frame, direction, action, id, owner);
}

void CharacterBlitter::Text(int32_t x, int32_t y, uint16_t colour, int32_t width, std::string_view text) {
  if (GameFont == nullptr || !FrameReady()) return;
  GameFont->DrawTextToPic(x, y, 1, colour, 0, width, 16, text, *FramePic, true);
}

void CharacterBlitter::SignPicture(std::string_view name, int32_t x, int32_t y) {
  if (MenuPicCache == nullptr || Tgk_Man::OverlaySurface == nullptr) return;
  // A negative index means the name is not in the cache, and nothing is drawn.
  const int32_t id = MenuPicCache->IndexOfPic(name);
  if (id >= 0) MenuPicCache->DrawPic(id, *Tgk_Man::OverlaySurface, x, y, true);
}

void CharacterBlitter::SignText(int32_t x, int32_t y, uint16_t colour, int32_t width, std::string_view text) {
  if (GameFont == nullptr || Tgk_Man::OverlaySurface == nullptr) return;
  GameFont->DrawText(x, y, 1, colour, 0, width, 25, text, *Tgk_Man::OverlaySurface, true);
}

void CharacterBlitter::StretchIcon(int32_t picId, const Rect& dest, const Rect& source) {
  if (MenuPicCache == nullptr || Tgk_Man::OverlaySurface == nullptr || picId < 0) return;
  MenuPicCache->StretchPic(picId, *Tgk_Man::OverlaySurface, dest, source, true);
}

void CharacterBlitter::Label(int32_t x, int32_t y, uint16_t colour, int32_t width, int32_t lineHeight,
                             std::string_view text) {
  if (GameFont == nullptr || Tgk_Man::OverlaySurface == nullptr) return;
  GameFont->DrawText(x, y, 1, colour, 0, width, lineHeight, text, *Tgk_Man::OverlaySurface, true);
}

void CharacterBlitter::ExtraEffect(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, HoverObject*) {}

bool EffectArchiveExists(std::string_view archive) { return DataPath::Find(DataDir, archive).has_value(); }

// Returns null when the archive or entry is absent, when the entry has no pixels, or when reading
// throws, so callers have a single case to test. The archive is opened anew on each call; the
// caller owns the result.
std::unique_ptr<Tgk_Mem8bit> LoadEffectPicture(std::string_view archive, std::string_view entry) {
  const auto path = DataPath::Find(DataDir, archive);
  if (!path) return nullptr;
  try {
    Tgk_MrgFile file(path->string());
    const int32_t index = file.IndexOf(entry);
    if (index < 0) return nullptr;
    auto pic = std::make_unique<Tgk_Mem8bit>();
    // The file is placed at the entry before the picture reads from it.
    file.Seek(index, 0);
    pic->LoadFromMrg(file, index);
    if (pic->Pixels == nullptr) return nullptr;
    return pic;
  } catch (const std::exception&) {
    // A broken entry is a missing picture: nothing is drawn with it.
    return nullptr;
  }
}
