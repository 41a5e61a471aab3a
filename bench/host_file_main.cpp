// Writes the benchmarks' host file of a million entities (bench/host_file.h) to the
// path given, for timing whole programs on it:  bench_host_file FILE
#include <cstdio>
#include <fstream>
#include <string>

#include "bench/host_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bench_host_file FILE\n");
    return 2;
  }
  const std::string bytes = bench::HostFileWriter(482).Build();
  std::ofstream out(argv[1], std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return out.good() ? 0 : 1;
}
