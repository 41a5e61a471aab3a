/*
 * Forwards drawing to the render library.
 */
#include "tools/svg.h"

#include "render/svg.h"

namespace gaibu_tool {

// Without the render:: qualifier this would call itself endlessly.
std::string DrawSvg(const gaibu::TJGdata& g) { return render::DrawSvg(g); }

}  // namespace gaibu_tool
