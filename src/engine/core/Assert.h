#pragma once
// Programmer mistakes. Debug builds log the message and abort; release builds log
// an error and go on (the caller then takes its documented fallback), never silently.
#include <string_view>

namespace engine::detail {
[[noreturn]] void AssertFailed(const char* expression, std::string_view message, const char* file, int line);
void CheckFailed(const char* expression, std::string_view message, const char* file, int line);
}  // namespace engine::detail

// ENGINE_CHECK is the expression form: it yields the condition, so a caller can bail out in
// release builds, `if (!ENGINE_CHECK(p != nullptr, "...")) return;`. The message is only
// built when the check fails.
#ifdef NDEBUG
#define ENGINE_CHECK(condition, message) \
    ((condition) ? true : (::engine::detail::CheckFailed(#condition, message, __FILE__, __LINE__), false))
#define ENGINE_ASSERT(condition, message)                                                         \
    do {                                                                                          \
        if (!(condition)) ::engine::detail::CheckFailed(#condition, message, __FILE__, __LINE__); \
    } while (0)
#else
#define ENGINE_CHECK(condition, message) \
    ((condition) ? true : (::engine::detail::AssertFailed(#condition, message, __FILE__, __LINE__), false))
#define ENGINE_ASSERT(condition, message)                                                          \
    do {                                                                                           \
        if (!(condition)) ::engine::detail::AssertFailed(#condition, message, __FILE__, __LINE__); \
    } while (0)
#endif
