// Re-emission on the reader benchmark's host file of a million entities: read it,
// write every entity back with S_EntAll and with S_EntAllp, and store the result.
//
// Goals:
// - the whole round trip (OpenTempFile, S_Init, S_EntAll or S_EntAllp,
//   SaveTempFile) within 3 times the sum of two baselines on the same data: the
//   reader's (cut the bytes into lines and fields, std::from_chars every number)
//   and a writer's (format the same entities with std::to_chars into one buffer,
//   texts converted to UTF-8, and write it with one fwrite);
// - on a file of 100,000 polyline groups, S_EntAllp within 1.5 times S_EntAll.
// Each benchmark runs five times; compare the medians.
#include <benchmark/benchmark.h>

#include <charconv>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/host_file.h"
#include "bench/stdio_file.h"
#include "gaibu/JwwGaibu.h"
#include "platform/codepage.h"

namespace {

namespace fs = std::filesystem;

// The reader benchmark's file, and one with many more polyline groups (about a
// tenth of its entities start a group of four lines).
const bench::BenchFolder& MixedFile() {
  static const bench::BenchFolder folder("k482_reemit_bench_",
                                         bench::HostFileWriter(482).Build());
  return folder;
}

struct GroupedFile {
  GroupedFile() : writer(482, 98), folder("k482_reemit_groups_", writer.Build()) {}
  bench::HostFileWriter writer;
  bench::BenchFolder folder;
};

const GroupedFile& ManyGroupsFile() {
  static const GroupedFile file;
  return file;
}

fs::path OutputFile() { return MixedFile().File().parent_path() / "OUT.TXT"; }

std::unique_ptr<gaibu::TJGdata> ReadState(const bench::BenchFolder& folder) {
  auto g = std::make_unique<gaibu::TJGdata>();
  g->OpenTempFile(folder.File16());
  return g;
}

bool NeverHeld() { return false; }

void EntAll(gaibu::TJGdata& g, bool grouped) {
  if (grouped) {
    g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, 0);
  } else {
    g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  }
}

// ---- Baselines ----------------------------------------------------------------

void BM_ReaderBaseline(benchmark::State& state) {
  const std::u16string path = MixedFile().File16();
  for (auto _ : state) benchmark::DoNotOptimize(bench::SplitFromCharsBaseline(path));
}
BENCHMARK(BM_ReaderBaseline)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

class PlainText {
 public:
  explicit PlainText(std::size_t reserve) { out_.reserve(reserve); }
  PlainText& Key(const char* key) {
    out_ += key;
    first_ = *key == '\0';
    return *this;
  }
  PlainText& Num(double v) {
    if (!first_) out_ += ' ';
    first_ = false;
    char buf[32];
    out_.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
    return *this;
  }
  PlainText& Text(const std::u16string& s) {
    out_ += " \"";
    out_ += platform::Utf16ToUtf8(s);
    return *this;
  }
  void End() { out_ += "\r\n"; }
  // An attribute line only when its value changed, as the writer's tracking does.
  void Changed(const char* key, int value, int& last) {
    if (value == last) return;
    last = value;
    Key(key).Num(value).End();
  }
  const std::string& Bytes() const { return out_; }

 private:
  std::string out_;
  bool first_ = true;
};

// The same entities formatted the plainest fast way: group, layer and colour when
// they change, then each entity's line (three for a dimension).
std::string WriterBaselineText(const gaibu::TJGdata& g, std::size_t reserve) {
  PlainText t(reserve);
  t.Key("").End();
  int group = -1, layer = -1, colour = -1;
  auto attributes = [&](const gaibu::TJwwEntAttr& a) {
    t.Changed("lg", a.LGrp, group);
    t.Changed("ly", a.Lay, layer);
    t.Changed("lc", a.Col, colour);
  };
  for (const gaibu::TJwwEntNo& e : g.EntNo) {
    switch (e.yn) {
      case gaibu::kEntLine: {
        const auto& r = g.EntLine[e.no];
        attributes(r.att);
        t.Key("").Num(r.x1).Num(r.y1).Num(r.x2).Num(r.y2).End();
        break;
      }
      case gaibu::kEntCirc: {
        const auto& r = g.EntCirc[e.no];
        attributes(r.att);
        t.Key("ci ").Num(r.cx).Num(r.cy).Num(r.cr).End();
        break;
      }
      case gaibu::kEntArc: {
        const auto& r = g.EntArc[e.no];
        attributes(r.att);
        t.Key("ci ").Num(r.cx).Num(r.cy).Num(r.cr).Num(r.sa).Num(r.ea).Num(r.he).Num(r.ka).End();
        break;
      }
      case gaibu::kEntText: {
        const auto& r = g.EntText[e.no];
        attributes(r.att);
        t.Key("ch ").Num(r.x1).Num(r.y1).Num(r.x2).Num(r.y2).Text(r.st).End();
        break;
      }
      case gaibu::kEntPnt: {
        const auto& r = g.EntPnt[e.no];
        attributes(r.att);
        t.Key("pt ").Num(r.px).Num(r.py).End();
        break;
      }
      case gaibu::kEntMark: {
        const auto& r = g.EntMark[e.no];
        attributes(r.att);
        t.Key("pt ").Num(r.px).Num(r.py).Num(r.bai).Num(r.ang).Num(r.cod).End();
        break;
      }
      case gaibu::kEntDim: {
        const auto& r = g.EntDim[e.no];
        attributes(r.lin.att);
        t.Key("msg").End();
        t.Key("").Num(r.lin.x1).Num(r.lin.y1).Num(r.lin.x2).Num(r.lin.y2).End();
        t.Key("cs ").Num(r.txt.x1).Num(r.txt.y1).Num(r.txt.x2).Num(r.txt.y2).Text(r.txt.st).End();
        break;
      }
      case gaibu::kEntSld2: {
        const auto& r = g.EntSld2[e.no];
        attributes(r.att);
        t.Key("sl ").Num(r.x1).Num(r.y1).Num(r.x2).Num(r.y2).End();
        break;
      }
      case gaibu::kEntSld3: {
        const auto& r = g.EntSld3[e.no];
        attributes(r.att);
        t.Key("sl ").Num(r.x1).Num(r.y1).Num(r.x2).Num(r.y2).Num(r.x3).Num(r.y3).End();
        break;
      }
      case gaibu::kEntSld4: {
        const auto& r = g.EntSld4[e.no];
        attributes(r.att);
        t.Key("sl ").Num(r.x1).Num(r.y1).Num(r.x2).Num(r.y2).Num(r.x3).Num(r.y3).Num(r.x4);
        t.Num(r.y4).End();
        break;
      }
      case gaibu::kEntSldC: {
        const auto& r = g.EntSldC[e.no];
        attributes(r.att);
        t.Key("sc ").Num(r.cx).Num(r.cy).Num(r.cr).Num(r.he).Num(r.ka).Num(r.sa).Num(r.da);
        t.Num(r.fl).End();
        break;
      }
      default:
        break;  // blocks; the file holds no other kinds
    }
  }
  return t.Bytes();
}

void BM_WriterBaseline(benchmark::State& state) {
  const auto g = ReadState(MixedFile());
  const std::string path = OutputFile().string();
  for (auto _ : state) {
    const std::string text = WriterBaselineText(*g, 64u << 20);
    if (!bench::WriteWithStdio(path, text)) {
      state.SkipWithError("cannot create the baseline file");
      break;
    }
    state.counters["bytes"] = static_cast<double>(text.size());
  }
}
BENCHMARK(BM_WriterBaseline)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

// ---- The round trip -----------------------------------------------------------

// Creating the empty state and releasing the million records afterwards happen
// outside the timing, as in the reader's benchmark.
void BM_RoundTrip(benchmark::State& state) {
  const bool grouped = state.range(0) != 0;
  const std::u16string in = MixedFile().File16();
  const std::u16string out = OutputFile().u16string();
  for (auto _ : state) {
    state.PauseTiming();
    auto g = std::make_unique<gaibu::TJGdata>();
    g->SetEscapePoll(NeverHeld);
    state.ResumeTiming();
    g->OpenTempFile(in);
    g->S_Init();
    EntAll(*g, grouped);
    benchmark::DoNotOptimize(g->SaveTempFile(out));
    state.PauseTiming();
    state.counters["lines"] = g->t_MemN;
    state.counters["bytes"] = static_cast<double>(fs::file_size(OutputFile()));
    g.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RoundTrip)->Arg(0)->Arg(1)->ArgNames({"grouped"})->Unit(benchmark::kMillisecond)
    ->Repetitions(5)->ReportAggregatesOnly(true);

// ---- S_EntAll against S_EntAllp ---------------------------------------------------

// The re-emission alone, on a state read once; emptying the buffer is not timed.
void EmitOnly(benchmark::State& state, const bench::BenchFolder& folder) {
  const bool grouped = state.range(0) != 0;
  const auto g = ReadState(folder);
  g->SetEscapePoll(NeverHeld);
  for (auto _ : state) {
    g->S_Init();
    EntAll(*g, grouped);
    state.PauseTiming();
    state.counters["lines"] = g->t_MemN;
    g->StopJwwGaibu();
    state.ResumeTiming();
  }
  state.counters["entities"] = g->EntN;
}

void BM_EmitMixed(benchmark::State& state) { EmitOnly(state, MixedFile()); }
BENCHMARK(BM_EmitMixed)->Arg(0)->Arg(1)->ArgNames({"grouped"})->Unit(benchmark::kMillisecond)
    ->Repetitions(5)->ReportAggregatesOnly(true);

void BM_EmitManyGroups(benchmark::State& state) {
  EmitOnly(state, ManyGroupsFile().folder);
  state.counters["groups"] = ManyGroupsFile().writer.Groups();
}
BENCHMARK(BM_EmitManyGroups)->Arg(0)->Arg(1)->ArgNames({"grouped"})
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
