// Facts about the machine and the program that start-up and the login need.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Installed physical memory in bytes; 0 when the system does not say.
uint64_t PhysicalMemoryBytes();
// Free physical memory plus free address space, in bytes.
uint64_t AvailableMemoryBytes();

// Has the allocator give every block of 128 KB or more back to the system
// when it is freed. By default the C library raises that bound to the
// largest block freed so far (up to 32 MB) and keeps later blocks below it
// in the program's heap, where a freed one stays with the program: the
// pictures of a closed game or window, or of an ended battle, would then
// hold their memory for the rest of the run. Called once at start.
void ReturnLargeBlocksWhenFreed();

// The free video memory class 0..2 that sizes the picture caches. The
// platform has no query for free video memory, so the class is a setting:
// 2 unless set otherwise. Values above 2 are taken as 2.
uint8_t VideoMemoryClassSetting();
void SetVideoMemoryClassSetting(uint8_t videoMemoryClass);

// Whether the processor has the MMX instructions (every x86-64 one does).
bool HasMmx();

// The machine's host name; "" on failure.
std::string LocalHostName();

// The IPv4 addresses the host name resolves to, dotted, in the resolver's
// order (on Debian often just 127.0.1.1); empty on failure.
std::vector<std::string> LocalIpv4Addresses();
// The IPv4 addresses a name or dotted address resolves to, as above.
std::vector<std::string> Ipv4AddressesOf(const std::string& hostName);

// The folder of the running executable, ending in '/'; "" on failure.
std::string ProgramFolder();

// The program's version text, fixed at build time. Empty stops start-up.
std::string ClientVersionText();
