#pragma once
// Scene templates by name: the content builders register a recipe per template, the game
// instantiates them by the names its data assets hold.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"

class SceneTemplates {
public:
    using Builder = std::function<void(engine::SceneObject& root)>;

    static void Register(std::string name, Builder build);
    static bool Has(std::string_view name);
    // A new root named like the template, built inactive and then activated, so that its
    // components are created with the whole tree in place. Unknown name: logged, nullptr.
    static engine::SceneObject* Instantiate(std::string_view name);
    static void ClearForTests();
};
