#pragma once
// What draws: images (a sprite by name, a colour, fill) and texts (UTF-8, rich-text size tags).
// Every graphic with raycastTarget catches touches inside its rect, whatever its alpha: a fully
// transparent image is the usual touch catcher.
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/ui/TextMeasure.h"

namespace engine {

class Graphic : public Component {
public:
    glm::vec4 color{1.0f};  // straight RGBA 0..1
    bool raycastTarget = true;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
};

enum class ImageType { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };
// Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left.
using FillOrigin = int;

class Image : public Graphic {
public:
    std::string sprite;  // sprite name; empty draws a plain quad of the colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = 0;
    float fillAmount = 1.0f;  // 0..1, used when type is Filled
    bool fillClockwise = true;
    bool preserveAspect = false;
};

// Nine placements of a text block inside its rect.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    const std::string& GetText() const { return text; }
    void SetText(std::string value);

    float fontSize = 36.0f;  // pixels
    TextAnchor alignment = TextAnchor::MiddleCenter;
    float lineSpacing = 1.0f;       // multiple of the font's line height
    bool richText = true;           // the "<size=NN%>" tag
    int maxVisibleCharacters = -1;  // -1: all

    // Measured with the interface font, cached until the text or the size changes.
    const TextMetrics& Metrics() const;
    int CharacterCount() const;          // characters without tags, spaces and line breaks included
    int VisibleCharacterCount() const;   // shown characters: CharacterCount capped by maxVisibleCharacters
    int RenderedCharacterCount() const;  // shown characters that draw a glyph

private:
    std::string text;
    mutable TextMetrics cached;
    mutable std::string cachedText;
    mutable float cachedSize = -1.0f;
    mutable bool cachedRich = true;
};

// The measurer every Text uses (WenQuanYi Micro Hei through SDL2_ttf).
TextMeasure& InterfaceTextMeasure();

}  // namespace engine
