// The state of the Escape key, polled by long writes so the user can abandon them.
#pragma once

namespace platform {

// True while Escape is held down. On Windows the asynchronous key state; elsewhere
// whatever the probe set below answers (false when none is set).
bool EscapeKeyDown();

// Replaces the answer of EscapeKeyDown off Windows (tests, tools); nullptr restores
// "never held". Ignored on Windows, where the real key decides.
void SetEscapeProbe(bool (*probe)());

}  // namespace platform
