#pragma once
// The bonus choice as the level loop sees it: no cards yet, so a selection ends at once
// without a choice.
#include "engine/core/Event.h"

class BonusGenerator {
public:
    engine::Event<> OnSelectionEnd;
    bool hasChoiceReport = false;  // never set until cards exist
    void ResetChoiceReport() { hasChoiceReport = false; }
    void BeginSelection() { OnSelectionEnd.Invoke(); }
};
