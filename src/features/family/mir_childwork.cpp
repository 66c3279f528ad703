// The own child's work on the resource zones of a ground map (cutting
// trees, fishing, mining, sowing a farm plot): the tool it carries, the
// reach of the tool from the child, the zone under the click and the
// request; and the growth cycle of the farm plot a child sows.
#include <algorithm>
#include <iterator>

#include "features/family/mir_childmanager.h"
#include "features/housing/tev_work.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_noteform.h"
#include "world/ground/tev_draw.h"
#include "world/map/gk_mapctrl.h"

namespace {

// Order matters in these lists: FindWorkItem takes the first id the child carries, so an earlier
// id wins when it has several.
constexpr uint16_t kChildTreeTools[] = {45010, 45023};
constexpr uint16_t kChildFishTools[] = {45001, 45002, 45018};
constexpr uint16_t kChildMineTools[] = {45007, 45021};
constexpr uint16_t kChildHoes[] = {45014, 45026};
constexpr uint16_t kChildSeeds[] = {44201, 44202, 44203, 44204, 44205, 44211, 44218, 44219, 44220, 44221,
                                    44222, 44226, 44227, 44228, 44229, 44231, 55001, 55002, 55003, 55028,
                                    55029, 55030, 55031, 55032, 55033, 55034, 55035, 55036, 55037, 55038,
                                    55039, 55040, 55041, 55042, 55043, 55044, 55045, 55046, 55047, 55048};
// Adding or dropping a seed id stops the build until this count is changed with it.
static_assert(std::size(kChildSeeds) == 40);

// How far (squared screen pixels) a tool reaches; 0 never.
int64_t ChildWorkReach(int32_t itemId) {
  // The parameter is signed so that the -1 and -2 of FindWorkItem can be passed in; they match no
  // list and get reach 0.
  const auto in = [itemId](std::initializer_list<int32_t> ids) {
    return std::find(ids.begin(), ids.end(), itemId) != ids.end();
  };
  // Each value is the square of a pixel radius: 40000 is 200, 52900 is 230, 16900 is 130 and 12100
  // is 110.
  if (in({45001, 45018, 45033, 45037})) return 40000;
  if (itemId == 45002) return 52900;
  if (in({45007, 45010, 45021, 45023, 45034, 45035, 45038, 45039})) return 16900;
  if (in({45014, 45026, 45036, 45040, 45214}) ||
      std::find(std::begin(kChildSeeds), std::end(kChildSeeds), itemId) != std::end(kChildSeeds))
    return 12100;
  return 0;
}

void ChildWorkNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

void EndChildWorkMode() {
  if (GroundMap != nullptr) GroundMap->ChildWorkKind = 0;
}

}  // namespace

// Picks the tool or seed for the work kind set on the ground map. The result is -1 when nothing
// fits or no kind is set, and -2 when sowing lacks a hoe; SendWorkAtClick chooses its notice by
// that difference.
int32_t TMir_ChildManager::FindWorkItem() const {
  const int32_t kind = GroundMap != nullptr ? GroundMap->ChildWorkKind : 0;
  const auto first = [this](const auto& ids) -> int32_t {
    for (const uint16_t id : ids)
      if (CountKey(1, id, 0, 0) > 0) return id;
    return -1;
  };
  switch (kind) {
    case 1: return first(kChildTreeTools);
    case 2: return first(kChildFishTools);
    case 3: return first(kChildMineTools);
    case 4:
      // Without a hoe the seed does not matter.
      if (first(kChildHoes) == -1) return -2;
      return first(kChildSeeds);
    default: return -1;
  }
}

bool TMir_ChildManager::IsInWorkRange(int32_t screenX, int32_t screenY, int32_t itemId) const {
  if (OwnChild == nullptr || MapView == nullptr) return false;
  // Subtracting the view origin turns the child's map position into screen pixels, the units of
  // the click. The 64-bit type keeps the squares below from overflowing.
  const int64_t dx = int64_t{OwnChild->X} - MapView->OriginX - screenX;
  const int64_t dy = int64_t{OwnChild->Y} - MapView->OriginY - screenY;
  const int64_t reach = ChildWorkReach(itemId);
  // The edge of the circle counts as reached: for tool 45002 an offset of 138 by 184 gives 19044 +
  // 33856 = 52900, which still passes.
  return reach > 0 && dx * dx + dy * dy <= reach;
}

// Turns a click on a found target into a work request: tool, distance and zone are checked in that
// order. Missing tools and too great a distance show a notice and end the work mode; the other
// failures return silently.
void TMir_ChildManager::SendWorkAtClick() {
  if (GroundMap == nullptr || GroundMap->ChildTargetFound == 0) return;
  if (GameCursor != nullptr) GameCursor->CancelHeld();
  const int32_t kind = GroundMap->ChildWorkKind;
  // Both flags drop before any check, so one found target leads to one attempt at most, whatever
  // its outcome.
  GroundMap->ChildTargeting = 0;
  GroundMap->ChildTargetFound = 0;
  // This has to run before EndChildWorkMode, because FindWorkItem reads ChildWorkKind from the map
  // again.
  const int32_t a = FindWorkItem();
  if (kind >= 1 && kind <= 3 && a == -1) {
    ChildWorkNotice("小孩身上没有此技能的工具");
    EndChildWorkMode();
    return;
  }
  if (kind == 4 && a < 0) {
    ChildWorkNotice(a == -1 ? "没有种子" : "小孩身上没有此技能的工具");
    EndChildWorkMode();
    return;
  }
  if (kind < 1 || kind > 4 || OwnChild == nullptr) return;
  const int32_t mx = GameMenuHandler != nullptr ? GameMenuHandler->MouseX : 0;
  const int32_t my = GameMenuHandler != nullptr ? GameMenuHandler->MouseY : 0;
  if (!IsInWorkRange(mx, my, a)) {
    ChildWorkNotice("距离太远，无法工作");
    EndChildWorkMode();
    return;
  }
  if (GatheringWork == nullptr || MapView == nullptr) return;
  // The click is moved back into map coordinates by adding the origin that IsInWorkRange
  // subtracts.
  const int32_t zone = GatheringWork->FindWorkZone(MapView->OriginX + mx, MapView->OriginY + my, kind);
  // The zone travels as a single byte, so an index outside 0..255 cannot be sent.
  if (zone < 0 || zone > 255) return;
  std::string data{static_cast<char>(kind), static_cast<char>(zone)};
  // A sowing request has one more word than the others: 45014 stands between the zone and the seed
  // id.
  if (kind == 4) data += Tgk_MsgSender::WordToBytes(45014);
  data += Tgk_MsgSender::WordToBytes(static_cast<uint16_t>(a));
  if (GameSender != nullptr) GameSender->SendChildCommand(16, data);
  // StartWork and UpdateWork later read the plot and the item from these two fields.
  OwnChild->Plot = static_cast<uint8_t>(zone);
  OwnChild->WorkItem = static_cast<int16_t>(a);
}

void TMir_ChildMan::StartWork() {
  Working = 1;
  WorkTick = FrameNow;
  WorkStep = 0;
  if (GatheringWork == nullptr) return;
  // WorkItem is a signed 16-bit field, so seed 44201 is held as -21335; the cast to uint16_t
  // restores 44201.
  GatheringWork->SetPlotSeed(static_cast<uint32_t>(Id), Plot, static_cast<uint16_t>(WorkItem));
  GatheringWork->SetPlotState(Plot, 1);
}

void TMir_ChildMan::UpdateWork() {
  if (Working == 0 || FrameNow - WorkTick <= 3200) return;
  // The timer restarts from the current frame, so a long pause gives one step and not several at
  // once.
  WorkTick = FrameNow;
  if (GatheringWork == nullptr) return;
  if (++WorkStep > 6) {
    WorkStep = 0;
    GatheringWork->SetPlotSeed(static_cast<uint32_t>(Id), Plot, static_cast<uint16_t>(WorkItem));
    GatheringWork->SetPlotState(Plot, 1);
    return;
  }
  if (WorkStep == 1) GatheringWork->MarkPlotRipe(Plot);
  if (WorkStep == 6)
    GatheringWork->SetPlotState(Plot, 0);
  else if (!IsOwn() && WorkStep >= 2)
    GatheringWork->SetPlotState(Plot, WorkStep);
}

void TMir_ChildMan::StopWork() {
  Working = 0;
  if (GatheringWork != nullptr) GatheringWork->SetPlotState(Plot, 0);
}
