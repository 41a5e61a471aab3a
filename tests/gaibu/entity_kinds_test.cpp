#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeinfo>

#include "gaibu/JwwGaibu.h"

namespace {

using gaibu::TJGdata;

// One entity of every kind, in the order of their codes.
const char kEveryKind[] =
    "0 0 10 0\r\n"
    "ci 0 0 5\r\n"
    "ci 0 0 5 0 90 1 0\r\n"
    "ch 0 0 1 0 \"text\r\n"
    "pt 1 2\r\n"
    "pt 1 2 1 0 3\r\n"
    "msg\r\n0 0 10 0\r\ncs 0 0 1 0 \"10\r\n"
    "BL 0 0 \"block\r\n"
    "sl 0 0 1 1\r\n"
    "sl 0 0 1 0 0 1\r\n"
    "sl 0 0 1 0 1 1 0 1\r\n"
    "sc 0 0 5 1 0 0 90 5\r\n"
    "se 0 0 5 1 0 0 90 100\r\n"
    "so 0 0 5 1 0 0 90 2\r\n"
    "sg 0 0 5 1 0 0 90 2\r\n";

// The visitor hands over, for each order entry, the very record of the entry's
// table: the table each kind code names, the type that table holds.
TEST(EntityKinds, EachEntryVisitsItsOwnRecord) {
  TJGdata g;
  ASSERT_TRUE(g.ReadTempText(kEveryKind));
  ASSERT_EQ(g.EntN, 15);
  for (int k = 0; k < g.EntN; ++k) {
    const gaibu::TJwwEntNo& e = g.EntNo[static_cast<std::size_t>(k)];
    EXPECT_EQ(e.yn, k + 1) << "the reader put entry " << k << " elsewhere";
    const void* table = nullptr;
    const std::type_info* type = nullptr;
    EXPECT_TRUE(gaibu::WithEntityTable(g, e.yn, [&](const auto& t, int count) {
      EXPECT_EQ(count, 1);
      table = &t[0];
      type = &typeid(t[0]);
    }));
    const void* visited = nullptr;
    EXPECT_TRUE(gaibu::VisitHeldEntity(g, e, [&](const auto& record) {
      visited = &record;
      EXPECT_TRUE(typeid(record) == *type);
    }));
    EXPECT_EQ(visited, table) << gaibu::EntityKindName(e.yn);
  }
}

// Entries that name no held record: a code beyond the kinds, an index below 0,
// at the count, or within the count but beyond the table.
TEST(EntityKinds, EntriesThatNameNothingVisitNothing) {
  TJGdata g;
  ASSERT_TRUE(g.ReadTempText(kEveryKind));
  g.EntLineN = 2;  // a count a caller set beyond its table
  const gaibu::TJwwEntNo entries[] = {{0, 0}, {16, 0}, {-1, 0}, {gaibu::kEntLine, -1},
                                      {gaibu::kEntLine, 1}, {gaibu::kEntCirc, 1}};
  for (const gaibu::TJwwEntNo& e : entries) {
    bool called = false;
    EXPECT_FALSE(gaibu::VisitHeldEntity(g, e, [&](const auto&) { called = true; }));
    EXPECT_FALSE(called) << e.yn << " " << e.no;
  }
  EXPECT_FALSE(gaibu::WithEntityTable(g, 16, [](auto&, int&) {}));
}

TEST(EntityKinds, EveryKindHasItsOwnName) {
  std::set<std::string> names;
  for (int yn = 1; yn <= 15; ++yn) {
    const std::string name(gaibu::EntityKindName(yn));
    EXPECT_FALSE(name.empty()) << yn;
    EXPECT_TRUE(names.insert(name).second) << name;
  }
  EXPECT_EQ(gaibu::EntityKindName(gaibu::kEntLine), "lines");
  EXPECT_EQ(gaibu::EntityKindName(gaibu::kEntSldG), "solid ring sectors (sg)");
  for (int yn : {0, 16, -1}) EXPECT_TRUE(gaibu::EntityKindName(yn).empty());
}

}  // namespace
