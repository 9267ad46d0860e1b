#pragma once
// Asks for the frame rate the game is paced at. The frame loop steps a fixed 1/60 s and the
// window holds 60 Hz, so the request is recorded for it rather than changing the step.
#include "engine/core/Component.h"

class SetTargetFrameRate : public engine::Component {
public:
    int targetFrameRate = 60;

    static int ApplicationTargetFrameRate() { return applicationTargetFrameRate; }

protected:
    void OnFirstFrame() override { applicationTargetFrameRate = targetFrameRate; }

private:
    static inline int applicationTargetFrameRate = 60;
};
