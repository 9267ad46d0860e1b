/*
 * Checks that an opened log file receives each entry as one whole line, also from several threads
 * at once, and that a failed open is reported.
 */
#include "engine/data/LogFile.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/TempFolder.h"

namespace {

TEST(LogFile, AppendsLevelAndTextFromManyThreads) {
    test::TempFolder dir;
    // Earlier content must survive, because opening appends.
    dir.Write("holdline.log", "[info] earlier run\n");
    engine::ScopedLogCapture quiet;
    ASSERT_TRUE(engine::OpenLogFile(dir / "holdline.log"));
    engine::Log::Warning("low ammo");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 50; ++i) engine::Log::Info("tick");
        });
    for (auto& thread : threads) thread.join();
    // Closed only after all threads are joined, so every tick is due in the file and the error
    // below is not.
    engine::CloseLogFile();
    engine::Log::Error("after close");

    std::string text = test::ReadText(dir / "holdline.log");
    EXPECT_EQ(text.rfind("[info] earlier run\n[warning] low ammo\n", 0), 0u);
    size_t ticks = 0;
    for (size_t at = text.find("[info] tick\n"); at != std::string::npos;
         at = text.find("[info] tick\n", at + 1))
        ++ticks;
    EXPECT_EQ(ticks, 200u);
    // "[info] tick" with its newline is 12 bytes, and 4 threads write 50 each. The exact size
    // rules out torn lines and the entry logged after closing.
    EXPECT_EQ(text.size(), std::string("[info] earlier run\n[warning] low ammo\n").size() + 200 * 12);
}

TEST(LogFile, UnopenableFileIsReported) {
    test::TempFolder dir;
    engine::ScopedLogCapture log;
    EXPECT_FALSE(engine::OpenLogFile(dir / "no" / "such" / "holdline.log"));
    EXPECT_TRUE(log.ContainsSubstring("Cannot open the log file"));
}

}  // namespace
