// Removing held entities leaves the state the reader would have made from the file
// without them: tables, counts and the order list alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "gaibu/JwwGaibu.h"
#include "support/test_support.h"

namespace gaibu {
namespace {

std::string EveryKind() {
  return test_support::ReadBytes(std::filesystem::path(K482_TEST_DATA) / "every_kind.txt");
}

// The file without the lines equal to one of gone (line ends aside).
std::string Without(std::string_view text, std::initializer_list<std::string_view> gone) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    end = end == std::string_view::npos ? text.size() : end + 1;
    std::string_view line = text.substr(at, end - at);
    std::string_view bare = line.substr(0, line.find_first_of("\r\n"));
    bool drop = false;
    for (std::string_view g : gone) drop = drop || bare == g;
    if (!drop) out += line;
    at = end;
  }
  return out;
}

struct RemoveCase {
  const char* name;
  std::function<bool(const TJGdata&, const TJwwEntNo&)> drop;
  std::initializer_list<std::string_view> lines;  // the same entities as lines of the file
  int removed;
};

TEST(RemoveEnts, LeavesWhatReadingTheFileWithoutThemGives) {
  const RemoveCase cases[] = {
      {"the first line", [](const TJGdata&, const TJwwEntNo& e) { return e.yn == kEntLine && e.no == 0; },
       {"0 0 100 0"}, 1},
      {"a polyline's middle line, by its record",
       [](const TJGdata& g, const TJwwEntNo& e) {
         return e.yn == kEntLine && g.EntLine[e.no].CrvNo > 0 && g.EntLine[e.no].x1 == 10 &&
                g.EntLine[e.no].y1 == 0;
       },
       {"10 0 10 10"}, 1},
      {"every solid, of seven kinds",
       [](const TJGdata&, const TJwwEntNo& e) { return e.yn >= kEntSld2 && e.yn <= kEntSldG; },
       {"sl 0 0 10 0", "sl 0 0 10 0 10 10", "sl 0 0 10 0 10 10 0 10", "sc 0 0 5 1 0 0 90 5",
        "se 0 0 5 1 0 0 90 100", "so 0 0 5 1 0 0 360 2", "sg 0 0 5 0.5 15 0 90 2", "sl 20 0 30 0"},
       8},
      // The dimension's own lines "msg" and its line set the reader's pending
      // dimension line, which stays; only its "cs" line stores the dimension.
      {"the dimension", [](const TJGdata&, const TJwwEntNo& e) { return e.yn == kEntDim; },
       {"cs 170 -28 1 0 \"3,640"}, 1},
      // The flags "z1" "z5" belong to the circle they precede.
      {"one of each kind, mixed",
       [](const TJGdata&, const TJwwEntNo& e) {
         return (e.yn == kEntCirc && e.no == 1) || (e.yn == kEntArc) || (e.yn == kEntText && e.no == 1) ||
                (e.yn == kEntMark) || (e.yn == kEntBlk) || (e.yn == kEntSld2 && e.no == 0);
       },
       {"z1", "z5", "ci 0 0 3", "ci 0 0 10 0 90 0.5 30", "ch 5 5 0 1 \" leading blank",
        "pt 30 40 2 45 3", "BL 1 2 \"\xE6\x89\x89 W800", "sl 0 0 10 0"},
       6},
      {"nothing", [](const TJGdata&, const TJwwEntNo&) { return false; }, {}, 0},
  };
  const std::string text = EveryKind();
  ASSERT_FALSE(text.empty());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TJGdata g;
    g.ReadTempText(text);
    EXPECT_EQ(g.RemoveEnts([&](const TJwwEntNo& e) { return c.drop(g, e); }), c.removed);
    TJGdata expected;
    expected.ReadTempText(Without(text, c.lines));
    EXPECT_EQ(DumpJson(g), DumpJson(expected));
    // And what is written back is what the shorter file writes back.
    for (TJGdata* s : {&g, &expected}) {
      s->S_Init();
      s->S_EntAllp(-1, -1, -1, -1, -1, -1, -1, 0);
    }
    EXPECT_EQ(g.t_Mem, expected.t_Mem);
  }
}

// Order entries a caller made by hand: two naming one record both go with it; one
// naming no record stays unless dropped itself.
TEST(RemoveEnts, EntriesNamingOneRecordOrNone) {
  TJGdata g;
  g.A_Line(0, 0, 1, 0);
  g.A_Line(0, 0, 2, 0);
  g.A_Line(0, 0, 3, 0);
  g.SetEntNo(kEntLine, 7);
  g.SetEntNo(kEntLine, 1);
  g.SetEntNo(99, 0);
  EXPECT_EQ(g.RemoveEnts([](const TJwwEntNo& e) { return e.yn == kEntLine && e.no == 1; }), 2);
  ASSERT_EQ(g.EntLineN, 2);
  EXPECT_EQ(g.EntLine[1].x2, 3);
  std::vector<std::pair<int, int>> order;
  for (const auto& e : g.EntNo) order.emplace_back(e.yn, e.no);
  EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{kEntLine, 0}, {kEntLine, 1}, {kEntLine, 7}, {99, 0}}));
  EXPECT_EQ(g.EntN, 4);
}

}  // namespace
}  // namespace gaibu
