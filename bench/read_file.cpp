// A process that only reads an exchange file, for timing and peak memory from
// outside (against cat of the same file, /usr/bin/time -v):
//   bench_read_file FILE          reads FILE as the host's exchange file
//   bench_read_file --write N OUT writes the benchmark's host file of N entities
// Exit status 0 when the file was read (or written), 1 otherwise.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/host_file.h"
#include "gaibu/JwwGaibu.h"

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--write") {
    const std::string bytes = bench::HostFileWriter(482).Build(std::atoi(argv[2]));
    std::ofstream out(argv[3], std::ios::binary);
    out << bytes;
    return out.good() ? 0 : 1;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: bench_read_file FILE | bench_read_file --write N OUT\n");
    return 2;
  }
  gaibu::TJGdata g;
  return g.LoadTempPath(argv[1]) == gaibu::TempFileStatus::Read ? 0 : 1;
}
