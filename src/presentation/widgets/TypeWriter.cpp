/*
 * Shows a growing or shrinking part of a text by setting its visible character limit, leaving the
 * string itself alone. The public play calls build one of two coroutines, timed or by speed, and
 * pass it to a common start that replaces the reveal in progress. The limit can also be set
 * directly as a fraction of the length, with no routine involved.
 */
#include "presentation/widgets/TypeWriter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"

namespace {
// Halves to the even integer (2.5 -> 2, 3.5 -> 4).
int RoundEven(float value) { return static_cast<int>(std::nearbyint(value)); }
}  // namespace

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). A two-byte letter such as C3
// A9 counts once, because A9 masks to 0x80.
int TypeWriter::Length(const std::string& text) {
    int count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

// A failed lookup is not remembered, so each later call searches and logs again.
engine::Text* TypeWriter::Text() {
    if (engine::Text* text = _text.Get()) return text;
    _text = Host().TryGetComponent<engine::Text>();
    if (!_text) engine::Log::Error(Host().Name());
    return _text.Get();
}

void TypeWriter::OnCreated() { _text = Host().TryGetComponent<engine::Text>(); }

void TypeWriter::OnFirstFrame() { ResetText(); }

void TypeWriter::OnEnabled() {
    if (playOnEnable) Play();
}

void TypeWriter::ResetText() {
    engine::Text* text = Text();
    if (text == nullptr) return;
    text->maxVisibleCharacters = 0;
    SetLerpValue(0.0f);
}

void TypeWriter::SetLerpValue(float value) {
    lerpValue = value;
    // No clamp here. A value of 0.5 on five characters gives 2.5, shown as 2.
    if (engine::Text* text = Text()) text->maxVisibleCharacters = RoundEven(value * Length(text->GetText()));
}

void TypeWriter::SetContent(const std::string& content) {
    if (engine::Text* text = Text()) text->SetText(content);
}

void TypeWriter::Start(engine::Routine routine) {
    // Two reveals at once would both write the same limit.
    StopRoutine(reveal);
    reveal = StartRoutine(std::move(routine));
}

void TypeWriter::PlayForDuration(float duration) { Start(Timed(true, duration)); }
void TypeWriter::PlayReverseForDuration(float duration) { Start(Timed(false, duration)); }
void TypeWriter::PlayAtSpeed(float cps) { Start(AtSpeed(true, cps)); }
void TypeWriter::PlayReverseAtSpeed(float cps) { Start(AtSpeed(false, cps)); }

engine::Routine TypeWriter::Timed(bool forward, float duration) {
    float t = 0.0f;
    while (true) {
        engine::Text* text = Text();
        if (text == nullptr) co_return;
        // Read again each frame, so a text changed midway is measured anew. With 10 characters
        // over 2 s, t = 0.5 shows 2 forward (2.5) and 8 backward (7.5).
        const int length = Length(text->GetText());
        const float from = forward ? 0.0f : static_cast<float>(length);
        const float to = forward ? static_cast<float>(length) : 0.0f;
        // Tested before the division below, so a duration of zero or less goes straight to the end
        // state.
        if (t >= duration) {
            text->maxVisibleCharacters = forward ? length : 0;
            co_return;
        }
        text->maxVisibleCharacters = RoundEven(from + (to - from) * (t / duration));
        co_await engine::NextFrame{};
        t += engine::Time::DeltaTime();
    }
}

// One character more (or fewer) every 1 / cps seconds of game time, from none to all (or back).
engine::Routine TypeWriter::AtSpeed(bool forward, float cps) {
    engine::Text* text = Text();
    if (text == nullptr) co_return;
    const int length = Length(text->GetText());
    int visible = forward ? 0 : length;
    text->maxVisibleCharacters = visible;
    // A cps of 4 waits 0.25 s per character; zero or less makes the step 0 instead of dividing.
    const double step = cps > 0.0f ? 1.0 / cps : 0.0;
    while (forward ? visible < length : visible > 0) {
        co_await engine::WaitSeconds{step};
        visible += forward ? 1 : -1;
        // Fetched again after the wait, as the text may have gone meanwhile.
        if (engine::Text* now = Text()) now->maxVisibleCharacters = visible;
        else co_return;
    }
}
