#pragma once
// The small animated switch of the toggle agents: a knob that slides across its track and a
// label, both easing toward the state's colours and place.
#include <functional>
#include <string>

#include <glm/vec4.hpp>

namespace CorvaneTools::Tessel {

class NiceToggle {
public:
    struct StateSettings {
        std::string text;
        glm::vec4 textColor{1.0f};
        glm::vec4 backColor{1.0f};
    };

    StateSettings trueSet{"ON", {1, 1, 1, 1}, {0.2f, 0.7f, 0.3f, 1}};
    StateSettings falseSet{"OFF", {1, 1, 1, 1}, {0.4f, 0.4f, 0.4f, 1}};
    float offset = 20.0f;
    float trackWidth = 120.0f;
    float knobWidth = 40.0f;
    std::function<void(bool)> pressed;

    bool value = false;
    glm::vec4 backColor{1.0f}, textColor{1.0f};  // targets
    glm::vec4 shownBackColor{1.0f}, shownTextColor{1.0f};
    float position = 0.0f;  // the knob's target x
    float p = 0.0f;         // the knob's x
    std::string text;
    bool textLeft = false;  // aligned middle-left (true) or middle-right

    void Initialize(bool v);
    void Press();
    void Refresh();
    void Teleport();
    void Tick(float deltaTime);
};

}  // namespace CorvaneTools::Tessel
