/*
 * Builds one text from the failed expression, message and place, and reports it through Log.
 * AssertFailed then ends the process, while CheckFailed returns to its caller.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace engine::detail {
namespace {
std::string Describe(const char* expression, std::string_view message, const char* file, int line) {
    std::string text = "Assertion failed: ";
    text += message;
    text += " (";
    text += expression;
    text += ") at ";
    text += file;
    text += ":";
    text += std::to_string(line);
    return text;
}
}  // namespace

void AssertFailed(const char* expression, std::string_view message, const char* file, int line) {
    std::string text = Describe(expression, message, file, line);
    Log::Error(text);
    // Written directly as well, so the text reaches stderr even while Log's console output is
    // muted; the flush comes before abort, which need not flush streams.
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    std::abort();
}

void CheckFailed(const char* expression, std::string_view message, const char* file, int line) {
    Log::Error(Describe(expression, message, file, line));
}

}  // namespace engine::detail
