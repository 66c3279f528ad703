// The service messages' stage: the own role with the small item table, the
// message log, the control bar with its pigeon, the window manager and the
// request sender on an unconnected link, and a known player.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "chars/gk_player.h"
#include "chars/role_items_fixture.h"
#include "platform/errors.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"

// Widget pictures for windows pressed through the window manager: every
// name asked for is an opaque picture, so a button's hover test finds it
// wherever its frame lies.
class OpaqueWidgetPics : public MemoryPicSource {
 public:
  int32_t IndexOfPic(std::string_view name) override {
    const int32_t id = MemoryPicSource::IndexOfPic(name);
    if (id >= 0 || name.empty()) return id;
    return Add(std::string(name), 800, 200, std::vector<uint16_t>(800 * 200, 0x1234));
  }
};

class ServiceMessageTest : public RoleItemsTest {
 protected:
  static constexpr int32_t kFriendId = 70001;
  ServiceMessageTest() {
    GameMenuHandler = &handler;
    players.GetByIndex(players.AddPlayer(kFriendId))->SetName("friend");
    Own().SetName("me");
  }
  ~ServiceMessageTest() override {
    handler.ApplyDeferred();
    GameMenuHandler = nullptr;
  }
  // Dispatches as the frame does; false when the handling ended early (the
  // frame's caller swallows the error).
  bool Send(uint8_t type, const std::string& payload) {
    try {
      stage.DispatchMessage(type, payload);
    } catch (const RangeError&) {
      return false;
    }
    return true;
  }
  std::string LastNotice() const { return log.Notices.empty() ? std::string() : log.Notices.back().Text; }
  int32_t Count(uint16_t id) const { return role.CountItem(id); }
  // The entries of the item in a state on its page.
  int32_t CountInState(uint16_t id, uint8_t state) {
    const InventoryPage& p = role.Pages[ItemPage(id) - 1];
    int32_t n = 0;
    for (int32_t i = 0; i < p.Length; ++i)
      if (p.Entries[i].ItemId == id && p.Entries[i].State == state) ++n;
    return n;
  }

  Tgk_MenuHandler handler;
};
