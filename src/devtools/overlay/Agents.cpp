/*
 * Keeps a component's member and its editor in step, in both directions. Tick brings the member's
 * state into the shown texts and handles, while Edit stores the new value, writes it to the field
 * and then calls onEdit. Linked editors have no target: they live on their own value and pass
 * edits on through onEdit, from an axis input to its vector and from a parameter editor to the
 * method's argument list. Target, access or value must be set before Load, which reads the
 * starting state from them.
 */
#include "devtools/overlay/Agents.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <glm/common.hpp>

#include "devtools/console/Console.h"
#include "devtools/overlay/TesselGUI.h"

namespace CorvaneTools::Tessel {
namespace {

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<float> ParseFloat(const std::string& text) {
    const std::string t = Trimmed(text);
    if (t.empty()) return std::nullopt;
    char* end = nullptr;
    const float value = std::strtof(t.c_str(), &end);
    // The whole text must be a finite number: "1.5x", "inf" and "1e99" give none, while " 2.5 "
    // gives 2.5.
    if (end != t.c_str() + t.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

float AsFloat(const Value& v) {
    if (const float* f = std::get_if<float>(&v)) return *f;
    if (const int* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    return 0.0f;
}

TesselGUI* Overlay(const Agent& agent) { return agent.manager ? agent.manager->manager : nullptr; }

}  // namespace

int RoundHalfEven(float value) { return static_cast<int>(std::nearbyint(value)); }

std::string SizeText(float size) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(size));
    return buffer;
}

// [SECTION] Base

void Agent::Load() {
    watchButtonActive = Valid();
    noon = field;
}

void Agent::Tick() {
    if (Valid()) {
        noon = field;
    } else if (!linked) {
        // Reached when the target is gone. A linked editor never had one and is left alone;
        // without an overlay the agent is only marked.
        if (TesselGUI* overlay = Overlay(*this))
            overlay->Destroy(*this);
        else
            removed = true;
    }
}

Value Agent::GetValue() const {
    if (Valid() && access.get) return access.get();
    return value;
}

void Agent::Edit(const Value& v) {
    // Stored before Write, so the comparison there finds no difference and plays no pulse; a
    // direct Write of another value does.
    value = v;
    Write(v);
    if (onEdit) onEdit();
}

void Agent::Write(const Value& v) {
    if (Valid() && access.set) {
        Value written = v;
        const Value current = access.get ? access.get() : Value{};
        // An integer field edited through a float (a slider, a counter) takes it rounded.
        if (std::holds_alternative<int>(current) && std::holds_alternative<float>(value))
            written = RoundHalfEven(std::get<float>(value));
        access.set(written);
    }
    if (!(v == value)) {
        ++sizeAnimPlays;
        value = v;
    }
}

void Agent::Watch() {
    TesselGUI* overlay = Overlay(*this);
    if (!overlay || overlay->Focusing()) return;  // one pinned agent at a time
    overlay->Focus(*this);
    watched = true;
}

void Agent::UnWatch() {
    watched = false;
    // The panel rebuilds when unpinned, which destroys this agent: nothing may follow.
    if (TesselGUI* overlay = Overlay(*this)) overlay->UnFocus();
}

// [SECTION] Counter

void CounterAgent::Load(float stepValue) {
    Agent::Load();
    step = stepValue;
    backwardText = "-" + SizeText(step);
    forwardText = "+" + SizeText(step);
    // Refreshes the caption at once instead of at the next Tick. It replaces an onEdit set before
    // Load.
    onEdit = [this] { currentText = ValueText(GetValue()); };
}

// The field keeps its type: a float moves by the step, an int by the rounded step, so 1.5 moves it
// by 2 and 0.5 not at all. Other types are ignored.
void CounterAgent::Move(float sign) {
    const Value current = GetValue();
    if (const float* f = std::get_if<float>(&current))
        Edit(*f + sign * step);
    else if (const int* i = std::get_if<int>(&current))
        Edit(*i + static_cast<int>(sign) * RoundHalfEven(step));
}

void CounterAgent::Tick() {
    if (Valid()) currentText = ValueText(GetValue());
    Agent::Tick();
}

// [SECTION] Drop-down

void DropAgent::Load() {
    Agent::Load();
    options.clear();
    values.clear();
    // Stays 0 when no entry has the current value; when two entries share a number, the last one
    // is selected.
    selected = 0;
    const Value current = GetValue();
    if (const EnumValue* e = std::get_if<EnumValue>(&current)) {
        prototype = *e;
        type = e->typeName;
        values = e->values;
        options = e->names;
        // The list opens at the member's own value, not at the first entry.
        for (std::size_t i = 0; i < values.size(); ++i)
            if (values[i] == e->value) selected = static_cast<int>(i);
    }
}

void DropAgent::DropEdit(int index) {
    if (index < 0 || index >= static_cast<int>(values.size())) return;
    selected = index;
    // The index is a place in the list, not the enum's number: with values {10, 20}, index 1
    // writes 20. The copy keeps the type name and the lists.
    EnumValue chosen = prototype;
    chosen.value = values[static_cast<std::size_t>(index)];
    Edit(chosen);
}

// [SECTION] Input field

void InputFieldAgent::Load() {
    Agent::Load();
    link = GetValue();
    input = ValueText(link);
}

void InputFieldAgent::Tick() {
    // Text being edited is left alone, or each frame would overwrite the typing.
    if (Valid() && !selected) input = ValueText(GetValue());
    Agent::Tick();
}

void InputFieldAgent::InputEdit(const std::string& text) {
    if (std::holds_alternative<int>(link)) {
        if (std::optional<int> parsed = CorvaneTools::Consoles::ParseWholeNumber(text)) Edit(*parsed);
    } else if (std::holds_alternative<float>(link)) {
        if (std::optional<float> parsed = ParseFloat(text)) Edit(*parsed);
    } else if (std::holds_alternative<std::string>(link)) {
        Edit(text);
    }
}

// [SECTION] Slider

void SliderAgent::Load(float min, float max) {
    Agent::Load();
    range = {min, max};
    slider = 0.0f;
    minText = SizeText(min);
    maxText = SizeText(max);
    onEdit = [this] { currentText = ValueText(GetValue()); };
}

// On an int field with a range of 0 to 10, 0.25 gives 2.5, which Write rounds to 2.
void SliderAgent::SetSlider(float t) {
    slider = glm::clamp(t, 0.0f, 1.0f);
    Edit(range.x + (range.y - range.x) * slider);
}

void SliderAgent::Tick() {
    // While the handle is held the field is not read back, so an int field's rounding cannot pull
    // it away from the pointer.
    if (Valid() && !pointed) {
        const float current = AsFloat(GetValue());
        const float span = range.y - range.x;
        // 15 in a range of 10 to 20 gives 0.5; an empty range gives 0 instead of dividing by zero.
        slider = span != 0.0f ? glm::clamp((current - range.x) / span, 0.0f, 1.0f) : 0.0f;
        currentText = ValueText(GetValue());
    }
    Agent::Tick();
}

// [SECTION] Toggle

void ToggleAgent::Load() {
    Agent::Load();
    const Value current = GetValue();
    const bool* b = std::get_if<bool>(&current);
    // A parameter editor has no target: it shows the value it edits.
    niceToggle.Initialize(b ? *b : false);
    niceToggle.pressed = [this](bool v) { Edit(v); };
}

// [SECTION] Vector

void VectorAgent::Clear() {
    inputActive = {false, false, false};
    x = y = z = 0.0f;
}

void VectorAgent::Load() {
    Clear();
    Agent::Load();
    const Value current = GetValue();
    std::array<float, 3> parts{0.0f, 0.0f, 0.0f};
    if (const glm::vec2* v2 = std::get_if<glm::vec2>(&current)) {
        count = 2;
        parts = {v2->x, v2->y, 0.0f};
    } else if (const glm::vec3* v3 = std::get_if<glm::vec3>(&current)) {
        count = 3;
        parts = {v3->x, v3->y, v3->z};
    } else {
        return;
    }
    for (int i = 0; i < count; ++i) {
        InputFieldAgent& input = inputs[static_cast<std::size_t>(i)];
        inputActive[static_cast<std::size_t>(i)] = true;
        // Set before the input's Load, which takes its text and its parsing type from here; a
        // float part makes the axis parse as a float.
        input.value = parts[static_cast<std::size_t>(i)];
        input.onEdit = [this] { Compile(); };
        input.linked = true;
        input.field = std::string(1, "xyz"[i]);
        input.Load();
    }
    x = parts[0];
    y = parts[1];
    z = parts[2];
}

// Runs after an axis edit and rebuilds the whole vector: with (1, 2, 3), typing 5 in y edits it to
// (1, 5, 3). Edit then calls this agent's own onEdit, which is how a method parameter receives the
// vector.
void VectorAgent::Compile() {
    x = AsFloat(inputs[0].value);
    y = AsFloat(inputs[1].value);
    if (inputActive[2]) z = AsFloat(inputs[2].value);
    if (count == 3)
        Edit(glm::vec3(x, y, z));
    else
        Edit(glm::vec2(x, y));
}

// [SECTION] Method

void MethodAgent::Load(const MethodInfo& info, engine::Component& component, const Command& attribute) {
    parametorObjects.clear();
    editors.clear();
    method = info;
    target = &component;
    field = info.name;
    description = attribute.description;
    for (std::size_t i = 0; i < info.parameters.size(); ++i) {
        const Parameter& parameter = info.parameters[i];
        Value entry = parameter.defaultValue;
        if (std::holds_alternative<std::monostate>(entry)) {
            entry = parameter.kind;
            if (std::holds_alternative<std::string>(entry)) entry = std::string("string");
        }
        // One entry per parameter, even one without an editor, so positions here match the
        // method's parameters while editors can be shorter.
        parametorObjects.push_back(entry);
        std::unique_ptr<Agent> editor;
        const Value& kind = parameter.kind;
        if (std::holds_alternative<bool>(kind)) {
            editor = std::make_unique<ToggleAgent>();
        } else if (std::holds_alternative<int>(kind) || std::holds_alternative<float>(kind) ||
                   std::holds_alternative<std::string>(kind)) {
            editor = std::make_unique<InputFieldAgent>();
        } else if (std::holds_alternative<EnumValue>(kind)) {
            editor = std::make_unique<DropAgent>();
        } else if (std::holds_alternative<glm::vec2>(kind) || std::holds_alternative<glm::vec3>(kind)) {
            editor = std::make_unique<VectorAgent>();
        }
        if (!editor) continue;
        editor->manager = manager;
        editor->linked = true;
        editor->field = parameter.name;
        editor->value = entry;
        // Uses the index, since later push_backs may move the entries; e stays valid when the
        // unique_ptr moves. It can be set before Load because the kinds made here leave onEdit
        // alone, unlike the counter and the slider.
        editor->onEdit = [this, i, e = editor.get()] { parametorObjects[i] = e->value; };
        editor->Load();
        editor->noon = parameter.name;
        editors.push_back(std::move(editor));
    }
    Agent::Load();
}

void MethodAgent::Execute() {
    // Callbacks such as those of Dummy hold a pointer to their component, so a dead target must
    // stop the call.
    if (!Valid() || !method.invoke) return;
    method.invoke(Arguments(parametorObjects));
}

void MethodAgent::Tick() {
    // The base Tick is not called, as it would put the bare field name back in place of this
    // markup.
    noon = "<size=" + SizeText(headerSize) + ">" + field + "</size>\n<size=" + SizeText(paragraphSize) +
           "><color=#808080>" + description + "</size>";
}

}  // namespace CorvaneTools::Tessel
