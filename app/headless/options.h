// The command line of k482-headless:
//   FOLDER [--set NAME=VALUE]... [--cancel] [--quick [--shift]] [--chain]
//   [--preview OUT.svg].
#pragma once

#include <span>
#include <string>
#include <vector>

#include "app/dialog_design.h"

namespace app::headless {

// One --set: a control value, or a window edge (Left, Top) in number.
struct SetOption {
  enum class Target { Control, Left, Top };
  Target target = Target::Control;
  ControlId control = ControlId::ComboBox1;
  int number = 0;         // item index, 0/1 for a check box, or the window edge
  std::u16string text;    // edit boxes
};

struct HeadlessOptions {
  std::string folder;     // UTF-8, as given
  std::vector<SetOption> sets;  // in command-line order
  bool cancel = false;
  bool quick = false;  // k482.exe /q
  bool shift = false;  // Shift held down when the program starts
  bool chain = false;  // k482.exe /chain
  std::string preview;  // --preview: where the preview goes as SVG (UTF-8); empty for none
};

// Parses args (argv without the program name, UTF-8). Returns the empty text and
// fills options, or returns a one-line description of the first malformed option.
// A chain setting (CheckBox5, Edit10, ComboBox6) set without --chain is one: its control
// takes no input outside a chain run.
std::string ParseOptions(std::span<const std::string> args, HeadlessOptions& options);

}  // namespace app::headless
