#pragma once
// The interface tree as a whole: the layout pass, the graphic raycast, touches to clicks, pressing
// by path and the draw list for the renderer. Main thread only.
//
// Frame: Install() adds one hook to the Input phase (after the input layer's own work): it lays the
// tree out, then turns this frame's touches into presses. A press goes to the selectable under the
// touch when it began; it clicks when the touch ends over that same selectable (and the touch did
// not turn into a scroll drag). The raycast answers from the last layout pass; the pass also runs
// at the start of every Press and CollectDrawList.
// Install() also sets the input layer's "pointer over interface" hook to IsPointerOverInterface.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class SceneObject;
class Selectable;

struct RaycastHit {
    Ref<Graphic> graphic;
    Ref<SceneObject> object;
    int sortingOrder = 0;
};

// [SECTION] Draw list
struct DrawCanvas {
    Ref<Canvas> canvas;
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    glm::mat4 worldMatrix{1.0f};  // world-space canvases: canvas units to world
};

struct TextRun {
    std::string text;          // tags removed
    float size = 0.0f;         // pixels, size tags applied
    glm::vec2 position{0.0f};  // left end of the run on its baseline box: x, and the top of its line
    float width = 0.0f;
};

enum class DrawKind { Image, Text };

struct DrawItem {
    DrawKind kind = DrawKind::Image;
    int canvas = 0;  // index into DrawList::canvases
    Ref<Graphic> source;
    UiRect rect{};          // interface pixels (world-space canvases: canvas units)
    glm::vec4 color{1.0f};  // alpha multiplied by the canvas groups above
    // Images
    std::string sprite;
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    // Texts: runs [firstRun, firstRun + runCount) of DrawList::runs
    int firstRun = 0;
    int runCount = 0;
};

// Canvases in sorting order, items in draw order (all of one canvas, then the next).
struct DrawList {
    std::vector<DrawCanvas> canvases;
    std::vector<DrawItem> items;
    std::vector<TextRun> runs;
};

enum class PressResult { Pressed, NotFound, Inactive, NotInteractable, NoSelectable, Covered };
const char* PressResultName(PressResult result);

class Interface {
public:
    // Adds the frame hook and the input layer's pointer-over hook; again after Runtime::ResetForTests.
    static void Install();
    static void Uninstall();

    // [SECTION] Layout
    static void UpdateLayout();

    // [SECTION] Hit testing (from the last layout pass)
    static std::optional<RaycastHit> Raycast(glm::vec2 point);
    static bool IsPointerOverInterface(glm::vec2 point);
    // The selectable a touch at that point would press (nullptr when none).
    static Selectable* SelectableAt(glm::vec2 point);

    // [SECTION] Paths: names from a root object, "Canvas/Menu/Button"; inactive objects are found.
    static SceneObject* Find(std::string_view path);
    // Clicks the selectable on the object at path as a touch would: it must be active, interactable
    // and the top element under its centre (or below it). A refusal logs a warning with the reason.
    static PressResult Press(std::string_view path);
    // What the Text on the object at path (or below it) shows; none when there is no such text.
    static std::optional<std::string> ReadText(std::string_view path);

    // [SECTION] Drawing
    static DrawList CollectDrawList();

    // [SECTION] Touches (the frame hook; tests may call it)
    static void ProcessPointers();

    // Elements the last layout pass visited (for benches and checks).
    static int LaidOutElementCount();
};

}  // namespace engine
