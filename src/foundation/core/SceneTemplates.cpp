/*
 * Keeps one process-wide table from template name to builder and turns an entry into a live object
 * tree on request. A template must be registered before Instantiate asks for it.
 */
#include "foundation/core/SceneTemplates.h"

#include <map>

#include "engine/core/Log.h"

namespace {
// Built on first use, so registration works even during static initialisation. The transparent
// std::less<> allows lookup by string_view without making a string.
std::map<std::string, SceneTemplates::Builder, std::less<>>& Table() {
    static std::map<std::string, SceneTemplates::Builder, std::less<>> table;
    return table;
}
}  // namespace

void SceneTemplates::Register(std::string name, Builder build) {
    // Registering a name again replaces its earlier builder.
    Table()[std::move(name)] = std::move(build);
}

bool SceneTemplates::Has(std::string_view name) {
    return Table().find(name) != Table().end();
}

engine::SceneObject* SceneTemplates::Instantiate(std::string_view name) {
    auto it = Table().find(name);
    if (it == Table().end()) {
        engine::Log::Error("Scene template '" + std::string(name) + "' does not exist");
        return nullptr;
    }
    engine::SceneObject& root = engine::SceneObject::Create(std::string(name));
    root.SetActive(false);
    // An empty builder is allowed and yields a bare root.
    if (it->second) it->second(root);
    root.SetActive(true);
    return &root;
}

void SceneTemplates::ClearForTests() {
    Table().clear();
}
