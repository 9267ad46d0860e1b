#pragma once
// The tuning overlay's panel: one section per registered component with one agent per
// marked member, a tab of log lines, one agent that can be pinned at the bottom of the
// screen, and a size setting. Kept across scene loads; rebuilt at every Show. The developer
// interface draws it (OverlayPanel); its logic runs headless.
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "devtools/overlay/Agents.h"
#include "devtools/overlay/Tessel.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace CorvaneTools::Tessel {

struct Settings {
    float size = 0.75f;
    float headerFontSize = 21.0f;
    float parapgraphFontSize = 12.0f;
};

// The section of one registered component.
struct Section {
    TesselGUI* manager = nullptr;
    std::string title;  // rich text, as Title makes it
    engine::Ref<engine::Component> component;
    std::vector<std::unique_ptr<Agent>> agents;
    glm::vec2 cellSize{0.0f, 0.0f};
};

class TesselGUI : public engine::Component {
public:
    static constexpr const char* kUnsupported = " isn't supported (yet) in the Tessel inspector :(";
    // The log tab keeps this many lines; older ones go first.
    static constexpr std::size_t kMaxLogs = 2000;

    Settings settings;
    bool shown = false;
    bool showOnFirstFrame = false;  // a developer switch opened it
    bool agentsTab = true;
    std::vector<std::unique_ptr<Section>> minions;
    std::deque<std::string> logs;

    void OpenAgents() { agentsTab = true; }
    void OpenLogs() { agentsTab = false; }
    void Refresh();
    // The agent of one field by its value's type; none for an empty or unsupported value.
    std::unique_ptr<Agent> MakeAgent(engine::Component& component, const FieldReference& reference);
    void Log(const std::string& message, const std::string& trace, engine::LogLevel type);
    void ClearLogs() { logs.clear(); }
    void Clear();
    void Show();
    void Hide() { shown = false; }
    void Toggle();
    bool Focusing() const { return focused != nullptr; }
    Agent* Focused() const { return focused; }
    void Focus(Agent& agent);
    void UnFocus();
    void Destroy(Section& section);
    void Destroy(Agent& agent);
    void Resize(float size);

    // "Class <type> on <object>" in the overlay's rich-text sizes.
    static std::string Title(const Minion& minion, const Settings& settings);

protected:
    void OnFirstFrame() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    struct PendingLogs {
        std::mutex lock;
        std::vector<std::pair<engine::LogLevel, std::string>> lines;
    };
    void DrainLogs();

    Agent* focused = nullptr;
    int logSink = 0;
    std::shared_ptr<PendingLogs> pending = std::make_shared<PendingLogs>();
};

}  // namespace CorvaneTools::Tessel
