// The martial arts' display names.
#include "windows/vrn_kfmanager.h"

std::string VRN_KFManager::GetKFName(uint16_t artId, int32_t /*owner*/) const {
  const auto it = ArtNames.find(artId);
  return it != ArtNames.end() ? it->second : std::string();
}
