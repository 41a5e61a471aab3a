// The writer on a large drawing: a million mixed commands appended and stored as
// the exchange file, against a baseline that formats the same numbers with
// std::to_chars into one buffer and writes it with one fwrite. The goal is a ratio
// of at most 3.
#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <filesystem>
#include <string>

#include "bench/stdio_file.h"
#include "gaibu/JwwGaibu.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCommands = 1'000'000;

// The folder the benchmarks store into; removed when they have run.
const fs::path& BenchDir() {
  static const fs::path dir = [] {
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    fs::path d = fs::temp_directory_path() / ("k482_writer_bench_" + std::to_string(stamp));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

fs::path BenchFile(const char* name) { return BenchDir() / name; }

double X(int i) { return i * 0.37; }
double Y(int i) { return i * 1.13 - 5000; }

// The mix: lines, texts, circles and markers with attribute commands between,
// about one attribute line for every three entities.
void WriteCommands(gaibu::TJGdata& g) {
  for (int i = 0; i < kCommands; ++i) {
    const double x = X(i), y = Y(i);
    switch (i % 8) {
      case 0: g.S_Line(x, y, x + 10.5, y + 3.25); break;
      case 1: g.S_Col(1 + i % 9, 0); break;
      case 2: g.S_Text(0, x, y, 1, 0, u"寸法 123.45"); break;
      case 3: g.S_Circle(x, y, 2.5 + i % 7); break;
      case 4: g.S_Mark(x, y, 1.5, 45, 3); break;
      case 5: g.S_Lay(i % 16); break;
      case 6: g.S_Line(x, y, x - 7.125, y); break;
      default: g.S_Mjs(3, 0, 0, 0, 1, 0); break;
    }
  }
}

void AppendNumber(std::string& out, double v) {
  char buf[32];
  out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

void AppendNumbers(std::string& out, const char* key, std::initializer_list<double> vs) {
  out += key;
  bool first = *key == '\0';
  for (double v : vs) {
    if (!first) out += ' ';
    first = false;
    AppendNumber(out, v);
  }
  out += "\r\n";
}

// The same lines as WriteCommands produces, formatted the plainest fast way.
std::string BaselineText() {
  std::string out;
  out.reserve(40u * kCommands);
  int lastCol = -1, lastLay = -1;
  bool styleSent = false;
  for (int i = 0; i < kCommands; ++i) {
    const double x = X(i), y = Y(i);
    switch (i % 8) {
      case 0: AppendNumbers(out, "", {x, y, x + 10.5, y + 3.25}); break;
      case 1:
        if (1 + i % 9 != lastCol) lastCol = 1 + i % 9, AppendNumbers(out, "lc", {double(lastCol)});
        break;
      case 2:
        AppendNumbers(out, "ch ", {x, y, 1, 0});
        out.insert(out.size() - 2, " \"\xE5\xAF\xB8\xE6\xB3\x95 123.45");
        break;
      case 3: AppendNumbers(out, "ci ", {x, y, 2.5 + i % 7}); break;
      case 4: AppendNumbers(out, "pt ", {x, y, 1.5, 45, 3}); break;
      case 5:
        if (i % 16 != lastLay) lastLay = i % 16, AppendNumbers(out, "ly", {double(lastLay)});
        break;
      case 6: AppendNumbers(out, "", {x, y, x - 7.125, y}); break;
      default:
        if (!styleSent) styleSent = true, out += "cn3\r\n";
        break;
    }
  }
  return out;
}

void BM_WriterAppendAndStore(benchmark::State& state) {
  const std::u16string fn = BenchFile("JWC_TEMP.TXT").u16string();
  for (auto _ : state) {
    gaibu::TJGdata g;
    g.MojiCode = state.range(0) != 0;
    g.S_Init();
    WriteCommands(g);
    benchmark::DoNotOptimize(g.SaveTempFile(fn));
    state.counters["lines"] = g.t_MemN;
  }
}
BENCHMARK(BM_WriterAppendAndStore)->Arg(1)->Arg(0)->ArgNames({"utf8"})->Unit(benchmark::kMillisecond);

void BM_ToCharsBaseline(benchmark::State& state) {
  const fs::path path = BenchFile("baseline.txt");
  for (auto _ : state) {
    const std::string text = BaselineText();
    if (!bench::WriteWithStdio(path.string(), text)) {
      state.SkipWithError("cannot create the baseline file");
      break;
    }
    state.counters["bytes"] = static_cast<double>(text.size());
  }
}
BENCHMARK(BM_ToCharsBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(BenchDir(), ec);
  return 0;
}
