/*
 * Answers come from sysconf, the resolver and /proc, and a failed query shows in the result as a
 * zero memory figure or an empty string or list. The address lookup for this machine feeds the
 * host name into the general lookup, so a failed name ends as an empty list. The video memory
 * class is the one value kept here between calls; the allocator setting lasts for the whole
 * process.
 */
#include "platform/system_info.h"

#include <arpa/inet.h>
#include <malloc.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <system_error>

uint64_t PhysicalMemoryBytes() {
  // sysconf returns -1 for an unknown value, which the cast below would turn into a huge count.
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
}

void ReturnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
  // Setting the bound switches its raising off.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

uint64_t AvailableMemoryBytes() {
  const long pages = sysconf(_SC_AVPHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  uint64_t physical = pages > 0 && pageSize > 0 ? static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize) : 0;
  // A 64-bit process has address space to spare; only physical memory is short.
  constexpr uint64_t kAddressSpace = uint64_t{1} << 40;
  // With 4 GiB free this gives 2^40 + 2^32; when the query fails it is still 2^40, not 0.
  return physical + kAddressSpace;
}

namespace {
uint8_t videoMemoryClassSetting = 2;
}  // namespace

uint8_t VideoMemoryClassSetting() { return videoMemoryClassSetting; }

void SetVideoMemoryClassSetting(uint8_t videoMemoryClass) {
  videoMemoryClassSetting = videoMemoryClass > 2 ? 2 : videoMemoryClass;
}

bool HasMmx() {
#if defined(__x86_64__)
  return true;
#else
  return false;
#endif
}

std::string LocalHostName() {
  char name[HOST_NAME_MAX + 1] = {};
  // The last byte is held back and stays zero, so a name cut to fit is still terminated.
  if (gethostname(name, sizeof name - 1) != 0) return std::string();
  return name;
}

std::vector<std::string> Ipv4AddressesOf(const std::string& hostName) {
  std::vector<std::string> addresses;
  if (hostName.empty()) return addresses;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;  // one entry per address, not one per socket type
  addrinfo* list = nullptr;
  if (getaddrinfo(hostName.c_str(), nullptr, &hints, &list) != 0) return addresses;
  for (const addrinfo* ai = list; ai; ai = ai->ai_next) {
    if (ai->ai_family != AF_INET || !ai->ai_addr || ai->ai_addrlen < sizeof(sockaddr_in)) continue;
    const auto* in = reinterpret_cast<const sockaddr_in*>(ai->ai_addr);
    char text[INET_ADDRSTRLEN] = {};
    if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) addresses.emplace_back(text);
  }
  // The list belongs to the resolver's caller; the texts were copied out before it goes.
  freeaddrinfo(list);
  return addresses;
}

std::vector<std::string> LocalIpv4Addresses() { return Ipv4AddressesOf(LocalHostName()); }

std::string ProgramFolder() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return std::string();
  std::string folder = exe.parent_path().string();
  // An executable in /opt/game gives "/opt/game/", while one in the root folder already has its
  // slash.
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string ClientVersionText() { return QZ_VERSION_TEXT; }
