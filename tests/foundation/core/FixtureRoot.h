#pragma once
// Points the default resource store at a test folder for one test, then puts it back.
#include <filesystem>

#include "engine/data/Resources.h"

class FixtureRoot {
public:
    explicit FixtureRoot(const std::filesystem::path& root) : previous(engine::Resources::Default().Root()) {
        engine::Resources::Default().Clear();
        engine::Resources::Default().SetRoot(root);
    }
    ~FixtureRoot() {
        engine::Resources::Default().Clear();
        engine::Resources::Default().SetRoot(previous);
    }
    FixtureRoot(const FixtureRoot&) = delete;
    FixtureRoot& operator=(const FixtureRoot&) = delete;

private:
    std::filesystem::path previous;
};

inline std::filesystem::path FoundationFixtures() {
    return std::filesystem::path(HOLDLINE_SOURCE_DIR) / "tests/foundation/core/fixtures";
}
