#include "features/housing/mir_itemnpcmanager.h"

#include "stage/message_reader.h"
#include "ui/color_markup.h"

TMir_ItemNpcManager* ItemNpcs = nullptr;

void TMir_ItemNpcManager::FreeManager() {
  if (ItemNpcs == nullptr) return;
  ItemNpcs->FreeAll();
  delete ItemNpcs;
  ItemNpcs = nullptr;
}

void TMir_ItemNpcManager::LoadKindPictures(uint8_t kind) {
  if (kind < KindPicturesLoaded.size()) KindPicturesLoaded[kind] = 1;
}

TMir_ItemNpcManager::WorldObject* TMir_ItemNpcManager::FindObject(int32_t id, uint8_t kind) {
  for (WorldObject& o : Objects)
    if (o.Id == id && o.Kind == kind) return &o;
  return nullptr;
}

bool TMir_ItemNpcManager::AddObject(const WorldObject& object) {
  if (FindObject(object.Id, object.Kind) != nullptr || Objects.size() >= Slots) return false;
  Objects.push_back(object);
  return true;
}

void TMir_ItemNpcManager::RemoveObject(int32_t id, uint8_t kind) {
  std::erase_if(Objects, [&](const WorldObject& o) { return o.Id == id && o.Kind == kind; });
}

void TMir_ItemNpcManager::SetObjectState(int32_t id, uint8_t kind, uint8_t state) {
  if (WorldObject* o = FindObject(id, kind)) o->State = state;
}

void TMir_ItemNpcManager::AddWishTree(const std::string& data) {
  MessageReader r(data);
  WorldObject tree;
  tree.Id = r.U16();
  tree.Kind = 3;
  tree.X = r.U16();
  tree.Y = r.U16();
  tree.Look = r.U16();
  if (WorldObject* old = FindObject(tree.Id, 3))
    *old = tree;
  else
    AddObject(tree);
}

void TMir_ItemNpcManager::ShowWish(const std::string& data) {
  MessageReader r(data);
  ShownWish.PlayerId = r.I32();
  // Another player's words: colour markup and broken characters are dropped.
  ShownWish.Text = PlainPlayerText(r.Rest());
}

void TMir_ItemNpcManager::HandleSandCastleMessage(uint8_t sub, const std::string& data) {
  LastSandCastleSub = sub;
  SandCastleData = data;
}
