/*
 * Runs the overlay's state: the sections of agents, the pinned agent, the log lines and the F1
 * key. Refresh scans the active components and builds one Section per record, with MakeAgent
 * choosing the editor for each field. Log messages are queued by a sink and moved into logs on the
 * next frame. The sections own their agents through unique_ptr, while focused is a plain pointer
 * into them, so code that drops agents has to mind it. OnFrame ticks the agents and then removes
 * those marked as removed.
 */
#include "devtools/overlay/TesselGUI.h"

#include <algorithm>
#include <ctime>

#include <SDL_keycode.h>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/core/SceneObject.h"

namespace CorvaneTools::Tessel {
namespace {

std::string Small(float size, const std::string& text) { return "<size=" + SizeText(size) + ">" + text + "</size>"; }
std::string LargeBold(float size, const std::string& text) {
    return "<size=" + SizeText(size) + "><b>" + text + "</b></size>";
}

}  // namespace

// Builds "Class X on Y" with the two names large and bold; both font sizes are multiplied by the
// overall size, so the title must be rebuilt when that changes.
std::string TesselGUI::Title(const Minion& minion, const Settings& s) {
    const float small = s.size * s.parapgraphFontSize;
    const float large = s.size * s.headerFontSize;
    return Small(small, "Class ") + LargeBold(large, minion.typeName) + Small(small, " on ") +
           LargeBold(large, minion.objectName);
}

// Destroys all sections and agents and builds new ones, so no Agent or Section reference may be
// kept across a call. Methods are added before fields, which is also the order they are drawn in.
void TesselGUI::Refresh() {
    Clear();
    const float S = settings.size;
    std::vector<engine::Component*> components = ActiveComponents();
    Registry::Scan(components);
    for (const Minion& minion : Registry::minions()) {
        engine::Component* component = minion.component.Get();
        if (!component) continue;
        auto section = std::make_unique<Section>();
        section->manager = this;
        section->component = component;
        section->title = Title(minion, settings);
        for (const MethodReference& method : minion.methods) {
            auto agent = std::make_unique<MethodAgent>();
            agent->manager = section.get();
            agent->headerSize = S * settings.headerFontSize;
            agent->paragraphSize = S * settings.parapgraphFontSize;
            agent->Load(method.info, *component, method.attribute);
            section->agents.push_back(std::move(agent));
        }
        for (const FieldReference& reference : minion.fields) {
            std::unique_ptr<Agent> agent = MakeAgent(*component, reference);
            if (!agent) {
                // MakeAgent also returns null for an empty value, which is how ToValue reports an
                // empty string. Only Unsupported types are logged; the others are passed over
                // silently.
                const Value current = reference.access.get ? reference.access.get() : Value{};
                if (std::holds_alternative<Unsupported>(current))
                    engine::Log::Info(TypeName(current) + kUnsupported);
                continue;
            }
            // Set after MakeAgent returns, so a field agent's Load() runs before it is given its
            // section. Method agents above get theirs before Load.
            agent->manager = section.get();
            section->agents.push_back(std::move(agent));
        }
        section->cellSize = {S * 400.0f, S * 200.0f};
        minions.push_back(std::move(section));
    }
}

// Picks the editor from the type of the current value, then from the attribute: a range gives a
// slider, a step a counter and neither an input field. Only the attribute part matching the
// field's type counts: Command(3) sets stepInt, so an int gets a counter, while a float still has
// stepFloat 0 and gets an input field.
std::unique_ptr<Agent> TesselGUI::MakeAgent(engine::Component& component, const FieldReference& reference) {
    if (!reference.access.get) return nullptr;
    const Value current = reference.access.get();
    const Command& a = reference.attribute;
    std::unique_ptr<Agent> agent;
    if (std::holds_alternative<float>(current)) {
        // A range of (0, 0) means none was set; Command(0.0f, 20.0f) differs from it in y and
        // gives a slider.
        if (a.rangeFloat != glm::vec2(0.0f)) {
            auto slider = std::make_unique<SliderAgent>();
            slider->Load(a.rangeFloat.x, a.rangeFloat.y);
            agent = std::move(slider);
        } else if (a.stepFloat == 0.0f) {
            agent = std::make_unique<InputFieldAgent>();
        } else {
            auto counter = std::make_unique<CounterAgent>();
            counter->Load(a.stepFloat);
            agent = std::move(counter);
        }
    } else if (std::holds_alternative<int>(current)) {
        if (a.rangeInt != glm::ivec2(0)) {
            auto slider = std::make_unique<SliderAgent>();
            slider->Load(static_cast<float>(a.rangeInt.x), static_cast<float>(a.rangeInt.y));
            agent = std::move(slider);
        } else if (a.stepInt != 0) {
            auto counter = std::make_unique<CounterAgent>();
            counter->Load(static_cast<float>(a.stepInt));
            agent = std::move(counter);
        } else {
            agent = std::make_unique<InputFieldAgent>();
        }
    } else if (std::holds_alternative<std::string>(current)) {
        agent = std::make_unique<InputFieldAgent>();
    } else if (std::holds_alternative<bool>(current)) {
        agent = std::make_unique<ToggleAgent>();
    } else if (std::holds_alternative<EnumValue>(current)) {
        agent = std::make_unique<DropAgent>();
    } else if (std::holds_alternative<glm::vec2>(current) || std::holds_alternative<glm::vec3>(current)) {
        agent = std::make_unique<VectorAgent>();
    } else {
        return nullptr;
    }
    agent->target = &component;
    agent->access = reference.access;
    agent->field = reference.field;
    // Comes last, once the target, access and field name are in place; ranges and steps were
    // already passed to the typed Load above.
    agent->Load();
    return agent;
}

void TesselGUI::Log(const std::string& message, const std::string& /*trace*/, engine::LogLevel type) {
    std::string line;
    switch (type) {
        case engine::LogLevel::Error: line = "<sprite name=error>"; break;
        case engine::LogLevel::Warning: line = "<sprite name=warning>"; break;
        case engine::LogLevel::Info: line = "<sprite name=log>"; break;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own struct, where localtime would use a buffer shared by the
    // whole process.
    localtime_r(&now, &local);
    line += " [" + std::to_string(local.tm_hour) + ":" + std::to_string(local.tm_min) + ":" +
            std::to_string(local.tm_sec) + "] " + message;
    // Added at the back and trimmed from the front, so the newest kMaxLogs lines remain.
    logs.push_back(std::move(line));
    while (logs.size() > kMaxLogs) logs.pop_front();
}

void TesselGUI::Clear() {
    if (focused) {  // the pinned agent goes with its section
        focused = nullptr;
    }
    minions.clear();
}

void TesselGUI::Show() {
    Refresh();
    shown = true;
}

void TesselGUI::Toggle() {
    // While an agent is pinned the key does nothing; the main window comes back through UnFocus.
    if (Focusing()) return;
    if (shown)
        Hide();
    else
        Show();
}

void TesselGUI::Focus(Agent& agent) {
    if (Focusing()) return;
    focused = &agent;
    Hide();
}

// Show rebuilds the sections, so the agent that was pinned is destroyed here and must not be used
// afterwards.
void TesselGUI::UnFocus() {
    focused = nullptr;
    Show();
}

// Erases at once, so it must not be called from a loop over minions.
void TesselGUI::Destroy(Section& section) {
    std::erase_if(minions, [&](const std::unique_ptr<Section>& s) { return s.get() == &section; });
}

// Only marks the agent; OnFrame erases it later, so an agent can be passed here while the agents
// are being iterated.
void TesselGUI::Destroy(Agent& agent) { agent.removed = true; }

void TesselGUI::Resize(float size) {
    settings.size = size;
    const float S = settings.size;
    const std::vector<Minion>& records = Registry::minions();
    for (std::size_t i = 0; i < records.size() && i < minions.size(); ++i) {
        minions[i]->cellSize = {S * 400.0f, S * 200.0f};
        minions[i]->title = Title(records[i], settings);
    }
}

void TesselGUI::OnFirstFrame() {
    engine::KeepAcrossLoads(Host());
    OpenAgents();
    Refresh();
    if (showOnFirstFrame) Show();
}

// The sink holds its own copy of the queue pointer and does not touch this object.
void TesselGUI::OnEnabled() {
    // Messages come from any thread; the panel takes them on its own frame.
    logSink = engine::Log::AddSink([queue = pending](engine::LogLevel level, const std::string& text) {
        std::lock_guard lock(queue->lock);
        queue->lines.emplace_back(level, text);
    });
}

void TesselGUI::OnDisabled() {
    if (logSink != 0) engine::Log::RemoveSink(logSink);
    // Zero stands for no sink, so a second call does not remove anything twice.
    logSink = 0;
}

void TesselGUI::DrainLogs() {
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    {
        std::lock_guard lock(pending->lock);
        // Swapping keeps the lock short: other threads can queue new messages while these lines
        // are being formatted.
        lines.swap(pending->lines);
    }
    for (const auto& [level, text] : lines) Log(text, {}, level);
}

void TesselGUI::OnFrame() {
    DrainLogs();
    // Toggle can rebuild every section, so the key is handled before the loops below start walking
    // them.
    if (engine::Input::Main().GetKeyDown(SDLK_F1)) Toggle();
    for (const auto& section : minions)
        for (const auto& agent : section->agents) agent->Tick();
    // Agents whose component went are dropped, and sections left empty with them.
    for (auto& section : minions) {
        // The pin is released before the erase below frees the agent; otherwise focused would
        // point at freed memory and be drawn.
        if (focused)
            for (const auto& agent : section->agents)
                if (agent.get() == focused && agent->removed) focused = nullptr;
        std::erase_if(section->agents, [](const std::unique_ptr<Agent>& a) { return a->removed; });
    }
    // Runs after the agents are pruned, so a section that lost its last agent goes in the same
    // frame.
    std::erase_if(minions, [](const std::unique_ptr<Section>& s) { return s->agents.empty(); });
}

}  // namespace CorvaneTools::Tessel
