#pragma once
// The touch-input switch, as far as start-up and the level driver use it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace CorvaneTools::TouchInput {

class TouchInputHandler : public engine::Component {
public:
    static inline engine::Ref<TouchInputHandler> INSTANCE;

    bool IsInputActive = false;

    virtual void Initialise() { IsInputActive = true; }
    void SetActive(bool value) { IsInputActive = value; }

protected:
    void OnCreated() override {
        if (!INSTANCE) INSTANCE = this;
    }
    void OnDestroyed() override {
        if (INSTANCE.Get() == this) INSTANCE.Reset();
    }
};

}  // namespace CorvaneTools::TouchInput
