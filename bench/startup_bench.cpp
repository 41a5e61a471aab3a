// Startup benchmark of k482.exe: the time from starting a program to its window
// being visible, for k482.exe (beside a copy of the bundled host file, so the
// exchange file and the settings are read as in use) and for a program that only
// opens an empty window of the same size, alternately in the same session.
// Goal: k482.exe's median within 1.2 times the empty window's.
//
//   startup-bench K482_EXE EMPTY_EXE RUNS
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

// Milliseconds from CreateProcess to the first visible top-level window, or -1.
double TimeToWindow(const std::wstring& exe) {
  std::wstring folder = exe.substr(0, exe.find_last_of(L"\\/") + 1);
  std::wstring commandLine = L"\"" + exe + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  LARGE_INTEGER frequency, start, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &si, &pi))
    return -1;
  double ms = -1;
  for (;;) {
    Search s{pi.dwProcessId, nullptr};
    EnumWindows(FindVisible, reinterpret_cast<LPARAM>(&s));
    QueryPerformanceCounter(&now);
    double elapsed = 1000.0 * (now.QuadPart - start.QuadPart) / frequency.QuadPart;
    if (s.found != nullptr) {
      ms = elapsed;
      PostMessageW(s.found, WM_CLOSE, 0, 0);
      break;
    }
    if (elapsed > 60000 || WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0) break;
    Sleep(1);
  }
  if (WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return ms;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  platform::UseUtf8StandardStreams();
  std::vector<std::string> args = platform::ProgramArguments(argc, argv);
  if (args.size() != 3) {
    std::fputs("usage: startup-bench K482_EXE EMPTY_EXE RUNS\n", stderr);
    return 2;
  }
  const std::wstring k482 = Wide(args[0]), empty = Wide(args[1]);
  const int runs = std::max(1, std::atoi(args[2].c_str()));
  std::vector<double> k482Times, emptyTimes;
  TimeToWindow(empty);  // the first start of any program loads Wine's own libraries
  for (int i = 0; i < runs; ++i) {
    emptyTimes.push_back(TimeToWindow(empty));
    k482Times.push_back(TimeToWindow(k482));
    std::printf("run %2d: empty window %7.1f ms, k482.exe %7.1f ms\n", i + 1, emptyTimes.back(),
                k482Times.back());
  }
  const double e = Median(emptyTimes), k = Median(k482Times);
  std::printf("median: empty window %.1f ms, k482.exe %.1f ms, ratio %.2f (goal 1.2)\n", e, k, k / e);
  return 0;
}
