#pragma once
// Programmer mistakes. Debug builds log the message and abort; release builds log
// an error and go on (the caller then takes its documented fallback), never silently.
#include <string_view>

namespace engine::detail {
[[noreturn]] void AssertFailed(const char* expression, std::string_view message, const char* file, int line);
void CheckFailed(const char* expression, std::string_view message, const char* file, int line);
}  // namespace engine::detail

#ifdef NDEBUG
#define ENGINE_ASSERT(condition, message)                                                         \
    do {                                                                                          \
        if (!(condition)) ::engine::detail::CheckFailed(#condition, message, __FILE__, __LINE__); \
    } while (0)
#else
#define ENGINE_ASSERT(condition, message)                                                          \
    do {                                                                                           \
        if (!(condition)) ::engine::detail::AssertFailed(#condition, message, __FILE__, __LINE__); \
    } while (0)
#endif
