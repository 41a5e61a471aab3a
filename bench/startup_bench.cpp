// Startup benchmark of k482.exe, alternately in the same session:
//   - a program that only opens an empty window of the same size: from its start
//     to its visible window (the yardstick);
//   - k482.exe beside a copy of the bundled host file, so that the exchange file
//     and the settings are read as in use: from its start to its visible window
//     (goal: within 1.2 times the yardstick);
//   - k482.exe /q, quick mode, beside the host file and a settings file that
//     passes the OK check: from its start to its exit, the exchange file stored
//     (goal: at most the yardstick, as a quick dimension shows no window at all).
//     Its folder holds the host's file as HOST.TXT, copied over the exchange file
//     before each run, outside the timing;
//   - k482.exe /chain /q, a quick chain of 98 measured points (the most the chain
//     launcher can receive) with its overall dimension, likewise (goal: at most
//     the yardstick).
//
//   - with BASELINE_EXE, another k482.exe (an earlier version) beside the same
//     host file, in turn with K482_EXE: the ratio of the two to their visible
//     windows, pair by pair.
//
//   startup-bench K482_EXE QUICK_EXE CHAIN_EXE EMPTY_EXE RUNS [BASELINE_EXE]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "platform/codepage.h"

namespace {

std::wstring Wide(const std::string& utf8) {
  std::u16string u = platform::Utf8ToUtf16(utf8);
  return std::wstring(u.begin(), u.end());
}

struct Search {
  DWORD pid;
  HWND found;
};

BOOL CALLBACK FindVisible(HWND hwnd, LPARAM lParam) {
  auto* s = reinterpret_cast<Search*>(lParam);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid == s->pid && IsWindowVisible(hwnd)) {
    s->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

std::wstring FolderOf(const std::wstring& exe) { return exe.substr(0, exe.find_last_of(L"\\/") + 1); }

// A program started in its own folder, with the moment it was asked for.
struct Started {
  PROCESS_INFORMATION pi{};
  LARGE_INTEGER start{};
  bool ok = false;

  Started(const std::wstring& exe, const std::wstring& options) {
    const std::wstring folder = FolderOf(exe);
    std::wstring commandLine = L"\"" + exe + L"\"" + options;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    QueryPerformanceCounter(&start);
    ok = CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &si, &pi) != 0;
  }
  ~Started() {
    if (!ok) return;
    if (WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
  }
  double ElapsedMs() const {
    LARGE_INTEGER frequency, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return 1000.0 * (now.QuadPart - start.QuadPart) / frequency.QuadPart;
  }
};

// Milliseconds from CreateProcess to the first visible top-level window, or -1.
double TimeToWindow(const std::wstring& exe) {
  Started p(exe, L"");
  if (!p.ok) return -1;
  for (;;) {
    Search s{p.pi.dwProcessId, nullptr};
    EnumWindows(FindVisible, reinterpret_cast<LPARAM>(&s));
    const double elapsed = p.ElapsedMs();
    if (s.found != nullptr) {
      PostMessageW(s.found, WM_CLOSE, 0, 0);
      return elapsed;
    }
    if (elapsed > 60000 || WaitForSingleObject(p.pi.hProcess, 0) == WAIT_OBJECT_0) return -1;
    Sleep(1);
  }
}

// Milliseconds from CreateProcess of exe with options to its exit, or -1 when it
// failed or did not end within a minute (a window left open would hold it).
double TimeQuickRun(const std::wstring& exe, const std::wstring& options) {
  const std::wstring folder = FolderOf(exe);
  if (!CopyFileW((folder + L"HOST.TXT").c_str(), (folder + L"JWC_TEMP.TXT").c_str(), FALSE)) return -1;
  Started p(exe, options);
  if (!p.ok) return -1;
  if (WaitForSingleObject(p.pi.hProcess, 60000) != WAIT_OBJECT_0) {
    TerminateProcess(p.pi.hProcess, 1);
    return -1;
  }
  const double elapsed = p.ElapsedMs();
  DWORD code = 1;
  GetExitCodeProcess(p.pi.hProcess, &code);
  return code == 0 ? elapsed : -1;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  platform::UseUtf8StandardStreams();
  std::vector<std::string> args = platform::ProgramArguments(argc, argv);
  if (args.size() != 5 && args.size() != 6) {
    std::fputs("usage: startup-bench K482_EXE QUICK_EXE CHAIN_EXE EMPTY_EXE RUNS [BASELINE_EXE]\n",
               stderr);
    return 2;
  }
  const std::wstring baseline = args.size() == 6 ? Wide(args[5]) : std::wstring();
  std::vector<double> baselineRatios;
  const std::wstring k482 = Wide(args[0]), quick = Wide(args[1]), chain = Wide(args[2]);
  const std::wstring empty = Wide(args[3]);
  const int runs = std::max(1, std::atoi(args[4].c_str()));
  std::vector<double> k482Times, quickTimes, chainTimes, emptyTimes;
  TimeToWindow(empty);  // the first start of any program loads Wine's own libraries
  for (int i = 0; i < runs; ++i) {
    emptyTimes.push_back(TimeToWindow(empty));
    k482Times.push_back(TimeToWindow(k482));
    quickTimes.push_back(TimeQuickRun(quick, L" /q"));
    chainTimes.push_back(TimeQuickRun(chain, L" /chain /q"));
    std::printf("run %2d: empty window %7.1f ms, k482.exe %7.1f ms, /q %7.1f ms, /chain /q %7.1f ms",
                i + 1, emptyTimes.back(), k482Times.back(), quickTimes.back(), chainTimes.back());
    if (!baseline.empty()) {
      const double b = TimeToWindow(baseline);
      baselineRatios.push_back(k482Times.back() / b);
      std::printf(", baseline %7.1f ms", b);
    }
    std::printf("\n");
  }
  const double e = Median(emptyTimes), k = Median(k482Times), q = Median(quickTimes);
  const double c = Median(chainTimes);
  std::printf("median: empty window %.1f ms, k482.exe %.1f ms, ratio %.2f (goal 1.2)\n", e, k, k / e);
  std::printf("median: empty window %.1f ms, k482.exe /q to its exit %.1f ms, ratio %.2f (goal 1.0)\n",
              e, q, q / e);
  std::printf("median: empty window %.1f ms, k482.exe /chain /q (98 points) to its exit %.1f ms, "
              "ratio %.2f (goal 1.0)\n",
              e, c, c / e);
  if (!baseline.empty())
    std::printf("median of the pairs: k482.exe against the baseline to its window, ratio %.3f (goal 1.05)\n",
                Median(baselineRatios));
  const auto failed = [](const std::vector<double>& v) {
    return std::find(v.begin(), v.end(), -1.0) != v.end();
  };
  return failed(quickTimes) || failed(chainTimes) ? 1 : 0;
}
