#include "dimension/chain_values.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "chain_fixture.h"
#include "render/scene.h"

namespace dim_test {
namespace {

using dimension::kLeaveInPlace;
using dimension::kMoveOut;

// ---- What the host draws, as geometry ------------------------------------------------

// A value's box: its baseline from o along u for length, its height along v.
struct TextBox {
  render::Point o, u, v;
  double length = 0, height = 0;
  std::u16string text;

  render::Point Local(render::Point p) const {
    const double dx = p.x - o.x, dy = p.y - o.y;
    return {dx * u.x + dy * u.y, dx * v.x + dy * v.y};
  }
  render::Point At(double along, double up) const {
    return {o.x + along * u.x + up * v.x, o.y + along * u.y + up * v.y};
  }
};

// Whether the segment from a to b passes through the inside of the box shrunk by
// inset on every side (touching its edge is not passing through).
bool Enters(const TextBox& box, render::Point a, render::Point b, double inset) {
  const render::Point p = box.Local(a), q = box.Local(b);
  double t0 = 0, t1 = 1;
  const double lo[2] = {inset, inset}, hi[2] = {box.length - inset, box.height - inset};
  const double from[2] = {p.x, p.y}, d[2] = {q.x - p.x, q.y - p.y};
  for (int k = 0; k < 2; ++k) {
    if (d[k] == 0) {
      if (from[k] <= lo[k] || from[k] >= hi[k]) return false;
      continue;
    }
    double ta = (lo[k] - from[k]) / d[k], tb = (hi[k] - from[k]) / d[k];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
  }
  return t1 - t0 > 1e-12;
}

bool CircleEnters(const TextBox& box, render::Point c, double r, double inset) {
  const render::Point p = box.Local(c);
  const double dx = std::max({0.0, -p.x, p.x - box.length});
  const double dy = std::max({0.0, -p.y, p.y - box.height});
  return std::hypot(dx, dy) < r - inset;
}

// Two parallel boxes nearer than gap to each other.
bool Near(const TextBox& a, const TextBox& b, double gap) {
  double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
  for (double along : {0.0, b.length})
    for (double up : {0.0, b.height}) {
      const render::Point p = a.Local(b.At(along, up));
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
  return x0 < a.length + gap && x1 > -gap && y0 < a.height + gap && y1 > -gap;
}

// Everything a drawing holds, as the renderer's scene draws it.
struct Picture final : render::Canvas {
  std::vector<std::pair<render::Point, render::Point>> lines;
  std::vector<std::pair<render::Point, double>> circles;
  std::vector<TextBox> values;

  void Shape(const render::Paint&, const render::Path& path) override {
    render::Point first, last;
    for (const render::Step& s : path) {
      if (s.kind == render::Step::Move) {
        first = last = s.p;
      } else if (s.kind == render::Step::Close) {
        lines.push_back({last, first});
        last = first;
      } else {
        lines.push_back({last, s.p});
        last = s.p;
      }
    }
  }
  void Circle(const render::Paint&, render::Point c, double r) override { circles.push_back({c, r}); }
  void Dot(int, render::Point) override {}
  void Text(const render::TextRun& run) override {
    const render::Point u = render::CosSin(run.angle);
    values.push_back({run.start, u, {-u.y, u.x}, run.length, run.height, std::u16string(run.text)});
  }
};

// The command lines in g's buffer as the host carries them out, in its scales
// and text styles.
std::unique_ptr<gaibu::TJGdata> Answer(const gaibu::TJGdata& written) {
  std::u16string text;
  for (int i = 0; i < written.t_MemN; ++i) text += written.t_Mem[i] + u"\r\n";
  auto read = std::make_unique<gaibu::TJGdata>();
  read->BeginAnswer(written);
  std::string bytes = "\xEF\xBB\xBF";  // UTF-8, as the host reads it back
  bytes += platform::Utf16ToUtf8(text);
  EXPECT_TRUE(read->ReadTempText(bytes));
  return read;
}

Picture PictureOf(const gaibu::TJGdata& written) {
  Picture picture;
  const auto answer = Answer(written);
  render::DrawEntities(*answer, picture);
  return picture;
}

// The barbs a value may stand over: lines no longer than a barb that start on the
// dimension line its value offset below the value (a line arrow at the end of a
// segment as short as the value is long).
struct Gap {
  double offset = 0.5;  // the value offset, drawing units
  double barb = 3;      // a barb's length, drawing units
};

bool BarbInGap(const TextBox& box, render::Point from, render::Point to, const Gap& gap) {
  const double tolerance = 1e-7 * box.height;
  return std::fabs(box.Local(from).y + gap.offset) < tolerance &&
         std::hypot(to.x - from.x, to.y - from.y) <= gap.barb + tolerance;
}

// What makes a value unreadable: another value nearer than a tenth of their height,
// or a line or a marker of the chain entering it but the barbs of its own
// dimension line's arrows within its value offset. A leader only touches its
// value's box, the dimension line stands its value offset below it.
struct Fault {
  std::size_t value, other;  // other: the second value, or SIZE_MAX
  std::string what;
  std::size_t line = SIZE_MAX;  // the line that enters the value, if one does
};

template <class... Parts>
std::string Said(const Parts&... parts) {
  std::ostringstream out;
  (out << ... << parts);
  return out.str();
}

std::vector<Fault> FaultsOf(const Picture& p, const Gap& gap) {
  const double tolerance = 1e-7;
  std::vector<Fault> faults;
  for (std::size_t i = 0; i < p.values.size(); ++i) {
    const TextBox& a = p.values[i];
    const std::string name = platform::Utf16ToUtf8(a.text);
    for (std::size_t j = i + 1; j < p.values.size(); ++j)
      if (Near(a, p.values[j], a.height / 10 * (1 - 1e-9)))
        faults.push_back({i, j, Said(name, " and ", platform::Utf16ToUtf8(p.values[j].text), " stand too near")});
    for (std::size_t k = 0; k < p.lines.size(); ++k) {
      const auto& [from, to] = p.lines[k];
      if (Enters(a, from, to, tolerance * a.height) && !BarbInGap(a, from, to, gap))
        faults.push_back({i, SIZE_MAX,
                          Said(name, " is crossed by the line from (", from.x, ", ", from.y, ") to (", to.x,
                               ", ", to.y, ")"),
                          k});
    }
    for (const auto& [c, r] : p.circles)
      if (CircleEnters(a, c, r, tolerance * a.height))
        faults.push_back({i, SIZE_MAX, Said(name, " is entered by the marker at (", c.x, ", ", c.y, ")")});
  }
  return faults;
}

void ExpectReadable(const Picture& p, const Gap& gap = {}) {
  for (const Fault& f : FaultsOf(p, gap)) ADD_FAILURE() << f.what;
}

// The lines of the drawing that end on the middle of a long edge of box: its leader.
std::vector<std::pair<render::Point, render::Point>> LeadersOf(const Picture& p, const TextBox& box) {
  std::vector<std::pair<render::Point, render::Point>> out;
  for (const auto& line : p.lines)
    for (double up : {0.0, box.height}) {
      const render::Point m = box.At(box.length / 2, up);
      if (std::hypot(line.second.x - m.x, line.second.y - m.y) < 1e-6 * box.height) out.push_back(line);
    }
  return out;
}

class ChainValuesTest : public ChainTest {
 protected:
  // The chain drawn with the choice given, as the host draws it.
  Picture Draw(gaibu::TJGdata& state, const DimSettings& s, ChainSettings c) {
    RecordingHost h;
    EXPECT_TRUE(dimension::RunChainProc(s, c, state, h, ExchangeFile()));
    return PictureOf(state);
  }
  static ChainSettings Moving(bool overall = false, double spacing = 8) {
    return {.overall = overall, .overallSpacing = spacing, .unfitValues = kMoveOut};
  }
  static ChainSettings Leaving(bool overall = false, double spacing = 8) {
    return {.overall = overall, .overallSpacing = spacing, .unfitValues = kLeaveInPlace};
  }
};

// ---- The fit ------------------------------------------------------------------------

struct FitCase {
  double w, h, g, cot, L;
  bool fits;
};

// w + h + 2·max(|g|, |g + h|)·|cot phi| <= L, exactly at the boundary and a hair
// either side of it, with square and slanted extension lines.
TEST(ChainValueFit, TheBoxStaysHalfItsHeightClearOfBothExtensionLines) {
  const double below = -1;
  auto hairBelow = [below](double v) { return std::nextafter(v, below); };
  const FitCase cases[] = {
      {4.5, 3, 0.5, 0, 7.5, true},
      {4.5, 3, 0.5, 0, hairBelow(7.5), false},
      {4.5, 3, 0.5, 0, 100, true},
      {6, 3, 0.5, 0.5, 12.5, true},  // 6 + 3 + 2 · 3.5 · 0.5
      {6, 3, 0.5, 0.5, hairBelow(12.5), false},
      {6, 3, 0.5, -0.5, 12.5, true},
      {6, 3, -4, 0.5, 13, true},  // the box below the line: 4 off it at its far edge
      {6, 3, -4, 0.5, hairBelow(13), false},
      {6, 3, -1.5, 2, 15, true},  // the line through the box's middle
      {600, 200, 50, 0.5, 1050, true},  // at 1:100
      {600, 200, 50, 0.5, 1049.999, false},
  };
  for (const FitCase& c : cases) {
    dimension::BuiltDimension dim;
    dim.geo.s = 1;
    dim.geo.L = c.L;
    dim.vt.textExtent = c.w;
    dim.vt.H = c.h;
    EXPECT_EQ(dimension::ValueFits(dim, c.g, c.cot), c.fits)
        << "w " << c.w << " h " << c.h << " g " << c.g << " cot " << c.cot << " L " << c.L;
  }
}

// Through the chain: an inner segment exactly as long as its value needs keeps the
// chain's bytes as "そのまま" writes them; a hair shorter, its value moves.
TEST_F(ChainValuesTest, AValueAtTheFitBoundaryStaysWhereItIs) {
  struct Case {
    const char* name;
    double L;  // "7.5": 4.5 long, 3 high
    bool moves;
  };
  const Case cases[] = {{"exactly", 7.5, false}, {"a hair shorter", 7.4999999, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Point> row = {{0, 0}, {100, 0}, {100 + c.L, 0}, {200 + c.L, 0}};
    auto moving = Host(row, {0, 20});
    auto leaving = Host(row, {0, 20});
    EXPECT_EQ(Chain(*moving, Defaults(), Moving()) != Chain(*leaving, Defaults()), c.moves);
  }
}

// ---- Values beyond an end of the row ------------------------------------------------

struct BeyondCase {
  const char* name;
  std::vector<Point> row;
  Point position;
  int kind;          // both end kinds
  bool atStart;      // beyond M1, else beyond Mk
  std::size_t text;  // which value, in drawing order
  double room;       // how far beyond its end the value starts
};

// A value that does not fit at the first or the last segment stands beyond that
// end of the row: the single construction with its fourth point on the dimension
// line beyond the end by the end's marker length and half the value's height, and
// by the extension line's lean where it leans towards the value.
TEST_F(ChainValuesTest, EndValuesStandBeyondTheEndOfTheRow) {
  const double arrow = 3 * std::cos(15 * std::numbers::pi / 180);  // 2.8978
  const BeyondCase cases[] = {
      {"first segment", {{0, 0}, {3, 0}, {103, 0}}, {0, 20}, 0, true, 0, arrow + 1.5},
      {"last segment", {{0, 0}, {100, 0}, {103, 0}}, {0, 20}, 0, false, 1, arrow + 1.5},
      {"two points", {{0, 0}, {3, 0}}, {0, 20}, 0, false, 0, arrow + 1.5},
      {"two points, below, leftwards", {{3, 0}, {0, 0}}, {3, -20}, 0, false, 0, arrow + 1.5},
      // Lines leaning by 1/2 towards the value: its far edge 3.5 off the line.
      {"leaning towards the value", {{0, 0}, {100, 0}, {103, 0}}, {10, 20}, 0, false, 1,
       arrow + 1.5 + 1.75},
      {"leaning away from the value", {{0, 0}, {100, 0}, {103, 0}}, {-10, 20}, 0, false, 1,
       arrow + 1.5},
      {"triangles", {{0, 0}, {3, 0}, {103, 0}}, {0, 20}, 1, true, 0, 7.5 + 1.5},
      {"vertical row", {{0, 0}, {0, 100}, {0, 103}}, {-20, 0}, 0, false, 1, arrow + 1.5},
  };
  for (const BeyondCase& c : cases) {
    SCOPED_TRACE(c.name);
    DimSettings s = Defaults();
    s.startKind = s.endKind = c.kind;
    auto state = Host(c.row, c.position);
    const Lines_t drawn = Chain(*state, s, Moving());
    // The segment's own four points as the chain makes them, its value moved.
    const std::vector<DimPoints> segments = SegmentsOf(c.row, c.position);
    DimPoints p = c.atStart ? segments.front() : segments.back();
    const Point from = c.atStart ? Point{p.P1.x + p.P3.x - p.P2.x, p.P1.y + p.P3.y - p.P2.y} : p.P3;
    const Point other = c.atStart ? p.P3 : Point{p.P1.x + p.P3.x - p.P2.x, p.P1.y + p.P3.y - p.P2.y};
    const double len = std::hypot(from.x - other.x, from.y - other.y);
    p.P4 = {from.x + (from.x - other.x) / len * c.room, from.y + (from.y - other.y) / len * c.room};
    const Lines_t single = Single(s, p);
    // The value and the end beyond which it stands (its run-on under the value,
    // then the marker) as the single run draws them, to rounding: the chain forms
    // the fourth point in extended precision.
    auto textAt = [](const Lines_t& lines, std::size_t nth) {
      std::size_t seen = 0;
      for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind("text", 0) == 0 && seen++ == nth) return i;
      return lines.size();
    };
    const std::size_t endLines = c.kind == 0 ? 3 : 2;
    const std::size_t mine = textAt(drawn, c.text), theirs = textAt(single, 0);
    ASSERT_LT(mine, drawn.size());
    std::vector<std::pair<std::string, std::string>> same = {{drawn[mine], single[theirs]}};
    for (std::size_t k = 0; k < endLines; ++k) {
      const std::size_t a = c.atStart ? mine + 1 + k : drawn.size() - endLines + k;
      const std::size_t b = c.atStart ? theirs + 1 + k : single.size() - endLines + k;
      same.push_back({drawn[a], single[b]});
    }
    for (const auto& [a, b] : same) {
      EXPECT_EQ(a.substr(0, a.find(']')), b.substr(0, b.find(']')));
      ExpectNumbers(a.substr(a.find(']') + 2), NumbersOf(b), 1e-9);
    }
  }
}


// ---- Values on leaders ------------------------------------------------------------------

struct LeaderCase {
  const char* name;
  double degrees;  // the row's direction
  double side;     // +1: Q to the row's left, -1: to its right
  double lean;     // Q's offset along the row, for slanted extension lines
};

// Any other value that does not fit stands on a leader from the middle of its
// dimension line to the middle of its box's edge that faces the line, on the side
// of the line away from the measured points, reading as before; the leader is the
// line drawn right after the value, and the value is clear of everything.
TEST_F(ChainValuesTest, InnerValuesStandOnLeadersAwayFromThePoints) {
  const LeaderCase cases[] = {
      {"along +x, Q above", 0, 1, 0},      {"along +x, Q below", 0, -1, 0},
      {"along -x, Q above", 180, -1, 0},   {"along -x, Q below", 180, 1, 0},
      {"up, Q left", 90, 1, 0},            {"up, Q right", 90, -1, 0},
      {"down, Q left", 270, -1, 0},        {"down, Q right", 270, 1, 0},
      {"135 degrees", 135, 1, 0},          {"135 degrees, other side", 135, -1, 0},
      {"315 degrees, slanted", 315, 1, 10}, {"30 degrees, slanted", 30, -1, -12},
  };
  for (const LeaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    const double ux = std::cos(c.degrees * std::numbers::pi / 180);
    const double uy = std::sin(c.degrees * std::numbers::pi / 180);
    auto at = [&](double along, double off) {
      return Point{along * ux - off * uy, along * uy + off * ux};
    };
    const std::vector<Point> row = {at(0, 0), at(100, 0), at(103, 0), at(203, 0)};
    const Point q = at(c.lean, 20 * c.side);
    auto moving = Host(row, q);
    auto leaving = Host(row, q);
    const Picture moved = Draw(*moving, Defaults(), Moving());
    const Picture left = Draw(*leaving, Defaults(), Leaving());
    ASSERT_EQ(moved.values.size(), 3u);
    ExpectReadable(moved);
    const TextBox& value = moved.values[1];
    EXPECT_TRUE(value.text == u"3");
    EXPECT_NEAR(value.u.x, left.values[1].u.x, 1e-12);
    EXPECT_NEAR(value.u.y, left.values[1].u.y, 1e-12);
    // Its leader, from the middle of the segment's dimension line.
    const auto leaders = LeadersOf(moved, value);
    ASSERT_EQ(leaders.size(), 1u);
    const Point foot = {(row[1].x + row[2].x) / 2 + q.x, (row[1].y + row[2].y) / 2 + q.y};
    EXPECT_NEAR(leaders[0].first.x, foot.x, 1e-9);
    EXPECT_NEAR(leaders[0].first.y, foot.y, 1e-9);
    // The whole box beyond the dimension line, seen from the measured points.
    const Point away = {-uy * c.side, ux * c.side};
    for (double along : {0.0, value.length})
      for (double up : {0.0, value.height}) {
        const render::Point corner = value.At(along, up);
        EXPECT_GT((corner.x - q.x) * away.x + (corner.y - q.y) * away.y, 2) << along << " " << up;
      }
  }
}

// Narrow segments side by side, next to the overall dimension, at its spacing and
// at one too small for anything between the rows: every value readable, each one
// moved on a leader of its own, none of them crossing another.
TEST_F(ChainValuesTest, NarrowSegmentsSideBySide) {
  struct Case {
    const char* name;
    std::vector<double> spans;
    bool overall;
    double spacing;
  };
  const Case cases[] = {
      {"two", {100, 3, 3, 100}, false, 8},
      {"three", {100, 3, 3, 3, 100}, false, 8},
      {"five, different lengths", {100, 2, 5, 1, 4, 3, 100}, false, 8},
      {"at both ends", {3, 3, 100, 3, 3}, false, 8},
      {"next to the overall dimension", {100, 3, 3, 100}, true, 8},
      {"three next to a close overall dimension", {100, 3, 3, 3, 100}, true, 5},
      {"a short chain and its overall dimension", {2, 2, 2}, true, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Point> row = {{0, 0}};
    for (double span : c.spans) row.push_back({row.back().x + span, 0});
    auto state = Host(row, {0, 20});
    const Picture p = Draw(*state, Defaults(), Moving(c.overall, c.spacing));
    ExpectReadable(p);
    std::vector<std::pair<render::Point, render::Point>> leaders;
    for (const TextBox& v : p.values) {
      const auto mine = LeadersOf(p, v);
      EXPECT_LE(mine.size(), 1u);
      leaders.insert(leaders.end(), mine.begin(), mine.end());
    }
    for (std::size_t i = 0; i < leaders.size(); ++i)
      for (std::size_t j = i + 1; j < leaders.size(); ++j) {
        const auto [a, b] = leaders[i];
        const auto [e, f] = leaders[j];
        auto side = [](render::Point o, render::Point p1, render::Point p2) {
          return (p1.x - o.x) * (p2.y - o.y) - (p1.y - o.y) * (p2.x - o.x);
        };
        EXPECT_FALSE(side(a, b, e) * side(a, b, f) < 0 && side(e, f, a) * side(e, f, b) < 0)
            << "leaders " << i << " and " << j << " cross";
      }
  }
}

// ---- Joints -------------------------------------------------------------------------------

struct JointCase {
  const char* name;
  std::vector<double> at;  // the measured points along +x
  int startKind, endKind;
  std::vector<std::string> marks;  // "x code" of every point marker, in order
  int barbs;                       // lines of line arrows and run-ons beside the dimension lines
};

// Where both segments at a point have reversed ends, line arrows become one dot
// written by the segment before, other kinds that segment's end alone; neither
// runs its line on there. Where only one is reversed and the kinds are the same,
// it writes nothing there. A row that turns back keeps its ends.
TEST_F(ChainValuesTest, CrowdedJointsAreDrawnOnce) {
  const JointCase cases[] = {
      // 100 | 2 | 2 | 100: only the two outer segments' arrows, and a dot at 102.
      {"line arrows", {0, 100, 102, 104, 204}, 0, 0, {"102 7"}, 8},
      {"circles", {0, 100, 102, 104, 204}, 4, 4, {"0 4", "100 4", "102 4", "104 4", "204 4"}, 0},
      // At 100 and 104 the kinds differ, so both ends and the run-ons stay there.
      {"dots and circles", {0, 100, 102, 104, 204}, 7, 4,
       {"0 7", "100 4", "100 7", "102 4", "104 4", "104 7", "204 4"}, 2},
      // 100 | 2 back | 2 back: the turn at 100 is left alone, 98 gets the dot.
      {"a row turning back", {0, 100, 98, 96}, 0, 0, {"98 7"}, 4 + 2 + 1 + 2 + 1},
  };
  for (const JointCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Point> row;
    for (double x : c.at) row.push_back({x, 0});
    DimSettings s = Defaults();
    s.startKind = c.startKind;
    s.endKind = c.endKind;
    s.styleChoice = 0;  // the host's current style, 3 high: no value fits at 2
    auto state = Host(row, {0, 20});
    const Lines_t drawn = Chain(*state, s, Moving());
    std::vector<std::string> marks;
    int beside = 0;
    for (const std::string& e : drawn) {
      if (e.rfind("mark", 0) == 0) {
        const std::vector<double> n = NumbersOf(e);
        marks.push_back(Num(std::round(n[0] * 1e6) / 1e6) + " " + Num(n[4]));
      } else if (e.rfind("line", 0) == 0) {
        const std::vector<double> n = NumbersOf(e);
        // On the dimension line's row and not the whole of one segment's line.
        const bool onRow = std::fabs(n[1] - 20) < 1e-9;
        const bool dimensionLine = std::fabs(n[3] - 20) < 1e-9 &&
            std::find_if(c.at.begin(), c.at.end(), [&](double x) { return std::fabs(n[2] - x) < 1e-9; }) != c.at.end() &&
            std::fabs(n[0] - n[2]) > 1e-9;
        if (onRow && !dimensionLine && std::fabs(n[3] - 20) < 2) ++beside;
      }
    }
    std::sort(marks.begin(), marks.end(), [](const std::string& a, const std::string& b) {
      return std::stod(a) != std::stod(b) ? std::stod(a) < std::stod(b) : a < b;
    });
    EXPECT_EQ(marks, c.marks);
    EXPECT_EQ(beside, c.barbs);
  }
}

// ---- Rows a drafter dimensions --------------------------------------------------------

// A row as drafters dimension walls: a 910/455 module with narrow pieces between,
// at a scale, in a text style, in a direction, the position on either side.
struct GeneratedRow {
  std::vector<Point> points;
  Point position;
  double scale;
  int style;
  DimSettings settings;
  ChainSettings chain;
  std::string name;
};

GeneratedRow Generate(std::mt19937& random) {
  static const double kSpans[] = {910, 910, 455, 455, 1820, 300, 200, 150, 100, 100, 50};
  static const double kScales[] = {20, 30, 50, 100};
  static const double kDirections[] = {0, 30, 90, 150, 180, 225, 270, 333};
  auto pick = [&random](auto& list) {
    return list[std::uniform_int_distribution<std::size_t>(0, std::size(list) - 1)(random)];
  };
  GeneratedRow r;
  r.scale = pick(kScales);
  // Text of 2 to 3 paper mm, at 1:100 of 2 or 2.5: larger text over pieces of 50
  // at such a scale has nowhere near to go.
  r.style = std::uniform_int_distribution<int>(1, r.scale >= 100 ? 2 : 3)(random);
  const double degrees = pick(kDirections);
  const double ux = std::cos(degrees * std::numbers::pi / 180);
  const double uy = std::sin(degrees * std::numbers::pi / 180);
  const int spans = std::uniform_int_distribution<int>(2, 12)(random);
  double along = 0;
  r.points.push_back({0, 0});
  for (int i = 0; i < spans; ++i) {
    along += pick(kSpans);
    r.points.push_back({along * ux, along * uy});
  }
  // The dimension line 10 to 25 paper mm off the row, square or slanted.
  const double off = std::uniform_real_distribution<double>(10, 25)(random) * r.scale *
                     (random() % 2 ? 1 : -1);
  const double slant = (random() % 3) == 0 ? off * (random() % 2 ? 0.5 : -0.4) : 0;
  r.position = {slant * ux - off * uy, slant * uy + off * ux};
  r.settings = DimSettings{};
  r.settings.styleChoice = r.style;
  r.settings.valueOffset = 1;  // above the barbs of the arrows (0.78)
  const int ends = static_cast<int>(random() % 3);
  r.settings.startKind = r.settings.endKind = ends == 2 ? 7 : 0;
  r.settings.dimensionEntity = random() % 4 == 0;
  r.chain.overall = random() % 2 == 0;
  r.chain.overallSpacing = random() % 2 ? 8 : 10;
  r.name = std::to_string(spans) + " spans at 1:" + std::to_string(static_cast<int>(r.scale)) +
           ", style " + std::to_string(r.style) + ", " + std::to_string(static_cast<int>(degrees)) +
           " degrees, off " + std::to_string(off) + " slant " + std::to_string(slant) +
           (ends == 2 ? ", dots" : "") + (r.settings.dimensionEntity ? ", entities" : "") +
           (r.chain.overall ? ", overall" : "");
  return r;
}

// Generated rows drawn through the renderer: no value is crossed by a line of the
// chain or stands over another value, and every value stands where "そのまま" puts
// it, or beyond an end of the row, or at the end of a leader of its own.
TEST_F(ChainValuesTest, GeneratedRowsReadAtEverySpan) {
  std::mt19937 random(482);
  const double heights[] = {0, 2, 2.5, 3};
  int moved = 0, beyond = 0;
  std::vector<std::string> crowdedRows;
  for (int n = 0; n < 150; ++n) {
    const GeneratedRow r = Generate(random);
    SCOPED_TRACE(r.name);
    auto host = [&] {
      auto state = Host(r.points, r.position, r.scale);
      for (int k = 1; k <= 3; ++k) state->Mojisyu[k] = {heights[k], heights[k], 0, 2};
      return state;
    };
    auto moving = host();
    auto leaving = host();
    ChainSettings move = r.chain, leave = r.chain;
    move.unfitValues = kMoveOut;
    leave.unfitValues = kLeaveInPlace;
    const Picture p = Draw(*moving, r.settings, move);
    const Picture before = Draw(*leaving, r.settings, leave);
    SCOPED_TRACE(n);
    ASSERT_EQ(p.values.size(), before.values.size());
    // The dimension line's extent along the row, from the first point's end to
    // the last point's.
    const Point first = r.position;
    const Point last = {r.points.back().x + r.position.x - r.points.front().x,
                        r.points.back().y + r.position.y - r.points.front().y};
    const double len = std::hypot(last.x - first.x, last.y - first.y);
    const Point u = {(last.x - first.x) / len, (last.y - first.y) / len};
    const Point q = {r.position.x - r.points.front().x, r.position.y - r.points.front().y};
    const double qAlong = q.x * u.x + q.y * u.y, qAcross = q.x * -u.y + q.y * u.x;
    const double shift = qAlong / std::fabs(qAcross) * r.chain.overallSpacing * r.scale;
    // A value that found no clear place stands, as the search's end, one row
    // further out than every other over its segment's middle, clear or not: on a
    // leader square to the row, the furthest value from it.
    auto outOf = [&](const TextBox& v) {
      const render::Point m = v.At(v.length / 2, v.height / 2);
      return std::fabs((m.x - first.x) * -u.y + (m.y - first.y) * u.x);
    };
    double furthest = 0;
    for (const TextBox& v : p.values) furthest = std::max(furthest, outOf(v));
    auto leftWhereItIs = [&](std::size_t i) {
      if (i >= p.values.size()) return false;
      const auto leaders = LeadersOf(p, p.values[i]);
      if (leaders.size() != 1) return false;
      const auto& [foot, tip] = leaders.front();
      const double along = (tip.x - foot.x) * u.x + (tip.y - foot.y) * u.y;
      return std::fabs(along) < 1e-6 * r.scale && outOf(p.values[i]) >= furthest - 1e-6 * r.scale;
    };
    auto leaderOfOneLeft = [&](std::size_t k) {
      if (k >= p.lines.size()) return false;
      for (std::size_t i = 0; i < p.values.size(); ++i)
        if (leftWhereItIs(i)) {
          const auto [foot, tip] = LeadersOf(p, p.values[i]).front();
          const auto& [from, to] = p.lines[k];
          if (foot.x == from.x && foot.y == from.y && tip.x == to.x && tip.y == to.y) return true;
        }
      return false;
    };
    bool crowded = false;
    for (const Fault& f : FaultsOf(p, {.offset = r.scale, .barb = 3 * r.scale})) {
      if (leftWhereItIs(f.value) || leftWhereItIs(f.other) || leaderOfOneLeft(f.line)) {
        crowded = true;
        continue;
      }
      ADD_FAILURE() << f.what;
    }
    if (crowded) crowdedRows.push_back(r.name);
    for (std::size_t i = 0; i < p.values.size(); ++i) {
      const TextBox& v = p.values[i];
      const TextBox& was = before.values[i];
      if (std::hypot(v.o.x - was.o.x, v.o.y - was.o.y) < 1e-9 * r.scale) continue;
      double lo = INFINITY, hi = -INFINITY;
      for (double along : {0.0, v.length})
        for (double up : {0.0, v.height}) {
          const render::Point c = v.At(along, up);
          const double t = (c.x - first.x) * u.x + (c.y - first.y) * u.y;
          lo = std::min(lo, t), hi = std::max(hi, t);
        }
      // Beyond the chain's line, or beyond the overall dimension's, which slanted
      // extension lines carry along the row by their lean over the row spacing.
      const bool outside = hi <= 0 || lo >= len || (r.chain.overall && (hi <= shift || lo >= len + shift));
      const bool led = LeadersOf(p, v).size() == 1;
      EXPECT_TRUE(outside || led) << platform::Utf16ToUtf8(v.text) << " moved to neither place";
      (led ? moved : beyond) += 1;
    }
  }
  // The rows are narrow enough that both ways of moving are tried many times.
  EXPECT_GT(moved, 100);
  EXPECT_GT(beyond, 50);
  // A value left without a clear place takes a run of narrow segments crowded
  // under the overall dimension's value in large text (six values of 7.5 mm over
  // 12 mm of the row at 1:50): rare among the rows drafters dimension.
  std::string names;
  for (const std::string& name : crowdedRows) names.append("\n  ").append(name);
  EXPECT_LE(crowdedRows.size(), 2u) << "rows with a value left without a clear place:" << names;
}

}  // namespace
}  // namespace dim_test
