#pragma once
// A starter for scenes without managers of their own.
#include "flow/scenes/SceneStarter.h"

class MenuStarter : public SceneStarter {
protected:
    void InitManagers() override {}
};
