#pragma once
namespace devtools {
// The console in the window: the show button while hidden, else the lines, a button per
// command and the command line. Dear ImGui calls; the developer interface runs it.
void DrawConsolePanel();
}  // namespace devtools
