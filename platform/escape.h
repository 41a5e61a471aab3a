// The state of the Escape key. The re-emission of held entities (S_EntAll,
// S_EntAllp) polls it through myfunc::EscapePressed, so that a user can abandon a
// long one.
#pragma once

namespace platform {

// True while Escape is held down. On Windows the asynchronous key state; elsewhere
// whatever the probe set below answers (false when none is set).
bool EscapeKeyDown();

// Replaces the answer of EscapeKeyDown off Windows (tests, tools); nullptr restores
// "never held". Ignored on Windows, where the real key decides.
void SetEscapeProbe(bool (*probe)());

}  // namespace platform
