#pragma once
#include <string>

namespace devtools {
// The tuning overlay in the window: its sections and agents, the log tab, and the pinned
// agent across the bottom of the screen. Dear ImGui calls; the developer interface runs it.
void DrawOverlayPanel();
// The text of a rich-text string without its tags, for a panel that draws plain text.
std::string StripRichText(const std::string& text);
}  // namespace devtools
