/*
 * Computes a stat's value and cost for a level and keeps that level in a field or in the key-value
 * store. GetValueAtLevel and GetCostAtLevel both go through Progression, which samples a curve, an
 * easing or a formula. Formulas are compiled on first use into a slot per side, and they may pull
 * in the values of other stats, which recurses through the same path. The slots and the two
 * file-level cycle variables change even in const calls, so evaluations must not run on several
 * threads at once. Load reads an asset, validates it once and links the stats its formulas name.
 */
#include "meta/ratchet/IncrementalStat.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include <muParser.h>

#include "engine/core/Log.h"
#include "engine/data/Escape.h"
#include "engine/data/KeyValueStore.h"
#include "engine/data/Resources.h"

namespace CorvaneTools::Ratchet {

namespace {

// Has static storage because EnumNames returns a span over it.
constexpr engine::EnumName<ProgressionType> kProgressionTypes[] = {
    {ProgressionType::Formula, "Formula"},
    {ProgressionType::Ease, "Ease"},
    {ProgressionType::Curve, "Curve"},
};

// Functions the authored formulas use that muparser does not define.
double Pow(double x, double y) { return std::pow(x, y); }
double Floor(double x) { return std::floor(x); }
double Ceil(double x) { return std::ceil(x); }
double Round(double x) { return std::nearbyint(x); }  // halves to even
// The upper bound is applied last, so it wins when the bounds are crossed: clamp(5, 10, 3) gives
// 3. std::clamp would be undefined there.
double Clamp(double x, double lo, double hi) { return std::min(std::max(x, lo), hi); }

// Nesting of formula evaluations in progress; a cycle found anywhere fails the whole chain.
int evaluationDepth = 0;
bool cycleFound = false;

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

std::span<const engine::EnumName<ProgressionType>> EnumNames(ProgressionType) {
    return kProgressionTypes;
}

namespace detail {

// A formula compiled once: muparser keeps the byte code, so evaluation only sets the parameters.
struct CompiledFormula {
    // The source text the byte code was built from; EvaluateFormula compares it to notice an
    // edited formula.
    std::string text;
    mu::Parser parser;
    bool ok = false;
    bool unknownLogged = false;
    // Each double is allocated on its own because the parser keeps its address; a plain vector of
    // doubles would move them as it grows. Entry i belongs to names[i].
    std::vector<std::unique_ptr<double>> storage;  // parameters found while parsing
    std::vector<std::string> names;

    // Called by muparser for each name it does not know yet. The parser holds this object's
    // address as self, so a CompiledFormula must stay where it was compiled.
    static double* Factory(const char* name, void* self) {
        auto* f = static_cast<CompiledFormula*>(self);
        f->storage.push_back(std::make_unique<double>(0.0));
        f->names.emplace_back(name);
        return f->storage.back().get();
    }

    // Parses text; false with the evaluator's message on failure.
    bool Compile(const std::string& formula, std::string& error) {
        text = formula;
        try {
            parser.DefineFun("pow", Pow);
            parser.DefineFun("floor", Floor);
            parser.DefineFun("ceil", Ceil);
            parser.DefineFun("round", Round);
            parser.DefineFun("clamp", Clamp);
            parser.SetVarFactory(&CompiledFormula::Factory, this);
            parser.SetExpr(formula);
            parser.GetUsedVar();  // parses, and makes every named parameter through the factory
            parser.Eval();        // the byte code is built here; later calls only run it
            ok = true;
        } catch (const mu::Parser::exception_type& e) {
            error = e.GetMsg();
        } catch (const std::exception& e) {
            error = e.what();
        }
        return ok;
    }
};

// Defined here, where CompiledFormula is complete, because unique_ptr needs the full type to
// delete it.
FormulaSlot::FormulaSlot() = default;
FormulaSlot::~FormulaSlot() = default;

}  // namespace detail

IncrementalStat::IncrementalStat() = default;
IncrementalStat::~IncrementalStat() = default;

engine::KeyValueStore& IncrementalStat::Store() const {
    return keyStore ? *keyStore : engine::KeyValueStore::Default();
}

int IncrementalStat::SavedLevel() const {
    // A key that was never saved reads as level 1, the lowest level.
    return Store().GetInt(Key(), 1);
}

void IncrementalStat::SetSavedLevel(int value) {
    Store().SetInt(Key(), value);
}

// With saving on, the store is the authority and the level field is only a copy, so writing the
// field directly has no effect on this result.
int IncrementalStat::Level() const {
    return saveLevelInKeyStore ? SavedLevel() : level;
}

// Raises anything below 1 to 1 and caps at maxLevel only when HasMaxLevel holds; a stat made
// purely of unclamped formulas can grow past it. Listeners are told even when the level is
// unchanged, and after both the field and the store are written, so Level() already gives the new
// value inside a handler.
void IncrementalStat::SetLevel(int value) {
    if (value < 1)
        value = 1;
    else if (HasMaxLevel())
        value = std::min(value, maxLevel);
    level = value;
    if (saveLevelInKeyStore) SetSavedLevel(value);
    OnLevelUpdated.Invoke(value);
}

// One non-formula side is enough to cap the level, since easings and curves are spread over 1 to
// maxLevel.
bool IncrementalStat::HasMaxLevel() const {
    return clampMaxLevelForFormulas || valueProgressionType != ProgressionType::Formula ||
           costProgressionType != ProgressionType::Formula;
}

bool IncrementalStat::UsingFormulas() const {
    return valueProgressionType == ProgressionType::Formula || costProgressionType == ProgressionType::Formula;
}

// Unlike HasMaxLevel, this ignores clampMaxLevelForFormulas.
bool IncrementalStat::NeedsMaxLevel() const {
    return valueProgressionType != ProgressionType::Formula || costProgressionType != ProgressionType::Formula;
}

namespace {
// An easing gives only a ratio, so it needs bounds to become an amount; a curve needs them only
// when its output is used as a ratio, and a formula only when it is clamped.
bool NeedsMinMax(ProgressionType type, bool lerpCurve, bool clamp) {
    switch (type) {
        case ProgressionType::Curve: return lerpCurve;
        case ProgressionType::Ease: return true;
        case ProgressionType::Formula: return clamp;
    }
    return false;
}
}  // namespace

bool IncrementalStat::NeedsMinMaxValue() const {
    return NeedsMinMax(valueProgressionType, lerpValueCurve, clampMinMaxValue);
}

bool IncrementalStat::NeedsMinMaxCost() const {
    return NeedsMinMax(costProgressionType, lerpCostCurve, clampMinMaxCost);
}

float IncrementalStat::LevelRatio(int atLevel) const {
    // A stat whose checks never ran still gets the floor of two levels: no division by zero.
    const float span = static_cast<float>(std::max(maxLevel, 2) - 1);
    // With maxLevel 11, level 6 gives 5 / 10 = 0.5; levels past 11 stay at 1.
    return std::clamp(static_cast<float>(atLevel - 1) / span, 0.0f, 1.0f);
}

// Compiles when needed, fills in the parameters, then runs the byte code. Any failure gives 0.
double IncrementalStat::EvaluateFormula(detail::FormulaSlot& slot, const std::string& formula, int atLevel) const {
    // A formula that failed to compile is kept as well, so it is neither parsed nor logged again
    // until its text changes.
    if (!slot.compiled || slot.compiled->text != formula) {
        slot.compiled = std::make_unique<detail::CompiledFormula>();
        slot.cycleLogged = false;
        std::string error;
        if (!slot.compiled->Compile(formula, error))
            engine::Log::Warning("IncrementalStat " + name + ": formula \"" + engine::EscapeControl(formula) +
                                 "\" fails (" + engine::EscapeControl(error) + "); it reads 0");
    }
    detail::CompiledFormula& f = *slot.compiled;
    if (!f.ok) return 0.0;
    if (slot.evaluating) {  // this formula is already running further up: it names itself
        if (!slot.cycleLogged)
            engine::Log::Warning("IncrementalStat " + name + ": formula \"" + engine::EscapeControl(formula) +
                                 "\" refers back to itself; it reads 0");
        slot.cycleLogged = true;
        // Tells the formulas further up to fail too. If A names B and B names A, the second entry
        // into A stops here, B then reads 0 and so does the outer A, instead of each computing
        // with a made-up 0.
        cycleFound = true;
        return 0.0;
    }
    // Must be set before the parameters are read, because reading another stat's value can lead
    // back into this slot.
    slot.evaluating = true;
    ++evaluationDepth;
    for (std::size_t i = 0; i < f.names.size(); ++i) {
        const std::string& parameter = f.names[i];
        double value = 0.0;
        if (parameter == "Level" || parameter == "level") {
            value = atLevel;
        } else {
            const IncrementalStat* other = nullptr;
            // There is no break, so with duplicate names the last listed stat wins.
            for (const IncrementalStat* s : statsUsedInFormulas)
                if (s && s->name == parameter) other = s;
            if (other) {
                // Reads the other stat's value side, even when this is a cost formula. A cost may
                // therefore depend on its own stat's value without forming a cycle, as the two
                // sides have separate slots.
                value = other->GetValueAtLevel(other->Level());
            } else if (!f.unknownLogged) {
                // One flag covers the whole formula: only its first unknown name is logged, until
                // the text changes and it is compiled anew.
                f.unknownLogged = true;
                engine::Log::Warning("IncrementalStat " + name + ": formula \"" + engine::EscapeControl(formula) +
                                     "\" names \"" + engine::EscapeControl(parameter) +
                                     "\", which is no stat of it; it reads 0");
            }
        }
        *f.storage[i] = value;
    }
    double result = 0.0;
    // Checked after the parameters are read, since a cycle may have been found while reading them.
    bool failed = cycleFound;
    if (!failed) {
        try {
            result = f.parser.Eval();
        } catch (const mu::Parser::exception_type& e) {
            engine::Log::Warning("IncrementalStat " + name + ": formula \"" + engine::EscapeControl(formula) +
                                 "\" fails (" + engine::EscapeControl(e.GetMsg()) + "); it reads 0");
            failed = true;
        }
    }
    slot.evaluating = false;
    // Only the outermost evaluation clears the flag; clearing it earlier would hide the cycle from
    // callers still running. Afterwards unrelated formulas start clean.
    if (--evaluationDepth == 0) cycleFound = false;
    return failed ? 0.0 : result;
}

// The shared path for both sides; side only labels the error line. A straight curve from 0 to 1 at
// ratio 0.5, with bounds 0 and 100, gives 50 when lerpCurve is set and 0.5 when it is not.
float IncrementalStat::Progression(ProgressionType type, detail::FormulaSlot& slot, const std::string& formula,
                                   bool clamp, engine::Ease ease, const engine::AnimationCurve& curve,
                                   bool lerpCurve, float min, float max, int atLevel, const char* side) const {
    switch (type) {
        case ProgressionType::Curve: {
            const float a = curve.Evaluate(LevelRatio(atLevel));
            return lerpCurve ? Lerp(min, max, a) : a;
        }
        case ProgressionType::Ease:
            return Lerp(min, max, engine::EaseEvaluate(ease, LevelRatio(atLevel)));
        case ProgressionType::Formula: {
            // The level is capped before evaluation and the result after it. "Level ^ 2" at level
            // 12 with maxLevel 10 gives 100 with the level cap on and 144 without.
            const int at = clampMaxLevelForFormulas ? std::min(atLevel, maxLevel) : atLevel;
            float v = static_cast<float>(EvaluateFormula(slot, formula, at));
            if (clamp) v = std::clamp(v, min, max);
            return v;
        }
    }
    engine::Log::Error(std::string("ProgressionType ") + std::to_string(static_cast<int>(type)) + " not handled (" +
                       side + ")");
    return 0.0f;
}

// The result is not tested for infinity or NaN here, unlike the cost.
float IncrementalStat::GetValueAtLevel(int atLevel) const {
    return Progression(valueProgressionType, valueSlot, valueFormula, clampMinMaxValue, valueEase, valueCurve,
                       lerpValueCurve, minValue, maxValue, atLevel, "value");
}

float IncrementalStat::GetCostAtLevel(int atLevel) const {
    const float cost = Progression(costProgressionType, costSlot, costFormula, clampMinMaxCost, costEase, costCurve,
                                   lerpCostCurve, minCost, maxCost, atLevel, "cost");
    if (!std::isfinite(cost)) {  // also a double result past the float range
        engine::Log::Warning("IncrementalStat " + name + ": the cost at level " + std::to_string(atLevel) +
                             " is not a number it can use; it reads 0");
        return 0.0f;
    }
    return cost;
}

int IncrementalStat::CostToInt(float cost) {
    // Written as a negated comparison because every comparison with NaN is false, so NaN lands
    // here along with zero and negatives.
    if (!(cost > 0.0f)) return 0;  // NaN too
    const double floored = std::floor(static_cast<double>(cost));
    // Tested before the cast, since converting an out-of-range double to int is undefined.
    // Infinity also ends here, while 12.9 passes and becomes 12.
    if (floored >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(floored);
}

// Index 0 holds level 1, so level n is at n - 1.
std::vector<float> IncrementalStat::GetValues() const {
    std::vector<float> values;
    for (int i = 1; i <= maxLevel; ++i) values.push_back(GetValueAtLevel(i));
    return values;
}

std::vector<float> IncrementalStat::GetCosts() const {
    std::vector<float> costs;
    for (int i = 1; i <= maxLevel; ++i) costs.push_back(GetCostAtLevel(i));
    return costs;
}

// Rebuilds the per-level tables and preview curves from the current settings; they are snapshots
// and go stale when a formula, bound or maxLevel changes. The preview keys use the level itself as
// time, not the 0 to 1 ratio.
void IncrementalStat::UpdateContent() {
    if (HasMaxLevel() && Level() > maxLevel) SetLevel(maxLevel);
    if (maxLevel <= 1) maxLevel = 2;
    valueByLevel.clear();
    costByLevel.clear();
    valueCurvePreview.keys.clear();
    costCurvePreview.keys.clear();
    for (int i = 1; i <= maxLevel; ++i) {
        const float v = GetValueAtLevel(i);
        const float c = GetCostAtLevel(i);
        valueByLevel.push_back({i, v});
        costByLevel.push_back({i, c});
        valueCurvePreview.keys.push_back({.time = static_cast<float>(i), .value = v});
        costCurvePreview.keys.push_back({.time = static_cast<float>(i), .value = c});
    }
}

void IncrementalStat::Validate(const std::string& source) {
    if (maxLevel < 2) {
        engine::Log::Warning(source + ": maxLevel " + std::to_string(maxLevel) + " is below 2; using 2");
        maxLevel = 2;
    }
    // The pairs hold pointers, so the repair writes to the stat's own curves rather than to
    // copies.
    for (auto [curve, what] : {std::pair{&valueCurve, "valueCurve"}, std::pair{&costCurve, "costCurve"}}) {
        if (!curve->keys.empty()) continue;
        engine::Log::Warning(source + ": " + what + " has no keys; using the straight line from 0 to 1");
        *curve = DefaultCurve();
    }
    for (auto [text, ease, what] : {std::tuple{&valueEaseName, &valueEase, "valueEase"},
                                    std::tuple{&costEaseName, &costEase, "costEase"}}) {
        // The easings used in evaluation are derived here from the authored names, so a loaded
        // stat needs this step before its first evaluation.
        if (engine::TryEaseFromName(*text, *ease)) continue;
        engine::Log::Warning(source + ": " + what + " \"" + engine::EscapeControl(*text) +
                             "\" is no easing; using OutQuad");
        *ease = engine::Ease::OutQuad;
    }
}

IncrementalStat* IncrementalStat::Load(std::string_view path) {
    IncrementalStat* stat = engine::Resources::Default().Load<IncrementalStat>(path);
    if (!stat || stat->loaded) return stat;  // the checks run once per asset
    // Set before the linked stats are loaded: two assets that name each other would otherwise
    // recurse without end. The second visit returns at the check above with the stat still being
    // linked.
    stat->loaded = true;
    const std::string source(path);
    // "Configs/Damage" gives "Damage". Without a slash, npos + 1 wraps to 0 and the whole path is
    // the name.
    if (stat->name.empty()) stat->name = source.substr(source.find_last_of('/') + 1);
    stat->Validate(source);
    stat->statsUsedInFormulas.clear();
    for (const std::string& other : stat->statsUsedInFormulasPaths)
        if (IncrementalStat* s = Load(other)) stat->statsUsedInFormulas.push_back(s);
    return stat;
}

}  // namespace CorvaneTools::Ratchet
