// The drawing of gaibu-tool svg: every entity kind as its element, colours, line
// types, sizes at the layer group's scale, the view fitted to the drawing, and a
// document that stays well-formed XML whatever the texts hold.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "gaibu/JwwGaibu.h"
#include "support/test_support.h"
#include "tools/svg.h"

namespace gaibu_tool {
namespace {

std::string Svg(std::string_view file) {
  gaibu::TJGdata g;
  EXPECT_TRUE(g.ReadTempText(file));
  return DrawSvg(g);
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Well-formed as far as the writer's output goes: one declaration, elements
// nested, attribute values quoted, no '<' in them, and every '&' an entity.
// Empty when it is; else what is wrong.
std::string XmlFault(std::string_view xml) {
  std::vector<std::string_view> open;
  int roots = 0;
  auto entityAt = [&](std::size_t i) {
    for (std::string_view e : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"}) {
      if (xml.substr(i, e.size()) == e) return true;
    }
    return false;
  };
  std::size_t i = 0;
  if (!xml.starts_with("<?xml ")) return "no declaration";
  i = xml.find("?>") + 2;
  while (i < xml.size()) {
    if (xml[i] == '&') {
      if (!entityAt(i)) return "bare & at " + std::to_string(i);
      ++i;
    } else if (xml[i] != '<') {
      if (open.empty() && xml[i] != '\n') return "text outside the root at " + std::to_string(i);
      ++i;
    } else if (xml.substr(i, 2) == "</") {
      std::size_t end = xml.find('>', i);
      if (end == std::string_view::npos || open.empty()) return "stray end tag";
      if (xml.substr(i + 2, end - i - 2) != open.back()) return "end tag of another element";
      open.pop_back();
      i = end + 1;
    } else {
      std::size_t name = i + 1, p = name;
      while (p < xml.size() && std::isalpha(static_cast<unsigned char>(xml[p]))) ++p;
      if (p == name) return "no element name at " + std::to_string(i);
      std::string_view element = xml.substr(name, p - name);
      for (;;) {
        while (p < xml.size() && xml[p] == ' ') ++p;
        if (p >= xml.size()) return "unfinished tag";
        if (xml[p] == '>' || xml.substr(p, 2) == "/>") break;
        std::size_t eq = xml.find('=', p);
        if (eq == std::string_view::npos || xml[eq + 1] != '"') return "unquoted attribute";
        std::size_t close = xml.find('"', eq + 2);
        if (close == std::string_view::npos) return "unfinished attribute";
        for (std::size_t k = eq + 2; k < close; ++k) {
          if (xml[k] == '<') return "'<' in an attribute";
          if (xml[k] == '&' && !entityAt(k)) return "bare & in an attribute";
        }
        p = close + 1;
      }
      if (open.empty()) ++roots;
      if (xml[p] == '>') {
        open.push_back(element);
        i = p + 1;
      } else {
        i = p + 2;
      }
    }
  }
  if (!open.empty()) return "unclosed element";
  return roots == 1 ? "" : "not one root";
}

// Every entity kind of the fixture, in the order read, as the element the host's
// drawing of it becomes.
TEST(Svg, DrawsEveryEntityKind) {
  const std::string svg = Svg(test_support::ReadBytes(K482_TEST_DATA "/every_kind.txt"));
  EXPECT_EQ(XmlFault(svg), "");
  const char* elements[] = {
      // a line, colour 2 (black), solid
      "<g fill=\"none\" stroke=\"#000000\" stroke-width=\"0.507375\">\n<path d=\"M0 0L100 0\"/>",
      // a circle and an arc, flattened to a half and tilted by 30 degrees, colour 3,
      // line type 2, width 3
      "<g fill=\"none\" stroke=\"#00c000\" stroke-width=\"1.522125\" stroke-dasharray=\"4.059 "
      "2.0295\">\n<circle cx=\"50\" cy=\"-50\" r=\"25\"/>\n"
      "<path d=\"M8.66025403784439 -5A10 5 -30 0 0 -2.5 -4.33012701892219\"/>",
      // a point and a marker of code 3 (a circle) at size 2, point colour 5
      "<g fill=\"#c000c0\">\n<circle cx=\"10\" cy=\"-20\" r=\"0.7610625\"/>",
      "<circle cx=\"30\" cy=\"-40\" r=\"2.5\"/>",
      // texts of the free-size style 2.5 x 3 with spacing 0.5 in its colour 4, the
      // second turned by 90 degrees
      "<g fill=\"#c0c000\" font-family=\"'ＭＳ 明朝', 'Noto Sans CJK JP', sans-serif\">\n"
      "<text x=\"1\" y=\"-2\" font-size=\"3\" textLength=\"12\" "
      "lengthAdjust=\"spacingAndGlyphs\">縦 text </text>",
      "transform=\"rotate(-90 5 -5)\"> leading blank</text>",
      // the dimension: its line and its value in style 5 (5 x 5, colour 2)
      "<path d=\"M0 30L364 30\"/>",
      "<text x=\"170\" y=\"28\" font-size=\"5\" textLength=\"13.75\" "
      "lengthAdjust=\"spacingAndGlyphs\">3,640</text>",
      // the block by its insertion point and name
      "<path d=\"M-0.25 -2L2.25 -2M1 -0.75L1 -3.25\"/>", ">扉 W800</text>",
      // the solids in their RGB value 12632256: band, triangle, quadrilateral,
      // sector, segment, ring, ring sector
      "<g fill=\"none\" stroke=\"#c0c0c0\" stroke-width=\"1.522125\">\n<path d=\"M0 0L10 0\"/>",
      "<g fill=\"#c0c0c0\">\n<path d=\"M0 0L10 0L10 -10Z\"/>\n"
      "<path d=\"M0 0L10 0L10 -10L0 -10Z\"/>\n"
      "<path d=\"M0 0L5 0A5 5 0 0 0 0 -5Z\"/>\n"
      "<path d=\"M5 0A5 5 0 0 0 0 -5Z\"/>\n"
      "<path d=\"M5 0A5 5 0 0 0 -5 0A5 5 0 0 0 5 0ZM2 0A2 2 0 0 1 -2 0A2 2 0 0 1 2 0Z\"/>\n"
      "<path d=\"M4.82962913144534 -1.2940952255126A5 2.5 -15 0 0 -0.647047612756302 "
      "-2.41481456572267L-0.258819045102521 -0.965925826289068A2 1 -15 0 1 1.93185165257814 "
      "-0.517638090205041Z\"/>",
      // a solid of colour 6 (blue), then the polyline's lines
      "<g fill=\"none\" stroke=\"#0000ff\" stroke-width=\"1.522125\">\n<path d=\"M20 0L30 0\"/>",
      "<path d=\"M10 -10L0 0\"/>",
  };
  for (const char* element : elements) EXPECT_TRUE(Has(svg, element)) << element << "\n" << svg;
}

// The view holds the drawing and a twentieth of its larger side around it, white,
// at most 800 pixels on a side; strokes are a pixel wide.
TEST(Svg, FitsTheViewToTheDrawing) {
  const std::string svg = Svg("0 0 100 0\r\n0 0 0 50\r\n");
  EXPECT_TRUE(Has(svg, "width=\"800\" height=\"436\" viewBox=\"-5 -55 110 60\">\n"
                       "<rect x=\"-5\" y=\"-55\" width=\"110\" height=\"60\" fill=\"#ffffff\"/>"))
      << svg;
  EXPECT_TRUE(Has(svg, "stroke-width=\"0.1375\"")) << svg;
  // A block's name, drawn at its own length, stays in the view: a square a character
  // (its four characters end at 112.5 of 118.125).
  const std::string block = Svg("0 0 100 0\r\nBL 100 0 \"name\r\n");
  EXPECT_TRUE(Has(block, "viewBox=\"-5.625 -9.375 123.75 16.25\"")) << block;
  const std::string none = Svg("");
  EXPECT_TRUE(Has(none, "viewBox=\"-0.05 -0.05 0.1 0.1\"")) << none;
  EXPECT_EQ(XmlFault(none), "");
}

// Texts and markers are sized in paper millimetres: at the scale of their layer
// group, or as they stand when the coordinates are at paper size ("bz").
TEST(Svg, SizesAtTheLayerGroupsScale) {
  const std::string header = "hs 100 50 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\ncn3\r\n";
  const std::string entities = "lg1\r\nch 0 0 1 0 \"A\r\npt 0 0 2 0 7\r\n";
  const std::string scaled = Svg(header + entities);
  EXPECT_TRUE(Has(scaled, "font-size=\"150\" textLength=\"75\"")) << scaled;
  EXPECT_TRUE(Has(scaled, "<circle cx=\"0\" cy=\"0\" r=\"125\"/>")) << scaled;
  const std::string paper = Svg("bz\r\n" + header + entities);
  EXPECT_TRUE(Has(paper, "font-size=\"3\" textLength=\"1.5\"")) << paper;
  EXPECT_TRUE(Has(paper, "<circle cx=\"0\" cy=\"0\" r=\"2.5\"/>")) << paper;
}

// Colour numbers as the host prints them, a solid's RGB value under colour 10.
TEST(Svg, ColoursOfTheHost) {
  const std::string svg = Svg("lc102\r\n0 0 1 0\r\nlc10 65280\r\nsl 0 0 1 0 1 1\r\nlc7\r\nsl 0 0 1 0 1 1\r\n");
  EXPECT_TRUE(Has(svg, "stroke=\"#ff0000\"")) << svg;
  EXPECT_TRUE(Has(svg, "<g fill=\"#00ff00\">")) << svg;
  EXPECT_TRUE(Has(svg, "<g fill=\"#008080\">")) << svg;
}

// Markup in texts and font names is escaped, characters XML cannot hold are left
// out, and an entity with a number that is no number is left out altogether.
TEST(Svg, StaysWellFormed) {
  gaibu::TJGdata g;
  ASSERT_TRUE(g.ReadTempText("cn\"$It's <b> & \\\r\nch 0 0 1 0 \"a<b & \"c\" ]]>\r\n"
                             "BL 1 1 \"<blk>\r\n"));
  g.A_Text(0, 0, 0, 1, 0, u"x\x01y\xFFFE\xD800z");
  const double inf = std::numeric_limits<double>::infinity();
  g.A_Line(0, 0, inf, 0);
  g.A_Circle(std::nan(""), 0, 5);
  g.A_Text(0, inf, 0, 1, 0, u"far");
  const std::string svg = DrawSvg(g);
  EXPECT_EQ(XmlFault(svg), "") << svg;
  EXPECT_TRUE(Has(svg, "font-family=\"'It\\'s &lt;b&gt; &amp; \\\\', ")) << svg;
  EXPECT_TRUE(Has(svg, ">a&lt;b &amp; &quot;c&quot; ]]&gt;</text>")) << svg;
  EXPECT_TRUE(Has(svg, ">&lt;blk&gt;</text>")) << svg;
  EXPECT_TRUE(Has(svg, ">xy\xEF\xBF\xBDz</text>")) << svg;
  EXPECT_FALSE(Has(svg, "INF")) << svg;
  EXPECT_FALSE(Has(svg, "NAN")) << svg;
  EXPECT_FALSE(Has(svg, ">far<")) << svg;
}

}  // namespace
}  // namespace gaibu_tool
