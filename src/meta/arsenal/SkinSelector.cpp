/*
 * Steps through the skins of one weapon and keeps the weapon's current skin in the profile in line
 * with the choice. Setup gathers the cards of the profile's skins, puts the unlocked ones first
 * and passes an index to SelectSkin, which the next and previous clicks also go through.
 * SelectSkin draws the card, then writes the profile if an unlocked skin differs from the stored
 * one. The 3D preview creates its models once, at creation, so a change of skin only switches
 * which model is active.
 */
#include "meta/arsenal/SkinSelector.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "flow/saves/PlayerSave.h"
#include "flow/state/GameState.h"
#include "meta/databases/GameDataBase.h"
#include "presentation/widgets/Spinner.h"
#include "presentation/widgets/TweenWidgets.h"

namespace {

// Recursive, so nested parts of a model end up on the same layer as its root.
void SetLayerDeep(engine::SceneObject& object, int layer) {
    object.SetLayer(layer);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) SetLayerDeep(object.Child(i), layer);
}

}  // namespace

// [SECTION] Arsenal3DPreview

void Arsenal3DPreview::OnCreated() {
    engine::SceneObject* container = assetContainer.Get();
    GameDataBase* database = GameDataBase::Instance();
    if (!container || !database) return;
    // A card without a preview gets no entry in skinsList. Every model starts inactive and waits
    // for DisplayWeaponSkin.
    for (const WeaponSkinBonus* card : database->weaponSkinDataBase.GetAllAssets()) {
        if (!card->skinPreview) continue;
        engine::SceneObject& model = card->skinPreview->Instantiate(container);
        SetLayerDeep(model, kPreviewLayer);
        model.SetLocalPosition(glm::vec3(0.0f));
        Spinner& spinner = model.AddComponent<Spinner>();
        spinner.smoothValue = 1.0f;
        spinner.spinAxis = {0.0f, 1.0f, 0.0f};
        spinner.DesiredSpeed = spinningSpeed;
        model.SetActive(false);
        skinsList[card->skin] = model;
    }
}

// The camera's object switches at once, while the scaler plays forward to show and in reverse to
// hide.
void Arsenal3DPreview::SetActive(bool value) {
    active = value;
    if (engine::Camera* camera = previewCamera.Get()) camera->Host().SetActive(value);
    if (ScaleTween* scaler = displayScaler.Get()) value ? scaler->PlayTween() : scaler->PlayReverse();
}

void Arsenal3DPreview::SetPosition(glm::vec3 p) {
    engine::Camera* camera = previewCamera.Get();
    engine::SceneObject* container = assetContainer.Get();
    if (!camera || !container) return;
    // The panel's image shows the camera's texture: the point's place in the image is its place
    // on the camera's own screen.
    glm::vec2 onTexture = glm::vec2(camera->targetTextureSize) * 0.5f;
    // Without an image, or with an empty rectangle that would divide by zero, the centre of the
    // texture stands. Otherwise the point is scaled from rectangle to texture: 100 units into a
    // 400 wide image is a quarter, so x = 128 on a 512 wide texture.
    if (engine::Image* image = previewImage.Get())
        if (auto* rect = image->Host().TryGetComponent<engine::RectTransform>()) {
            const engine::Rect r = rect->WorldRect();
            if (r.width > 0.0f && r.height > 0.0f)
                onTexture = (glm::vec2(p) - r.Min()) / r.Size() * glm::vec2(camera->targetTextureSize);
        }
    // The z given here is the depth in front of the camera, so the models stay distanceToCamera
    // away wherever the anchor lies.
    const glm::vec3 world = camera->CurrentView().ScreenToWorldPoint(glm::vec3(onTexture, distanceToCamera),
                                                                    glm::vec2(camera->targetTextureSize));
    container->SetPosition(world);
}

void Arsenal3DPreview::DisplayWeaponSkin(WeaponSkin skin) {
    // Compares every entry instead of looking one up, so the previous model goes off in the same
    // pass, and a skin without a model leaves none active.
    for (auto& [s, model] : skinsList)
        if (engine::SceneObject* m = model.Get()) m->SetActive(s == skin);
}

void Arsenal3DPreview::DisplayNothing() {
    for (auto& [s, model] : skinsList)
        if (engine::SceneObject* m = model.Get()) m->SetActive(false);
}

const engine::SceneObject* Arsenal3DPreview::DisplayedModel() const {
    for (const auto& [s, model] : skinsList)
        if (const engine::SceneObject* m = model.Get(); m && m->ActiveSelf()) return m;
    return nullptr;
}

// An upgrade or unlock also swells the model a moment.
void Arsenal3DPreview::Flash() {
    engine::SceneObject* container = assetContainer.Get();
    if (!container) return;
    // Back to full size first, so a flash begun in the middle of another does not take a swollen
    // scale as its start. The two yoyo loops go from 1 to 1.25 and back, 0.2 seconds each way.
    container->SetLocalScale(glm::vec3(1.0f));
    engine::TweenLocalScale(engine::Tweens::Main(), *container, glm::vec3(1.25f), 0.2f)
        .SetLoops(2, engine::LoopType::Yoyo);
}

void Arsenal3DPreview::PlayUpgrade() {
    if (engine::ParticleSystem* fx = upgradeFx.Get()) fx->Play();
    Flash();
}

void Arsenal3DPreview::PlayUnlock() {
    if (engine::ParticleSystem* fx = unlockFx.Get()) fx->Play();
    Flash();
}

// [SECTION] SkinSelector

WeaponItem* SkinSelector::Record() const {
    // Null without a game state, a profile or a record of the weapon. A non-null result therefore
    // also means that gameState and its playerSave exist, which the saving code below relies on.
    PlayerSave* profile = gameState ? gameState->playerSave.get() : nullptr;
    return profile ? profile->GetWeaponItemByType(loadedWeapon) : nullptr;
}

void SkinSelector::Setup(WeaponType weapon) {
    loadedWeapon = weapon;
    loadedSkins.clear();
    WeaponItem* record = Record();
    GameDataBase* database = GameDataBase::Instance();
    if (record && database)
        for (const WeaponSkinItem& item : record->skins)  // a skin without a card is left out
            if (const WeaponSkinBonus* card = database->weaponSkinDataBase.GetAssetFromType(item.skin))
                loadedSkins.push_back(card);
    // Must come before the search below, since selectionIndex counts in the sorted list.
    SortLoadedSkin();
    const WeaponAsset* asset = database ? database->weaponDataBase.GetAssetFromType(weapon) : nullptr;
    if (asset && record && record->currentSkinIndex >= 0 &&
        record->currentSkinIndex < static_cast<int>(asset->availableSkins.size())) {
        // currentSkinIndex counts in the asset's availableSkins, not in loadedSkins, so the skin
        // itself links the two. With A, B, C available, index 2 means C; if B is locked the sorted
        // list is A, C, B and selectionIndex becomes 1.
        const WeaponSkin current = asset->availableSkins[static_cast<std::size_t>(record->currentSkinIndex)];
        for (std::size_t i = 0; i < loadedSkins.size(); ++i)
            if (loadedSkins[i]->skin == current) {
                selectionIndex = static_cast<int>(i);
                break;
            }
    }
    SelectSkin(selectionIndex);
    if (engine::SceneObject* mark = notification.Get()) mark->SetActive(record && record->recentlyUnlockSkin);
}

// Swaps each locked card with the next unlocked one behind it. Unlocked cards keep their order,
// locked ones may not: L1, U1, L2, U2 becomes U1, L1, L2, U2 and then U1, U2, L2, L1. Without a
// record every card counts as locked and nothing moves.
void SkinSelector::SortLoadedSkin() {
    const WeaponItem* record = Record();
    auto unlocked = [record](const WeaponSkinBonus* card) { return record && record->IsSkinUnlocked(card->skin); };
    for (std::size_t i = 0; i < loadedSkins.size(); ++i) {
        if (unlocked(loadedSkins[i])) continue;
        for (std::size_t j = i + 1; j < loadedSkins.size(); ++j)
            if (unlocked(loadedSkins[j])) {
                std::swap(loadedSkins[i], loadedSkins[j]);
                break;
            }
    }
}

void SkinSelector::ShowNothing() {
    if (engine::Image* image = mainImage.Get()) image->Host().SetActive(false);
    if (engine::Text* t = title.Get()) t->SetText("");
    if (engine::SceneObject* lock = lockedOverlay.Get()) lock->SetActive(false);
    if (Arsenal3DPreview* preview = arsenal3DPreview.Get()) preview->DisplayNothing();
}

void SkinSelector::SelectSkin(int index) {
    if (loadedSkins.empty()) {  // nothing to show; the index waits for a weapon with skins
        ShowNothing();
        return;
    }
    const int count = static_cast<int>(loadedSkins.size());
    // Wraps at both ends: with three skins, -1 gives 2 and 3 gives 0. The click handlers can thus
    // pass an index one step outside the list.
    if (index < 0) index = count - 1;
    if (index >= count) index = 0;
    selectionIndex = index;
    const WeaponSkinBonus& card = *loadedSkins[static_cast<std::size_t>(index)];
    WeaponItem* record = Record();
    const bool unlocked = record && record->IsSkinUnlocked(card.skin);
    SetSkin(card, unlocked);
    if (!unlocked) return;  // a locked skin on display leaves the current one as it was
    GameDataBase* database = GameDataBase::Instance();
    const WeaponAsset* asset = database ? database->weaponDataBase.GetAssetFromType(loadedWeapon) : nullptr;
    // The way back from Setup's translation: the profile stores the place in availableSkins, not
    // the place in the sorted list.
    int position = 0;
    if (asset) {
        auto it = std::find(asset->availableSkins.begin(), asset->availableSkins.end(), card.skin);
        if (it != asset->availableSkins.end()) position = static_cast<int>(it - asset->availableSkins.begin());
    }
    // Setup also comes through here with the skin already current, and this check spares a save
    // then.
    if (record->currentSkinIndex != position) {
        record->currentSkinIndex = position;
        gameState->playerSave->Save();
    }
}

// Display only: the profile is not touched, so locked skins can pass through as well.
void SkinSelector::SetSkin(const WeaponSkinBonus& card, bool unlocked) {
    if (engine::Image* image = mainImage.Get()) {
        // ShowNothing may have switched the image off for a weapon without skins.
        image->Host().SetActive(true);
        image->sprite = card.GetIcon();
        image->color = unlocked ? glm::vec4(1.0f) : maskedColor;
    }
    if (engine::Text* t = title.Get()) t->SetText(card.GetTitle());
    if (engine::SceneObject* lock = lockedOverlay.Get()) lock->SetActive(!unlocked);
    if (Arsenal3DPreview* preview = arsenal3DPreview.Get()) preview->DisplayWeaponSkin(card.skin);
}

// Called from the two click handlers and not from Setup, so the mark survives opening the panel
// and goes at the first browse.
void SkinSelector::MarkSkinNotifAsSeen() {
    if (engine::SceneObject* mark = notification.Get()) mark->SetActive(false);
    if (WeaponItem* record = Record()) {
        record->recentlyUnlockSkin = false;
        gameState->playerSave->Save();
    }
}

void SkinSelector::OnClickNext() {
    SelectSkin(selectionIndex + 1);
    MarkSkinNotifAsSeen();
}

void SkinSelector::OnClickPrevious() {
    SelectSkin(selectionIndex - 1);
    MarkSkinNotifAsSeen();
}
