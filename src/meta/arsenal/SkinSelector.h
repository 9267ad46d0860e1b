#pragma once
// The skins of the selected weapon in the arsenal's overview, one at a time with next and
// previous: an unlocked skin becomes the weapon's current skin the moment it is shown, a locked
// one shows masked with a lock. Beside it the 3D preview: a slowly turning model of the skin on
// display, drawn by its own camera into a render texture that the panel shows as an image.
#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "meta/databases/GameEnums.h"

class GameState;
class ScaleTween;
class WeaponSkinBonus;
struct WeaponItem;

class Arsenal3DPreview : public engine::Component {
public:
    static constexpr int kPreviewLayer = 29;
    // The sprite name the panel's image shows.
    static constexpr const char* kTextureName = "RenderTexture/ArsenalPreview";

    engine::Ref<engine::Camera> previewCamera;  // draws into kTextureName
    engine::Ref<engine::Image> previewImage;    // the panel's image of the texture
    float distanceToCamera = 10.0f;
    float spinningSpeed = 50.0f;  // degrees per second about the up axis
    engine::Ref<engine::SceneObject> assetContainer;
    engine::Ref<ScaleTween> displayScaler;
    engine::Ref<engine::ParticleSystem> unlockFx, upgradeFx;  // played with their children
    std::map<WeaponSkin, engine::Ref<engine::SceneObject>> skinsList;

    void SetActive(bool value);
    bool IsActive() const { return active; }
    // Places the models where the interface point p (the preview anchor) shows in the image.
    void SetPosition(glm::vec3 p);
    void DisplayWeaponSkin(WeaponSkin skin);
    // Nothing on display (a weapon without skins, a card without a model).
    void DisplayNothing();
    void PlayUpgrade();
    void PlayUnlock();
    // The skin whose model is active, if any.
    const engine::SceneObject* DisplayedModel() const;

protected:
    void OnCreated() override;

private:
    void Flash();
    bool active = false;
};

class SkinSelector : public engine::Component {
public:
    GameState* gameState = nullptr;
    engine::Ref<engine::Image> mainImage;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::SceneObject> lockedOverlay;
    glm::vec4 maskedColor{0.15f, 0.15f, 0.2f, 1.0f};
    engine::Ref<engine::SceneObject> notification;
    std::vector<const WeaponSkinBonus*> loadedSkins;
    WeaponType loadedWeapon = WeaponType::Gatling;
    int selectionIndex = 0;
    engine::Ref<Arsenal3DPreview> arsenal3DPreview;

    void Setup(WeaponType weapon);
    void OnClickNext();
    void OnClickPrevious();
    void SelectSkin(int index);
    void SetSkin(const WeaponSkinBonus& card, bool unlocked);
    void SortLoadedSkin();
    void MarkSkinNotifAsSeen();

private:
    WeaponItem* Record() const;
    void ShowNothing();
};
