/*
 * Draws the tuning overlay anew each frame from the state held in TesselGUI and its agents, and
 * turns clicks and edits into calls on those objects. DrawOverlayPanel finds the overlay and draws
 * either the pinned agent alone or, when shown, the main window with its sections or log.
 * DrawAgent picks the widgets by the agent's Kind and calls itself for the parameter editors of a
 * method. Little is kept here between frames, so a change to behaviour usually belongs in the
 * agents.
 */
#include "devtools/overlay/OverlayPanel.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include "devtools/overlay/TesselGUI.h"
#include "engine/core/Find.h"

namespace devtools {
namespace {

using namespace CorvaneTools::Tessel;

ImU32 Colour(const glm::vec4& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

// Press comes before Tick, so a click starts the easing in the same frame. Widths are scaled with
// the font: at a font size of 26 the scale is 2 and a 120 wide track is drawn 240 wide.
void DrawToggle(NiceToggle& toggle) {
    const float scale = ImGui::GetFontSize() / 13.0f;
    const ImVec2 size(toggle.trackWidth * scale, ImGui::GetFrameHeight());
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    if (ImGui::InvisibleButton("##toggle", size)) toggle.Press();
    toggle.Tick(ImGui::GetIO().DeltaTime);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->AddRectFilled(origin, {origin.x + size.x, origin.y + size.y}, Colour(toggle.shownBackColor), size.y / 2);
    // The knob's x runs beyond the track by the offset; keep it inside the drawn track.
    const float travel = (toggle.trackWidth - toggle.knobWidth) / 2.0f + toggle.offset;
    // Maps p from -travel..travel to 0..1. With track 120, knob 40 and offset 20, travel is 60: p
    // = -60 gives 0, p = 0 gives 0.5 and p = 60 gives 1. A travel of zero would divide by zero, so
    // the knob is centred instead.
    const float t = travel != 0.0f ? (toggle.p / travel + 1.0f) / 2.0f : 0.5f;
    const float knob = toggle.knobWidth * scale;
    const float x = origin.x + t * (size.x - knob);
    draw->AddRectFilled({x, origin.y + 2}, {x + knob, origin.y + size.y - 2}, IM_COL32(240, 240, 240, 255),
                        size.y / 2);
    const ImVec2 textSize = ImGui::CalcTextSize(toggle.text.c_str());
    // The label sits on the side the knob has left: on the left when the value is true and the
    // knob is at the right, and the other way round when false.
    const float textX = toggle.textLeft ? origin.x + size.y / 2 : origin.x + size.x - size.y / 2 - textSize.x;
    draw->AddText({textX, origin.y + (size.y - textSize.y) / 2}, Colour(toggle.shownTextColor), toggle.text.c_str());
}

void DrawAgent(Agent& agent);

// The text is edited in place, but InputEdit is called once, when the field loses focus after a
// change, not on each keystroke. selected is still true during that call and is cleared right
// after it.
void DrawInput(InputFieldAgent& input) {
    ImGui::SetNextItemWidth(ImGui::GetFontSize() * 8.0f);
    ImGui::InputText(input.noon.c_str(), &input.input);
    if (ImGui::IsItemActivated()) input.selected = true;
    if (ImGui::IsItemDeactivatedAfterEdit()) input.InputEdit(input.input);
    if (ImGui::IsItemDeactivated()) input.selected = false;
}

void DrawWatchButton(Agent& agent) {
    if (!agent.watchButtonActive) return;
    ImGui::SameLine();
    if (agent.Watched()) {
        if (ImGui::SmallButton("unpin")) agent.UnWatch();
    } else if (ImGui::SmallButton("pin")) {
        agent.Watch();
    }
}

void DrawAgent(Agent& agent) {
    // The agent's address scopes the widget IDs. Without it, labels shared by several agents, such
    // as "##toggle", "pin" or "Execute", would collide and ImGui would mix up their clicks.
    ImGui::PushID(&agent);
    switch (agent.Kind()) {
        case AgentKind::Counter: {
            auto& counter = static_cast<CounterAgent&>(agent);
            ImGui::TextUnformatted(counter.noon.c_str());
            ImGui::SameLine();
            if (ImGui::Button(counter.backwardText.c_str())) counter.Backward();
            ImGui::SameLine();
            ImGui::TextUnformatted(counter.currentText.c_str());
            ImGui::SameLine();
            if (ImGui::Button(counter.forwardText.c_str())) counter.Forward();
            break;
        }
        case AgentKind::Drop: {
            auto& drop = static_cast<DropAgent&>(agent);
            // selected is not range-checked here, so it must be a valid index whenever options is
            // not empty.
            const char* preview = drop.options.empty() ? "" : drop.options[static_cast<std::size_t>(drop.selected)].c_str();
            ImGui::SetNextItemWidth(ImGui::GetFontSize() * 8.0f);
            if (ImGui::BeginCombo(drop.noon.c_str(), preview)) {
                for (std::size_t i = 0; i < drop.options.size(); ++i)
                    if (ImGui::Selectable(drop.options[i].c_str(), static_cast<int>(i) == drop.selected))
                        drop.DropEdit(static_cast<int>(i));
                // EndCombo belongs only to a BeginCombo that returned true, unlike End and
                // EndChild below, which are called whatever their Begin returned.
                ImGui::EndCombo();
            }
            break;
        }
        case AgentKind::InputField: DrawInput(static_cast<InputFieldAgent&>(agent)); break;
        case AgentKind::Slider: {
            auto& slider = static_cast<SliderAgent&>(agent);
            // The widget works on a copy in 0..1, and SetSlider gets it only when it changed. A
            // first click can activate and change the slider in one frame, hence the order:
            // pointer down, new value, pointer up.
            float t = slider.slider;
            ImGui::SetNextItemWidth(ImGui::GetFontSize() * 10.0f);
            const bool changed = ImGui::SliderFloat(slider.noon.c_str(), &t, 0.0f, 1.0f, slider.currentText.c_str());
            if (ImGui::IsItemActivated()) slider.OnPointerDown();
            if (changed) slider.SetSlider(t);
            if (ImGui::IsItemDeactivated()) slider.OnPointerUp();
            break;
        }
        case AgentKind::Toggle: {
            auto& toggle = static_cast<ToggleAgent&>(agent);
            DrawToggle(toggle.niceToggle);
            ImGui::SameLine();
            ImGui::TextUnformatted(toggle.noon.c_str());
            break;
        }
        case AgentKind::Vector: {
            auto& vector = static_cast<VectorAgent&>(agent);
            ImGui::TextUnformatted(vector.noon.c_str());
            for (std::size_t i = 0; i < vector.inputs.size(); ++i) {
                // Inactive components are skipped, so inputs can hold more fields than the edited
                // vector has.
                if (!vector.inputActive[i]) continue;
                ImGui::SameLine();
                DrawInput(vector.inputs[i]);
            }
            break;
        }
        case AgentKind::Method: {
            auto& method = static_cast<MethodAgent&>(agent);
            ImGui::TextUnformatted(method.field.c_str());
            if (!method.description.empty()) {
                // The "%s" keeps percent signs in a description from being read as format codes.
                ImGui::SameLine();
                ImGui::TextDisabled("%s", method.description.c_str());
            }
            for (const auto& editor : method.editors) {
                ImGui::SameLine();
                DrawAgent(*editor);
            }
            ImGui::SameLine();
            if (ImGui::Button("Execute")) method.Execute();
            break;
        }
    }
    // Methods and linked agents get no pin button, even when watchButtonActive is set.
    if (agent.Kind() != AgentKind::Method && !agent.linked) DrawWatchButton(agent);
    ImGui::PopID();
}

void DrawSections(TesselGUI& overlay) {
    for (const auto& section : overlay.minions) {
        ImGui::PushID(section.get());
        // The header's label is also its ID. With the tags stripped, a new font size in the title
        // leaves the ID alone, so an opened or closed section stays that way; the pushed section
        // address separates equal titles.
        if (ImGui::CollapsingHeader(StripRichText(section->title).c_str(), ImGuiTreeNodeFlags_DefaultOpen))
            for (const auto& agent : section->agents) DrawAgent(*agent);
        ImGui::PopID();
    }
}

}  // namespace

// Drops everything from a '<' through the next '>': "<b>Jump</b>" becomes "Jump". A '>' outside a
// tag is kept, while a '<' that is never closed drops the rest of the text.
std::string StripRichText(const std::string& text) {
    std::string plain;
    bool inTag = false;
    for (char c : text) {
        if (c == '<') inTag = true;
        else if (c == '>' && inTag) inTag = false;
        else if (!inTag) plain += c;
    }
    return plain;
}

void DrawOverlayPanel() {
    TesselGUI* overlay = engine::FindFirst<TesselGUI>();
    if (!overlay) return;
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // A pinned agent takes the place of the main window, whatever shown says.
    if (Agent* pinned = overlay->Focused()) {
        // Two rows plus padding, placed 25 pixels from the left, right and bottom edges: a display
        // 1920 wide gives a panel 1870 wide.
        const float height = ImGui::GetFrameHeightWithSpacing() * 2.0f + ImGui::GetStyle().WindowPadding.y * 2;
        ImGui::SetNextWindowPos({25.0f, display.y - height - 25.0f});
        ImGui::SetNextWindowSize({display.x - 50.0f, height});
        if (ImGui::Begin("##pinned", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings))
            DrawAgent(*pinned);
        ImGui::End();
        return;
    }
    if (!overlay->shown) return;
    // The placement is applied only when the window appears, so it can be moved afterwards. On a
    // display 1000 high it starts at y = 300 and is 700 high.
    ImGui::SetNextWindowPos({0.0f, display.y * 0.3f}, ImGuiCond_Appearing);
    ImGui::SetNextWindowSize({display.x, display.y * 0.7f}, ImGuiCond_Appearing);
    bool open = true;
    if (ImGui::Begin("Tessel", &open, ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoCollapse)) {
        if (ImGui::Button("Agents")) overlay->OpenAgents();
        ImGui::SameLine();
        if (ImGui::Button("Logs")) overlay->OpenLogs();
        ImGui::SameLine();
        float size = overlay->settings.size;
        ImGui::SetNextItemWidth(ImGui::GetFontSize() * 8.0f);
        if (ImGui::SliderFloat("size", &size, 0.25f, 2.0f)) overlay->Resize(size);
        ImGui::Separator();
        ImGui::BeginChild("##content");
        if (overlay->agentsTab) {
            DrawSections(*overlay);
        } else {
            for (const std::string& line : overlay->logs) ImGui::TextUnformatted(StripRichText(line).c_str());
            // Follows new lines only if the view is already at the bottom, so someone reading
            // older lines is not pulled away.
            if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
        }
        ImGui::EndChild();
    }
    ImGui::End();
    // The close button only clears open; hiding waits until End has closed the window.
    if (!open) overlay->Hide();
}

}  // namespace devtools
