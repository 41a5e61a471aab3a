// The settings file k479.dat beside the executable: the dialog's values and the
// window position of the last confirmed run, one value per line, 34 lines.
#pragma once

#include <string>

#include "app/dialog_model.h"
#include "gaibu/JwwGaibu.h"

namespace app {

// The window position as loaded from and saved to the file.
struct WindowPosition {
  int Fmx = 50;
  int Fmy = 50;
};

// Sets pos to (50, 50), then applies lines 1..22 of the file at path to pos and the
// controls, in order, and then lines 32 to 34 (the chain settings), stopping
// silently at the first missing line; lines 23..31 are skipped. A missing or
// unreadable file (a UTF-8 mark before bytes that are not UTF-8 included) applies
// nothing. Any bytes are accepted. True when the file was read, however few of its
// lines there were.
bool LoadSettings(const std::u16string& path, DialogModel& d, WindowPosition& pos);

// The file's content: 34 lines from pos, the controls and the exchange state g,
// UTF-8 with the byte-order mark, each line ending in CR LF.
std::string SettingsFileBytes(const DialogModel& d, const WindowPosition& pos,
                              const gaibu::TJGdata& g);

// Stores SettingsFileBytes at path atomically; on failure no file of that name is
// left. Nothing is reported.
void SaveSettings(const std::u16string& path, const DialogModel& d, const WindowPosition& pos,
                  const gaibu::TJGdata& g);

}  // namespace app
