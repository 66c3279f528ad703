// The open mail composing window as it costs a frame: the background, the
// receiver and title editors, a memo filled to its 225 bytes of Chinese text
// and the buttons, the mouse resting on the memo. Glyphs are the demo's;
// "of_20ms_budget" is the frame's drawing as a share of the 20 ms frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "demo.h"
#include "demo_world.h"
#include "features/housing/mail/tev_mail.h"
#include "platform/surface.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "text/gk_tpu_chin.h"
#include "text/glyph_files.h"
#include "ui/gk_menuhandler.h"
#include "ui/tev_editor.h"
#include "ui/tev_memo.h"
#include "ui/widget_pics.h"
#include "window_world.h"

namespace {

class MailComposeWorld {
 public:
  MailComposeWorld() : data_("mail_compose") {
    pics_.Add("bok006", 274, 315, std::vector<uint16_t>(274 * 315, 0x4208));
    WidgetPics = &pics_;
    GameMenuHandler = &handler_;
    window_ = OpenEditMailWindow(MailKind::Ordinary);
    window_->ReceiverEditor->SetText("柳青");
    window_->TitleEditor->SetText("演武村的来信");
    std::string text;
    while (text.size() + 2 <= 224) text += "信";
    window_->Memo->SetText(text + " ");
  }
  ~MailComposeWorld() {
    FreeMailObjects();
    GameMenuHandler = nullptr;
    WidgetPics = nullptr;
  }

  void Frame(Surface& back) {
    handler_.Target = &back;
    handler_.MouseX = window_->Left + 100;
    handler_.MouseY = window_->Top + 150;
    window_->Render(handler_);
    handler_.Target = nullptr;
  }

 private:
  bench::DemoDataFolder data_;
  MemoryPicSource pics_;
  Tgk_MenuHandler handler_;
  TTev_EditMailForm* window_ = nullptr;
};

void BM_MailComposeFrame(benchmark::State& state) { bench::RunWindowFrames<MailComposeWorld>(state); }
BENCHMARK(BM_MailComposeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
