// A small exchange file as the host writes it before starting the tool.
#pragma once

#include <string>
#include <vector>

namespace app_test {

// Scale 1 in every layer group, ten text styles, the current attributes, and the
// four indicated points; p2 may be given as p1 to get a zero-length dimension.
// Points announced as hp1, hp2, ... in order, after the same header.
inline std::string HostFileWithPoints(const std::vector<std::string>& points) {
  std::string file =
      "hs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\n"
      "hcw 2 2 2.5 3 4 5 6 7 8 10\r\n"
      "hch 2 2 2.5 3 4 5 6 7 8 10\r\n"
      "hcd 0 0 0 0 0 0 0 0 0 0\r\n"
      "hcc 1 1 1 1 1 1 1 1 1 1\r\n"
      "lg0\r\nly0\r\nlc1\r\nlt1\r\ncn3\r\n";
  for (std::size_t i = 0; i < points.size(); ++i)
    file += "hp" + std::to_string(i + 1) + " " + points[i] + "\r\n";
  return file;
}

inline std::string HostFile(const std::string& p1 = "0 0", const std::string& p2 = "100 0",
                            const std::string& p3 = "100 20", const std::string& p4 = "50 20") {
  return HostFileWithPoints({p1, p2, p3, p4});
}

// A chain as the host announces it: hp1 the first measured point, hp2 the
// position of the dimension line, hp3 on the further measured points.
inline std::string ChainHostFile() {
  return HostFileWithPoints({"0 0", "-10 20", "100 0", "250 0", "300 0", "1300 0"});
}

}  // namespace app_test
