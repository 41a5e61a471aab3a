#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/codepage.h"

namespace {

// Lines shaped like a large exchange file: mostly ASCII numbers, some Japanese
// texts. 40 MB is the size the host can produce; 4 MB keeps a run short.
std::vector<std::u16string> HostLines(std::size_t totalUnits) {
  const std::u16string samples[] = {
      u"1.25 300.5 -12.75 4096.125",
      u"ch 10 20 1 0 \"寸法線 １２３４ｍｍ 斜め",
      u"lg0",
      u"cn\"$ＭＳ ゴシック",
  };
  std::vector<std::u16string> lines;
  std::size_t units = 0;
  for (std::size_t i = 0; units < totalUnits; ++i) {
    lines.push_back(samples[i % 4]);
    units += lines.back().size() + 2;
  }
  return lines;
}

// Decoding the lines, encoded first with encode, back to UTF-16 with decode.
template <std::string (*Encode)(std::u16string_view), std::u16string (*Decode)(std::string_view)>
void DecodeLines(benchmark::State& state) {
  std::vector<std::string> lines;
  std::size_t bytes = 0;
  for (const auto& line : HostLines(state.range(0))) {
    lines.push_back(Encode(line));
    bytes += lines.back().size();
  }
  for (auto _ : state) {
    for (const auto& line : lines) benchmark::DoNotOptimize(Decode(line));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_LegacyToUtf16Lines(benchmark::State& state) {
  DecodeLines<platform::Utf16ToLegacy, platform::LegacyToUtf16>(state);
}

void BM_Utf16ToLegacyLines(benchmark::State& state) {
  std::vector<std::u16string> lines = HostLines(state.range(0));
  std::size_t units = 0;
  for (const auto& line : lines) units += line.size();
  for (auto _ : state) {
    for (const auto& line : lines) benchmark::DoNotOptimize(platform::Utf16ToLegacy(line));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * units * 2));
}

void BM_Utf8ToUtf16Lines(benchmark::State& state) {
  DecodeLines<platform::Utf16ToUtf8, platform::Utf8ToUtf16>(state);
}

BENCHMARK(BM_LegacyToUtf16Lines)->Arg(4 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf16ToLegacyLines)->Arg(4 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf8ToUtf16Lines)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
