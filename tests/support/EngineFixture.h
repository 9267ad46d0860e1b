#pragma once
// Every engine test starts from a new process state and leaves none behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace testsupport {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Runtime::ResetForTests(); }
    void TearDown() override { engine::Runtime::ResetForTests(); }
};

// Writes "name:Callback" for every callback it gets into a shared journal.
class Recorder : public engine::Component {
public:
    explicit Recorder(std::vector<std::string>& journal, std::string label = "")
        : journal(journal), label(std::move(label)) {}

    std::vector<std::string>& journal;
    std::string label;

protected:
    void Note(const char* what) { journal.push_back((label.empty() ? Name() : label) + ":" + what); }
    void OnCreated() override { Note("OnCreated"); }
    void OnEnabled() override { Note("OnEnabled"); }
    void OnFirstFrame() override { Note("OnFirstFrame"); }
    void OnFrame() override { Note("OnFrame"); }
    void OnLateFrame() override { Note("OnLateFrame"); }
    void OnPhysicsStep() override { Note("OnPhysicsStep"); }
    void OnDisabled() override { Note("OnDisabled"); }
    void OnDestroyed() override { Note("OnDestroyed"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }
};

// Returns the journal's lines since the last call and empties it.
inline std::vector<std::string> Take(std::vector<std::string>& journal) {
    std::vector<std::string> lines = std::move(journal);
    journal.clear();
    return lines;
}

}  // namespace testsupport
