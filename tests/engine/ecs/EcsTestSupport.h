#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/ecs/World.h"

// Death tests that rely on debug asserts become disabled tests in release builds.
#ifdef NDEBUG
#define ECS_DEBUG_TEST(suite, name) TEST(suite, DISABLED_##name)
#else
#define ECS_DEBUG_TEST(suite, name) TEST(suite, name)
#endif

#define EXPECT_VALID(world)                        \
    do {                                           \
        std::string validateError;                 \
        EXPECT_TRUE((world).Validate(&validateError)) << validateError; \
    } while (0)

namespace ecstest {

struct Speed {
    float value = 0.0f;
};
struct Health {
    float value = 100.0f;
};
struct Enemy {};
struct Ally {};
struct Hit {
    static constexpr uint32_t kBufferInlineCapacity = 2;
    engine::Entity other;
    int state = 0;
};

}  // namespace ecstest
