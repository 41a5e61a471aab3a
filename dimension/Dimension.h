// The oblique dimension construction: from the dialog's settings and the exchange
// state's four indicated points to the commands that draw the dimension.
#pragma once

#include <string>

#include "gaibu/JwwGaibu.h"

namespace dimension {

// The dialog's values, read once from the window before anything is computed.
// Lengths are paper millimetres as typed; the construction applies the layer
// group's scale itself.
struct DimSettings {
  int startKind = 0;          // end marker at the start end, 0..11 (0: line arrow)
  int endKind = 0;            // end marker at the end end
  double magnification = 1;   // point marker size factor
  double arrowLength = 3;     // paper mm
  double arrowAngle = 15;     // degrees
  int styleChoice = 0;        // 0: the host's current text style, 1..10: that style
  std::u16string prefix;
  std::u16string suffix;
  int precisionDigits = 3;    // fraction digits 0..8
  int roundingMode = 2;       // 0 truncate, 1 round up, 2 round half up
  int fractionZeros = 0;      // 0: trailing fraction zeros removed, 1: kept
  int unit = 0;               // 0 mm, 1 m
  bool commas = false;        // thousands separators
  bool unitSuffix = false;    // append "mm" or "ｍ"
  bool fullWidth = false;     // number text in full-width characters
  bool dimensionEntity = false;  // one dimension entity instead of line and text
  double valueOffset = 0.5;        // paper mm
  double pointGap = 2;             // paper mm
  double extensionOvershoot = 2;   // paper mm
  double reverseOvershoot = 2;     // paper mm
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

// Builds the dimension into g's output buffer and stores it as exchangeFile.
// A dimension line shorter than 1e-10, and a dimension with a number that is not
// finite (an overflow), are refused through host.Confirm: nothing is appended and
// nothing stored. True when the dimension was built.
bool RunGaibuProc(const DimSettings& settings, gaibu::TJGdata& g, ConstructionHost& host,
                  const std::u16string& exchangeFile);

}  // namespace dimension
