// Re-emission of everything held, in the order it was read or built, with the
// polyline groups either as separate lines (S_EntAll) or bracketed together
// (S_EntAllp). Escape abandons the whole output rather than leave half of it.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "gaibu/JwwGaibu.h"
#include "gaibu/tables.h"
#include "myfunc/MyFunc.h"

namespace gaibu {

namespace {

struct Overrides {
  int a1, a2, a3, a4, a5, a6, a7, a8;
};

using EmitFn = void (*)(TJGdata& g, int no, const Overrides& o);

// One row per entity kind, indexed by the kind code; blocks (8) are not written.
constexpr EmitFn kEmit[16] = {
    nullptr,
    [](TJGdata& g, int no, const Overrides& o) { g.S_EntLine(no, o.a1, o.a2, o.a3, o.a4, o.a5); },
    [](TJGdata& g, int no, const Overrides& o) { g.S_EntCircle(no, o.a1, o.a2, o.a3, o.a4, o.a5); },
    [](TJGdata& g, int no, const Overrides& o) { g.S_EntArc(no, o.a1, o.a2, o.a3, o.a4, o.a5); },
    [](TJGdata& g, int no, const Overrides& o) { g.S_EntText(no, o.a1, o.a2, o.a6, o.a7); },
    [](TJGdata& g, int no, const Overrides& o) { g.S_EntTen(no, o.a1, o.a2, o.a3, o.a5); },
    [](TJGdata& g, int no, const Overrides& o) { g.S_EntMark(no, o.a1, o.a2, o.a3, o.a5); },
    [](TJGdata& g, int no, const Overrides& o) {
      g.S_EntDim(no, o.a1, o.a2, o.a3, o.a4, o.a5, o.a6, o.a7);
    },
    nullptr,
    [](TJGdata& g, int no, const Overrides& o) { g.S_EntSolid2(no, o.a1, o.a2, o.a3, o.a8, o.a5); },
    [](TJGdata& g, int no, const Overrides& o) { g.S_EntSolid3(no, o.a1, o.a2, o.a3, o.a8); },
    [](TJGdata& g, int no, const Overrides& o) { g.S_EntSolid4(no, o.a1, o.a2, o.a3, o.a8); },
    [](TJGdata& g, int no, const Overrides& o) { g.S_EntSolidC(no, o.a1, o.a2, o.a3, o.a8); },
    [](TJGdata& g, int no, const Overrides& o) { g.S_EntSolidD(no, o.a1, o.a2, o.a3, o.a8, o.a5); },
    [](TJGdata& g, int no, const Overrides& o) { g.S_EntSolidO(no, o.a1, o.a2, o.a3, o.a8); },
    [](TJGdata& g, int no, const Overrides& o) { g.S_EntSolidG(no, o.a1, o.a2, o.a3, o.a8); },
};

void Emit(TJGdata& g, const TJwwEntNo& e, const Overrides& o) {
  if (e.yn >= 1 && e.yn <= 15 && kEmit[e.yn] != nullptr) kEmit[e.yn](g, e.no, o);
}

// Order entries to walk: EntN, but never past the list itself.
int OrderCount(const TJGdata& g) {
  const long long listed = static_cast<long long>(g.EntNo.size());
  return static_cast<int>(std::min<long long>(std::max(g.EntN, 0), listed));
}

// Escape is polled at positions 0, 100, 200, ... of the order list.
constexpr int kEscapeEvery = 100;

// A grouped line as one sortable key: curve number first, then its position in
// the order list, so that sorting once puts every group together in order.
std::uint64_t GroupKey(int crvNo, int k) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(crvNo)) << 32) |
         static_cast<std::uint32_t>(k);
}
int CurveOf(std::uint64_t key) { return static_cast<int>(key >> 32); }
int PositionOf(std::uint64_t key) { return static_cast<int>(key & 0xFFFFFFFFu); }

}  // namespace

void TJGdata::SetEscapePoll(bool (*poll)()) { escapePoll_ = poll; }

bool TJGdata::EscapeHeld() const {
  return escapePoll_ != nullptr ? escapePoll_() : myfunc::EscapePressed();
}

void TJGdata::S_EntAll(int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8) {
  const Overrides o{a1, a2, a3, a4, a5, a6, a7, a8};
  if (Zusun) SendMem(u"bz");
  const int n = OrderCount(*this);
  for (int k = 0; k < n; ++k) {
    if (k % kEscapeEvery == 0 && EscapeHeld()) {
      StopJwwGaibu();
      break;
    }
    Emit(*this, EntNo[k], o);
  }
  S_LGrp(CurLGrp);
  S_Lay(CurLay);
}

// Every entity but the grouped lines first, in order; then each group by increasing
// curve number, its lines in order, bracketed even where other entities stood
// between them. The groups are found by sorting their lines once, so many groups
// cost no more than a few. Curve numbers that no line carries write nothing and are
// skipped, Escape being polled once per group written.
void TJGdata::S_EntAllp(int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8) {
  const Overrides o{a1, a2, a3, a4, a5, a6, a7, a8};
  if (Zusun) SendMem(u"bz");
  int cn = 0;
  bool escaped = false;
  std::vector<std::uint64_t> grouped;
  const int n = OrderCount(*this);
  for (int k = 0; k < n; ++k) {
    if (k % kEscapeEvery == 0 && EscapeHeld()) {
      escaped = true;
      break;
    }
    const TJwwEntNo& e = EntNo[k];
    if (e.yn != kEntLine) {
      Emit(*this, e, o);
      continue;
    }
    const TJwwEntLine* line = Held(EntLine, EntLineN, e.no);
    if (line != nullptr && line->CrvNo > 0) {
      grouped.push_back(GroupKey(line->CrvNo, k));
    } else {
      S_EntLine(e.no, k, cn, a1, a2, a3, a4, a5);
    }
  }

  if (!escaped && !std::is_sorted(grouped.begin(), grouped.end())) {
    std::sort(grouped.begin(), grouped.end());
  }
  const int past = static_cast<int>(std::min<long long>(EntN + 1LL, INT_MAX));
  for (std::size_t first = 0; !escaped && first < grouped.size();) {
    const int c = CurveOf(grouped[first]);
    std::size_t end = first;
    while (end < grouped.size() && CurveOf(grouped[end]) == c) ++end;
    if (EscapeHeld()) {
      escaped = true;
      break;
    }
    cn = 0;
    for (std::size_t x = first; x < end; ++x) {
      // j names the position before the group's next line, so the line keeps the
      // group open; after the last one, a position past the list closes it.
      const int j = x + 1 < end ? PositionOf(grouped[x + 1]) - 1 : past;
      S_EntLine(EntNo[PositionOf(grouped[x])].no, j, cn, a1, a2, a3, a4, a5);
    }
    first = end;
  }

  if (escaped) StopJwwGaibu();
  S_LGrp(CurLGrp);
  S_Lay(CurLay);
}

}  // namespace gaibu
