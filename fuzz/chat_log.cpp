// Received chat payloads: the link keys are read off the front, then the
// rest goes into the message log as a line of any kind, with and without the
// key check, and the log is drawn. Rows stay within their rings, the cut
// always moves on, and no row carries more links than it may.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/surface.h"
#include "res/item_table.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_noteform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool once = [] {
    // Two named items: one name wider than a row.
    ItemTable[1].SetName("linked");
    ItemIdIndex[0x0101] = 1;
    ItemTable[2].SetName(std::string(60, 'w'));
    ItemIdIndex[0x0202] = 2;
    return true;
  }();
  (void)once;
  static Surface screen(800, 600);
  static Tgk_MenuHandler handler;
  if (size < 2) return 0;
  Tgk_NoteForm log;
  const uint8_t kind = data[0] % 20;
  const bool check = (data[1] & 1) != 0;
  std::string payload(reinterpret_cast<const char*>(data + 2), size - 2);
  const bool keys = log.ReadLinkKeys(payload);
  if (keys && log.LinkKeyCount > Tgk_NoteForm::MaxLinkKeys) std::abort();
  for (int i = 0; i < 3; ++i) log.AddChatLine(payload, kind, 5, check);
  if (log.Rows.size() > Tgk_NoteForm::MaxRows || log.RawLines.size() > Tgk_NoteForm::MaxRawLines) std::abort();
  for (const ChatRow& r : log.Rows)
    if (r.Links.size() > Tgk_NoteForm::MaxRowLinks) std::abort();
  log.ShowNotice(payload, kind);
  handler.Target = &screen;
  handler.MouseX = 40;
  handler.MouseY = 100;
  log.PanelFlag = data[1] >> 1 & 1;
  log.Render(handler);
  log.DrawNoticeLine(&screen);
  return 0;
}
