#pragma once
// The arsenal screen, its 3D skin preview and the unlock card: their elements, laid out on the
// portrait 1080 x 1920 screen, and the skin cards' stand-in preview models.
namespace CorvaneTools::Menus {
class MenuList;
}

namespace content {

void BuildArsenalInterface(const CorvaneTools::Menus::MenuList& list);

}  // namespace content
