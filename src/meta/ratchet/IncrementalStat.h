#pragma once
// A value that grows with a level, and the cost of reaching the next level, each given by a
// formula of the level, an easing between a minimum and a maximum, or an authored curve.
// Data assets live under assets/Configs (IncrementalStat::Load). The level may be persisted in
// the key-value store under "Ratchet_" + key.
//
// Formulas are muparser expressions: "Level" and "level" name the level; another stat listed in
// statsUsedInFormulas is named by its `name` and reads its value at its own level. Besides
// muparser's own functions and "^", formulas may call pow, floor, ceil, round and clamp.
// Anything that goes wrong in a formula (it does not parse, it fails, it refers back to itself
// through other stats) reads 0 after one log line.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/data/Fields.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {
class KeyValueStore;
}

namespace CorvaneTools::Ratchet {

enum class ProgressionType : std::int32_t { Formula = 0, Ease = 1, Curve = 2 };
std::span<const engine::EnumName<ProgressionType>> EnumNames(ProgressionType);

struct LevelValue {
    int level = 0;
    double value = 0.0;
};

class IncrementalStat;

namespace detail {
struct CompiledFormula;
// One side (value or cost) of a stat: how it is computed and its evaluation state.
struct FormulaSlot {
    FormulaSlot();
    ~FormulaSlot();
    FormulaSlot(const FormulaSlot&) = delete;
    FormulaSlot& operator=(const FormulaSlot&) = delete;
    std::unique_ptr<CompiledFormula> compiled;
    bool evaluating = false;   // set while its formula runs: a re-entry is a cycle
    bool cycleLogged = false;
};
}  // namespace detail

class IncrementalStat {
public:
    // The module's key-value store; nullptr: engine::KeyValueStore::Default().
    static inline engine::KeyValueStore* keyStore = nullptr;

    std::string name;  // how formulas of other stats name this one; Load gives the path's last part
    std::string playerPrefsPrefix = "Ratchet_";
    bool saveLevelInKeyStore = true;
    std::string playerPrefsKey;
    engine::Event<int> OnLevelUpdated;
    int level = 1;
    std::vector<std::string> statsUsedInFormulasPaths;  // asset paths, resolved by Load
    std::vector<IncrementalStat*> statsUsedInFormulas;  // not owned
    int maxLevel = 100;
    bool clampMaxLevelForFormulas = false;

    ProgressionType valueProgressionType = ProgressionType::Formula;
    std::string valueFormula = "Level ^ 2";
    bool clampMinMaxValue = false;
    engine::Ease valueEase = engine::Ease::OutQuad;
    engine::AnimationCurve valueCurve = DefaultCurve();
    bool lerpValueCurve = true;
    float minValue = 0.0f;
    float maxValue = 100.0f;
    engine::AnimationCurve valueCurvePreview;
    std::vector<LevelValue> valueByLevel;

    ProgressionType costProgressionType = ProgressionType::Formula;
    std::string costFormula = "Level ^ 3";
    bool clampMinMaxCost = false;
    engine::Ease costEase = engine::Ease::OutQuad;
    engine::AnimationCurve costCurve = DefaultCurve();
    bool lerpCostCurve = true;
    float minCost = 0.0f;
    float maxCost = 100.0f;
    engine::AnimationCurve costCurvePreview;
    std::vector<LevelValue> costByLevel;

    IncrementalStat();
    ~IncrementalStat();

    int Level() const;
    void SetLevel(int value);
    int SavedLevel() const;
    void SetSavedLevel(int value);
    bool HasMaxLevel() const;
    float Value() const { return GetValueAtLevel(Level()); }
    float Cost() const { return GetCostAtLevel(Level()); }
    float GetValueAtLevel(int atLevel) const;
    // A cost that is not a finite float reads 0 after one line.
    float GetCostAtLevel(int atLevel) const;
    std::vector<float> GetValues() const;
    std::vector<float> GetCosts() const;
    void UpdateContent();

    bool UsingFormulas() const;
    bool NeedsMaxLevel() const;
    bool NeedsMinMaxValue() const;
    bool NeedsMinMaxCost() const;

    // (level - 1) / (maxLevel - 1), clamped to [0, 1].
    float LevelRatio(int atLevel) const;

    // The stat at an asset path (Configs/...), read once and checked: a maxLevel below 2 becomes
    // 2, a curve without keys the straight line, an unknown easing OutQuad, each with one line;
    // the stats its formulas name are loaded with it. nullptr (one line) when it cannot be read.
    static IncrementalStat* Load(std::string_view path);
    // The checks of Load on a stat made in code; `source` names it in the log lines.
    void Validate(const std::string& source);

    // A cost as money: floored, saturated to [0, INT_MAX].
    static int CostToInt(float cost);

    static engine::AnimationCurve DefaultCurve() { return engine::AnimationCurve::Linear(0, 0, 1, 1); }

    template <class V>
    void Visit(V& v) {
        v.Field("name", name);
        v.Field("playerPrefsPrefix", playerPrefsPrefix);
        v.Field("saveLevelInKeyStore", saveLevelInKeyStore);
        v.Field("playerPrefsKey", playerPrefsKey);
        v.Field("level", level);
        v.Field("statsUsedInFormulas", statsUsedInFormulasPaths);
        v.Field("maxLevel", maxLevel);
        v.Field("clampMaxLevelForFormulas", clampMaxLevelForFormulas);
        v.Field("valueProgressionType", valueProgressionType);
        v.Field("valueFormula", valueFormula);
        v.Field("clampMinMaxValue", clampMinMaxValue);
        v.Field("valueEase", valueEaseName);
        v.Field("valueCurve", valueCurve);
        v.Field("lerpValueCurve", lerpValueCurve);
        v.Field("minValue", minValue);
        v.Field("maxValue", maxValue);
        v.Field("costProgressionType", costProgressionType);
        v.Field("costFormula", costFormula);
        v.Field("clampMinMaxCost", clampMinMaxCost);
        v.Field("costEase", costEaseName);
        v.Field("costCurve", costCurve);
        v.Field("lerpCostCurve", lerpCostCurve);
        v.Field("minCost", minCost);
        v.Field("maxCost", maxCost);
    }

private:
    std::string valueEaseName = "OutQuad";  // as authored; Validate turns them into valueEase/costEase
    std::string costEaseName = "OutQuad";
    bool loaded = false;  // Load's checks ran

    double EvaluateFormula(detail::FormulaSlot& slot, const std::string& formula, int atLevel) const;
    float Progression(ProgressionType type, detail::FormulaSlot& slot, const std::string& formula, bool clamp,
                      engine::Ease ease, const engine::AnimationCurve& curve, bool lerpCurve, float min, float max,
                      int atLevel, const char* side) const;
    std::string Key() const { return playerPrefsPrefix + playerPrefsKey; }
    engine::KeyValueStore& Store() const;

    mutable detail::FormulaSlot valueSlot;
    mutable detail::FormulaSlot costSlot;
};

}  // namespace CorvaneTools::Ratchet
