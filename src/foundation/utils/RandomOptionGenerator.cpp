/*
 * Draws options by weight: a draw reduces the group to a list of weights, gets an index from the
 * shared weighted picker and maps it back to the object. The factories fill one base group, and
 * the simulate methods log sample draws from it without changing it.
 */
#include "foundation/utils/RandomOptionGenerator.h"

#include <string>

#include "engine/core/Log.h"
#include "foundation/utils/MathExtension.h"

namespace Tinkerkit {
namespace {

int PickIndex(const std::vector<RandomOption>& options) {
    std::vector<float> weights;
    weights.reserve(options.size());
    for (const RandomOption& o : options) weights.push_back(o.probability);
    return MathExtension::PickRandomFromWeightedProbabilityArray(weights);
}

std::string NameOf(const std::shared_ptr<Object>& object) { return object ? object->name : "null"; }

}  // namespace

std::shared_ptr<Object> RandomOptionGroup::GetOneRandom() const {
    int index = PickIndex(options);
    // A negative index means the picker chose nothing, so it must not reach the vector.
    return index < 0 ? nullptr : options[static_cast<std::size_t>(index)].option;
}

std::vector<std::shared_ptr<Object>> RandomOptionGroup::GetRandoms(int count) const {
    std::vector<std::shared_ptr<Object>> picks;
    for (int i = 0; i < count; ++i) picks.push_back(GetOneRandom());
    return picks;
}

std::vector<std::shared_ptr<Object>> RandomOptionGroup::GetRandomOnlyOnce(int count) const {
    if (options.empty()) {
        engine::Log::Warning("0 options");
        return {};
    }
    // Draws come from a copy, which keeps the group intact. Erasing each pick also drops its
    // weight: from weights 1, 1 and 2, once the 2 is drawn, the other two are left with equal
    // weights.
    std::vector<RandomOption> left = options;
    // Sized up front, so with 3 options and a count of 5 the last two entries stay null. A
    // negative count gives no entries.
    std::vector<std::shared_ptr<Object>> picks(static_cast<std::size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) {
        if (left.empty()) {
            engine::Log::Warning("you try to pick (only once) more than the group contains, items " +
                                 std::to_string(i));
            continue;
        }
        int index = PickIndex(left);
        picks[static_cast<std::size_t>(i)] = left[static_cast<std::size_t>(index)].option;
        left.erase(left.begin() + index);
    }
    return picks;
}

RandomOptionGenerator RandomOptionGenerator::CreateNew(std::vector<RandomOption> options) {
    RandomOptionGenerator g;
    g.baseOptionGroup.options = std::move(options);
    return g;
}

RandomOptionGenerator RandomOptionGenerator::CreateNew(const std::vector<std::shared_ptr<Object>>& objects) {
    RandomOptionGenerator g;
    for (const auto& o : objects) g.baseOptionGroup.options.push_back({o, 1.0f});
    return g;
}

RandomOptionGenerator RandomOptionGenerator::CreateCopy(const RandomOptionGenerator& generator) {
    // The list is copied, but both generators share the option objects.
    return CreateNew(generator.baseOptionGroup.options);
}

void RandomOptionGenerator::SimulateGeneration() const {
    engine::Log::Info("Simulated Pick " + NameOf(baseOptionGroup.GetOneRandom()));
}

void RandomOptionGenerator::SimulateGenerationOfOneEach(int count) const {
    for (const auto& pick : baseOptionGroup.GetRandomOnlyOnce(count)) {
        if (pick) engine::Log::Info("Simulated Pick " + NameOf(pick));
    }
}

}  // namespace Tinkerkit
