// move-lines: an external transformation that moves every line the host handed
// over by a fixed offset and draws it in colour 5, and writes every other entity
// back as it was.
//
// Like any external transformation it takes no command line: the host writes
// JWC_TEMP.TXT beside the executable, starts it, and reads the same file back.
#include <string>

#include "gaibu/JwwGaibu.h"
#include "platform/files.h"

namespace {

constexpr double kDx = 100;
constexpr double kDy = 50;
constexpr int kColour = 5;

}  // namespace

int main() {
  const std::u16string file = platform::ExecutableFolder() + u"JWC_TEMP.TXT";

  gaibu::TJGdata jg;
  // Without the host's file there is nothing to do, and nothing is written: the
  // host then finds its file (if any) unchanged.
  if (jg.LoadTempFile(file) != gaibu::TempFileStatus::Read) return 1;

  // The held entities are plain records: change them, then write them all back.
  for (int i = 0; i < jg.EntLineN; ++i) {
    gaibu::TJwwEntLine& line = jg.EntLine[i];
    line.x1 += kDx;
    line.y1 += kDy;
    line.x2 += kDx;
    line.y2 += kDy;
    line.att.Col = kColour;
  }

  jg.S_Init();  // every attribute is written before the first entity that needs it
  // -1 everywhere: each entity keeps its own attributes; polylines stay polylines.
  jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, 0);
  return jg.SaveTempFile(file) ? 0 : 1;
}
