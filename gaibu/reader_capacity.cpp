#include <new>
#include <string_view>

#include "gaibu/JwwGaibu.h"
#include "gaibu/reader_fields.h"

namespace gaibu {

namespace {

struct KindCounts {
  std::size_t line = 0, circle = 0, text = 0, dim = 0, point = 0, block = 0, solid = 0,
              sldC = 0, sldE = 0, sldO = 0, sldG = 0;
  std::size_t Entities() const {
    return line + circle + text + point + block + solid + sldC + sldE + sldO + sldG;
  }
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Counts the line by its key: a number starts a line record; two-letter keys name
// the other records. Keys of attribute lines count for nothing.
void CountKey(std::string_view line, KindCounts& n) {
  std::size_t at = 0;
  while (at < line.size() && IsBlank(line[at])) ++at;
  std::string_view key = line.substr(at);
  if (key.empty()) return;
  char c0 = key[0];
  if ((c0 >= '0' && c0 <= '9') || c0 == '-' || c0 == '+' || c0 == '.') {
    ++n.line;
    return;
  }
  if (key.size() < 3 || !(IsBlank(key[2]) || key[2] == '"')) return;
  std::string_view k2 = key.substr(0, 2);
  if (k2 == "ci") ++n.circle;
  else if (k2 == "pt") ++n.point;
  else if (k2 == "BL") ++n.block;
  else if (k2 == "sl") ++n.solid;
  else if (k2 == "sc") ++n.sldC;
  else if (k2 == "se") ++n.sldE;
  else if (k2 == "so") ++n.sldO;
  else if (k2 == "sg") ++n.sldG;
  else if (c0 == 'c' && std::string_view("hvsroptkz2").find(key[1]) != std::string_view::npos) {
    ++n.text;
    if (k2 == "cs") ++n.dim;
  }
}

}  // namespace

// Reserved but untouched room costs address space, not memory, so a key that may
// become one of several kinds reserves room in each of them. When even the address
// space is not there, the tables simply grow as they go.
// Lines are cut at LF only: files with lone CRs get a poorer estimate, nothing worse.
void ReserveForFile(TJGdata& g, std::string_view bytes) try {
  KindCounts n;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t end = bytes.find('\n', pos);
    if (end == std::string_view::npos) end = bytes.size();
    CountKey(bytes.substr(pos, end - pos), n);
    pos = end + 1;
  }
  g.EntNo.reserve(n.Entities());
  g.EntLine.reserve(n.line);
  g.EntCirc.reserve(n.circle);
  g.EntArc.reserve(n.circle);
  g.EntText.reserve(n.text);
  g.EntDim.reserve(n.dim);
  g.EntPnt.reserve(n.point);
  g.EntMark.reserve(n.point);
  g.EntBlk.reserve(n.block);
  g.EntSld2.reserve(n.solid);
  g.EntSld3.reserve(n.solid);
  g.EntSld4.reserve(n.solid);
  g.EntSldC.reserve(n.sldC);
  g.EntSldE.reserve(n.sldE);
  g.EntSldO.reserve(n.sldO);
  g.EntSldG.reserve(n.sldG);
} catch (const std::bad_alloc&) {
}

}  // namespace gaibu
