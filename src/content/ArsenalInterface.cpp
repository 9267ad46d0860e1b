/*
 * Builds the arsenal screen and the equipped/unlocked feedback screen in code, then hands the
 * finished widgets to the menu objects that drive them. Small helpers place rects, images, texts
 * and buttons, and larger builders assemble cards, the weapon overview and the two screens from
 * them. Skins without a preview model are first given a generated one in the database. A separate
 * camera rig renders the preview into a named texture, which the overview shows as an ordinary
 * sprite. Blocks of the arsenal are created at the origin, and a layout component positions them
 * from the screen's shape and the money panel's place. That layout must be applied once more after
 * its references are filled in.
 */
#include "content/ArsenalInterface.h"

#include <algorithm>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/particles/ParticleSystem.h"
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
#include "meta/arsenal/ArsenalUI.h"
#include "meta/arsenal/SkinSelector.h"
#include "meta/databases/GameDataBase.h"
#include "meta/ratchet/IncrementalStat.h"
#include "presentation/hud/UICollectable.h"
#include "presentation/menus/MenuList.h"
#include "presentation/menus/MenuManager.h"
#include "presentation/screens/ArsenalMenu.h"
#include "presentation/screens/BattleHud.h"
#include "presentation/screens/CurrencyMenu.h"
#include "presentation/screens/EquippedFeedbackMenu.h"
#include "presentation/widgets/Bouncer.h"
#include "presentation/widgets/HudSprites.h"
#include "presentation/widgets/LayoutTweaks.h"
#include "presentation/widgets/PressWidgets.h"
#include "presentation/widgets/StarGrading.h"
#include "presentation/widgets/TweenWidgets.h"
#include "services/ads/RewardedDisplay.h"

namespace content {
namespace {

using engine::SceneObject;

// Star colours, handed to the grading widget in this order: bronze, silver, gold.
constexpr glm::vec4 kBronze{0.85f, 0.5f, 0.25f, 1}, kSilver{0.8f, 0.85f, 0.95f, 1}, kGold{1.0f, 0.8f, 0.1f, 1};
constexpr glm::vec4 kPanel{0.10f, 0.13f, 0.22f, 0.96f};
// Far from every battlefield, beyond the battle camera's far plane: only the preview camera sees it.
constexpr glm::vec3 kPreviewStage{5000.0f, 0.0f, 5000.0f};

// A rect at (x, y) from its parent's bottom-left corner, in the parent's units.
SceneObject& Place(SceneObject& parent, const std::string& name, float x, float y, float w, float h) {
    // Shares the battle HUD's placement, so coordinates here mean the same as there; the object
    // returned is the parent for nested rects.
    return BattleHud::At(parent, name, x, y, w, h);
}

// A null sprite is accepted and stored as an empty name, because a string can't be assigned from a
// null pointer; callers use it for flat colour blocks and for icons filled in later. Touches are
// off by default, so decoration laid over a button doesn't take the button's clicks.
engine::Image& AddImage(SceneObject& object, const char* sprite, glm::vec4 colour = glm::vec4(1.0f),
                        bool catchesTouches = false) {
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = sprite ? sprite : "";
    image.color = colour;
    image.raycastTarget = catchesTouches;
    return image;
}

engine::Text& AddText(SceneObject& object, const std::string& value, float size,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    auto& text = object.AddComponent<engine::Text>();
    text.SetText(value);
    text.fontSize = size;
    text.alignment = alignment;
    return text;
}

// A sprite button with a label; its image catches the touch.
engine::Button& AddButton(SceneObject& parent, const std::string& name, const char* sprite, const std::string& label,
                          float x, float y, float w, float h, float fontSize = 44.0f) {
    // The label is a child as large as the button, so its text centres itself whatever the size.
    // Callers attach the click handler to the button returned.
    SceneObject& object = Place(parent, name, x, y, w, h);
    AddImage(object, sprite, glm::vec4(1.0f), true);
    AddText(Place(object, "Label", 0, 0, w, h), label, fontSize);
    return object.AddComponent<engine::Button>();
}

// Five square stars side by side in a row five sizes wide: at size 40 the row is 200 wide and star
// 3 starts at 120. Each star is a frame with a fill on top, and the frames are pushed left to
// right, so the list index is the star's place.
StarGrading& AddStars(SceneObject& parent, float x, float y, float size) {
    SceneObject& row = Place(parent, "Stars", x, y, size * 5, size);
    auto& grading = row.AddComponent<StarGrading>();
    grading.gradingColors = {kBronze, kSilver, kGold};
    for (int s = 0; s < 5; ++s) {
        SceneObject& star = Place(row, "Star" + std::to_string(s), static_cast<float>(s) * size, 0, size, size);
        AddImage(star, HudSprites::StarFrame);
        AddImage(Place(star, "Inside", 0, 0, size, size), HudSprites::StarFill);
        grading.stars.push_back(star);
    }
    return grading;
}

// [SECTION] Preview models

engine::MaterialPtr PreviewMaterial() {
    // Made on first use and shared by all preview models, which carry their colours in the mesh
    // and so need no material of their own.
    static engine::MaterialPtr material = engine::MakeMaterial("ArsenalPreview");
    return material;
}

// A stand-in model of a weapon in one of its three looks: a barrel, a body and a stock, longer or
// stouter by weapon, in the skin's colours. Tint weight 0: the colours are the mesh's own.
engine::MeshData PreviewMesh(WeaponType weapon, int variant) {
    static constexpr glm::vec4 kBodies[] = {{0.42f, 0.45f, 0.5f, 0}, {0.85f, 0.65f, 0.15f, 0}, {0.6f, 0.12f, 0.15f, 0}};
    static constexpr glm::vec4 kTrims[] = {{0.2f, 0.2f, 0.22f, 0}, {0.3f, 0.2f, 0.1f, 0}, {0.1f, 0.1f, 0.12f, 0}};
    const int w = static_cast<int>(weapon);
    // The weapon's number alone decides the proportions. Weapon 5 gives 5 % 4 = 1 and 5 % 3 = 2,
    // so a length of 2.45 and a thickness of 0.51; the two remainders repeat together only after
    // twelve weapons. All parts below are sized from these two values.
    const float length = 2.2f + 0.25f * static_cast<float>(w % 4);
    const float thickness = 0.35f + 0.08f * static_cast<float>(w % 3);
    const glm::vec4 body = kBodies[variant % 3], trim = kTrims[variant % 3];
    engine::MeshData mesh;
    // Takes the part by value, so it can be recoloured before being merged into the single mesh
    // that is returned.
    auto add = [&mesh](engine::MeshData part, glm::vec4 colour, glm::mat4 at) {
        part.SetColour(colour);
        mesh.Append(part, at);
    };
    glm::mat4 barrel = glm::translate(glm::mat4(1.0f), {0, 0.15f, length * 0.45f});
    // The quarter turn about x lays the cylinder along z, the axis the box parts use for their
    // length.
    barrel = glm::rotate(barrel, glm::radians(90.0f), glm::vec3(1, 0, 0));
    add(engine::MakeCylinder(thickness * 0.35f, length * 0.7f, 12), trim, barrel);
    add(engine::MakeBox({thickness * 1.4f, thickness * 1.6f, length * 0.5f}), body, glm::mat4(1.0f));
    add(engine::MakeBox({thickness, thickness * 1.4f, length * 0.35f}), trim,
        glm::translate(glm::mat4(1.0f), {0, -0.05f, -length * 0.4f}));
    add(engine::MakeBox({thickness * 0.6f, thickness * 1.5f, thickness * 0.6f}), trim,
        glm::rotate(glm::translate(glm::mat4(1.0f), {0, -thickness * 1.3f, 0}), glm::radians(15.0f),
                    glm::vec3(1, 0, 0)));
    // The factor 1.2 makes the sight a little brighter than the body. It scales the fourth
    // component too, but that is 0 and stays 0, so the tint weight is unchanged.
    if (variant > 0)  // the finer looks carry a sight
        add(engine::MakeBox({thickness * 0.4f, thickness * 0.5f, length * 0.25f}), body * 1.2f,
            glm::translate(glm::mat4(1.0f), {0, thickness * 1.05f, 0.1f}));
    return mesh;
}

// The weapon whose skins list holds the skin, and the skin's place in it.
bool SkinOwner(const GameDataBase& database, WeaponSkin skin, WeaponType& weapon, int& variant) {
    // The first match in database order wins when a skin is listed more than once. The outputs are
    // written only on success, so callers must check the result before using them.
    for (const WeaponAsset* asset : database.weaponDataBase.GetAllAssets())
        for (std::size_t i = 0; i < asset->availableSkins.size(); ++i)
            if (asset->availableSkins[i] == skin) {
                weapon = asset->weaponType;
                variant = static_cast<int>(i);
                return true;
            }
    return false;
}

// Skin cards carry no preview model in their data: each gets its stand-in here.
void GiveSkinPreviews(GameDataBase& database) {
    // Cards are changed in place, so the loop needs the reference. A card that already has a
    // preview, or whose skin no weapon lists, is skipped, which also makes a second call harmless
    // to previews set by the first.
    for (WeaponSkinBonus& card : database.weaponSkinDataBase.assets) {
        WeaponType weapon{};
        int variant = 0;
        if (card.skinPreview || !SkinOwner(database, card.skin, weapon, variant)) continue;
        // Nothing is meshed here: the template keeps copies of the weapon and variant and builds
        // the model when it is instantiated. The two statics inside belong to this one lambda, so
        // the templates of all cards share the same mesh cache.
        card.skinPreview = MakeTemplate("Preview_" + engine::EnumText(card.skin), [weapon, variant](SceneObject& root) {
            static std::uint64_t generation = ~0ull;
            static engine::MeshId meshes[16][3];
            engine::RenderAssets& assets = engine::RenderAssets::Main();
            // Mesh ids are valid only for the asset generation that issued them. When the
            // generation has changed, the whole table is cleared, so the stale ids are replaced by
            // fresh meshes on demand. The starting value has all bits set, so that a first run
            // doesn't pass for an already filled cache.
            if (generation != assets.Generation()) {
                generation = assets.Generation();
                for (auto& row : meshes)
                    for (auto& id : row) id = {};
            }
            // One slot per weapon and look, with the remainders keeping both indices inside the
            // table. It is a reference, so the id added below is stored for the next model of the
            // same skin.
            engine::MeshId& mesh = meshes[static_cast<int>(weapon) % 16][variant % 3];
            if (!mesh.id) mesh = assets.AddMesh(PreviewMesh(weapon, variant));
            SceneObject& model = SceneObject::Create("Model", root);
            // A fixed tilt and turn, so the weapon is seen at an angle rather than straight along
            // its barrel.
            model.SetLocalRotation(glm::angleAxis(glm::radians(-20.0f), glm::vec3(0, 1, 0)) *
                                   glm::angleAxis(glm::radians(10.0f), glm::vec3(1, 0, 0)));
            model.AddComponent<engine::MeshRenderer>(mesh, PreviewMaterial());
        });
    }
}

// A burst of sparks around the model, seen only by the preview camera.
engine::ParticleSystem& PreviewBurst(SceneObject& parent, const char* name, glm::vec4 colour) {
    SceneObject& object = SceneObject::Create(name, parent);
    // The preview camera's culling mask holds just this layer; on another layer the sparks would
    // not reach the picture.
    object.SetLayer(Arsenal3DPreview::kPreviewLayer);
    auto& fx = object.AddComponent<engine::ParticleSystem>();
    // With a rate of 0 the effect is a single burst of 40 particles and no steady stream.
    fx.burst = 40;
    fx.rate = 0.0f;
    fx.duration = 0.1f;
    fx.lifetime = {0.4f, 0.8f};
    fx.speed = {2.0f, 4.0f};
    fx.size = {0.12f, 0.25f};
    fx.endSize = 0.3f;
    fx.coneAngle = 180.0f;
    fx.drag = 1.5f;
    fx.startColor = colour;
    // Same colour with alpha 0, so the sparks fade out instead of vanishing at full strength.
    fx.endColor = {colour.r, colour.g, colour.b, 0.0f};
    return fx;
}

// The stage the preview camera looks at, kept across loads with the interface.
Arsenal3DPreview& BuildPreviewRig(engine::Image& image, ScaleTween* scaler) {
    SceneObject& rig = SceneObject::Create("ArsenalPreviewRig");
    engine::KeepAcrossLoads(rig);
    // The rig stays off while its parts are added and wired, and is switched on at the end of this
    // function, when the preview component has all its references.
    rig.SetActive(false);
    rig.SetPosition(kPreviewStage);
    SceneObject& cameraObject = SceneObject::Create("PreviewCamera", rig);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.view.clear = engine::CameraClear::SolidColor;
    camera.view.clearColor = {0.16f, 0.2f, 0.32f, 1.0f};
    camera.view.fieldOfView = 30.0f;
    camera.view.cullingMask = engine::LayerBit(Arsenal3DPreview::kPreviewLayer);
    // The texture name is the link between rig and screen: the overview's preview image uses the
    // same name as its sprite. Changing it in one place alone would cut the picture off from the
    // camera.
    camera.targetTexture = Arsenal3DPreview::kTextureName;
    camera.targetTextureSize = {480, 480};
    // The camera has its own switch, and turning the rig on below doesn't touch it, so no preview
    // is rendered until something activates the camera object.
    cameraObject.SetActive(false);
    SceneObject& container = SceneObject::Create("Models", rig);
    auto& preview = rig.AddComponent<Arsenal3DPreview>();
    preview.distanceToCamera = 6.5f;  // the models fill most of the picture
    // The camera sits at the rig's origin, so this offset is the viewing distance. At 6.5 units a
    // 30 degree view covers about 2 * 6.5 * tan(15°) = 3.5 units, in both directions because the
    // texture is square. The effects are children of this container and so burst around the
    // models.
    container.SetLocalPosition({0, 0, preview.distanceToCamera});
    preview.previewCamera = camera;
    preview.previewImage = image;
    preview.assetContainer = container;
    preview.displayScaler = scaler;
    preview.upgradeFx = PreviewBurst(container, "UpgradeFx", {1.0f, 0.85f, 0.3f, 1.0f});
    preview.unlockFx = PreviewBurst(container, "UnlockFx", {0.5f, 0.9f, 1.0f, 1.0f});
    rig.SetActive(true);
    return preview;
}

// [SECTION] Cards

ArsenalSlot& BuildSlot(SceneObject& container) {
    // The size must match the grid's cell of 300 by 290, since the children below are placed by
    // fixed offsets within it. Later children are drawn over earlier ones, so the order of
    // creation matters.
    SceneObject& card = Place(container, "Slot", 0, 0, 300, 290);
    AddImage(card, HudSprites::CardFrame, glm::vec4(1.0f), true);
    // Sticks out 8 units on each side of the card: 300 + 16 = 316 and 290 + 16 = 306.
    SceneObject& highlight = Place(card, "Highlight", -8, -8, 316, 306);
    AddImage(highlight, HudSprites::CardFrameGold, {1.0f, 0.85f, 0.2f, 1.0f});
    highlight.SetActive(false);
    engine::Image& icon = AddImage(Place(card, "Icon", 75, 78, 150, 150), nullptr);
    // The lock dims the icon, not the name in the card's top band.
    SceneObject& locker = Place(card, "Locker", 0, 0, 300, 290);
    AddImage(locker, nullptr, {0.05f, 0.05f, 0.1f, 0.6f});
    AddText(Place(locker, "Lock", 0, 150, 300, 60), "锁定", 44);
    // Created after the locker, which covers the whole card, so that the name is drawn over the
    // dimming and stays readable.
    engine::Text& title = AddText(Place(card, "Title", 10, 230, 280, 48), "", 32);
    StarGrading& stars = AddStars(card, 50, 16, 40);
    SceneObject& gauge = Place(card, "VideoGauge", 30, 108, 240, 30);
    AddImage(gauge, HudSprites::HealthBarBack);
    engine::Image& filler = AddImage(Place(gauge, "Fill", 0, 0, 240, 30), HudSprites::HealthBarFill,
                                     {0.3f, 0.8f, 1.0f, 1.0f});
    // A filled image can show part of the bar while its rect keeps the full 240 by 30 of the
    // gauge.
    filler.type = engine::ImageType::Filled;
    engine::Text& count = AddText(Place(gauge, "Count", 0, 0, 240, 30), "", 26);
    engine::Button& watch = AddButton(card, "WatchButton", HudSprites::ButtonOrange, "视频 Video", 40, 10, 220, 88, 38);
    SceneObject& notification = Place(card, "Notification", 250, 240, 44, 44);
    AddImage(notification, nullptr, {0.95f, 0.2f, 0.2f, 1.0f});
    AddText(Place(notification, "Mark", 0, 0, 44, 44), "!", 34);
    notification.SetActive(false);

    // The press effect scales the card itself, so everything on it shrinks together; z stays at 1.
    auto& squeezer = card.AddComponent<SqueezeOnClick>();
    squeezer.scalingTransform = card;
    squeezer.squeezing = {0.9f, 0.9f, 1.0f};
    auto& bouncer = card.AddComponent<Bouncer>();
    engine::Button& button = card.AddComponent<engine::Button>();
    ArsenalSlot& slot = card.AddComponent<ArsenalSlot>();
    slot.highlight = highlight;
    slot.squeezer = squeezer;
    slot.title = title;
    slot.icon = icon;
    slot.button = button;
    slot.locker = locker;
    slot.rvUnlockGauge = gauge;
    slot.rvUnlockFiller = filler;
    slot.rvUnlockCountText = count;
    slot.rvWatchButton = watch;
    slot.starGrade = stars;
    slot.notification = notification;
    slot.bouncer = bouncer;
    // The handler keeps a Ref and looks the slot up at each click; when the Ref no longer yields a
    // slot the click does nothing.
    engine::Ref<ArsenalSlot> ref = slot;
    button.onClick.Subscribe([ref] {
        if (ArsenalSlot* s = ref.Get()) s->OnClick();
    });
    return slot;
}


// [SECTION] Layout

// Places the arsenal's blocks in the reference area, whatever its shape: stacked on a portrait
// screen, in two columns on a wide one. The money panel stays up over the arsenal and is laid out
// in screen pixels, so the blocks keep clear of where it really stands.
class ArsenalLayout : public engine::Component {
public:
    // Margins, gaps and block sizes in reference units, before any zoom. The builders create the
    // blocks at these same sizes, so a change here moves both the widgets and the arithmetic
    // below.
    static constexpr float kMargin = 40.0f, kGap = 20.0f;
    static constexpr glm::vec2 kHeader{760, 110}, kClose{110, 100}, kOverview{1000, 590};
    static constexpr glm::vec2 kMoneyButton{520, 150}, kVideoButton{400, 150}, kGrid{1000, 300};

    // Filled in by the screen builder after the component is added. An empty reference is
    // tolerated: without the area nothing is laid out, and any other missing block is simply
    // passed over.
    engine::Ref<engine::RectTransform> area, background, header, close, overview, grid, moneyButton, videoButton;

    // Runs each frame but only does work when the area's size or the money panel's rect has
    // changed. The new values are stored before laying out, and not at all when the area is
    // missing, so that case is tried again on the next call.
    void Apply() {
        engine::RectTransform* self = area.Get();
        if (!self) return;
        const glm::vec2 size = self->RectSize();
        const engine::Rect money = MoneyPanel(*self);
        if (size == lastSize && money == lastMoney) return;
        lastSize = size;
        lastMoney = money;
        // Two columns need both 1000-unit blocks and three margins: 2 * 1000 + 3 * 40 = 2120. An
        // area 2120 wide is laid out wide, one of 2119 tall.
        if (size.x >= 2 * kOverview.x + 3 * kMargin)
            Wide(size, money);
        else
            Tall(size, money);
    }

protected:
    void OnEnabled() override {
        // No real area has this size, so a layout always follows when the component is enabled
        // again, even if nothing changed meanwhile.
        lastSize = {-1, -1};
        Apply();
    }
    // Checked late in the frame, so that changes made to the money panel earlier in the same frame
    // are already seen.
    void OnLateFrame() override { Apply(); }

private:
    glm::vec2 lastSize{-1, -1};
    engine::Rect lastMoney{};

    // The money panel (and the keys under it) in the area's own units; empty when not found.
    static engine::Rect MoneyPanel(const engine::RectTransform& self) {
        // Looked up anew on each call, because the menu manager or its currency menu may not exist
        // yet. An area without extent also gives the empty rect, which avoids a division by zero
        // below.
        auto* menus = CorvaneTools::Menus::MenuManager::Instance();
        Menus::CurrencyMenu* currency = menus ? menus->menuList.currencyMenu.Get() : nullptr;
        const engine::Rect world = self.WorldRect();
        const glm::vec2 own = self.RectSize();
        if (!currency || world.width <= 0.0f || world.height <= 0.0f || own.x <= 0.0f) return {};
        // An area 1080 units wide drawn over 540 pixels gives 0.5, so a panel edge 400 pixels from
        // the area's left side lies at 800 units.
        const glm::vec2 unit = world.Size() / own;  // interface pixels per reference unit
        // Starts inside out, so the first panel sets both corners. If no child counts, hi stays
        // below lo, and the test after the loop returns the empty rect.
        glm::vec2 lo(1e9f), hi(-1e9f);
        engine::SceneObject& host = currency->Host();
        for (std::size_t i = 0; i < host.ChildCount(); ++i) {
            engine::SceneObject& child = host.Child(i);
            // The icon spawners stretch over the screen: only the corner panels count.
            if (child.TryGetComponent<UICollectable>()) continue;
            const auto* rect = child.TryGetComponent<engine::RectTransform>();
            if (!rect) continue;
            const engine::Rect r = rect->WorldRect();
            lo = glm::min(lo, (r.Min() - world.Min()) / unit);
            hi = glm::max(hi, (r.Max() - world.Min()) / unit);
        }
        if (hi.x < lo.x) return {};
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }

    // Also resets the scale to 1 when none is given, which undoes the zoom left by an earlier
    // layout of the other kind.
    static void Put(engine::RectTransform* rect, glm::vec2 at, float scale = 1.0f) {
        if (!rect) return;
        rect->SetAnchoredPosition(at);
        rect->Host().SetLocalScale(glm::vec3(scale, scale, 1.0f));
    }
    static void Size(engine::RectTransform* rect, glm::vec2 at, glm::vec2 size) {
        if (!rect) return;
        rect->SetAnchoredPosition(at);
        rect->SetSizeDelta(size);
    }
    // Whether the money panel covers any of the columns [x0, x1] below the height top.
    static bool Overlaps(const engine::Rect& money, float x0, float x1, float top) {
        // Only the panel's lower edge is compared in height: the panel is taken to come down from
        // the top of the screen, so it is in the way once it reaches below top. Edges that merely
        // touch don't count, and an empty rect never overlaps.
        return money.width > 0.0f && money.x < x1 && money.x + money.width > x0 && money.y < top;
    }

    // Portrait: header, overview, grid, buttons. The buttons go into the strip beside the money
    // panel when it leaves room for them, else along the bottom.
    void Tall(glm::vec2 size, const engine::Rect& money) {
        // Centres the 1000-unit column but keeps at least half a margin at the left. In a 1080 by
        // 1920 area x0 is 40, x1 is 1040, the header stands at 1810 and top is 1790.
        const float x0 = std::max(kMargin * 0.5f, (size.x - kOverview.x) * 0.5f), x1 = x0 + kOverview.x;
        Size(background.Get(), {0, 0}, size);
        const float headerY = size.y - kHeader.y;
        Put(header.Get(), {x0, headerY});
        Put(close.Get(), {size.x - kClose.x - kGap, headerY - kGap * 0.5f});
        float top = headerY - kGap;  // the overview's top
        float buttonsTop = kMargin + kMoneyButton.y;
        bool buttonsBeside = false;
        if (Overlaps(money, x0, x1, top)) {
            // Both buttons share one scale, limited by the strip left of the panel. With the panel
            // at x = 400, 340 units remain and the scale is 340 / 520 = 0.65. Below 0.6 they would
            // get too small, and they must also fit stacked, with a gap, between top and the
            // panel's lower edge.
            const float besideWidth = money.x - kGap - x0;
            const float scale = std::min(1.0f, besideWidth / kMoneyButton.x);
            const float besideHeight = top - money.y;
            if (scale >= 0.6f && besideHeight >= (kMoneyButton.y + kVideoButton.y) * scale + kGap) {
                buttonsBeside = true;
                Put(moneyButton.Get(), {x0, top - kMoneyButton.y * scale}, scale);
                Put(videoButton.Get(), {x0, top - (kMoneyButton.y + kVideoButton.y) * scale - kGap}, scale);
            }
            // The overview goes under the panel in either case, whether or not the buttons found
            // room beside it.
            top = money.y - kGap;
        }
        if (!buttonsBeside) {
            Put(moneyButton.Get(), {x0, kMargin});
            Put(videoButton.Get(), {x1 - kVideoButton.x, kMargin});
        }
        // Buttons beside the panel leave the bottom strip to the grid; otherwise the grid starts
        // one gap above them, at 40 + 150 + 20 = 210.
        const float gridBottom = buttonsBeside ? kMargin : buttonsTop + kGap;
        // The overview shrinks before the grid gets less than one row.
        const float room = top - gridBottom - kGap - kGrid.y;
        // At 1080 by 1920 with no money panel, room is 1790 - 210 - 20 - 300 = 1260, more than the
        // overview's 590, so the scale is 1. The overview then stands at 1200 and the grid gets
        // 970. On a very low screen the floor of 0.4 wins over the reserved row, and the grid
        // shrinks instead, down to 0.
        const float scale = std::clamp(room / kOverview.y, 0.4f, 1.0f);
        const float overviewY = top - kOverview.y * scale;
        // Scaling keeps the lower left corner in place, so the block is moved right by half the
        // width it lost: 100 units at scale 0.8.
        Put(overview.Get(), {x0 + kOverview.x * (1.0f - scale) * 0.5f, overviewY}, scale);
        // The grid may still carry the zoom of the wide layout after the screen has been turned.
        Zoom(grid.Get(), 1.0f);
        Size(grid.Get(), {x0, gridBottom}, {kGrid.x, std::max(0.0f, overviewY - kGap - gridBottom)});
    }

    // Landscape: the header, overview and buttons in a left column, the grid beside it.
    void Wide(glm::vec2 size, const engine::Rect& money) {
        const float total = 2 * kOverview.x + kMargin;
        const float height = kHeader.y + kOverview.y + kMoneyButton.y + 2 * kGap + 2 * kMargin;
        // Beside the money panel when it stands at the same height.
        const float right = money.width > 0.0f && money.y < size.y - kHeader.y ? money.x - kGap : size.x - kMargin;
        // The largest zoom at which both the columns and the left stack fit, kept between 0.5 and
        // 1.6. A 2120 by 970 area without a panel gives exactly 1: (2080 - 40) / 2040 across and
        // 970 / 970 in height.
        const float zoom = std::clamp(std::min((right - kMargin) / total, size.y / height), 0.5f, 1.6f);
        // Centred on the screen unless that would run past the right limit; then it shifts left,
        // but never beyond the margin.
        const float x0 = std::max(kMargin, std::min((size.x - total * zoom) * 0.5f, right - total * zoom));
        const float x1 = x0 + (kOverview.x + kMargin) * zoom;
        Size(background.Get(), {0, 0}, size);
        const float headerY = size.y - kHeader.y * zoom;
        Put(header.Get(), {x0, headerY}, zoom);
        Put(close.Get(), {x1 + (kGrid.x - kClose.x) * zoom, headerY - kGap * 0.5f * zoom}, zoom);
        Put(moneyButton.Get(), {x0, kMargin}, zoom);
        Put(videoButton.Get(), {x0 + (kOverview.x - kVideoButton.x) * zoom, kMargin}, zoom);
        const float top = headerY - kGap * zoom, bottom = kMargin + (kMoneyButton.y + kGap) * zoom;
        // The overview fills what is left between header and buttons without exceeding the common
        // zoom. In the 2120 by 970 case that space is 840 - 210 = 630, enough for 590 at scale 1.
        // When it is smaller, the next line centres it in its column.
        const float scale = std::min(zoom, (top - bottom) / kOverview.y);
        Put(overview.Get(), {x0 + (kOverview.x * zoom - kOverview.x * scale) * 0.5f, top - kOverview.y * scale}, scale);
        Zoom(grid.Get(), zoom);
        // The size is in the grid's own units, before its zoom, so the height on screen is divided
        // by the zoom. A space of 750 at zoom 1.25 becomes 600 - 20 = 580 units, drawn 725 high.
        Size(grid.Get(), {x1, kMargin}, {kGrid.x, std::max(0.0f, (headerY - kMargin) / zoom - kGap)});
    }
    static void Zoom(engine::RectTransform* rect, float zoom) {
        if (rect) rect->Host().SetLocalScale(glm::vec3(zoom, zoom, 1.0f));
    }
};

// Returns a reference and so expects the object to have a rect; the layout code uses the pointer
// form where one may be missing.
engine::RectTransform& RectOf(SceneObject& object) { return object.GetComponent<engine::RectTransform>(); }

// [SECTION] Screens

ArsenalSelection& BuildOverview(SceneObject& hud, Menus::ArsenalMenu& menu, Arsenal3DPreview*& previewOut) {
    SceneObject& panel = Place(hud, "Overview", 0, 0, 1000, 590);
    AddImage(panel, nullptr, kPanel);
    auto& overview = panel.AddComponent<ArsenalSelection>();
    overview.title = AddText(Place(panel, "Title", 0, 510, 1000, 70), "", 56);

    SceneObject& previewObject = Place(panel, "Preview", 20, 40, 460, 460);
    engine::Image& previewImage = AddImage(previewObject, Arsenal3DPreview::kTextureName);
    auto& scaler = previewObject.AddComponent<ScaleTween>();
    scaler.from = 0.8f;
    scaler.to = 1.0f;
    scaler.duration = 0.2f;
    scaler.loop = 0;
    // A one-unit marker at the middle of the 460-unit picture, giving the menu a position to refer
    // to.
    SceneObject& anchor = Place(previewObject, "Anchor", 230, 230, 1, 1);
    menu.previewPosition = anchor;

    SceneObject& skins = Place(panel, "Skins", 500, 220, 480, 280);
    auto& selector = skins.AddComponent<SkinSelector>();
    SceneObject& skinIcon = Place(skins, "SkinIcon", 140, 70, 200, 200);
    selector.mainImage = AddImage(skinIcon, nullptr);
    // Same rect as the skin icon and created after it, so it darkens exactly the icon.
    SceneObject& lock = Place(skins, "Locked", 140, 70, 200, 200);
    AddImage(lock, nullptr, {0.0f, 0.0f, 0.0f, 0.45f});
    AddText(Place(lock, "Label", 0, 0, 200, 200), "锁定", 48);
    selector.lockedOverlay = lock;
    selector.title = AddText(Place(skins, "SkinTitle", 0, 10, 480, 50), "", 34);
    // One Ref serves both arrows: each handler copies it and does nothing if the selector is gone.
    engine::Ref<SkinSelector> selectorRef = selector;
    AddButton(skins, "PreviousButton", HudSprites::ButtonBlue, "<", 10, 110, 100, 120, 60)
        .onClick.Subscribe([selectorRef] {
            if (SkinSelector* s = selectorRef.Get()) s->OnClickPrevious();
        });
    AddButton(skins, "NextButton", HudSprites::ButtonBlue, ">", 370, 110, 100, 120, 60)
        .onClick.Subscribe([selectorRef] {
            if (SkinSelector* s = selectorRef.Get()) s->OnClickNext();
        });
    SceneObject& mark = Place(skins, "Notification", 330, 240, 40, 40);
    AddImage(mark, nullptr, {0.95f, 0.2f, 0.2f, 1.0f});
    AddText(Place(mark, "Mark", 0, 0, 40, 40), "!", 30);
    mark.SetActive(false);
    selector.notification = mark;
    overview.skinSelector = selector;

    const char* labels[] = {"伤害 Damage", "装填 Reload", "弹药 Ammo"};
    // Pointers to the overview's own fields, in the order of the labels, so the loop below fills
    // them directly. A new row needs an entry in both lists and a higher loop bound. Rows start at
    // 160 and step down by 52, ending at 56, just above the level line.
    engine::Ref<engine::Text>* values[] = {&overview.damage, &overview.reloadTime, &overview.ammoCount};
    for (int i = 0; i < 3; ++i) {
        const float y = 160.0f - static_cast<float>(i) * 52.0f;
        AddText(Place(panel, std::string("Label") + std::to_string(i), 500, y, 300, 50), labels[i], 34,
                engine::TextAnchor::MiddleLeft);
        *values[i] = AddText(Place(panel, std::string("Value") + std::to_string(i), 800, y, 180, 50), "", 38,
                             engine::TextAnchor::MiddleRight);
    }
    overview.weaponlevelText = AddText(Place(panel, "Level", 500, 0, 200, 50), "", 36, engine::TextAnchor::MiddleLeft);
    overview.starGrading = AddStars(panel, 740, 5, 44);
    // The rig comes last because it needs both the image it feeds and the tween that scales it.
    // The pointer is handed out since the menu, not the overview, keeps the preview.
    previewOut = &BuildPreviewRig(previewImage, &scaler);
    return overview;
}

void BuildArsenalScreen(Menus::ArsenalMenu& menu) {
    SceneObject& hud = BattleHud::ReferenceArea(menu);
    // Created first so that it lies behind everything else, and set to catch touches so they don't
    // fall through to what is underneath. The layout stretches it over the whole area later.
    SceneObject& background = Place(hud, "Background", 0, 0, 1080, 1920);
    AddImage(background, nullptr, {0.05f, 0.06f, 0.1f, 0.92f}, true);
    SceneObject& header = Place(hud, "Header", 0, 0, ArsenalLayout::kHeader.x, ArsenalLayout::kHeader.y);
    AddText(header, "军械库 Arsenal", 64, engine::TextAnchor::MiddleLeft);
    engine::Ref<Menus::ArsenalMenu> menuRef = menu;
    engine::Button& close = AddButton(hud, "CloseButton", HudSprites::ButtonGrey, "X", 0, 0, ArsenalLayout::kClose.x,
                                      ArsenalLayout::kClose.y, 56);
    close.onClick.Subscribe([menuRef] {
        if (Menus::ArsenalMenu* m = menuRef.Get()) m->Close();
    });
    menu.closeButton = close.Host();

    auto& arsenal = hud.AddComponent<ArsenalUI>();
    // Set by the overview builder, so it must not be read before that call.
    Arsenal3DPreview* preview = nullptr;
    arsenal.selectionOverview = BuildOverview(hud, menu, preview);
    menu.arsenalSkinPreview = preview;

    SceneObject& view = Place(hud, "Grid", 0, 0, ArsenalLayout::kGrid.x, ArsenalLayout::kGrid.y);
    arsenal.scroller = view.AddComponent<engine::ScrollRect>();
    arsenal.scroller.Get()->horizontal = false;
    SceneObject& content = SceneObject::Create("Content", view);
    auto& contentRect = content.AddComponent<engine::RectTransform>();
    // Anchored to the view's upper edge with the pivot at its own top: the content takes the
    // view's width and grows downward, so scrolling begins at the first row. The height 930 holds
    // three rows, 3 * 290 + 2 * 30.
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetSizeDelta({0, 930});
    arsenal.scroller.Get()->content = contentRect;
    auto& grid = content.AddComponent<engine::GridLayoutGroup>();
    grid.constraint = engine::GridConstraint::FixedColumnCount;
    // Three columns fill the grid's width exactly: 3 * 300 + 2 * 50 = 1000.
    grid.constraintCount = 3;
    grid.cellSize = {300, 290};
    grid.spacing = {50, 30};
    arsenal.grid = grid;
    auto& tweaker = content.AddComponent<GridLayoutTweaker>();
    tweaker.grid = grid;
    tweaker.itemSizeRatio = 300.0f / 290.0f;
    arsenal.slotContainer = content;
    // The arsenal calls this for a card when it needs one, passing the container; no slots are
    // created here.
    arsenal.slotTemplate = [](SceneObject& container) -> ArsenalSlot& { return BuildSlot(container); };

    engine::Ref<ArsenalUI> arsenalRef = arsenal;
    const glm::vec2 moneySize = ArsenalLayout::kMoneyButton, videoSize = ArsenalLayout::kVideoButton;
    // The label is left empty because the coin, caption and price below take its place.
    engine::Button& money = AddButton(hud, "UpgradeMoneyButton", HudSprites::ButtonGreen, "", 0, 0, moneySize.x,
                                      moneySize.y);
    SceneObject& priceRow = Place(money.Host(), "Price", 0, 0, moneySize.x, moneySize.y);
    AddImage(Place(priceRow, "Coin", 40, 40, 70, 70), HudSprites::IconCoin);
    AddText(Place(priceRow, "Caption", 120, 80, 380, 60), "随机升级 Upgrade", 36);
    arsenal.cost_txt = AddText(Place(priceRow, "Cost", 120, 15, 380, 65), "", 50);
    money.onClick.Subscribe([arsenalRef] {
        if (ArsenalUI* a = arsenalRef.Get()) a->UpgradeRandomWithMoney();
    });
    // Created after the price row, so it greys out the whole face. It doesn't catch touches
    // itself; the button extension receives it as its overlay.
    SceneObject& moneyOff = Place(money.Host(), "Off", 0, 0, moneySize.x, moneySize.y);
    AddImage(moneyOff, nullptr, {0.1f, 0.1f, 0.1f, 0.55f});
    auto& moneyExtension = money.Host().AddComponent<ButtonExtension>();
    moneyExtension.interactableOverlay = moneyOff;
    arsenal.upgradeRandomWithMoneyBt = moneyExtension;

    engine::Button& video = AddButton(hud, "UpgradeRvButton", HudSprites::ButtonOrange, "视频升级 Free", 0, 0,
                                      videoSize.x, videoSize.y, 40);
    video.onClick.Subscribe([arsenalRef] {
        if (ArsenalUI* a = arsenalRef.Get()) a->UpgradeRandomWithRv();
    });
    SceneObject& videoOff = Place(video.Host(), "Off", 0, 0, videoSize.x, videoSize.y);
    AddImage(videoOff, nullptr, {0.1f, 0.1f, 0.1f, 0.55f});
    auto& videoExtension = video.Host().AddComponent<ButtonExtension>();
    videoExtension.interactableOverlay = videoOff;
    auto& rewarded = video.Host().AddComponent<RewardedDisplay>();
    rewarded.clickButton = video;
    arsenal.upgradeRandomWithRvBt = videoExtension;

    // The hand points at the money button wherever the layout puts it.
    SceneObject& hand = Place(money.Host(), "TutoHand", moneySize.x - 100, moneySize.y - 50, 120, 120);
    AddImage(hand, nullptr, {1.0f, 0.9f, 0.6f, 0.9f});
    AddText(Place(hand, "Label", 0, 0, 120, 120), "点击", 40).color = {0.1f, 0.1f, 0.1f, 1.0f};
    hand.SetActive(false);
    arsenal.handButtonTuto = hand;

    auto& layout = hud.AddComponent<ArsenalLayout>();
    layout.area = RectOf(hud);
    layout.background = RectOf(background);
    layout.header = RectOf(header);
    layout.close = RectOf(close.Host());
    layout.overview = RectOf(arsenal.selectionOverview.Get()->Host());
    layout.grid = RectOf(view);
    layout.moneyButton = RectOf(money.Host());
    layout.videoButton = RectOf(video.Host());
    // When the component was added its references were still empty, and any layout attempted then
    // returned at once. This call does the first real one, so the blocks don't stay piled up at
    // the origin.
    layout.Apply();

    arsenal.upgradeIncrementalCost = CorvaneTools::Ratchet::IncrementalStat::Load("Configs/ArsenalUpgradeCost");
    menu.arsenal = arsenal;
}

void BuildFeedbackScreen(Menus::EquippedFeedbackMenu& menu) {
    SceneObject& hud = BattleHud::ReferenceArea(menu);
    // Dims what is behind and catches its touches while the feedback is up.
    AddImage(Place(hud, "Background", 0, 0, 1080, 1920), nullptr, {0.0f, 0.0f, 0.0f, 0.7f}, true);
    SceneObject& card = Place(hud, "Card", 190, 640, 700, 700);
    AddImage(card, HudSprites::CardFrameGold);
    menu.icon = AddImage(Place(card, "Icon", 200, 260, 300, 300), nullptr);
    menu.rewardText = AddText(Place(card, "Title", 0, 180, 700, 70), "", 52);
    menu.rewardText.Get()->color = {0.1f, 0.1f, 0.15f, 1.0f};
    // The equipped and unlocked captions occupy the same place on the card. Each has its own
    // canvas group, so the menu can show one and hide the other.
    SceneObject& equipped = Place(card, "Equipped", 0, 580, 700, 90);
    AddText(equipped, "已装备 Equipped", 48).color = {0.1f, 0.5f, 0.1f, 1.0f};
    menu.equippedCanvasGroup = equipped.AddComponent<engine::CanvasGroup>();
    SceneObject& unlocked = Place(card, "Unlocked", 0, 580, 700, 90);
    AddText(unlocked, "已解锁 Unlocked", 48).color = {0.6f, 0.35f, 0.05f, 1.0f};
    menu.unlockedCanvasGroup = unlocked.AddComponent<engine::CanvasGroup>();
    menu.continueButton = AddButton(card, "ContinueButton", HudSprites::ButtonGreen, "继续 Continue", 150, 40, 400, 120);
    menu.bouncer = card.AddComponent<Bouncer>();
}

}  // namespace

void BuildArsenalInterface(const CorvaneTools::Menus::MenuList& list) {
    // Each step is skipped on its own when its database or menu is absent, so a partial menu list
    // still gets the screens it has. The previews go first, so the cards already have them when
    // the screens are built.
    if (GameDataBase* database = GameDataBase::Instance()) GiveSkinPreviews(*database);
    if (Menus::ArsenalMenu* menu = list.arsenalMenu.Get()) BuildArsenalScreen(*menu);
    if (Menus::EquippedFeedbackMenu* feedback = list.equippedFeedbackMenu.Get()) BuildFeedbackScreen(*feedback);
}

}  // namespace content
