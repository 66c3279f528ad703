/*
 * Builds the three line files as byte images in memory. Table lays out a 32-bit count and zeroed
 * fixed-size records, then each writer stores its fields at fixed offsets, so bytes without a
 * field stay zero.
 */
#include "cart_line_files.h"

#include <algorithm>

#include "platform/record_bytes.h"

namespace databuilder {

namespace {

// The size covers the count too: two 36-byte stations give 76 bytes, with the second record at
// offset 40.
std::vector<uint8_t> Table(size_t count, size_t recordSize) {
  std::vector<uint8_t> bytes(4 + count * recordSize, 0);
  recbytes::PutI32(bytes.data(), static_cast<int32_t>(count));
  return bytes;
}

}  // namespace

std::vector<uint8_t> CartStationFileBytes(const std::vector<CartStation>& stations) {
  std::vector<uint8_t> bytes = Table(stations.size(), kCartStationRecordSize);
  for (size_t i = 0; i < stations.size(); ++i) {
    uint8_t* p = bytes.data() + 4 + i * kCartStationRecordSize;
    const CartStation& s = stations[i];
    recbytes::PutU16(p, s.Id);
    // X and Y alternate for the two places: stops fill bytes 20..27 and alighting points 28..35,
    // the end of the record.
    for (size_t k = 0; k < 2; ++k) {
      recbytes::PutU16(p + 20 + 4 * k, s.StopX[k]);
      recbytes::PutU16(p + 22 + 4 * k, s.StopY[k]);
      recbytes::PutU16(p + 28 + 4 * k, s.AlightX[k]);
      recbytes::PutU16(p + 30 + 4 * k, s.AlightY[k]);
    }
  }
  return bytes;
}

std::vector<uint8_t> CartRouteFileBytes(const std::vector<CartRoute>& routes) {
  std::vector<uint8_t> bytes = Table(routes.size(), kCartRouteRecordSize);
  for (size_t i = 0; i < routes.size(); ++i) {
    uint8_t* p = bytes.data() + 4 + i * kCartRouteRecordSize;
    const CartRoute& r = routes[i];
    recbytes::PutU16(p + 26, static_cast<uint16_t>(r.StopCount));
    // All 30 slots are written whatever StopCount says; 30 entries of 10 bytes from 28 end at 328,
    // where the transit count follows.
    for (size_t k = 0; k < 30; ++k) {
      uint8_t* e = p + 28 + 10 * k;
      recbytes::PutU16(e, r.Stops[k].Station);
      recbytes::PutI32(e + 2, r.Stops[k].Arrival);
      recbytes::PutI32(e + 6, r.Stops[k].Departure);
    }
    recbytes::PutI32(p + 328, r.TransitCount);
    // Likewise independent of TransitCount: 30 entries of 8 bytes from 332 end exactly at 572, the
    // record size.
    for (size_t k = 0; k < 30; ++k) {
      uint8_t* e = p + 332 + 8 * k;
      recbytes::PutU16(e, r.Transits[k].Map);
      recbytes::PutU16(e + 2, r.Transits[k].Minute);
      recbytes::PutU16(e + 4, r.Transits[k].X);
      recbytes::PutU16(e + 6, r.Transits[k].Y);
    }
  }
  return bytes;
}

std::vector<uint8_t> CartPathFileBytes(const std::vector<CartPathRecord>& paths) {
  std::vector<uint8_t> bytes = Table(paths.size(), kCartPathRecordSize);
  for (size_t i = 0; i < paths.size(); ++i) {
    uint8_t* p = bytes.data() + 4 + i * kCartPathRecordSize;
    const CartPathRecord& r = paths[i];
    // The limit keeps points inside their own record: entry 49 starts at 6 + 5 * 49 = 251 and ends
    // at byte 255, the last of 256.
    const size_t n = std::min<size_t>(r.Points.size(), kCartMaxPoints);
    p[0] = r.Line;
    p[1] = r.Number;
    p[3] = static_cast<uint8_t>(n);
    // Entry 0 is not used: points go to entries 1..n.
    for (size_t k = 0; k < n; ++k) {
      // The first byte of an entry stays zero, so the first point's entry starts at 11 with X at
      // 12 and Y at 14.
      uint8_t* e = p + 6 + 5 * (k + 1);
      recbytes::PutU16(e + 1, r.Points[k].X);
      recbytes::PutU16(e + 3, r.Points[k].Y);
    }
  }
  return bytes;
}

}  // namespace databuilder
