#pragma once
// The editors of the tuning overlay, one per marked member: they read the member from its
// component every frame and write edits back. Counter, drop-down, input field, slider,
// toggle and vector edit fields; the method agent shows a method with an editor per
// parameter and an execute button. The panel draws them; everything here runs headless.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devtools/overlay/NiceToggle.h"
#include "devtools/overlay/Tessel.h"

namespace CorvaneTools::Tessel {

class TesselGUI;
struct Section;

enum class AgentKind { Counter, Drop, InputField, Method, Slider, Toggle, Vector };

class Agent {
public:
    virtual ~Agent() = default;
    virtual AgentKind Kind() const = 0;

    Section* manager = nullptr;                // the section it belongs to
    engine::Ref<engine::Component> target;     // empty for editors of method parameters
    FieldAccess access;                        // how the target's field is read and written
    bool linked = false;                       // belongs to another agent, has no target
    std::string field;
    Value value;                               // the last value written or edited
    std::function<void()> onEdit;
    std::string noon;                          // the shown name
    bool watchButtonActive = false;
    int sizeAnimPlays = 0;                     // the write pulse, played on outside writes
    bool removed = false;                      // its target went; the panel drops it

    virtual void Load();
    virtual void Watch();
    virtual void UnWatch();
    virtual void Write(const Value& v);
    virtual void Edit(const Value& v);
    virtual Value GetValue() const;
    virtual void Tick();

    bool Valid() const { return target.Get() != nullptr; }
    bool Watched() const { return watched; }

protected:
    bool watched = false;
};

class CounterAgent : public Agent {
public:
    AgentKind Kind() const override { return AgentKind::Counter; }
    float step = 0.0f;
    std::string backwardText, forwardText, currentText;

    void Load(float stepValue);
    void Backward() { Move(-1.0f); }
    void Forward() { Move(1.0f); }
    void Tick() override;

private:
    void Move(float sign);
};

class DropAgent : public Agent {
public:
    AgentKind Kind() const override { return AgentKind::Drop; }
    std::string type;
    std::vector<std::string> options;
    std::vector<int> values;
    int selected = 0;
    EnumValue prototype;

    void Load() override;
    void DropEdit(int index);
};

class InputFieldAgent : public Agent {
public:
    AgentKind Kind() const override { return AgentKind::InputField; }
    std::string input;
    bool selected = false;
    Value link;  // the value whose type decides the parsing

    void Load() override;
    void Tick() override;
    // End of editing: parsed by the type of link; text that does not parse changes nothing.
    void InputEdit(const std::string& text);
};

class SliderAgent : public Agent {
public:
    AgentKind Kind() const override { return AgentKind::Slider; }
    std::string currentText, minText, maxText;
    float slider = 0.0f;  // 0..1
    glm::vec2 range{0.0f, 0.0f};
    bool pointed = false;

    void Load(float min, float max);
    void SetSlider(float t);
    void OnPointerDown() { pointed = true; }
    void OnPointerUp() { pointed = false; }
    void Tick() override;
};

class ToggleAgent : public Agent {
public:
    AgentKind Kind() const override { return AgentKind::Toggle; }
    NiceToggle niceToggle;
    void Load() override;
};

class VectorAgent : public Agent {
public:
    AgentKind Kind() const override { return AgentKind::Vector; }
    std::array<InputFieldAgent, 3> inputs;
    std::array<bool, 3> inputActive{false, false, false};
    float x = 0.0f, y = 0.0f, z = 0.0f;
    int count = 2;

    void Load() override;
    void Compile();
    void Clear();
};

class MethodAgent : public Agent {
public:
    AgentKind Kind() const override { return AgentKind::Method; }
    std::vector<Value> parametorObjects;
    std::vector<std::unique_ptr<Agent>> editors;  // one per parameter with an editor kind
    std::string description;
    MethodInfo method;
    float headerSize = 15.75f, paragraphSize = 9.0f;

    void Load(const MethodInfo& info, engine::Component& component, const Command& attribute);
    void Execute();
    void Tick() override;  // never removes itself
};

// Rounds to the nearest integer, halves to even.
int RoundHalfEven(float value);
// "<size=9>" style sizes printed as plain numbers.
std::string SizeText(float size);

}  // namespace CorvaneTools::Tessel
