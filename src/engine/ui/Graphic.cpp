/*
 * Links each graphic to its host's RectTransform, where the layout pass finds it, and answers a
 * text's measurements and character counts. Measuring goes through one shared measurer and is
 * cached per text, so counting and drawing can ask every frame.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::OnCreated() {
    RequireRect(*this).graphic = this;
}
void Graphic::OnDestroyed() {
    UnlinkFromRect(*this, &RectTransform::graphic);
}

void Text::SetText(std::string value) {
    // Said once per new text, not per frame: the text is drawn as written.
    if (richText && value != text && HasBrokenSizeTag(value))
        Log::Warning("text: a broken size tag in \"" + value + "\" is drawn as written");
    text = std::move(value);
}

const TextMetrics& Text::Metrics() const {
    // fontSize and richText are public fields that change without a call, so the cache key is
    // compared on each read. A later re-measure overwrites what an earlier returned reference
    // shows.
    if (cachedSize != fontSize || cachedRich != richText || cachedText != text) {
        cached = InterfaceTextMeasure().Measure(text, fontSize, richText);
        cachedText = text;
        cachedSize = fontSize;
        cachedRich = richText;
    }
    return cached;
}

int Text::CharacterCount() const {
    return richText ? RichTextCharacterCount(text) : Metrics().characterCount;
}

int Text::VisibleCharacterCount() const {
    int count = CharacterCount();
    return maxVisibleCharacters < 0 ? count : std::min(count, maxVisibleCharacters);
}

int Text::RenderedCharacterCount() const {
    if (!richText) {
        const TextMetrics& m = Metrics();
        if (maxVisibleCharacters < 0) return m.visibleCount;
        int drawn = 0;
        // The cap counts blanks, the result does not: "a b" capped at 2 gives 1.
        for (int i = 0; i < int(m.glyphs.size()) && i < maxVisibleCharacters; ++i) {
            uint32_t c = m.glyphs[size_t(i)].codepoint;
            if (c != ' ' && c != '\n' && c != '\t' && c != '\r') ++drawn;
        }
        return drawn;
    }
    return engine::RenderedCharacterCount(text,
                                          maxVisibleCharacters < 0 ? CharacterCount() : maxVisibleCharacters);
}

TextMeasure& InterfaceTextMeasure() {
    static TextMeasure measure;
    return measure;
}

}  // namespace engine
