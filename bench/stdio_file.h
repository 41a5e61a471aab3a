// How the baselines store text: one fopen, one fwrite, as plain C does.
#pragma once

#include <cstdio>
#include <string>

namespace bench {

// Writes text as the whole file at path; false when the file cannot be created.
inline bool WriteWithStdio(const std::string& path, const std::string& text) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
  return true;
}

}  // namespace bench
