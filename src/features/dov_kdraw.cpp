#include "features/dov_kdraw.h"

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "requests/gk_msgsender.h"
#include "windows/gk_noteform.h"

TDOV_KDraw* HomeEditor = nullptr;
TDOV_KDraw* HomeLayout = nullptr;

void TDOV_KDraw::RequestBuildMode(int32_t kind) {
  const int32_t map = MapCharacters != nullptr ? MapCharacters->OwnCharacter().MapNumber : 0;
  if (map / 1000 != 23 && map / 1000 != 24) {
    LogNotice("需在家中才能布置");
    return;
  }
  // The furnishing start carries no data: 157/1.
  if (kind < 23 && GameSender != nullptr) GameSender->SendStorageOpen(1);
}
