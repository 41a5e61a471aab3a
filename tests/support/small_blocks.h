// Bytes handed to a reader a few at a time, as a file's blocks are, so that a
// block's end can fall anywhere in a line; and a read that fails part way.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/text_lines.h"

namespace test_support {

class SmallBlocks : public platform::ByteSource {
 public:
  // Reads fail once failAt bytes have been handed out in all, rewinding or not
  // (never by default).
  explicit SmallBlocks(std::string_view bytes, std::size_t failAt = std::string_view::npos)
      : bytes_(bytes), failAt_(failAt) {}

  bool Read(char* buffer, std::size_t size, std::size_t& got) override {
    got = 0;
    if (handed_ >= failAt_) return false;
    got = std::min({size, bytes_.size() - pos_, failAt_ - handed_});
    std::memcpy(buffer, bytes_.data() + pos_, got);
    pos_ += got;
    handed_ += got;
    return true;
  }
  bool Rewind() override {
    pos_ = 0;
    return true;
  }

 private:
  std::string bytes_;
  std::size_t failAt_;
  std::size_t pos_ = 0;
  std::size_t handed_ = 0;
};

}  // namespace test_support
