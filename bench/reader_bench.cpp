// The reader on large host files: a million mixed entities with attribute lines
// between them (about 48 MB, UTF-8 with a mark, CR LF) and four million, and on
// the bundled host file of a few kilobytes. With a listener attached (no line of
// the file is ignored) the read stays within 1.02 times the read without one.
//
// Whole processes, as a user meets them: bench_read_file (a process that does
// nothing but read the file) against cat of the same file into a pipe, in turn,
// A B A B, the ratio taken pair by pair; its peak resident memory (wait4 ru_maxrss) against the
// file's size. Goals on the million: within 15 times cat, a peak within 1.6 times
// the file. The four million show that time and memory grow linearly.
//
// In process: OpenTempFile alone on each file, and the baseline that only cuts the
// same bytes into lines and fields and converts every numeric field.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/host_file.h"
#include "gaibu/JwwGaibu.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The generated file of so many entities, made once for all benchmarks.
const fs::path& BenchFile(int entities) {
  static std::map<int, std::unique_ptr<bench::BenchFolder>> folders;
  auto& folder = folders[entities];
  if (!folder) {
    folder = std::make_unique<bench::BenchFolder>(
        "k482_reader_bench_" + std::to_string(entities) + "_",
        bench::HostFileWriter(482).Build(entities));
  }
  return folder->File();
}

std::u16string Path16(const fs::path& p) {
  std::string s = p.string();
  return {s.begin(), s.end()};
}

struct Run {
  double seconds = 0;
  double peakMiB = 0;
  bool ok = false;
};

// Runs argv as a process of its own, its output read through a pipe and thrown
// away, as a shell pipeline would take it: the wall time from its start to its end,
// and its peak resident memory.
Run Spawn(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  Run run;
  int out[2];
  if (pipe(out) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t pid = 0;
  const auto start = std::chrono::steady_clock::now();
  const bool started = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0;
  close(out[1]);
  static char sink[1 << 16];
  while (started && read(out[0], sink, sizeof sink) > 0) {
  }
  close(out[0]);
  int status = 0;
  rusage usage{};
  if (started && wait4(pid, &status, 0, &usage) == pid) {
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMiB = usage.ru_maxrss / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The process that only reads: bench_read_file beside this program.
std::string ReaderProgram() {
  std::error_code ec;
  return (fs::read_symlink("/proc/self/exe", ec).parent_path() / "bench_read_file").string();
}

void BM_ReadProcessVsCat(benchmark::State& state) {
  const int entities = static_cast<int>(state.range(0));
  const std::string file = BenchFile(entities).string();
  const std::string reader = ReaderProgram();
  std::vector<double> ratios, reads, cats, peaks;
  for (auto _ : state) {
    const Run cat = Spawn({"cat", file});
    const Run read = Spawn({reader, file});
    if (!cat.ok || !read.ok) return state.SkipWithError("a process failed");
    state.SetIterationTime(read.seconds);
    ratios.push_back(read.seconds / cat.seconds);
    reads.push_back(read.seconds * 1000);
    cats.push_back(cat.seconds * 1000);
    peaks.push_back(read.peakMiB);
  }
  const double fileMiB = fs::file_size(file) / 1048576.0;
  state.counters["read_ms"] = Median(reads);
  state.counters["cat_ms"] = Median(cats);
  state.counters["x_cat"] = Median(ratios);
  state.counters["file_MiB"] = fileMiB;
  state.counters["peak_MiB"] = Median(peaks);
  state.counters["peak_per_file"] = Median(peaks) / fileMiB;
  state.counters["ns_per_entity"] = Median(reads) * 1e6 / entities;
}
BENCHMARK(BM_ReadProcessVsCat)
    ->Arg(bench::kEntities)
    ->Arg(4 * bench::kEntities)
    ->Iterations(11)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// OpenTempFile alone, with listener attached when there is one: creating the empty
// state and releasing the records afterwards happen outside the timing, as they are
// no part of reading.
void OpenTempFileOn(benchmark::State& state, const fs::path& file,
                    gaibu::ReadListener* listener = nullptr) {
  const std::u16string path = Path16(file);
  for (auto _ : state) {
    state.PauseTiming();
    auto g = std::make_unique<gaibu::TJGdata>();
    g->SetReadListener(listener);
    state.ResumeTiming();
    g->OpenTempFile(path);
    benchmark::DoNotOptimize(g->EntN);
    state.PauseTiming();
    g.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * fs::file_size(file));
}

void BM_OpenTempFile(benchmark::State& state) {
  OpenTempFileOn(state, BenchFile(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_OpenTempFile)
    ->Arg(bench::kEntities)
    ->Arg(4 * bench::kEntities)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

// A listener as gaibu-tool check attaches one: told of every line, it counts them.
class CountingListener : public gaibu::ReadListener {
 public:
  void LineRead(long long, std::u16string_view key) override { read += key.empty() ? 1 : 2; }
  void LineIgnored(const gaibu::IgnoredLine&) override { ++ignored; }
  long long read = 0, ignored = 0;
};

void BM_OpenTempFileListened(benchmark::State& state) {
  CountingListener listener;
  OpenTempFileOn(state, BenchFile(bench::kEntities), &listener);
  if (listener.ignored != 0) state.SkipWithError("a line of the file was ignored");
}
BENCHMARK(BM_OpenTempFileListened)->Unit(benchmark::kMillisecond)->MinTime(3);

// The host's own file, a few kilobytes: what every run of the tool reads.
void BM_OpenTempFileHostSample(benchmark::State& state) { OpenTempFileOn(state, K482_HOST_SAMPLE); }
BENCHMARK(BM_OpenTempFileHostSample)->Unit(benchmark::kMicrosecond)->MinTime(2);

void BM_BaselineSplitFromChars(benchmark::State& state) {
  const std::u16string path = Path16(BenchFile(bench::kEntities));
  for (auto _ : state) benchmark::DoNotOptimize(bench::SplitFromCharsBaseline(path));
  state.SetBytesProcessed(state.iterations() * fs::file_size(BenchFile(bench::kEntities)));
}
BENCHMARK(BM_BaselineSplitFromChars)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
