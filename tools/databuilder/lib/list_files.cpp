#include "list_files.h"
#include "le_bytes.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace databuilder {

namespace {

// A length byte and a fixed field of n bytes, zero past the text.
void PutField(std::string& out, const std::string& text, size_t n) {
  const size_t len = std::min(text.size(), n);
  out.push_back(static_cast<char>(len));
  out += text.substr(0, len);
  out.append(n - len, '\0');
}

std::string IdName(const char* format, int32_t id) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, format, static_cast<int>(id));
  return buffer;
}

}  // namespace

std::string RefusedListBytes(const std::vector<RefusedRecord>& records) {
  std::string out;
  PutU16(out, records.size());
  for (const auto& r : records) {
    PutI32(out, r.id);
    PutField(out, r.name, 16);
  }
  return out;
}

std::string FriendListBytes(const std::vector<FriendRecord>& records) {
  std::string out;
  PutU16(out, records.size());
  for (const auto& r : records) {
    PutField(out, r.mark, 2);
    PutField(out, r.name, 16);
    PutI32(out, r.id);
    out.append(21, '\0');
  }
  return out;
}

std::string OldRefusedListText(const std::vector<RefusedRecord>& records) {
  std::string out;
  for (const auto& r : records) out += std::to_string(r.id) + "*" + r.name + "\r\n";
  return out;
}

std::string OldFriendListText(const std::vector<FriendRecord>& records) {
  std::string out;
  for (const auto& r : records) out += r.name + "\r\n";
  return out;
}

std::string RefusedListName(int32_t id) { return IdName("qz%.10d.stp", id); }
std::string FriendListName(int32_t id) { return IdName("qz%.11d.frd", id); }
std::string OldRefusedListName(int32_t id) { return IdName("qz%.10d.txt", id); }
std::string OldFriendListName(int32_t id) { return IdName("qz%.11d.txt", id); }

Command ListFilesCommand() {
  return {"lists",
          "lists OUTDIR CHARID stp|frd|stp-text|frd-text ENTRY...  (a refused-listener or friend list file; "
          "entries id*name, or name[*id] with a leading + for the chat mark)",
          [](int argc, char** argv) {
            if (argc < 3) {
              std::fputs("usage: databuilder lists OUTDIR CHARID stp|frd|stp-text|frd-text ENTRY...\n", stderr);
              return 2;
            }
            const std::filesystem::path dir = argv[0];
            const auto charId = static_cast<int32_t>(std::strtol(argv[1], nullptr, 10));
            const std::string kind = argv[2];
            std::vector<RefusedRecord> refused;
            std::vector<FriendRecord> friends;
            for (int i = 3; i < argc; ++i) {
              std::string e = argv[i];
              const size_t star = e.find('*');
              if (kind == "stp" || kind == "stp-text") {
                refused.push_back({static_cast<int32_t>(std::strtol(e.substr(0, star).c_str(), nullptr, 10)),
                                   star == std::string::npos ? "" : e.substr(star + 1)});
              } else {
                FriendRecord f;
                if (!e.empty() && e[0] == '+') {
                  f.mark = "\xA1\xB0";
                  e.erase(0, 1);
                }
                const size_t s = e.find('*');
                f.name = e.substr(0, s);
                if (s != std::string::npos) f.id = static_cast<int32_t>(std::strtol(e.c_str() + s + 1, nullptr, 10));
                friends.push_back(f);
              }
            }
            std::string name, bytes;
            if (kind == "stp") {
              name = RefusedListName(charId), bytes = RefusedListBytes(refused);
            } else if (kind == "frd") {
              name = FriendListName(charId), bytes = FriendListBytes(friends);
            } else if (kind == "stp-text") {
              name = OldRefusedListName(charId), bytes = OldRefusedListText(refused);
            } else if (kind == "frd-text") {
              name = OldFriendListName(charId), bytes = OldFriendListText(friends);
            } else {
              std::fprintf(stderr, "lists: unknown kind %s\n", kind.c_str());
              return 2;
            }
            std::filesystem::create_directories(dir);
            std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
            out << bytes;
            if (!out) {
              std::fprintf(stderr, "lists: cannot write %s\n", (dir / name).string().c_str());
              return 1;
            }
            return 0;
          }};
}

}  // namespace databuilder
