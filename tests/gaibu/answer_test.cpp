#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gaibu/JwwGaibu.h"

namespace {

using gaibu::TJGdata;

// A host file whose current attributes are layer group 1, layer 5, colour 3, line
// type 2, width 4, text style 2 and a font of its own, and whose last lines (its own
// entities) leave other attributes pending.
const char kHost[] =
    "\xEF\xBB\xBF"  // UTF-8, for the font names
    "hs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\n"
    "hcw 2 4 2.5 3 4 5 6 7 8 10\r\nhch 2 4 2.5 3 4 5 6 7 8 10\r\n"
    "hcd 0 1 0 0 0 0 0 0 0 0\r\nhcc 1 5 1 1 1 1 1 1 1 1\r\n"
    "lg1\r\nly5\r\nlc3\r\nlt2\r\nlw4\r\ncn2\r\ncn\"$ＭＳ 明朝\r\n"
    "hp1 0 0\r\nhp2 10 0\r\n"
    "lg7\r\nly9\r\nlc6\r\nlt5\r\nlw1\r\ncn0 1 1 0 7\r\ncn\"$other\r\ncc3\r\nz1\r\npl\r\n"
    "0 0 1 1\r\nci 0 0 5\r\n";

// Both ways of starting an answer: in a state of its own, or in the host's state.
std::unique_ptr<TJGdata> Answer(bool own, const std::string& answer) {
  auto host = std::make_unique<TJGdata>();
  EXPECT_TRUE(host->ReadTempText(kHost));
  if (!own) {
    host->BeginAnswer(*host);
    EXPECT_TRUE(host->ReadTempText(answer));
    return host;
  }
  auto into = std::make_unique<TJGdata>();
  into->BeginAnswer(*host);
  EXPECT_TRUE(into->ReadTempText(answer));
  return into;
}

// An answer without attribute lines draws in the host's current attributes, not in
// those its file's last lines left pending; the host's entities are not its.
TEST(Answer, StartsFromTheHostsCurrentAttributes) {
  for (bool own : {true, false}) {
    SCOPED_TRACE(own ? "a state of its own" : "the host's state");
    auto a = Answer(own, "0 0 10 0\r\nch 0 0 1 0 \"x\r\npt 1 1 1 0 2\r\n");
    ASSERT_EQ(a->EntN, 3);
    const gaibu::TJwwEntAttr& line = a->EntLine[0].att;
    EXPECT_EQ(line.LGrp, 1);
    EXPECT_EQ(line.Lay, 5);
    EXPECT_EQ(line.Col, 3);
    EXPECT_EQ(line.Ltp, 2);
    EXPECT_EQ(line.Wid, 4);
    EXPECT_EQ(line.Attr, 0);
    EXPECT_EQ(a->EntLine[0].CrvNo, 0);
    const gaibu::TJwwEntText& text = a->EntText[0];
    EXPECT_EQ(text.cn, 2);
    EXPECT_EQ(text.mw, 4);
    EXPECT_EQ(text.md, 1);
    EXPECT_EQ(text.att.Col, 5);
    EXPECT_EQ(text.cc, 0);
    EXPECT_TRUE(text.fo == u"ＭＳ 明朝");
    EXPECT_EQ(a->EntMark[0].att.Col, 3);
    EXPECT_EQ(a->IPointN, 2);
    EXPECT_EQ(a->LGrpScale[1], 1);
  }
}

// The answer's own attribute lines change what its entities take, and never the
// host's current attributes.
TEST(Answer, ItsOwnAttributeLinesHold) {
  for (bool own : {true, false}) {
    auto a = Answer(own, "lg2\r\nly3\r\nlc4\r\nlt5\r\ncn1\r\n0 0 1 0\r\nch 0 0 1 0 \"x\r\n");
    ASSERT_EQ(a->EntN, 2);
    const gaibu::TJwwEntAttr& line = a->EntLine[0].att;
    EXPECT_EQ(line.LGrp, 2);
    EXPECT_EQ(line.Lay, 3);
    EXPECT_EQ(line.Col, 4);
    EXPECT_EQ(line.Ltp, 5);
    EXPECT_EQ(a->EntText[0].cn, 1);
    EXPECT_EQ(a->CurLGrp, 1);
    EXPECT_EQ(a->CurLay, 5);
    EXPECT_EQ(a->CurCol, 3);
    EXPECT_EQ(a->CurLtp, 2);
    EXPECT_EQ(a->CurMjs, 2);
  }
}

// A state of its own holds, field for field, what the host's state keeps of
// itself: nothing of the header is left behind.
TEST(Answer, AStateOfItsOwnIsTheHostsStateWithoutItsEntities) {
  for (const char* answer : {"", "lc9\r\n0 0 1 0\r\n"}) {
    EXPECT_EQ(gaibu::DumpJson(*Answer(true, answer)), gaibu::DumpJson(*Answer(false, answer)));
  }
}

}  // namespace
