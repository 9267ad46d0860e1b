/*
 * Turns the canvases into a flat list of nodes, and answers hit tests, presses by path, touches
 * and the draw list from it. UpdateLayout makes one batch per active canvas, a range of nodes in
 * depth-first order, and sorts the batches from back to front; drawing reads them forwards and
 * Raycast backwards. All of it shares one state object, so a hit test sees rectangles as of the
 * last layout pass. Between passes elements are reached through Refs checked for null, since game
 * code may have destroyed them.
 */
#include "engine/ui/Interface.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"

// [SECTION] State
// [SECTION] Layout
// [SECTION] Hit testing
// [SECTION] Paths and presses
// [SECTION] Drawing
// [SECTION] Touches

namespace engine {

namespace {

// [SECTION] State

struct Node {
    Graphic* graphic = nullptr;  // valid during the pass only; Ref for later reads
    Ref<Graphic> ref;
    UiRect world{};
    // Product of the group alphas down to this element; the graphic's own colour alpha comes in
    // only when drawing.
    float alpha = 1.0f;
    bool blocksRaycasts = true;
};

// One canvas's stretch of the node list, from first to first + count - 1. Sorting moves batches
// but not nodes, so the ranges stay valid.
struct Batch {
    Ref<Canvas> canvas;
    int sortingOrder = 0;
    int discovery = 0;
    bool overlay = true;
    bool raycast = false;
    std::size_t first = 0;
    std::size_t count = 0;
};

// What one finger began on, kept until it lifts or is cancelled. Target and scroll view are fixed
// at the start, so a finger sliding onto another element still belongs to the first.
struct PointerPress {
    bool live = false;
    bool dragging = false;
    Ref<Selectable> target;
    Ref<ScrollRect> scroll;
    glm::vec2 start{0.0f};
};

// A touch that moves this far (pixels) inside a scroll view scrolls instead of clicking.
constexpr float kDragThreshold = 10.0f;

struct InterfaceState {
    std::vector<Batch> batches;
    std::vector<Node> nodes;
    std::vector<Ref<RectTransform>> resized;
    std::array<PointerPress, kMaxTouches> presses{};
    FrameLoop::HookToken hook = 0;
    int elementCount = 0;
};

InterfaceState& State() {
    static InterfaceState state;
    return state;
}

// [SECTION] Layout

void VisitChildren(InterfaceState& s, const SceneObject& object, const RectFrame& frame, GroupState groups);

// Groups are passed by value, so a group changes its own subtree and not its siblings. The graphic
// is queued before the children, which puts parents behind them, and the layout group is applied
// before the children's frames are computed.
void Visit(InterfaceState& s, RectTransform& rect, const RectFrame& frame, GroupState groups) {
    ++s.elementCount;
    if (CanvasGroup* group = rect.canvasGroup; group != nullptr && group->Enabled()) {
        // Drops what came from above, but the group's own values still apply: inherited alpha 0.5
        // and own 0.8 give 0.8, not 0.4.
        if (group->ignoreParentGroups) groups = GroupState{};
        groups.alpha *= group->alpha;
        groups.interactable = groups.interactable && group->interactable;
        groups.blocksRaycasts = groups.blocksRaycasts && group->blocksRaycasts;
    }
    UiRect world = frame.World();
    glm::vec2 size = frame.local.Size();
    // The first layout has no earlier size to differ from, so it is not reported as a change.
    if (rect.laidOut && size != rect.laidOutSize) s.resized.emplace_back(rect);
    rect.laidOutRect = world;
    rect.laidOutSize = size;
    rect.laidOut = true;

    // A disabled graphic adds no node, yet its children are still visited.
    if (Graphic* graphic = rect.graphic; graphic != nullptr && graphic->Enabled())
        s.nodes.push_back(Node{graphic, Ref<Graphic>(graphic), world, groups.alpha, groups.blocksRaycasts});
    if (LayoutGroup* layout = rect.layoutGroup; layout != nullptr && layout->Enabled()) layout->Apply(rect);
    VisitChildren(s, rect.Host(), frame, groups);
}

void VisitChildren(InterfaceState& s, const SceneObject& object, const RectFrame& frame, GroupState groups) {
    for (SceneObject* child : object.Children()) {
        if (!child->ActiveSelf()) continue;
        auto* rect = child->TryGetComponent<RectTransform>();
        if (rect == nullptr) {
            VisitChildren(s, *child, frame, groups);  // objects without a rect pass their parent's on
            continue;
        }
        // A disabled canvas falls through here, and its elements join the batch of the canvas
        // above.
        if (rect->canvas != nullptr && rect->canvas->Enabled()) continue;  // its own batch
        Visit(s, *rect, ChildFrame(frame, *rect), groups);
    }
}

// [SECTION] Paths and presses

std::vector<std::string_view> SplitPath(std::string_view path) {
    // Empty parts are dropped, so "/A//B/" gives A and B. The views point into the caller's string
    // and must not outlive it.
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (!part.empty()) parts.push_back(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

// Compares one level only: the same name under another parent is no ambiguity.
void WarnIfAmbiguous(const std::vector<SceneObject*>& candidates, std::string_view name,
                     std::string_view path) {
    int count = 0;
    for (SceneObject* o : candidates) count += o->Name() == name ? 1 : 0;
    if (count > 1)
        Log::Warning("Interface path \"" + std::string(path) + "\": " + std::to_string(count) +
                     " objects named \"" + std::string(name) + "\"; the first is used");
}

}  // namespace

const char* PressResultName(PressResult result) {
    switch (result) {
        case PressResult::Pressed:
            return "pressed";
        case PressResult::NotFound:
            return "not found";
        case PressResult::Inactive:
            return "inactive";
        case PressResult::NotInteractable:
            return "not interactable";
        case PressResult::NoSelectable:
            return "no button, toggle or slider";
        case PressResult::Covered:
            return "covered";
    }
    return "?";
}

void Interface::Install() {
    // Installing twice must not leave two hooks handling the same touches in one frame.
    Uninstall();
    InterfaceState& s = State();
    s.presses = {};
    s.hook = FrameLoop::AddHook(FramePhase::Input, "Interface", [] {
        // Layout goes first, so touches are tested against this frame's rectangles.
        UpdateLayout();
        ProcessPointers();
    });
    Input::Main().SetPointerOverInterfaceHook([](glm::vec2 p) { return IsPointerOverInterface(p); });
}

void Interface::Uninstall() {
    InterfaceState& s = State();
    if (s.hook != 0) FrameLoop::RemoveHook(s.hook);  // already gone after a test reset: harmless
    s.hook = 0;
    s.batches.clear();
    s.nodes.clear();
    s.presses = {};
    Input::Main().SetPointerOverInterfaceHook(nullptr);
}

void Interface::UpdateLayout() {
    InterfaceState& s = State();
    s.batches.clear();
    s.nodes.clear();
    s.resized.clear();
    s.elementCount = 0;
    glm::vec2 screen(float(Screen::Width()), float(Screen::Height()));
    int discovery = 0;
    // The list is flat, so nested canvases are visited from here and not from their parent, which
    // skips them.
    for (Canvas* canvas : Canvas::All()) {
        if (!canvas->Enabled() || !canvas->Host().ActiveInHierarchy()) continue;
        auto* rect = canvas->Host().TryGetComponent<RectTransform>();
        if (rect == nullptr) continue;
        if (canvas->IsOverlay()) {  // so that game code reading the canvas rect sees the screen
            // With both anchors in the lower left corner the size delta is the size itself, and
            // the position is that of the pivot: pivot 0.5, 0.5 on a 1920 x 1080 screen gives 960,
            // 540. This has to precede the call to Frame below.
            rect->SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
            rect->SetSizeDelta(screen);
            rect->SetAnchoredPosition(rect->Pivot() * screen);
        }
        Batch batch;
        batch.canvas = canvas;
        batch.sortingOrder = canvas->sortingOrder;
        batch.discovery = discovery++;
        batch.overlay = canvas->IsOverlay();
        auto* raycaster = canvas->Host().TryGetComponent<GraphicRaycaster>();
        batch.raycast = raycaster != nullptr && raycaster->Enabled();
        batch.first = s.nodes.size();
        SceneObject* parent = canvas->Host().Parent();
        // Starts at the parent because Visit applies the canvas's own group; starting at the host
        // would count it twice and turn alpha 0.5 into 0.25.
        GroupState inherited = parent ? GroupStateOf(*parent) : GroupState{};
        Visit(s, *rect, rect->Frame(), inherited);
        batch.count = s.nodes.size() - batch.first;
        s.batches.push_back(batch);
    }
    // Sorting orders 5, 0, 5 in discovery order become 0, 5, 5, with the later found of the two
    // fives on top.
    std::stable_sort(s.batches.begin(), s.batches.end(), [](const Batch& a, const Batch& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.discovery < b.discovery;
    });
    if (s.resized.empty()) return;
    // Moved to a local list because a listener may run a layout pass itself, which clears
    // s.resized during the loop. Each ref is looked up just before its call, as an earlier
    // listener may have destroyed the rect. The batches are complete by now, so listeners can hit
    // test.
    std::vector<Ref<RectTransform>> resized = std::move(s.resized);
    s.resized.clear();
    for (const Ref<RectTransform>& ref : resized)
        if (RectTransform* rect = ref.Get()) rect->onSizeChanged.Invoke();
}

int Interface::LaidOutElementCount() {
    return State().elementCount;
}

// [SECTION] Hit testing

std::optional<RaycastHit> Interface::Raycast(glm::vec2 point) {
    const InterfaceState& s = State();
    // The reverse of the drawing order, so the first match is the topmost one.
    for (auto b = s.batches.rbegin(); b != s.batches.rend(); ++b) {
        if (!b->overlay || !b->raycast || b->canvas.Get() == nullptr) continue;
        // The index drops before the body runs: first 3 and count 2 visit nodes 4 and 3, and an
        // empty range visits none.
        for (std::size_t i = b->first + b->count; i-- > b->first;) {
            const Node& n = s.nodes[i];
            if (!n.blocksRaycasts || !n.world.Contains(point)) continue;
            Graphic* g = n.ref.Get();
            // These flags are read live, since game code may have switched them after the layout;
            // the rectangle and the group flag are those of the last pass.
            if (g == nullptr || !g->raycastTarget || !g->IsActiveAndEnabled()) continue;
            return RaycastHit{n.ref, Ref<SceneObject>(g->Host()), b->sortingOrder};
        }
    }
    return std::nullopt;
}

bool Interface::IsPointerOverInterface(glm::vec2 point) {
    return Raycast(point).has_value();
}

Selectable* Interface::SelectableAt(glm::vec2 point) {
    std::optional<RaycastHit> hit = Raycast(point);
    if (!hit) return nullptr;
    SceneObject* object = hit->object.Get();
    // Climbs from the graphic that was hit, so a touch on a button's label finds the button. A
    // graphic with no selectable above it gives null; nothing beneath it is tried.
    return object ? object->TryGetComponentInParent<Selectable>() : nullptr;
}

// [SECTION] Paths and presses

SceneObject* Interface::Find(std::string_view path) {
    std::vector<std::string_view> parts = SplitPath(path);
    if (parts.empty()) return nullptr;
    std::vector<SceneObject*> candidates = RootObjects();
    SceneObject* at = nullptr;
    for (std::string_view part : parts) {
        // Follows the first match without turning back: if the first "A" has no child "B", "A/B"
        // is not found even when a second "A" has one.
        auto it = std::find_if(candidates.begin(), candidates.end(),
                               [&](SceneObject* o) { return o->Name() == part; });
        if (it == candidates.end()) return nullptr;
        WarnIfAmbiguous(candidates, part, path);
        at = *it;
        candidates = at->Children();
    }
    return at;
}

PressResult Interface::Press(std::string_view path) {
    // The scene may have changed since the last frame, and both laidOutRect and Raycast read the
    // last pass.
    UpdateLayout();
    auto refuse = [&](PressResult r, const std::string& detail = "") {
        Log::Warning("Press \"" + std::string(path) + "\": " + PressResultName(r) + detail);
        return r;
    };
    SceneObject* object = Find(path);
    if (object == nullptr) return refuse(PressResult::NotFound);
    if (!object->ActiveInHierarchy()) return refuse(PressResult::Inactive);
    auto* selectable = object->TryGetComponent<Selectable>();
    if (selectable == nullptr) return refuse(PressResult::NoSelectable);
    if (!selectable->IsInteractable()) return refuse(PressResult::NotInteractable);
    glm::vec2 center = object->GetComponent<RectTransform>().laidOutRect.Center();
    std::optional<RaycastHit> hit = Raycast(center);
    SceneObject* top = hit ? hit->object.Get() : nullptr;
    if (top == nullptr) return refuse(PressResult::Covered, " (nothing under its centre takes touches)");
    // A hit on something below the object, such as its label, still counts as reaching it.
    if (!top->IsChildOf(*object)) return refuse(PressResult::Covered, " (by \"" + top->Name() + "\")");
    // The same calls in the same order as a short tap in ProcessPointers.
    selectable->PointerDown(center);
    selectable->PointerUp(center);
    selectable->Click();
    return PressResult::Pressed;
}

// No value means no such object or no text on or below it; a text that is empty gives an empty
// string.
std::optional<std::string> Interface::ReadText(std::string_view path) {
    SceneObject* object = Find(path);
    if (object == nullptr) return std::nullopt;
    Text* text = object->TryGetComponentInChildren<Text>(true);
    if (text == nullptr) return std::nullopt;
    return text->GetText();
}

// [SECTION] Drawing

namespace {

// Cuts the shown glyphs into runs of one line and one size and places each in the rect. The
// metrics are in the text's own units, so every length taken from them is multiplied by scale.
void AddTextRuns(DrawList& list, DrawItem& item, const Text& text, const UiRect& rect) {
    const TextMetrics& m = text.Metrics();
    item.firstRun = int(list.runs.size());
    // The text is laid out in its rect's own units; a scaled parent scales the runs with the rect.
    float scale = 1.0f;
    if (const auto* own = text.Host().TryGetComponent<RectTransform>()) {
        const UiRect local = own->Rect();
        // Local width 200 laid out 100 wide gives 0.5. A width of zero on either side keeps 1,
        // which also avoids dividing by zero.
        if (local.width > 0.0f && rect.width > 0.0f) scale = rect.width / local.width;
    }
    float lineHeight = InterfaceTextMeasure().LineHeight(text.fontSize) * text.lineSpacing * scale;
    int anchor = int(text.alignment);
    // Relies on TextAnchor counting row by row in threes: MiddleRight is 5, so 5 % 3 = 2 gives
    // alignX 1 and 5 / 3 = 1 gives alignY 0.5.
    float alignX = float(anchor % 3) * 0.5f;
    float alignY = float(anchor / 3) * 0.5f;  // 0 top .. 1 bottom
    float blockHeight = lineHeight * float(std::max(1, m.LineCount()));
    // y grows upwards. A block 40 high in a rect 100 high at y 0 has its top at 100, 70 or 40 for
    // upper, middle or lower.
    float top = rect.y + rect.height - (rect.height - blockHeight) * alignY;
    const std::string& source = text.GetText();
    // Only the number of glyphs handed out is capped. Line widths and block height come from the
    // whole text, so lines stay in place while more characters appear.
    int shown = text.maxVisibleCharacters < 0 ? int(m.glyphs.size())
                                              : std::min(int(m.glyphs.size()), text.maxVisibleCharacters);
    auto byteEnd = [&](int i) {
        // A glyph's bytes reach to the start of the next glyph, so a size tag between the two is
        // part of the slice; it is stripped below.
        return i + 1 < int(m.glyphs.size()) ? m.glyphs[size_t(i + 1)].byteOffset : int(source.size());
    };
    for (int i = 0; i < shown;) {
        const GlyphMetrics& g = m.glyphs[size_t(i)];
        int j = i;
        float width = 0.0f;
        while (j < shown && m.glyphs[size_t(j)].line == g.line && m.glyphs[size_t(j)].size == g.size) {
            width += m.glyphs[size_t(j)].advance;
            ++j;
        }
        std::string piece = source.substr(size_t(g.byteOffset), size_t(byteEnd(j - 1) - g.byteOffset));
        if (text.richText) piece = StripRichTextTags(piece);
        piece.erase(std::remove(piece.begin(), piece.end(), '\n'), piece.end());
        if (!piece.empty()) {
            float lineWidth = (g.line < m.LineCount() ? m.lineWidths[size_t(g.line)] : width) * scale;
            TextRun run;
            run.text = std::move(piece);
            run.size = g.size * scale;
            run.width = width * scale;
            run.position = {rect.x + (rect.width - lineWidth) * alignX + g.x * scale,
                            top - float(g.line) * lineHeight};
            list.runs.push_back(std::move(run));
        }
        i = j;
    }
    item.runCount = int(list.runs.size()) - item.firstRun;
}

}  // namespace

DrawList Interface::CollectDrawList() {
    UpdateLayout();
    const InterfaceState& s = State();
    DrawList list;
    list.canvases.reserve(s.batches.size());
    list.items.reserve(s.nodes.size());
    for (const Batch& b : s.batches) {
        Canvas* canvas = b.canvas.Get();
        if (canvas == nullptr) continue;
        // Indexes list.canvases and not the batches, since a skipped canvas makes the two differ.
        int canvasIndex = int(list.canvases.size());
        DrawCanvas dc;
        dc.canvas = b.canvas;
        dc.renderMode = canvas->renderMode;
        dc.sortingOrder = b.sortingOrder;
        if (!b.overlay) dc.worldMatrix = canvas->Host().LocalToWorldMatrix();
        list.canvases.push_back(dc);
        for (std::size_t i = b.first; i < b.first + b.count; ++i) {
            const Node& n = s.nodes[i];
            Graphic* g = n.ref.Get();
            if (g == nullptr) continue;
            DrawItem item;
            item.canvas = canvasIndex;
            item.source = n.ref;
            item.rect = n.world;
            item.color = g->color;
            // Colour alpha 0.8 under groups of 0.5 gives 0.4.
            item.color.a *= n.alpha;
            if (auto* image = dynamic_cast<Image*>(g)) {
                item.kind = DrawKind::Image;
                item.sprite = image->sprite;
                item.imageType = image->type;
                item.fillMethod = image->fillMethod;
                item.fillOrigin = image->fillOrigin;
                item.fillAmount = std::clamp(image->fillAmount, 0.0f, 1.0f);
                item.fillClockwise = image->fillClockwise;
            } else if (auto* text = dynamic_cast<Text*>(g)) {
                item.kind = DrawKind::Text;
                AddTextRuns(list, item, *text, n.world);
            } else {
                // Any other graphic draws nothing, though its node can still be hit.
                continue;
            }
            list.items.push_back(std::move(item));
        }
    }
    return list;
}

// [SECTION] Touches

void Interface::ProcessPointers() {
    InterfaceState& s = State();
    for (const Touch& touch : Input::Main().Touches()) {
        // The finger id indexes the presses array, so ids outside it are ignored.
        if (touch.fingerId < 0 || touch.fingerId >= kMaxTouches) continue;
        PointerPress& press = s.presses[size_t(touch.fingerId)];
        switch (touch.phase) {
            case TouchPhase::Began: {
                // Replaces whatever is left of an earlier press by the same finger whose end never
                // arrived.
                press = PointerPress{};
                press.live = true;
                press.start = touch.position;
                std::optional<RaycastHit> hit = Raycast(touch.position);
                SceneObject* object = hit ? hit->object.Get() : nullptr;
                // The press stays live without a target, so sliding onto a button later does not
                // press it.
                if (object == nullptr) break;
                press.target = object->TryGetComponentInParent<Selectable>();
                press.scroll = object->TryGetComponentInParent<ScrollRect>();
                if (Selectable* target = press.target.Get(); target && target->IsInteractable())
                    target->PointerDown(touch.position);
                break;
            }
            case TouchPhase::Moved:
            case TouchPhase::Stationary: {
                if (!press.live) break;
                ScrollRect* scroll = press.scroll.Get();
                // Measured from the start point, so slow movement adds up: 4 pixels a frame in one
                // direction passes 10 in the third frame. Once set, dragging stays set until the
                // press ends, even if the finger returns.
                if (!press.dragging && scroll && glm::length(touch.position - press.start) > kDragThreshold)
                    press.dragging = true;
                if (press.dragging && scroll) {
                    // While the view scrolls, the target gets no PointerDrag.
                    scroll->Scroll(touch.deltaPosition);
                } else if (Selectable* target = press.target.Get(); target && target->IsInteractable()) {
                    target->PointerDrag(touch.position);
                }
                break;
            }
            case TouchPhase::Ended:
            case TouchPhase::Canceled: {
                if (!press.live) break;
                // The slot is cleared before PointerUp and Click run game code, so the rest works
                // on the copy.
                PointerPress ended = press;
                press = PointerPress{};
                Selectable* target = ended.target.Get();
                if (target == nullptr) break;
                // Sent after a drag, a cancel or the loss of interactability too; only the click
                // below has conditions.
                target->PointerUp(touch.position);
                // The finger must lift over the selectable it began on: pressing A and lifting
                // over B clicks neither.
                if (touch.phase == TouchPhase::Ended && !ended.dragging && target->IsInteractable() &&
                    SelectableAt(touch.position) == target)
                    target->Click();
                break;
            }
        }
    }
}

}  // namespace engine
