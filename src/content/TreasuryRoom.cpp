/*
 * Builds the treasury room in code: its placeholder models, camera, canvas and the components that
 * run it, plus the row of keys in the head-up display. BuildTreasuryRoom first publishes the key
 * and prize templates to the battle side, then builds the room under one root and links its parts
 * to a panel controller and a manager. The room ends up inactive, while the manager lives outside
 * it and holds the references to room, camera and panel. Cards are not pushed new data; a small
 * component reads their slot each frame.
 */
#include "content/TreasuryRoom.h"

#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/data/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "flow/level/LevelController.h"
#include "flow/state/GameState.h"
#include "meta/treasury/RoomKeys.h"
#include "meta/treasury/TreasuryManager.h"
#include "meta/treasury/TreasuryPanelController.h"
#include "presentation/screens/CurrencyMenu.h"
#include "presentation/screens/RewardCardView.h"
#include "presentation/widgets/HudSprites.h"

namespace content {
namespace {

using namespace CorvaneTools::Treasury;
using engine::SceneObject;

// The layout is portrait with y counted from the bottom, as the title at 1800 shows. Placed turns
// its points into fractions of these two sizes.
constexpr float kReferenceWidth = 1080.0f, kReferenceHeight = 1920.0f;
// Far behind the player's back, out of every battle camera's view.
const glm::vec3 kRoomOrigin(0.0f, 0.0f, -400.0f);

// [SECTION] Placeholder art

struct RoomArt {
    std::uint64_t generation = ~0ull;
    engine::MeshId chestBody, chestLid, keyShaft, keyRing, prize, floor;
    engine::MaterialPtr lit;
};

// Registers the meshes and makes the material on the first call and again whenever the asset
// generation changes. Here the material is renewed along with the meshes, so one comparison covers
// everything in RoomArt.
const RoomArt& Art() {
    static RoomArt art;
    engine::RenderAssets& assets = engine::RenderAssets::Main();
    if (art.generation != assets.Generation()) {
        art.generation = assets.Generation();
        art.chestBody = assets.AddMesh(engine::MakeBox({1.5f, 0.9f, 1.0f}));
        art.chestLid = assets.AddMesh(engine::MakeBox({1.55f, 0.35f, 1.05f}));
        art.keyShaft = assets.AddMesh(engine::MakeBox({0.14f, 0.14f, 0.9f}));
        art.keyRing = assets.AddMesh(engine::MakeCylinder(0.28f, 0.1f, 12));
        art.prize = assets.AddMesh(engine::MakeSphere(0.8f, 20, 14));
        art.floor = assets.AddMesh(engine::MakePlane({40.0f, 40.0f}, 1));
        art.lit = engine::MakeMaterial("TreasuryRoom");
    }
    return art;
}

// Returns the new object so that a caller can chain a scale or rotation onto it. The position is
// local to the parent, which for the room means relative to kRoomOrigin.
SceneObject& Prop(SceneObject& parent, const char* name, engine::MeshId mesh, glm::vec3 at, glm::vec4 colour) {
    SceneObject& object = SceneObject::Create(name, parent);
    object.SetLocalPosition(at);
    object.AddComponent<engine::MeshRenderer>(mesh, Art().lit).color = colour;
    return object;
}

const glm::vec4 kWood(0.55f, 0.33f, 0.16f, 1.0f), kGold(1.0f, 0.8f, 0.2f, 1.0f);

// A key: ring and shaft, turning slowly.
void BuildKeyModel(SceneObject& root) {
    // The shaft is 0.9 long and centred, so z 0.45 puts the ring on its end.
    SceneObject& ring = Prop(root, "Ring", Art().keyRing, {0.0f, 0.0f, 0.45f}, kGold);
    ring.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    Prop(root, "Shaft", Art().keyShaft, {0.0f, 0.0f, 0.0f}, kGold);
    root.AddComponent<Autorotation>().speed = {0.0f, 120.0f, 0.0f};
}

TemplateRef KeyDropTemplate() {
    static TemplateRef drop = MakeTemplate("KeyDrop", [](SceneObject& root) {
        BuildKeyModel(root);
        root.SetLocalScale(glm::vec3(1.6f));
        root.AddComponent<KeyDrop>();
    });
    return drop;
}

TemplateRef KeyCarrierTemplate() {
    static TemplateRef carrier = MakeTemplate("KeyCarrier", [](SceneObject& root) {
        // The key gets an object of its own because BuildKeyModel adds the rotation to whatever it
        // is given. Built on the root, it would spin and scale the carrier itself.
        SceneObject& key = SceneObject::Create("EquippedKey", root);
        BuildKeyModel(key);
        key.SetLocalScale(glm::vec3(1.4f));
        ReleaseKeyOnDeath& release = root.AddComponent<ReleaseKeyOnDeath>();
        release.equippedKey = key;
        // The same shared drop template that BuildTreasuryRoom sets as the default, so a key
        // released by a carrier looks like any other.
        release.keyTemplate = KeyDropTemplate();
        root.AddComponent<CrowdKeyCarrier>();
    });
    return carrier;
}

TemplateRef ChestModelTemplate() {
    static TemplateRef chest = MakeTemplate("ChestModel", [](SceneObject& root) {
        Prop(root, "Body", Art().chestBody, {0.0f, 0.0f, 0.0f}, kWood);
        // Reuses the key shaft as a thin plate of 0.28 x 0.14 x 0.045. The body's front face is at
        // z -0.5, so a centre at -0.52 lets the plate stand out from it.
        Prop(root, "Band", Art().keyShaft, {0.0f, 0.1f, -0.52f}, kGold).SetLocalScale({2.0f, 1.0f, 0.05f});
        // The lid turns about its back edge.
        SceneObject& lid = SceneObject::Create("Lid", root);
        lid.SetLocalPosition({0.0f, 0.45f, 0.5f});
        // The pivot sits on the body's upper back edge, so the lid is shifted forward by 0.5 to
        // lie centred over the chest. Its bottom comes to about 0.445, just inside the body's top
        // at 0.45, which leaves no gap.
        Prop(lid, "Top", Art().chestLid, {0.0f, 0.17f, -0.5f}, kWood * glm::vec4(1.15f, 1.15f, 1.15f, 1.0f));
        // The chest's front is its -z side, while the room's camera looks toward -z. Half a turn
        // brings the front to the camera, and the further 20 degrees show it at a slight angle.
        root.SetLocalRotation(glm::angleAxis(glm::radians(200.0f), glm::vec3(0, 1, 0)));
    });
    return chest;
}

TemplateRef TopPrizeTemplate() {
    static TemplateRef prize = MakeTemplate("TopPrize", [](SceneObject& root) {
        Prop(root, "Gem", Art().prize, {0.0f, 0.0f, 0.0f}, glm::vec4(0.4f, 0.85f, 1.0f, 1.0f));
        // The flattened lid mesh is 0.21 high, so at y -0.9 its top meets the underside of the
        // gem, whose radius is 0.8. Despite its name it lies beneath the gem.
        Prop(root, "Crown", Art().chestLid, {0.0f, -0.9f, 0.0f}, kGold).SetLocalScale({0.8f, 0.6f, 0.8f});
        root.AddComponent<Autorotation>().speed = {0.0f, 60.0f, 0.0f};
    });
    return prize;
}

TemplateRef SparkTemplate(glm::vec4 colour, float size) {
    return MakeTemplate("ChestSpark", [colour, size](SceneObject& root) {
        SceneObject& spark = Prop(root, "Spark", Art().prize, {0.0f, 0.8f, 0.0f}, colour);
        spark.SetLocalScale(glm::vec3(size));
        root.AddComponent<Autodestroy>().duration = 0.6f;
    });
}

// [SECTION] Interface helpers

engine::RectTransform& Rect(SceneObject& object) {
    // Reuses a transform that is already there, so calling this twice on one object does not add a
    // second one.
    if (auto* rect = object.TryGetComponent<engine::RectTransform>()) return *rect;
    return object.AddComponent<engine::RectTransform>();
}

SceneObject& FullScreen(SceneObject& parent, const char* name) {
    SceneObject& object = SceneObject::Create(name, parent);
    auto& rect = Rect(object);
    // Anchors at opposite corners with no size of its own make the rect fill its parent, whatever
    // the parent's size. It covers the screen only if the parent does, and is also used for labels
    // inside buttons.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    return object;
}

// Centred on a point of the 1080 x 1920 layout, kept there on other screens by its anchors.
SceneObject& Placed(SceneObject& parent, const char* name, glm::vec2 at, glm::vec2 size) {
    SceneObject& object = SceneObject::Create(name, parent);
    auto& rect = Rect(object);
    // The anchor is a fraction of the parent, so layout points come out right under a parent that
    // fills the screen. The title at (540, 1800) gets (0.5, 0.9375). The size is not scaled along
    // with it.
    const glm::vec2 anchor(at.x / kReferenceWidth, at.y / kReferenceHeight);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    return object;
}

engine::Text& Label(SceneObject& object, const char* text, float size) {
    auto& label = object.AddComponent<engine::Text>();
    label.fontSize = size;
    label.SetText(text);
    return label;
}

// The label sits on a child that fills the button, apart from the button's own image. A caller
// that needs to change the text later passes labelOut; the pointer it receives belongs to the
// scene object and must not be deleted.
template <class OnClick>
engine::Button& TextButton(SceneObject& parent, const char* name, glm::vec2 at, const char* sprite, const char* text,
                           OnClick onClick, engine::Text** labelOut = nullptr) {
    SceneObject& object = Placed(parent, name, at, {520, 130});
    object.AddComponent<engine::Image>().sprite = sprite;
    engine::Text& label = Label(FullScreen(object, "Label"), text, 56);
    if (labelOut) *labelOut = &label;
    auto& button = object.AddComponent<engine::Button>();
    button.onClick.Subscribe(onClick);
    return button;
}

// The key toggle of both rows: a dark key, lit while on.
TemplateRef KeyToggleTemplate() {
    static TemplateRef toggle = MakeTemplate("KeyToggle", [](SceneObject& root) {
        auto& rect = Rect(root);
        rect.SetSizeDelta({72, 72});
        auto& back = root.AddComponent<engine::Image>();
        back.sprite = HudSprites::IconKey;
        back.color = {0.2f, 0.2f, 0.25f, 0.8f};
        // Neither image takes touches and the toggle is not interactable, so a key is switched
        // from code and not by the player.
        back.raycastTarget = false;
        SceneObject& lit = FullScreen(root, "Lit");
        auto& image = lit.AddComponent<engine::Image>();
        image.sprite = HudSprites::IconKey;
        image.raycastTarget = false;
        auto& t = root.AddComponent<engine::Toggle>();
        t.graphic = image;
        t.interactable = false;
    });
    return toggle;
}

// Copies a slot onto its card view every frame (the room's cards are display only).
class SlotCardDisplay : public engine::Component {
public:
    // Returns the slot to show, or null when its owner is gone. With no function set or a null
    // result, the card keeps what it last showed. The pointer is used at once and not stored.
    std::function<const BossRewardSlot*()> slot;
    RewardCardView view;

protected:
    void OnLateFrame() override {
        if (const BossRewardSlot* s = slot ? slot() : nullptr) view.Show(*s);
    }
};

TemplateRef ChestButtonTemplate() {
    static TemplateRef chest = MakeTemplate("Chest", [](SceneObject& root) {
        Rect(root).SetSizeDelta({230, 230});
        // The model shows the chest; this only takes the touch.
        root.AddComponent<engine::Image>().color = {1.0f, 1.0f, 1.0f, 0.0f};
        ChestButton& button = root.AddComponent<ChestButton>();
        auto& closed = FullScreen(root, "BgClose").AddComponent<engine::Image>();
        closed.color = {1.0f, 1.0f, 1.0f, 0.0f};
        // The images laid over the root give up touches, so they reach the invisible image on the
        // root, where the button is.
        closed.raycastTarget = false;
        button.bgCloseImage = closed;
        SceneObject& opened = FullScreen(root, "BgOpen");
        auto& openImage = opened.AddComponent<engine::Image>();
        openImage.color = {1.0f, 0.85f, 0.3f, 0.25f};
        openImage.raycastTarget = false;
        button.bgOpenImage = openImage;
        SceneObject& prize = FullScreen(root, "PrizePanel");
        button.prizePanel = prize;
        SceneObject& coin = Placed(prize, "CurrencyImage", {0, 0}, {90, 90});
        auto& coinRect = Rect(coin);
        // Placed divides by the full layout size, which makes no sense inside a 230 wide chest, so
        // its anchors are replaced by fractions of the chest: the coin at 80 percent of the height
        // and the amount at 55.
        coinRect.SetAnchors({0.5f, 0.8f}, {0.5f, 0.8f});
        auto& coinImage = coin.AddComponent<engine::Image>();
        coinImage.sprite = HudSprites::IconCoin;
        coinImage.raycastTarget = false;
        button.currencyImage = coinImage;
        SceneObject& amount = Placed(prize, "CurrencyText", {0, 0}, {260, 70});
        Rect(amount).SetAnchors({0.5f, 0.55f}, {0.5f, 0.55f});
        button.currencyText = &Label(amount, "", 50);
        SceneObject& cardHost = FullScreen(root, "TopPrizeCard");
        auto& display = cardHost.AddComponent<SlotCardDisplay>();
        display.view = RewardCardView::Build(cardHost, "Card", {115, 115}, {190, 220});
        // The card brings a button of its own, which may be missing. It is switched off, as the
        // click that counts is the one on the chest's root.
        if (engine::Button* b = display.view.button.Get()) b->interactable = false;
        engine::Ref<ChestButton> self = &button;
        // Card and click share the same Ref and check it at each call. Once the chest is
        // destroyed, the card gets null and a touch does nothing. The slot is read in place, so
        // later changes to topPrizeSlot show without a notice.
        display.slot = [self]() -> const BossRewardSlot* {
            ChestButton* c = self.Get();
            return c ? &c->topPrizeSlot : nullptr;
        };
        button.topPrizeCard = cardHost;
        auto& click = root.AddComponent<engine::Button>();
        button.button = click;
        click.onClick.Subscribe([self] {
            if (ChestButton* c = self.Get()) c->PlayerDidTouch();
        });
    });
    return chest;
}

// The places come from a layout resource. If it cannot be loaded the list is empty, and a list
// shorter than nine is reported but still returned as it is. More than nine pass without a
// warning.
std::vector<glm::vec2> ChestPlaces() {
    std::vector<glm::vec2> places;
    const TreasuryRoomLayout* layout = engine::Resources::Default().Load<TreasuryRoomLayout>(TreasuryRoomLayout::kPath);
    if (layout)
        for (const TreasuryRoomLayout::ChestPlace& place : layout->chests) places.emplace_back(place.x, place.y);
    if (places.size() < 9)
        engine::Log::Warning("Treasury room: " + std::string(TreasuryRoomLayout::kPath) + " has " +
                             std::to_string(places.size()) + " chest places for 9 chests; the room shows " +
                             std::to_string(places.size()));
    return places;
}

}  // namespace

// [SECTION] Head-up keys

void BuildKeysPanel(::Menus::CurrencyMenu& menu) {
    SceneObject& object = SceneObject::Create("KeysPanel", menu.Host());
    auto& rect = Rect(object);
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetPivot({1, 1});
    // Measured from the screen's top right corner: 30 in and 400 down. With toggles 72 wide and 8
    // apart, three take 232 of the 250; a fourth would not fit.
    rect.SetAnchoredPosition({-30, -400});
    rect.SetSizeDelta({250, 72});
    auto& row = object.AddComponent<engine::HorizontalLayoutGroup>();
    row.spacing = 8.0f;
    row.childAlignment = engine::TextAnchor::MiddleRight;
    KeysPanelController& panel = object.AddComponent<KeysPanelController>();
    panel.panel = object;
    panel.cgroup = object.AddComponent<engine::CanvasGroup>();
    panel.keyToggleTemplate = KeyToggleTemplate();
    // Called by hand after the fields above are set, so that Init finds the template and the
    // canvas group in place.
    panel.Init();
}

// [SECTION] The room

void BuildTreasuryRoom(LevelController& level, GameState& gameState) {
    // These are static fields, so setting them here serves the battle side for every crowd and
    // level that relies on them. The room itself does not have to be open for keys to drop.
    ReleaseKeyOnDeath::defaultKeyTemplate = KeyDropTemplate();
    CrowdKeyCarrier::carrierTemplate = KeyCarrierTemplate();
    level.treasuryTopPrizeTemplate = TopPrizeTemplate();
    TreasuryConfig& config = level.Host().AddComponent<TreasuryConfig>();
    config.gameState = &gameState;
    config.treasuryDifficulty = Difficulty::Normal;

    SceneObject& room = SceneObject::Create("TreasuryRoom");
    room.SetPosition(kRoomOrigin);
    // Floor and wall share one 40 x 40 plane. The wall is turned 90 degrees about x, which takes
    // its upward face to +z, toward the camera.
    Prop(room, "Floor", Art().floor, {0.0f, -9.0f, -20.0f}, {0.35f, 0.22f, 0.16f, 1.0f});
    Prop(room, "BackWall", Art().floor, {0.0f, 6.0f, -34.0f}, {0.28f, 0.16f, 0.14f, 1.0f})
        .SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    SceneObject& cameraObject = SceneObject::Create("TreasuryCamera", room);
    cameraObject.SetLocalPosition({0.0f, 2.0f, 0.0f});
    // LookAt takes a world point, hence kRoomOrigin is added, while the position above is local.
    // From 2 up to a point 10 ahead at height 0, the view tilts down by about 11 degrees.
    cameraObject.LookAt(kRoomOrigin + glm::vec3(0.0f, 0.0f, -10.0f));
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    camera.depth = 10.0f;  // draws over the battle's camera while the room is open
    camera.view.fieldOfView = 50.0f;
    camera.view.clear = engine::CameraClear::SolidColor;
    camera.view.clearColor = {0.16f, 0.08f, 0.10f, 1.0f};
    SceneObject& models = SceneObject::Create("Chests", room);
    const glm::vec2 screen(static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()));
    SceneObject& topPrize = SceneObject::Create("TopPrize", room);
    // Needs the camera's place, direction and field of view, so it comes after them. The prize
    // goes 16 units in front of the camera, at a quarter of the width and 76 percent of the
    // height: (270, 1459) on a 1080 x 1920 screen, above the two captions at y 1310. The point is
    // worked out from the screen size at this moment.
    topPrize.SetPosition(camera.ScreenToWorldPoint(glm::vec3(screen.x * 0.25f, screen.y * 0.76f, 16.0f)));
    SceneObject& jumping = SceneObject::Create("JumpingTopPrize", room);

    SceneObject& canvasObject = FullScreen(room, "TreasuryCanvas");
    canvasObject.AddComponent<engine::Canvas>().sortingOrder = -1;  // the money counter stays on top
    canvasObject.AddComponent<engine::GraphicRaycaster>();
    SceneObject& main = FullScreen(canvasObject, "MainPanel");
    Label(Placed(main, "Title", {540, 1800}, {900, 120}), "宝箱", 84);
    SceneObject& prizes = FullScreen(main, "Prizes");
    SceneObject& keys = Placed(main, "Keys", {540, 1215}, {300, 80});
    auto& keyRow = keys.AddComponent<engine::HorizontalLayoutGroup>();
    keyRow.spacing = 12.0f;
    keyRow.childAlignment = engine::TextAnchor::MiddleCenter;
    SceneObject& yes = Placed(main, "TopPrizeYes", {270, 1310}, {400, 70});
    Label(yes, "大奖已获得!", 44).color = {1.0f, 0.85f, 0.3f, 1.0f};
    // Shares its place with the caption above, so the two would overlap if both were shown; the
    // panel gets a reference to each.
    SceneObject& no = Placed(main, "TopPrizeNo", {270, 1310}, {400, 70});
    Label(no, "找到大奖", 44);
    SceneObject& cardHost = Placed(main, "TopPrizeCard", {560, 1440}, {250, 340});
    auto& cardDisplay = cardHost.AddComponent<SlotCardDisplay>();
    cardDisplay.view = RewardCardView::Build(cardHost, "Card", {125, 170}, {250, 340});

    TreasuryPanelController& panel = canvasObject.AddComponent<TreasuryPanelController>();
    engine::Ref<TreasuryPanelController> panelRef = &panel;
    // Can be set only now that the panel exists. Until then the display has no function and leaves
    // its card alone.
    cardDisplay.slot = [panelRef]() -> const BossRewardSlot* {
        TreasuryPanelController* p = panelRef.Get();
        return p ? &p->topPrizeSlot : nullptr;
    };
    engine::Text* moreKeysText = nullptr;
    // Shares its place with the close button below, so the two must not be shown together. The
    // label pointer is filled in during this call and passed to the panel afterwards.
    engine::Button& more = TextButton(
        main, "GetMoreKeysButton", {540, 390}, HudSprites::ButtonGreen, "得 +3",
        [panelRef] {
            if (TreasuryPanelController* p = panelRef.Get()) p->GetMoreKeysButtonPushed();
        },
        &moreKeysText);
    engine::Button& noThanks = TextButton(main, "NoThanksButton", {540, 250}, HudSprites::ButtonGrey, "不用了",
                                          [panelRef] {
                                              if (TreasuryPanelController* p = panelRef.Get())
                                                  p->DontWantMoreKeysButtonPushed();
                                          });
    engine::Button& close = TextButton(main, "CloseButton", {540, 390}, HudSprites::ButtonBlue, "继续", [panelRef] {
        if (TreasuryPanelController* p = panelRef.Get()) p->Hide();
    });
    panel.mainPanel = main;
    panel.prizesPanel = prizes;
    panel.keysPanel = keys;
    panel.chestButtonTemplate = ChestButtonTemplate();
    panel.chestModelTemplate = ChestModelTemplate();
    panel.modelsRoot = models;
    panel.keyToggleTemplate = KeyToggleTemplate();
    panel.getMoreKeysButton = more.Host();
    panel.getMoreKeysText = moreKeysText;
    panel.noThanksButton = noThanks.Host();
    panel.closeButton = close.Host();
    panel.topPrizeContainer = topPrize;
    panel.jumpingTopPrize = jumping;
    // One object serves as both the jumping prize and its container, so moving either moves the
    // other.
    panel.jumpingTopPrizeContainer = jumping;
    panel.topPrizeYes = yes;
    panel.topPrizeNo = no;
    panel.topPrizeCard = cardHost;
    panel.chestPlaces = ChestPlaces();
    // The buttons and the main panel start hidden one by one. Activating the room later does not
    // reveal them; each has to be switched on by itself.
    more.Host().SetActive(false);
    noThanks.Host().SetActive(false);
    close.Host().SetActive(false);
    main.SetActive(false);

    // Created outside the room, because the room is switched off below. As a child, the manager
    // would be inactive with it and could not run while the room is closed.
    TreasuryManager& manager = SceneObject::Create("TreasuryManager").AddComponent<TreasuryManager>();
    manager.treasury = room;
    manager.treasuryCam = camera;
    manager.panel = panel;
    manager.openChestVfxTemplate = SparkTemplate(kGold, 0.6f);
    manager.gotBestLootVfxTemplate = SparkTemplate({0.4f, 0.85f, 1.0f, 1.0f}, 1.4f);
    // Comes last, once everything is linked. It also turns off the room's camera and canvas, which
    // would otherwise draw over the battle.
    room.SetActive(false);
}

}  // namespace content
