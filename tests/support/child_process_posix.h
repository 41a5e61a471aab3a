// Checks that must run in a process of their own (dropped privileges, a private
// mount, a limit on the address space, a kill): the child reports its findings
// through a pipe. POSIX (Linux) only.
#pragma once

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <fstream>
#include <functional>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define K482_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define K482_UNDER_ASAN 1
#endif
#endif

namespace test_support {

// AddressSanitizer reserves terabytes of address space up front: no limit on it
// can leave a program room to run.
#ifdef K482_UNDER_ASAN
inline constexpr bool kAddressLimitsWork = false;
#else
inline constexpr bool kAddressLimitsWork = true;
#endif

inline constexpr std::size_t kMiB = std::size_t{1} << 20;

// Runs body in a forked child. Returns what body returned: empty when every check
// held, "skip: ..." when the child could not set itself up, else the failures.
// A child that ends in any other way, or whose body throws, is reported as such.
inline std::string InChild(const std::function<std::string()>& body) {
  int fds[2];
  if (::pipe(fds) != 0) return "pipe failed";
  pid_t pid = ::fork();
  if (pid < 0) return "fork failed";
  if (pid == 0) {
    ::close(fds[0]);
    std::string report;
    // An exception must not unwind into the test framework's copy in this child.
    try {
      report = body();
    } catch (...) {
      report = "an exception escaped";
    }
    const char* p = report.data();
    std::size_t left = report.size();
    while (left > 0) {
      ssize_t n = ::write(fds[1], p, left);
      if (n <= 0) break;
      p += n;
      left -= static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string report;
  char chunk[512];
  for (ssize_t n; (n = ::read(fds[0], chunk, sizeof chunk)) != 0;) {
    if (n > 0) report.append(chunk, static_cast<std::size_t>(n));
    else if (errno != EINTR) break;
  }
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    report += "child ended abnormally (status " + std::to_string(status) + ")";
  return report;
}

// The address space this process uses now, in bytes; 0 when the system does not say.
inline std::size_t AddressSpaceInUse() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  if (!(statm >> pages)) return 0;
  return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// InChild with the child's address space limited to what it uses plus extra bytes.
inline std::string InChildWithLimit(std::size_t extra, const std::function<std::string()>& check) {
  return InChild([&]() -> std::string {
    const std::size_t limit = AddressSpaceInUse() + extra;
    const rlimit rl{limit, limit};
    if (::setrlimit(RLIMIT_AS, &rl) != 0) return "setrlimit failed";
    return check();
  });
}

// Makes the calling process subject to file permissions even when it runs as root,
// by dropping the capabilities that override them. False when that fails.
inline bool DropPermissionOverride() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2]{};
  if (::syscall(SYS_capget, &header, data) != 0) return false;
  for (unsigned cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
    data[cap / 32].effective &= ~(1u << (cap % 32));
    data[cap / 32].permitted &= ~(1u << (cap % 32));
  }
  return ::syscall(SYS_capset, &header, data) == 0;
}

// Collects the failed checks of a child as text.
struct Findings {
  std::string text;
  void Expect(bool holds, const std::string& what) {
    if (!holds) text += what + "\n";
  }
};

}  // namespace test_support
