/*
 * Packs explanation pages into one string, a four-byte count followed by fixed-size page records,
 * and writes it to disk. The command and WriteDemoSimulateFile both send the demo pages through
 * SimulateFileBytes into WriteBytes, which throws when the stream has failed; the command turns
 * that into a message and exit code 1.
 */
#include "simulate_file.h"

#include <cstdio>
#include <exception>
#include <fstream>

namespace databuilder {

namespace {

// Writes a length byte and the text behind it. The cut at 255 keeps the length within one byte,
// and replace swaps exactly as many bytes as it inserts, so the record keeps its size and the
// later offsets hold.
void PutShort(std::string& out, size_t at, const std::string& text) {
  const std::string t = text.substr(0, 255);
  out[at] = static_cast<char>(t.size());
  out.replace(at + 1, t.size(), t);
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

std::string SimulateFileBytes(const std::vector<SimulatePage>& pages) {
  std::string out(4, '\0');
  const auto n = static_cast<uint32_t>(pages.size());
  // Lowest byte first: 3 pages give 03 00 00 00.
  for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = static_cast<char>((n >> (8 * i)) & 0xFF);
  for (const SimulatePage& p : pages) {
    std::string page(SimulatePage::Size, '\0');
    PutShort(page, 1, p.Text);
    for (size_t i = 0; i < 5; ++i) {
      // The slots are 256 bytes apart, a length byte plus 255 of text: choice 0 starts at 257 and
      // choice 4 at 1281, ending at 1536 just before the links at 1537..1541.
      PutShort(page, 257 + 256 * i, p.Choices[i]);
      page[1537 + i] = static_cast<char>(p.Links[i]);
    }
    PutShort(page, 1543, p.Example);
    out += page;
  }
  return out;
}

std::vector<SimulatePage> DemoSimulatePages() {
  std::vector<SimulatePage> pages(3);
  pages[0].Text = "欢迎阅读自创门派的说明。自创门派由玩家亲手开创，掌门订立门规、分配权责，门人一同经营门派。请选择想了解的项目：";
  pages[0].Choices = {"开山立派的条件", "门规与权责", "暂时不看"};
  // Link numbers count pages from 1: the first choice leads to pages[1] and the second to
  // pages[2]. The two unused choices keep 0.
  pages[0].Links = {2, 3, 1, 0, 0};
  pages[0].Example = "门规：同门之间不得相残@处罚：杀气过百者无法学习武功@权责：门派发信交给大师兄@门派特色：医术加五点，毒术减五点";
  pages[1].Text = "开山立派需在线五百小时、名声与江湖历练各三千、实战经验八百万、三项基本功八十级、自创武功一套、设立金五百万、徒弟十人且支持度一百五十。";
  pages[1].Choices = {"看门规与权责", "回到目录"};
  pages[1].Links = {3, 1, 0, 0, 0};
  pages[1].Example = "开山立派需要徒弟们的同意：系统通知徒弟群后，请耐心等候六十秒。";
  pages[2].Text = "掌门可订立十五条门规与五项处罚，并把四项指令交给门人负责。门人可查看门派状况、捐款、投票，见习生可自行正式入派。";
  pages[2].Choices = {"打开门派指令"};
  pages[2].Links = {0, 0, 0, 0, 0};
  pages[2].Example = "门规：尊师重道@处罚：PK值过百者关监狱@权责：物品管理交给二师姐@门派特色：刀法加三点";
  return pages;
}

void WriteDemoSimulateFile(const std::filesystem::path& dir) {
  WriteBytes(dir / "dat" / "Simulate.dat", SimulateFileBytes(DemoSimulatePages()));
}

Command SimulateCommand() {
  return {"simulate", "simulate OUTFILE  (dat\\Simulate.dat: the demo's explanation pages about player-made factions)",
          [](int argc, char** argv) {
            if (argc != 1) {
              std::fputs("usage: databuilder simulate OUTFILE\n", stderr);
              return 2;
            }
            try {
              WriteBytes(argv[0], SimulateFileBytes(DemoSimulatePages()));
            } catch (const std::exception& e) {
              std::fprintf(stderr, "simulate: %s\n", e.what());
              return 1;
            }
            return 0;
          }};
}

}  // namespace databuilder
