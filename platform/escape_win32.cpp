#include "platform/escape.h"

#include <windows.h>

namespace platform {

// The high bit of the asynchronous state is set while the key is down; reading
// it neither waits nor takes anything out of the window's input queue.
bool EscapeKeyDown() { return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0; }

void SetEscapeProbe(bool (*)()) {}

}  // namespace platform
