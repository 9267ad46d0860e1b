#pragma once
// A data asset of weighted options: one pick, several independent picks, or
// picks without replacement.
#include <memory>
#include <vector>

#include "foundation/utils/UtilTypes.h"

namespace Tinkerkit {

struct RandomOption {
    std::shared_ptr<Object> option;
    float probability = 1.0f;  // a weight, not a fraction
};

struct RandomOptionGroup {
    std::vector<RandomOption> options;

    std::shared_ptr<Object> GetOneRandom() const;  // nullptr for an empty group
    std::vector<std::shared_ptr<Object>> GetRandoms(int count) const;
    // Empty when the group is; slots beyond the group's size stay nullptr, each with a log line.
    std::vector<std::shared_ptr<Object>> GetRandomOnlyOnce(int count) const;
};

class RandomOptionGenerator {
public:
    RandomOptionGroup baseOptionGroup;

    template <typename T>
    std::shared_ptr<T> PickOne() const {
        return std::dynamic_pointer_cast<T>(baseOptionGroup.GetOneRandom());
    }
    template <typename T>
    std::vector<std::shared_ptr<T>> PickMultiple(int count, bool onlyOneOfEachOption) const {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& o : onlyOneOfEachOption ? baseOptionGroup.GetRandomOnlyOnce(count)
                                                 : baseOptionGroup.GetRandoms(count)) {
            out.push_back(std::dynamic_pointer_cast<T>(o));
        }
        return out;
    }
    template <typename T>
    std::vector<std::shared_ptr<T>> GetOptions() const {
        std::vector<std::shared_ptr<T>> out;
        for (const RandomOption& o : baseOptionGroup.options) out.push_back(std::dynamic_pointer_cast<T>(o.option));
        return out;
    }

    static RandomOptionGenerator CreateNew(std::vector<RandomOption> options);
    static RandomOptionGenerator CreateNew(const std::vector<std::shared_ptr<Object>>& objects);  // weight 1 each
    static RandomOptionGenerator CreateCopy(const RandomOptionGenerator& generator);

    void SimulateGeneration() const;                 // logs "Simulated Pick " and the name
    void SimulateGenerationOfOneEach(int count) const;  // the same, picking without replacement
};

}  // namespace Tinkerkit
