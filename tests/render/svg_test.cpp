// The SVG back-end: the document's bytes for a small drawing, the view fitted to
// the drawing, and a document that stays well-formed XML whatever the texts hold.
// What is drawn (shapes, sizes, colours, order) is tested on a recording canvas in
// draw_test.cpp.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "gaibu/JwwGaibu.h"
#include "render/svg.h"
#include "support/test_support.h"

namespace {

std::string Svg(std::string_view file) {
  gaibu::TJGdata g;
  EXPECT_TRUE(g.ReadTempText(file));
  return render::DrawSvg(g);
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

// The document's bytes for a drawing of a few kinds: the sheet and the view (110 x
// 60 around 100 x 50, so a pixel is 0.1375), widths and dashes in pixels, a run of
// one paint in one group, y upwards turned downwards, an arc of a tilted ellipse, a
// circle, a whole ring as halves of turns either way (its hole), a dot of 3 pixels,
// a turned text at its drawn length in its font with a CJK font after it, escaped,
// and colours with red in the first byte.
TEST(Svg, TheDocumentsBytes) {
  const std::string svg = Svg(
      "lc102\r\nlt2\r\nlw3\r\n0 0 100 0\r\nlt1\r\nlw1\r\n0 0 0 50\r\n"
      "ci 50 25 10 0 90 0.5 30\r\nci 80 40 5\r\npn5\r\npt 10 20\r\n"
      "cn\"$Arial\r\nch 10 10 1 1 \"A&\r\n"
      "lc10 65280\r\nsl 20 0 30 0 30 10\r\nso 70 20 5 1 0 0 360 2\r\n");
  EXPECT_EQ(svg,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" xml:space=\"preserve\" "
            "width=\"800\" height=\"436\" viewBox=\"-5 -55 110 60\">\n"
            "<rect x=\"-5\" y=\"-55\" width=\"110\" height=\"60\" fill=\"#ffffff\"/>\n"
            "<g stroke-linecap=\"round\" stroke-linejoin=\"round\">\n"
            "<g fill=\"none\" stroke=\"#ff0000\" stroke-width=\"0.4125\" "
            "stroke-dasharray=\"1.1 0.55\">\n"
            "<path d=\"M0 0L100 0\"/>\n"
            "</g>\n"
            "<g fill=\"none\" stroke=\"#ff0000\" stroke-width=\"0.1375\">\n"
            "<path d=\"M0 0L0 -50\"/>\n"
            "<path d=\"M58.6602540378444 -30A10 5 -30 0 0 47.5 -29.3301270189222\"/>\n"
            "<circle cx=\"80\" cy=\"-40\" r=\"5\"/>\n"
            "</g>\n"
            "<g fill=\"#c000c0\">\n"
            "<circle cx=\"10\" cy=\"-20\" r=\"0.20625\"/>\n"
            "</g>\n"
            "<g fill=\"#000000\" font-family=\"'Arial', 'Noto Sans CJK JP', sans-serif\">\n"
            "<text x=\"10\" y=\"-10\" font-size=\"3\" textLength=\"3\" "
            "lengthAdjust=\"spacingAndGlyphs\" transform=\"rotate(-45 10 -10)\">A&amp;</text>\n"
            "</g>\n"
            "<g fill=\"#00ff00\">\n"
            "<path d=\"M20 0L30 0L30 -10Z\"/>\n"
            "<path d=\"M75 -20A5 5 0 0 0 65 -20A5 5 0 0 0 75 -20Z"
            "M72 -20A2 2 0 0 1 68 -20A2 2 0 0 1 72 -20Z\"/>\n"
            "</g>\n"
            "</g>\n"
            "</svg>\n");
  EXPECT_EQ(XmlFault(svg), "");
  // Every entity kind of the fixture makes a well-formed document too.
  EXPECT_EQ(XmlFault(Svg(test_support::ReadBytes(K482_TEST_DATA "/every_kind.txt"))), "");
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
  const std::string svg = render::DrawSvg(g);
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
