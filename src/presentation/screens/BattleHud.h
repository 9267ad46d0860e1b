#pragma once
// The look of the battle HUD menus on a portrait 1080 x 1920 screen, inside the safe area, and
// the one-line reading of what they show.
#include <string>

namespace CorvaneTools::Menus {
class MenuList;
}
namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace BattleHud {

// Path of weapon slot i under the interface root's menu manager.
std::string SlotPath(int index);
inline constexpr int kSlotCount = 9;

// A new element with its lower-left corner at (x, y) of its parent, w x h.
engine::SceneObject& At(engine::SceneObject& parent, const std::string& name, float x, float y, float w, float h);

// A new child of the menu that lays its children out in units of the 1080 x 1920 portrait
// screen, inside the menu's safe area; other screens take the HUD's look through it.
engine::SceneObject& ReferenceArea(engine::Component& menu);

// Fills the HUD menus of list with their elements and wires the fields to them.
void Build(const CorvaneTools::Menus::MenuList& list);

// "health H timer T kills K weapon W magazine M", read from the gauges and texts on screen;
// "-" for a menu not shown.
std::string StateLine();

}  // namespace BattleHud
