#pragma once
// A toggle's look: an image colour, an image sprite or a text colour that follow the toggle on
// the same object. The family exists in the global namespace and again in Tinkerkit::UI, each
// kind on the base of its own namespace; both share one implementation.
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace widgets_detail {

class ToggleModifierCore : public engine::Component {
public:
    engine::Ref<engine::Toggle> _toggle;

    void OnToggle(bool ignored);  // the toggle's own state decides
    virtual void ChangeOnToggle(engine::Toggle& toggle) = 0;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDestroyed() override;

private:
    engine::SubscriptionToken changes = 0;
};

template <class Base>
class ImageColorModifier : public Base {
public:
    engine::Ref<engine::Image> imageTarget;
    glm::vec4 _defaultColor{1.0f};
    glm::vec4 _selectedColor{1.0f};

    void ChangeOnToggle(engine::Toggle& toggle) override {
        if (engine::Image* image = imageTarget.Get()) image->color = toggle.IsOn() ? _selectedColor : _defaultColor;
    }
    // What adding it to an object in a builder captures: the object's image and its colour.
    void CaptureDefaults() {
        if (!imageTarget) imageTarget = this->Host().template TryGetComponent<engine::Image>();
        if (engine::Image* image = imageTarget.Get()) _defaultColor = image->color;
    }
};

template <class Base>
class ImageSpriteModifier : public Base {
public:
    engine::Ref<engine::Image> imageTarget;
    std::string _defaultSprite;
    std::string _selectedSprite;

    void ChangeOnToggle(engine::Toggle& toggle) override {
        if (engine::Image* image = imageTarget.Get()) image->sprite = toggle.IsOn() ? _selectedSprite : _defaultSprite;
    }
    void CaptureDefaults() {
        if (!imageTarget) imageTarget = this->Host().template TryGetComponent<engine::Image>();
        if (engine::Image* image = imageTarget.Get()) _defaultSprite = image->sprite;
    }
};

template <class Base>
class TextColorModifier : public Base {
public:
    engine::Ref<engine::Text> textTarget;
    glm::vec4 _defaultColor{1.0f};
    glm::vec4 _selectedColor{1.0f};

    void ChangeOnToggle(engine::Toggle& toggle) override {
        if (engine::Text* text = textTarget.Get()) text->color = toggle.IsOn() ? _selectedColor : _defaultColor;
    }
    void CaptureDefaults() {
        if (!textTarget) textTarget = this->Host().template TryGetComponentInChildren<engine::Text>(true);
        if (engine::Text* text = textTarget.Get()) _defaultColor = text->color;
    }
};

}  // namespace widgets_detail

class TogglePropertiesModifier : public widgets_detail::ToggleModifierCore {};
class ToggleImageColorModifier : public widgets_detail::ImageColorModifier<TogglePropertiesModifier> {};
class ToggleImageSpriteModifier : public widgets_detail::ImageSpriteModifier<TogglePropertiesModifier> {};
class ToggleTextModifier : public widgets_detail::TextColorModifier<TogglePropertiesModifier> {};

namespace Tinkerkit::UI {
class TogglePropertiesModifier : public widgets_detail::ToggleModifierCore {};
class ToggleImageColorModifier : public widgets_detail::ImageColorModifier<TogglePropertiesModifier> {};
class ToggleImageSpriteModifier : public widgets_detail::ImageSpriteModifier<TogglePropertiesModifier> {};
class ToggleTextModifier : public widgets_detail::TextColorModifier<TogglePropertiesModifier> {};
}  // namespace Tinkerkit::UI
