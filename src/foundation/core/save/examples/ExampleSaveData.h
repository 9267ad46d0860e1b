#pragma once
// Second sample record of the toolkit and its demo; not part of the game.
#include <string>
#include <vector>

#include "foundation/core/save/SaveData.h"

namespace CorvaneTools::Core::Save::Examples {

struct ExampleLevel {
    bool isDone = false;
    float duration = 0.0f;  // seconds
    template <class V>
    void Visit(V& v) {
        v.Field("isDone", isDone);
        v.Field("duration", duration);
    }
};

class ExampleSaveData : public SaveData<ExampleSaveData> {
public:
    int score = 0;
    std::string playerName;
    std::vector<ExampleLevel> levels;

    void ResetData() override {
        score = 0;
        playerName.clear();
        levels.clear();
    }

    template <class V>
    void Visit(V& v) {
        v.Field("score", score);
        v.Field("playerName", playerName);
        v.Field("levels", levels);
    }
};

// The demo screen: each button of the original is one call here.
class TestScript {
public:
    explicit TestScript(std::string saveName = "exampleSave");
    void CreateData();
    void ChangeData();  // a higher score, a new finished level
    void SaveData();
    bool LoadData();
    void ResetData();
    const ExampleSaveData* Data() const { return data.get(); }

private:
    std::string saveName;
    std::unique_ptr<ExampleSaveData> data;
};

}  // namespace CorvaneTools::Core::Save::Examples
