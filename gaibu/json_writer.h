// A small JSON emitter: objects, arrays, keys and the values the exchange state
// holds. A container opened "broken" puts each member on its own indented line;
// others stay on one line. Internal to gaibu/ (the state's dump uses it).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gaibu {

class JsonWriter {
 public:
  void BeginObject(bool broken = false) { Open('{', broken); }
  void EndObject() { Close('}'); }
  void BeginArray(bool broken = false) { Open('[', broken); }
  void EndArray() { Close(']'); }
  // The key of the member whose value comes next.
  void Key(std::string_view key);
  void Value(int v);
  void Value(bool v);
  // Shortest text that reads back to the same double; JSON has no NaN or infinity,
  // so those are written as null.
  void Value(double v);
  // Converted to UTF-8 first, a lone surrogate becoming U+FFFD.
  void Value(const std::u16string& v);
  // The text written so far; the writer is empty afterwards.
  std::string Take() { return std::move(out_); }

 private:
  struct Level {
    bool empty;   // nothing written into it yet
    bool broken;  // one member per line
  };

  void Open(char bracket, bool broken);
  void Close(char bracket);
  void Raw(std::string_view text);
  template <class T>
  void AppendNumber(T v);
  void Separate();
  void NewLine();
  void AppendQuoted(std::string_view utf8);

  std::string out_;
  std::vector<Level> levels_;
  bool afterKey_ = false;
};

}  // namespace gaibu
