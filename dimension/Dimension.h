// The oblique dimension construction: from the dialog's settings and the exchange
// state's four indicated points to the commands that draw the dimension; the
// settings of the chain, a row of such dimensions on one dimension line, whose run
// dimension/chain.h declares.
#pragma once

#include <string>

#include "gaibu/JwwGaibu.h"

namespace dimension {

// The choices of the dialog keep the item indexes of their controls, which the
// settings file stores; these are their names.

// End marker kind (ComboBox1, ComboBox2): a line arrow of two barbs, else the point
// marker of that number (1..11).
inline constexpr int kLineArrow = 0;

// Rounding of the value (ComboBox5); any other value rounds half up.
enum RoundingMode : int { kTruncate = 0, kRoundUp = 1, kRoundHalfUp = 2 };

// Trailing zeros of the value's fraction (RadioGroup1); any value but 0 keeps them.
enum FractionZeros : int { kZerosRemoved = 0, kZerosKept = 1 };

// Unit of the value (RadioGroup2); any value but 1 is millimetres.
enum ValueUnit : int { kMillimetres = 0, kMetres = 1 };

// The dialog's values, read once from the window before anything is computed.
// Lengths are paper millimetres as typed; the construction applies the layer
// group's scale itself.
struct DimSettings {
  int startKind = kLineArrow;         // end marker at the start end, 0..11
  int endKind = kLineArrow;           // end marker at the end end
  double magnification = 1;           // point marker size factor
  double arrowLength = 3;             // paper mm
  double arrowAngle = 15;             // degrees
  int styleChoice = 0;                // 0: the host's current text style, 1..10: that style
  std::u16string prefix;
  std::u16string suffix;
  int precisionDigits = 3;            // fraction digits 0..8
  int roundingMode = kRoundHalfUp;    // a RoundingMode
  int fractionZeros = kZerosRemoved;  // a FractionZeros
  int unit = kMillimetres;            // a ValueUnit
  bool commas = false;                // thousands separators
  bool unitSuffix = false;            // append "mm" or "ｍ"
  bool fullWidth = false;             // number text in full-width characters
  bool dimensionEntity = false;       // one dimension entity instead of line and text
  double valueOffset = 0.5;           // paper mm
  double pointGap = 2;                // paper mm
  double extensionOvershoot = 2;      // paper mm
  double reverseOvershoot = 2;        // paper mm
};

// What a chain does with a value that does not fit between its extension lines
// (ComboBox6): moves it beyond the end of the row or onto a leader, or leaves it in
// the middle of its segment as every chain did before the choice; any value but 1
// moves it.
enum UnfitValues : int { kMoveOut = 0, kLeaveInPlace = 1 };

// The settings only a chain uses.
struct ChainSettings {
  bool overall = false;        // an overall dimension one row further out (k >= 3)
  double overallSpacing = 8;   // paper mm from the chain's row to the overall row
  int unfitValues = kMoveOut;  // an UnfitValues
};

// What the construction needs from the window besides the settings: the progress
// label and the confirmation box. The run flow provides it.
class ConstructionHost {
 public:
  virtual ~ConstructionHost() = default;
  // Shows text in the status label and repaints it at once.
  virtual void ShowProgress(const std::u16string& text) = 0;
  // Shows the modal confirmation box (single OK) and returns when it is closed.
  virtual void Confirm(const std::u16string& text) = 0;
};

// Writes the dimension's commands into g's output buffer, showing "処理中です"
// first, or refuses it as RunGaibuProc does, appending nothing. Stores nothing:
// true when the commands were written.
bool WriteDimension(const DimSettings& settings, gaibu::TJGdata& g, ConstructionHost& host);

// Builds the dimension into g's output buffer and stores it as exchangeFile.
// A dimension line shorter than 1e-10, and a dimension with a number that is not
// finite (an overflow), are refused through host.Confirm: nothing is appended and
// nothing stored. True when the dimension was built.
bool RunGaibuProc(const DimSettings& settings, gaibu::TJGdata& g, ConstructionHost& host,
                  const std::u16string& exchangeFile);

}  // namespace dimension
