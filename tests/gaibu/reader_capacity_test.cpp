// The room the reader reserves before reading follows the records it will store:
// on some systems reserved room is committed memory, so a line that cannot become
// a record must not cost the room of one.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "gaibu/JwwGaibu.h"
#include "gaibu/reader_fields.h"
#include "platform/codepage.h"
#include "platform/text_lines.h"

namespace gaibu {
namespace {

struct Table {
  const char* name;
  std::size_t size, capacity;
};

std::vector<Table> Tables(const TJGdata& g) {
  return {
      {"EntNo", g.EntNo.size(), g.EntNo.capacity()},
      {"EntLine", g.EntLine.size(), g.EntLine.capacity()},
      {"EntCirc", g.EntCirc.size(), g.EntCirc.capacity()},
      {"EntArc", g.EntArc.size(), g.EntArc.capacity()},
      {"EntText", g.EntText.size(), g.EntText.capacity()},
      {"EntPnt", g.EntPnt.size(), g.EntPnt.capacity()},
      {"EntMark", g.EntMark.size(), g.EntMark.capacity()},
      {"EntDim", g.EntDim.size(), g.EntDim.capacity()},
      {"EntBlk", g.EntBlk.size(), g.EntBlk.capacity()},
      {"EntSld2", g.EntSld2.size(), g.EntSld2.capacity()},
      {"EntSld3", g.EntSld3.size(), g.EntSld3.capacity()},
      {"EntSld4", g.EntSld4.size(), g.EntSld4.capacity()},
      {"EntSldC", g.EntSldC.size(), g.EntSldC.capacity()},
      {"EntSldE", g.EntSldE.size(), g.EntSldE.capacity()},
      {"EntSldO", g.EntSldO.size(), g.EntSldO.capacity()},
      {"EntSldG", g.EntSldG.size(), g.EntSldG.capacity()},
  };
}

std::string Repeat(const std::string& lines, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += lines;
  return out;
}

// Every kind once, with the attribute and marker lines a host writes around them,
// the line ends it may use, blanks and tabs between fields, and a dimension whose
// line is replaced before its value arrives.
const std::string kEveryKind =
    "lg0\r\nly1\r\nlc2\r\nlt1\r\n"
    "0 0 100 0\r\n"
    "pl\r\n 1 1 2 2\r\n3\t3  4 4\r\n#\r\n"
    "ci 0 0 5\r\nci 0 0 5 0 90 1 0\r\n"
    "cn3\r\nch 0 0 1 0 \"text with = and \" inside\r\n"
    "cz 0 0 1 0 \"\xE6\x89\x89\r\n"
    "pt 1 2\npt 1 2 1 0 3\n"
    "BL 0 0 name\r"
    "sl 0 0 5 5\r\nsl 0 0 5 0 5 5\r\nsl 0 0 5 0 5 5 0 5\r\n"
    "sc 0 0 5 1 0 0 90 0\r\nse 0 0 5 1 0 0 90 100\r\n"
    "so 0 0 5 1 0 0 360 2\r\nsg 0 0 5 1 0 0 90 2\r\n"
    "msg\r\n0 0 50 0\r\n0 0 100 0\r\ncs 40 2 1 0 \"100\r\n";

TEST(ReaderCapacity, RoomFollowsWhatIsStored) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"every kind, UTF-8", "\xEF\xBB\xBF" + Repeat(kEveryKind, 3)},
      {"every kind, legacy code page", Repeat(kEveryKind, 3)},
      {"an entity on the first line", "\xEF\xBB\xBF" "ci 0 0 5\r\nci 0 0 6"},
      // Keys and numbers without the fields their records need store nothing.
      {"bare keys",
       Repeat("sl \r\ncs \r\nci\r\nBL 0 0\r\npt 1\r\nsl 0 0 1 1 2\r\nch 0 0 1 \"x\r\n"
              "1 2 3\r\n1 2 3 4 5\r\n1 2 3 4 \r\nsc 0 0 5 1 0 0 90\r\n",
              50)},
      {"lines of a dimension that never completes", "msg\r\n" + Repeat("0 0 1 1\r\n", 20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TJGdata g;
    ASSERT_TRUE(g.ReadTempText(c.bytes));
    for (const Table& t : Tables(g)) EXPECT_EQ(t.capacity, t.size) << t.name;
  }
}

// Solids whose corners coincide go to a smaller table than their line suggests;
// that table grows as it goes, and the room kept for the larger one is at most one
// record per line.
TEST(ReaderCapacity, CoincidingCornersStillReadInFull) {
  TJGdata g;
  ASSERT_TRUE(g.ReadTempText(Repeat("sl 0 0 0 0 0 0 5 5\r\nsl 0 0 5 0 5 5 0 0\r\n", 10)));
  EXPECT_EQ(g.EntSld2N, 10);
  EXPECT_EQ(g.EntSld3N, 10);
  EXPECT_EQ(g.EntSld4N, 0);
  EXPECT_EQ(g.EntSld4.capacity(), 20u);
  EXPECT_EQ(g.EntN, 20);
}

// Reading into a state that already holds records keeps them and adds room for
// the new ones on top.
TEST(ReaderCapacity, ReadingAgainAddsRoom) {
  TJGdata g;
  ASSERT_TRUE(g.ReadTempText(Repeat("ci 0 0 5\r\n", 4)));
  ASSERT_TRUE(g.ReadTempText(Repeat("ci 0 0 6\r\n", 3)));
  EXPECT_EQ(g.EntCircN, 7);
  EXPECT_EQ(g.EntCirc.capacity(), 7u);
  EXPECT_EQ(g.EntCirc[6].cr, 6);
}

// A line that row takes: its key (a keyless row's: a number), then numbers up to
// its least field count, each different, so that no solid's corners coincide.
std::string LineFor(const ReadRow<LineFields>& row) {
  std::string line = row.test == KeyTest::Any ? "0" : platform::Utf16ToUtf8(row.key);
  for (int k = 1; k < row.minN; ++k) {
    line += ' ';
    line += std::to_string(k);
  }
  return line;
}

// What the reading pass stores of bytes, by kind code.
KindCounts Stored(const std::string& bytes) {
  TJGdata g;
  EXPECT_TRUE(g.ReadTempText(bytes));
  KindCounts n{};
  for (int k = 0; k < g.EntN; ++k) ++n[static_cast<std::size_t>(g.EntNo[static_cast<std::size_t>(k)].yn)];
  return n;
}

KindCounts Counted(const std::string& bytes) {
  platform::TextLineReader lines(bytes);
  return CountEntities(lines);
}

// The sizing pass counts what the reading pass stores, row by row of the reader's
// own tables, with and without a dimension pending: a row whose count disagrees
// with what its code stores fails here.
TEST(ReaderCapacity, EveryRowIsCountedAsItIsStored) {
  std::vector<const ReadRow<LineFields>*> rows;
  for (const auto& row : HeaderRowTable()) rows.push_back(&row);
  for (const auto& row : TJGdataAccess::EntityRows::All()) rows.push_back(&row);
  for (const ReadRow<LineFields>* row : rows) {
    const std::string line = LineFor(*row);
    LineFields fields;
    ASSERT_EQ(RowFor(LineShape(fields, line, 0)), row)
        << line << ": another row takes the line made for it";
    for (const std::string before : {"", "msg\r\n"}) {
      // A record after the line shows whether it left a dimension pending.
      const std::string bytes = before + line + "\r\ncs 0 0 1 0 \"v\r\n";
      EXPECT_EQ(Counted(bytes), Stored(bytes)) << before << line;
    }
  }
}

}  // namespace
}  // namespace gaibu
