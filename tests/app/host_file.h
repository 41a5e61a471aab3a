// A small exchange file as the host writes it before starting the tool.
#pragma once

#include <string>

namespace app_test {

// Scale 1 in every layer group, ten text styles, the current attributes, and the
// four indicated points; p2 may be given as p1 to get a zero-length dimension.
inline std::string HostFile(const std::string& p1 = "0 0", const std::string& p2 = "100 0",
                            const std::string& p3 = "100 20", const std::string& p4 = "50 20") {
  return "hs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\n"
         "hcw 2 2 2.5 3 4 5 6 7 8 10\r\n"
         "hch 2 2 2.5 3 4 5 6 7 8 10\r\n"
         "hcd 0 0 0 0 0 0 0 0 0 0\r\n"
         "hcc 1 1 1 1 1 1 1 1 1 1\r\n"
         "lg0\r\nly0\r\nlc1\r\nlt1\r\ncn3\r\n"
         "hp1 " + p1 + "\r\nhp2 " + p2 + "\r\nhp3 " + p3 + "\r\nhp4 " + p4 + "\r\n";
}

}  // namespace app_test
