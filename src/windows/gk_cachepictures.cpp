/*
 * Serves decoded pictures from a fixed pool whose entries form a doubly linked list by index, with
 * 0 as the end mark. GetPicture moves a hit to the head; a miss fills a free or recycled entry,
 * links it and evicts from the tail. Used has to stay the sum of the linked entries' sizes, so
 * size, links and picture change together. The cache owns the pictures: a returned pointer may be
 * dead after a later GetPicture, SetBudget or Clear.
 */
#include "windows/gk_cachepictures.h"

#include <exception>

#include "platform/show_message.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"

Tgk_CachePictures* KFAnimCache = nullptr;

Tgk_CachePictures::Tgk_CachePictures() = default;
Tgk_CachePictures::~Tgk_CachePictures() { Clear(); }

int32_t Tgk_CachePictures::CachedCount() const {
  int32_t n = 0;
  for (int32_t e = 1; e <= Capacity; ++e)
    if (Entries[static_cast<size_t>(e)].Picture != nullptr) ++n;
  return n;
}

void Tgk_CachePictures::Unlink(int32_t e) {
  Entry& x = Entries[static_cast<size_t>(e)];
  if (x.MoreRecent != 0) Entries[static_cast<size_t>(x.MoreRecent)].LessRecent = x.LessRecent;
  if (x.LessRecent != 0) Entries[static_cast<size_t>(x.LessRecent)].MoreRecent = x.MoreRecent;
  if (Head == e) Head = x.LessRecent;
  if (Tail == e) Tail = x.MoreRecent;
  x.MoreRecent = 0;
  x.LessRecent = 0;
}

void Tgk_CachePictures::LinkAtHead(int32_t e) {
  Entry& x = Entries[static_cast<size_t>(e)];
  x.MoreRecent = 0;
  x.LessRecent = Head;
  if (Head != 0) Entries[static_cast<size_t>(Head)].MoreRecent = e;
  Head = e;
  if (Tail == 0) Tail = e;
}

void Tgk_CachePictures::MoveToHead(int32_t e) {
  if (Head == e) return;
  Unlink(e);
  LinkAtHead(e);
}

void Tgk_CachePictures::FreeEntry(int32_t e) {
  Entry& x = Entries[static_cast<size_t>(e)];
  Unlink(e);
  Used -= x.Size;
  x.Picture.reset();
  x.Size = 0;
  x.Number = 0;
}

Tgk_Mem8bit* Tgk_CachePictures::GetPicture(MovePictureRecord& record) {
  if (record.Archive == nullptr || record.Entry < 0) return nullptr;
  const int32_t p = record.Number;
  const int32_t r = record.CacheSlot;
  // The remembered entry may since have been given to another picture, so its number is compared
  // before it is used.
  if (r >= 1 && r <= Capacity && Entries[static_cast<size_t>(r)].Picture != nullptr &&
      Entries[static_cast<size_t>(r)].Number == p) {
    MoveToHead(r);
    return Entries[static_cast<size_t>(r)].Picture.get();
  }
  for (int32_t e = Head; e != 0; e = Entries[static_cast<size_t>(e)].LessRecent) {
    if (Entries[static_cast<size_t>(e)].Number != p) continue;
    record.CacheSlot = e;
    MoveToHead(e);
    return Entries[static_cast<size_t>(e)].Picture.get();
  }
  int32_t slot = 0;
  for (int32_t e = 1; e <= Capacity && slot == 0; ++e)
    if (Entries[static_cast<size_t>(e)].Picture == nullptr) slot = e;
  std::unique_ptr<Tgk_Mem8bit> picture;
  if (slot == 0) {
    // No free entry: the least recently used one takes the new picture.
    slot = Tail;
    // The picture object is taken out before FreeEntry resets the entry, so the new picture is
    // decoded into the old object instead of a fresh one.
    picture = std::move(Entries[static_cast<size_t>(slot)].Picture);
    FreeEntry(slot);
  } else {
    picture = std::make_unique<Tgk_Mem8bit>();
  }
  try {
    record.Archive->Seek(record.Entry, 0);
    picture->LoadFromMrg(*record.Archive, record.Entry);
  } catch (const std::exception&) {
    record.CacheSlot = 0;
    return nullptr;
  }
  Entry& x = Entries[static_cast<size_t>(slot)];
  // The cast comes first so the product is made in 64 bits: 100 by 80 pixels count 2 * 100 * 80 =
  // 16000 bytes.
  x.Size = 2 * static_cast<int64_t>(picture->Width) * picture->Height;
  x.Number = p;
  x.Picture = std::move(picture);
  // Linking before Evict makes the new entry the head, where Evict stops, so x.Picture still holds
  // when it is returned.
  LinkAtHead(slot);
  Used += x.Size;
  Evict();
  record.CacheSlot = slot;
  return x.Picture.get();
}

void Tgk_CachePictures::Evict() {
  while (Budget < Used) {
    if (Tail == 0) {
      ShowMessage("least used picture error !");
      return;
    }
    if (Tail == Head) return;
    FreeEntry(Tail);
  }
}

void Tgk_CachePictures::SetBudget(int32_t bytes) {
  Budget = bytes;
  Evict();
}

void Tgk_CachePictures::Clear() {
  for (Entry& x : Entries) {
    x.Picture.reset();
    x.Size = 0;
    x.Number = 0;
    x.MoreRecent = 0;
    x.LessRecent = 0;
  }
  Used = 0;
  Head = 0;
  Tail = 0;
}
