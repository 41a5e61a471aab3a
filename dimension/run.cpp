// The run flow the single dimension and the chain share: each computes its drawing
// and refuses what it cannot draw (WriteDimension, WriteChain); the same tail then
// writes it, and the same store hands it to the host.
#include "dimension/Dimension.h"
#include "dimension/chain.h"
#include "dimension/stages.h"

namespace dimension {

void WriteRun(gaibu::TJGdata& g, ConstructionHost& host, const DimSettings& prepared,
              std::span<const Segment> extensions, std::span<const BuiltDimension> dims) {
  host.ShowProgress(u"処理中です");
  WriteCurrentAttributes(g);
  for (const Segment& line : extensions) WritePartLine(g, line);
  for (const BuiltDimension& dim : dims)
    if (!IsZeroLength(dim.geo)) WriteBody(g, prepared, dim);
  RestoreTextStyle(g);
}

bool StoreExchangeFile(gaibu::TJGdata& g, ConstructionHost& host,
                       const std::u16string& exchangeFile) {
  host.ShowProgress(u"ファイル生成中です");
  g.SaveTempFile(exchangeFile);  // a failed store deletes the file; nothing to report
  return true;
}

bool Refuse(ConstructionHost& host, std::u16string_view text) {
  host.Confirm(std::u16string(text));
  return false;
}

bool RunGaibuProc(const DimSettings& settings, gaibu::TJGdata& g, ConstructionHost& host,
                  const std::u16string& exchangeFile) {
  return WriteDimension(settings, g, host) && StoreExchangeFile(g, host, exchangeFile);
}

bool RunChainProc(const DimSettings& settings, const ChainSettings& chain, gaibu::TJGdata& g,
                  ConstructionHost& host, const std::u16string& exchangeFile) {
  return WriteChain(settings, chain, g, host) && StoreExchangeFile(g, host, exchangeFile);
}

}  // namespace dimension
