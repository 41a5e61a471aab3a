/*
 * Joins program and arguments into the single command line that CreateProcessW takes, each quoted
 * so that the child's runtime can split them again, then starts the child with its output on two
 * inheritable file handles and waits for its exit code.
 */
#include "run_program.h"

#include <windows.h>

#include "platform/codepage.h"

namespace test_support {

namespace {

// One argument quoted the way the C runtime's command-line parser splits it back:
// backslashes are literal except before a quote.
std::wstring Quote(const std::wstring& arg) {
  std::wstring out = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // A run of n backslashes before a quote becomes 2n + 1, the last one escaping the quote: a\"b
    // is written a\\\"b.
    out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    out += c;
  }
  // The closing quote comes next, so trailing backslashes are doubled, or the last would escape
  // it.
  out.append(backslashes * 2, L'\\');
  return out + L"\"";
}

std::wstring Wide(const std::string& utf8) {
  std::u16string u = platform::Utf8ToUtf16(utf8);
  return std::wstring(u.begin(), u.end());
}

HANDLE Inheritable(const std::filesystem::path& file) {
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  return CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

int RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
               const std::filesystem::path& cwd, const std::filesystem::path& outFile,
               const std::filesystem::path& errFile) {
  std::wstring commandLine = Quote(program.wstring());
  for (const std::string& a : args) commandLine += L" " + Quote(Wide(a));
  HANDLE out = Inheritable(outFile);
  HANDLE err = Inheritable(errFile);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = out;
  si.hStdError = err;
  PROCESS_INFORMATION pi{};
  // The child can write through out and err only if handles are inherited (the TRUE).
  // CreateProcessW may modify the command line, so it needs a writable buffer.
  BOOL started = out != INVALID_HANDLE_VALUE && err != INVALID_HANDLE_VALUE &&
                 CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                nullptr, cwd.c_str(), &si, &pi);
  if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
  if (err != INVALID_HANDLE_VALUE) CloseHandle(err);
  if (!started) return -1;
  WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD code = 0;
  // Asked only after the wait: a process still running reports STILL_ACTIVE.
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return static_cast<int>(code);
}

}  // namespace test_support
