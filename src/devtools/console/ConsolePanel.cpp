/*
 * Draws the console once per call and turns the user's input into calls on it. While the console
 * is hidden there is only the invisible corner button; while it is visible, one window holds the
 * command buttons, the scrolling lines and the command line. The input widget edits the console's
 * own text in place, and its history callback gets the console as user data. Visibility, focus and
 * the last input live in the console, not here.
 */
#include "devtools/console/ConsolePanel.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include "devtools/console/Console.h"
#include "engine/core/Find.h"

namespace devtools {
namespace {

using CorvaneTools::Consoles::Console;

int CommandLineKeys(ImGuiInputTextCallbackData* data) {
    auto* console = static_cast<Console*>(data->UserData);
    if (data->EventFlag == ImGuiInputTextFlags_CallbackHistory) {
        // Up swaps the typed text for the last input, and Down only empties the line. The edit
        // goes through the callback data because ImGui works on its own buffer while the field is
        // active.
        data->DeleteChars(0, data->BufTextLen);
        if (data->EventKey == ImGuiKey_UpArrow) data->InsertChars(0, console->lastInput.c_str());
    }
    return 0;
}

void DrawShowButton(Console& console) {
    // A corner the game leaves alone; nothing shows there, so players do not find it.
    const float side = ImGui::GetFontSize() * 3.0f;
    ImGui::SetNextWindowPos({0.0f, 0.0f});
    ImGui::SetNextWindowSize({side, side});
    ImGui::SetNextWindowBgAlpha(0.0f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                   ImGuiWindowFlags_NoBackground;
    if (ImGui::Begin("##ConsoleShow", nullptr, flags)) {
        if (ImGui::InvisibleButton("##show", ImGui::GetContentRegionAvail())) console.ButtonShowConsole();
    }
    ImGui::End();
}

}  // namespace

void DrawConsolePanel() {
    Console* console = engine::FindFirst<Console>({.includeInactive = true});
    if (!console) return;
    if (!console->IsVisible()) {
        DrawShowButton(*console);
        return;
    }
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos({0.0f, 0.0f}, ImGuiCond_Appearing);
    ImGui::SetNextWindowSize({display.x, display.y * 0.55f}, ImGuiCond_Appearing);
    bool open = true;
    if (ImGui::Begin("Console", &open, ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoCollapse)) {
        for (const std::string& name : Console::ButtonNames()) {
            if (ImGui::Button(name.c_str())) Console::PressButton(name);
            ImGui::SameLine();
        }
        // Ends the button row; the SameLine after the last button would otherwise hold the next
        // item on it.
        ImGui::NewLine();
        ImGui::Separator();
        const float footer = ImGui::GetFrameHeightWithSpacing() + ImGui::GetStyle().ItemSpacing.y;
        ImGui::BeginChild("##lines", {0.0f, -footer}, false, ImGuiWindowFlags_HorizontalScrollbar);
        for (const auto& line : console->Lines()) {
            const glm::vec4& c = line.Color;
            ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(c.r, c.g, c.b, c.a));
            ImGui::TextUnformatted(line.Text.c_str());
            ImGui::PopStyleColor();
        }
        // Follows new lines only while the view is at the bottom, so scrolling up to read is not
        // undone.
        if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
        ImGui::EndChild();
        ImGui::Separator();
        // Focus is asked for once and goes to the next widget, so no other widget may come between
        // this and the input field.
        if (console->commandLineFocused) {
            ImGui::SetKeyboardFocusHere();
            console->commandLineFocused = false;
        }
        const ImGuiInputTextFlags flags = ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CallbackHistory;
        ImGui::SetNextItemWidth(-ImGui::CalcTextSize("Send").x * 2.0f);
        if (ImGui::InputText("##command", &console->commandInputField, flags, CommandLineKeys, console))
            console->Send();
        ImGui::SameLine();
        if (ImGui::Button("Send")) console->Send();
    }
    ImGui::End();
    // The window's close button clears open; hiding waits until End has closed the window.
    if (!open) Console::Hide();
}

}  // namespace devtools
