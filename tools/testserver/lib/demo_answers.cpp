/*
 * Merges the rows of all sets into one asking order per request type and runs each request through
 * it. The order is worked out once, at first use, from the sets, the declared overlaps and the
 * watchers' order; inconsistencies are kept beside it as texts and stop nothing. A request goes to
 * the watchers first, then to its type's rows until one gives true. They share one DemoCall, so a
 * state change or a decoding made by one is seen by the next.
 */
#include "demo_answers.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "demo_role.h"

namespace testserver {

int32_t DemoCall::OwnId() const { return state.Battle.OwnId != 0 ? state.Battle.OwnId : DemoOwnId; }

uint32_t DemoCall::Money() const { return DemoShopMoney(state); }

const DecodedRequest& DemoCall::Decoded() const {
  if (request.decoded.layout != nullptr) return request.decoded;
  // Set even when no layout read the message, so a failed decoding is not tried again for each
  // field asked.
  if (!decodedHere_) {
    decoded_ = DecodeRequest(request.message);
    decodedHere_ = true;
  }
  return decoded_;
}

int64_t DemoCall::Number(const char* field, int64_t otherwise) const {
  return DecodedNumber(Decoded(), field, otherwise);
}

// A message without byte 1 comes in as sub -1, which a row with a range refuses and an any-sub row
// takes.
bool DemoAnswerRow::Takes(int t, int sub) const {
  if (t != type) return false;
  if (AnySub()) return true;
  return sub >= 0 && sub >= subFrom && sub <= subTo;
}

// Both range ends are inclusive: 10..20 and 20..30 meet at 20, while 10..19 and 20..30 do not.
bool DemoAnswerRow::Meets(const DemoAnswerRow& o) const {
  if (o.type != type) return false;
  if (AnySub() || o.AnySub()) return true;
  return subFrom <= o.subTo && o.subFrom <= subTo;
}

namespace {

// The pointers lead into the sets handed to Order, so those sets must outlive this and must not be
// changed.
struct Ordered {
  // Per type, the rows in the order they are asked.
  std::array<std::vector<const DemoAnswerRow*>, 256> byType;
  std::vector<const DemoAnswerWatch*> watches;
  std::vector<std::string> faults;
};

bool Named(const DemoAnswerOverlap& o, const std::string& name) {
  return std::find(o.names.begin(), o.names.end(), name) != o.names.end();
}

Ordered Order(const std::vector<DemoAnswerSet>& sets, const std::vector<DemoAnswerOverlap>& overlaps,
              const std::vector<std::string>& watchOrder) {
  Ordered out;
  for (const std::string& name : watchOrder) {
    const DemoAnswerWatch* found = nullptr;
    int count = 0;
    for (const DemoAnswerSet& set : sets)
      for (const DemoAnswerWatch& w : set.watches)
        if (name == w.name) {
          found = &w;
          ++count;
        }
    // With a count of 0 found is still null; the count is tested first so that it is not followed.
    if (count != 1 || found->watch == nullptr)
      out.faults.push_back("watcher " + name +
                           (count == 0  ? " has no set"
                            : count > 1 ? " is in more than one set"
                                        : " watches nothing"));
    else
      out.watches.push_back(found);
  }
  // The other direction: a watcher that the order does not name would never run, so it is reported
  // too.
  for (const DemoAnswerSet& set : sets)
    for (const DemoAnswerWatch& w : set.watches)
      if (std::find(watchOrder.begin(), watchOrder.end(), w.name) == watchOrder.end())
        out.faults.push_back(std::string(set.file) + ": watcher " + w.name + " is not in the watchers' order");
  std::array<std::vector<const DemoAnswerRow*>, 256> rows;
  for (const DemoAnswerSet& set : sets)
    for (const DemoAnswerRow& r : set.rows) {
      // The type becomes an array index below, so a row outside 0..255 is dropped here, as is one
      // without an answerer or with a reversed range.
      if (r.type < 0 || r.type > 255 || r.answer == nullptr || (!r.AnySub() && r.subFrom > r.subTo)) {
        out.faults.push_back(std::string(set.file) + ": row " + r.name + " is malformed");
        continue;
      }
      rows[static_cast<size_t>(r.type)].push_back(&r);
    }
  for (const DemoAnswerOverlap& o : overlaps)
    for (const std::string& name : o.names)
      if (o.type < 0 || o.type > 255 ||
          std::none_of(rows[static_cast<size_t>(o.type)].begin(), rows[static_cast<size_t>(o.type)].end(),
                       [&name](const DemoAnswerRow* r) { return name == r->name; }))
        out.faults.push_back("overlap of type " + std::to_string(o.type) + " names " + name +
                             ", which has no row of that type");
  for (size_t type = 0; type < rows.size(); ++type) {
    const auto& list = rows[type];
    // before[i][j]: row i is asked before row j.
    const size_t n = list.size();
    // Stays all false for rows that meet nobody, which leaves them free to be placed at any time.
    std::vector<std::vector<bool>> before(n, std::vector<bool>(n, false));
    for (size_t i = 0; i < n; ++i)
      for (size_t j = i + 1; j < n; ++j) {
        if (!list[i]->Meets(*list[j])) continue;
        const DemoAnswerOverlap* declared = nullptr;
        // When several overlaps name both rows, the last of them decides.
        for (const DemoAnswerOverlap& o : overlaps)
          if (o.type == static_cast<int>(type) && Named(o, list[i]->name) && Named(o, list[j]->name)) declared = &o;
        // Two rows of one name cannot be ordered by an overlap, since both would be found at the
        // same place in its names.
        if (declared == nullptr || std::string(list[i]->name) == list[j]->name) {
          out.faults.push_back("type " + std::to_string(type) + ": rows " + list[i]->name + " and " + list[j]->name +
                               " take the same requests without a declared overlap");
          continue;
        }
        const auto at = [declared](const char* name) {
          return std::find(declared->names.begin(), declared->names.end(), name) - declared->names.begin();
        };
        if (at(list[i]->name) < at(list[j]->name))
          before[i][j] = true;
        else
          before[j][i] = true;
      }
    // The declared order; rows that meet no other keep the sets' order.
    std::vector<bool> placed(n, false);
    // Each round places the first unplaced row whose predecessors are all placed. With rows A, B,
    // C and B declared before A, the rounds give B, then A, then C.
    for (size_t k = 0; k < n; ++k) {
      size_t next = n;
      for (size_t i = 0; i < n && next == n; ++i) {
        if (placed[i]) continue;
        bool free = true;
        for (size_t j = 0; j < n; ++j) free = free && (placed[j] || !before[j][i]);
        if (free) next = i;
      }
      // Overlaps naming A-B, B-C and C-A leave no row free. The rest are appended in the sets'
      // order, so that they are still asked, and the fault tells of it.
      if (next == n) {
        out.faults.push_back("type " + std::to_string(type) + ": the declared overlaps order its rows in a circle");
        for (size_t i = 0; i < n; ++i)
          if (!placed[i]) out.byType[type].push_back(list[i]);
        break;
      }
      placed[next] = true;
      out.byType[type].push_back(list[next]);
    }
  }
  return out;
}

const Ordered& TheOrder() {
  static const Ordered order = Order(DemoAnswerSets(), DemoAnswerOverlaps(), DemoAnswerWatchOrder());
  return order;
}

}  // namespace

std::vector<std::string> DemoAnswerRowFaults() { return TheOrder().faults; }

std::vector<std::string> DemoAnswerRowFaults(const std::vector<DemoAnswerSet>& sets,
                                             const std::vector<DemoAnswerOverlap>& overlaps,
                                             const std::vector<std::string>& watchOrder) {
  // The texts are copies, so they stay valid after the temporary order is gone.
  return Order(sets, overlaps, watchOrder).faults;
}

std::vector<std::string> DemoAnswerOrder(const std::vector<DemoAnswerSet>& sets,
                                         const std::vector<DemoAnswerOverlap>& overlaps, int type) {
  std::vector<std::string> names;
  if (type < 0 || type > 255) return names;
  // No watcher order is given, so any watchers in the sets only add faults, which are not looked
  // at here.
  const Ordered order = Order(sets, overlaps, {});
  for (const DemoAnswerRow* r : order.byType[static_cast<size_t>(type)]) names.push_back(r->name);
  return names;
}

bool DemoAnswerByRows(DemoCall& call) {
  const std::string& m = call.request.message;
  // The request's type as the server read it (a hand-made request may
  // carry another first byte); the sub-code is the message's byte 1.
  const int type = call.request.type;
  const int sub = m.size() > 1 ? static_cast<uint8_t>(m[1]) : -1;
  // Runs before the type is checked, so watchers also see requests whose type no row can have.
  for (const DemoAnswerWatch* w : TheOrder().watches)
    if (w->when == DemoWhen::Always || call.state.InGame) w->watch(call);
  if (type < 0 || type > 255) return false;
  for (const DemoAnswerRow* r : TheOrder().byType[static_cast<size_t>(type)]) {
    if (!r->Takes(type, sub)) continue;
    // Read anew for each row: if a watcher or an earlier row lets the character enter the game,
    // the later InGame rows already take this request.
    if (r->when == DemoWhen::InGame && !call.state.InGame) continue;
    if (r->answer(call)) return true;
  }
  return false;
}

}  // namespace testserver
