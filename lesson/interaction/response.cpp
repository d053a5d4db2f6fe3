/*
 * Carries a press on an answer element to the game and shows that it was taken. The three
 * components follow one path: Start runs Inicialization, which finds the button and subscribes to
 * its click; the click handler checks buttonPressed, the game and canPlay, sets buttonPressed, and
 * calls the game's CheckAnswer. They differ in what they send: the integer on a label, a ready
 * verdict, or just the object. Sound, darkening and scaling follow only if the object outlived
 * that call. Pointer hover shades the picture until the press, after which the timed feedback owns
 * the colour.
 */
#include "lesson/interaction/response.hpp"

#include <charconv>
#include <string_view>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/selectable.hpp"
#include "foundation/audio/audio_controller.hpp"
#include "lesson/game.hpp"
#include "lesson/interaction/color_object.hpp"
#include "lesson/interaction/element_name.hpp"

namespace lesson {

using engine::Color;
using engine::GameObject;
using engine::Handle;
using engine::Vec3;
using foundation::AudioController;

// ---- Press feedback -----------------------------------------------------------------------

namespace press_feedback {

// Keeps the largest channel and lowers the other two by d, which deepens the hue: (1, 0.7, 0.7)
// with 0.2 gives (1, 0.5, 0.5). When no red or green channel is strictly largest, blue is the one
// kept, so a grey of 0.8 becomes (0.6, 0.6, 0.8). Channels are not clamped at 0, and alpha becomes
// 1.
Color Darker(Color c, float d) {
    if (c.r > c.g && c.r > c.b) return {c.r, c.g - d, c.b - d, 1};
    if (c.g > c.r && c.g > c.b) return {c.r - d, c.g, c.b - d, 1};
    return {c.r - d, c.g - d, c.b, 1};
}

// Restores the colour passed in, not the one found on the image, so a hover shade present at the
// press does not become permanent. The handle is tested again after the wait because the image may
// be destroyed meanwhile.
engine::Routine TapColor(Handle<engine::ui::Image> image, Color original, float time) {
    if (!image) co_return;
    image->color = Darker(original, 0.2f);
    co_await engine::WaitSeconds(time);
    if (image) image->color = original;
}

// Swells the transform and brings it back. The starting scale is taken as the rest size, so a run
// begun while another is still going would end on the enlarged size.
engine::Routine TapScale(Handle<engine::Transform> t, float scaleMult, float animationTime) {
    if (!t) co_return;
    double t0 = engine::GetTime().time();
    Vec3 origin = t->localScale();
    while (t) {
        double e = engine::GetTime().time() - t0;
        if (e >= animationTime) {
            // Sets the exact starting scale, so no rounding is left over; a duration of 0 ends
            // here at once.
            t->SetLocalScale(origin);
            co_return;
        }
        float f = float(e / animationTime);
        // The target is built from the current scale, so the growth builds up from frame to frame.
        // With origin 1 and scaleMult 1.1, a frame at f = 0.25 gives 1.025; a next one at f = 0.5
        // aims at 1.1275 and gives about 1.064. Both formulas agree at f = 0.5, and the second one
        // runs back to origin as f nears 1.
        Vec3 c = t->localScale() * scaleMult;
        t->SetLocalScale(f < 0.5f ? origin + (c - origin) * f : c + (origin - c) * f);
        co_await engine::NextFrame();
    }
}

}  // namespace press_feedback

namespace {

// Accepts nullptr, so the result of a child lookup can be passed in directly.
engine::ui::Image* ImageOf(const GameObject* o) { return o ? o->GetComponent<engine::ui::Image>() : nullptr; }

const GameObject* FirstChild(const GameObject& o) {
    for (auto& ch : o.children())
        if (ch->Alive()) return ch.get();
    return nullptr;
}

// Spaces and newlines around the number are ignored, so "\n12 " gives 12, while "12a", "+5" and
// out-of-range numbers fail. Use value only when the result is true: "12a" stores 12 before it is
// refused.
bool ParseInt(std::string_view t, int& value) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\n')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\n')) t.remove_suffix(1);
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    return ec == std::errc() && end == t.data() + t.size() && !t.empty();
}

void NoGame(const engine::Component& c, const char* what) {
    engine::Log::Error(std::string(what) + " on '" + c.gameObject().path() +
                       "' has no game to report to; set its game when adding it");
}

// A missing button is logged instead of dereferenced, and the component simply stays without a
// click handler.
void Listen(engine::Component& c, engine::ui::Button* b, std::function<void()> fn, const char* what) {
    if (b)
        b->onClick.AddListener(std::move(fn), &c);
    else
        engine::Log::Error(std::string(what) + " on '" + c.gameObject().path() +
                           "' has no Button on its object: it can never be pressed");
}

}  // namespace

// ---- ResponseButton -----------------------------------------------------------------------

const std::array<Color, 7> ResponseButton::randomColorPool = [] {
    // 8-bit channels, scaled below to the 0 to 1 range: 131 becomes about 0.514. Each row has a
    // single largest channel, so Darker never meets a tie with these colours.
    constexpr int rgb[7][3] = {{131, 255, 242}, {254, 167, 255}, {255, 222, 158}, {197, 255, 121},
                               {193, 208, 255}, {255, 173, 173}, {172, 203, 204}};
    std::array<Color, 7> pool{};
    for (int i = 0; i < 7; ++i) pool[size_t(i)] = {rgb[i][0] / 255.0f, rgb[i][1] / 255.0f, rgb[i][2] / 255.0f, 1};
    return pool;
}();

void ResponseButton::SetRandomButtonsColor() {
    // The result indexes the array unchecked, so the upper bound passed to Range has to be
    // exclusive. Only buttonColor changes here; the picture takes it in Inicialization, so call
    // this before that.
    buttonColor = randomColorPool[size_t(engine::Random::Shared().Range(0, int(randomColorPool.size())))];
}

engine::ui::Image* ResponseButton::FeedbackImage() const { return ImageOf(DirectChild(gameObject(), "buttonImage")); }

// The label is read at each press, so text changed after Start counts. On false, value must not be
// used.
bool ResponseButton::ReadValue(int& value) const {
    // Found the way the round labels it: the first "ValueTag" below the button.
    GameObject* tag = FindDescendant(gameObject(), "ValueTag");
    auto* label = tag ? tag->GetComponent<engine::ui::Text>() : nullptr;
    return label && ParseInt(label->GetText(), value);
}

void ResponseButton::Start() { Inicialization(); }

// Paints the picture with buttonColor, replacing whatever colour the template gave it, and
// remembers it as the colour that feedback returns to. A missing picture is logged, but the button
// still answers.
void ResponseButton::Inicialization() {
    auto* b = GetComponent<engine::ui::Button>();
    button = Handle<engine::ui::Button>(b);
    if (auto* img = FeedbackImage())
        img->color = buttonColor;
    else
        engine::Log::Error("ResponseButton on '" + gameObject().path() + "' has no \"buttonImage\" child with an image");
    originalColor = buttonColor;
    initialized_ = true;
    Listen(*this, b, [this] { SelectAnswer(); }, "ResponseButton");
}

// The refusals before buttonPressed is set leave the button usable, so a press made without a game
// or with an unreadable label can be repeated later.
void ResponseButton::SelectAnswer() {
    if (buttonPressed) return;
    int answer = 0;
    if (!ReadValue(answer)) {
        engine::Log::Error("ResponseButton on '" + gameObject().path() +
                           "': its \"ValueTag\" label does not hold a decimal integer; the press is ignored");
        return;
    }
    Game* g = game.Get();
    if (!g) return NoGame(*this, "ResponseButton");
    if (!g->canPlay) return;  // the round has ended: a late press records nothing
    // Set before the game is called, so a further press arriving during CheckAnswer is ignored.
    buttonPressed = true;
    // CheckAnswer may destroy this object. The handle shows whether that happened; past the test
    // below, members may be used again.
    Handle<GameObject> obj(&gameObject());
    engine::World::Guard(g, "CheckAnswer", [&] { g->CheckAnswer(obj.Get(), answer); });
    if (!obj) return;
    AudioController::PlayListAudioClip(AudioController::AudioTypes::TapGame);
    StartRoutine(TapButtonColor(0.2f));
    StartRoutine(TapButtonScale(1.1f, 0.2f));
}

// Starts from the original colour, not the displayed one, so repeated hovers do not darken the
// picture step by step.
Color ResponseButton::GetDarkerColor(float difference) const { return press_feedback::Darker(originalColor, difference); }

engine::Routine ResponseButton::TapButtonColor(float time) {
    return press_feedback::TapColor(Handle<engine::ui::Image>(FeedbackImage()), originalColor, time);
}

engine::Routine ResponseButton::TapButtonScale(float scaleMult, float animationTime) {
    return press_feedback::TapScale(Handle<engine::Transform>(&transform()), scaleMult, animationTime);
}

void ResponseButton::OnPointerEnter(engine::ui::PointerEventData&) {
    // Before Inicialization originalColor is not yet set, and after a press TapColor is in charge
    // of the picture. The hover shade of 0.1 is half the 0.2 used for a press.
    if (buttonPressed || !initialized_) return;
    if (auto* img = FeedbackImage()) img->color = GetDarkerColor(0.1f);
}

void ResponseButton::OnPointerExit(engine::ui::PointerEventData&) {
    if (buttonPressed || !initialized_) return;
    if (auto* img = FeedbackImage()) img->color = originalColor;
}

// ---- ResponseObject -----------------------------------------------------------------------

engine::ui::Image* ResponseObject::FeedbackImage() const { return ImageOf(FirstChild(gameObject())); }

void ResponseObject::Start() { Inicialization(); }

// Unlike the other two components, this one adds a Button when none is present, so b is never null
// at the subscription.
void ResponseObject::Inicialization() {
    auto* b = GetComponent<engine::ui::Button>();
    if (!b) {
        // A button of our own: the feedback below is the only look a press gets.
        b = gameObject().AddComponent<engine::ui::Button>();
        b->transition = engine::ui::Transition::None;
    }
    button = Handle<engine::ui::Button>(b);
    if (isButton) {
        if (auto* img = FeedbackImage())
            originalColor = img->color;
        else
            engine::Log::Warning("ResponseObject on '" + gameObject().path() +
                                 "' is a button but its first child has no image: no colour feedback");
    }
    initialized_ = true;
    b->onClick.AddListener([this] { SelectAnswer(); }, this);
}

// Sends the preset verdict isCorrectAnswer, with no label to read. The same order holds as in
// ResponseButton: refusals first, then the flag, then the game, then the check that the object
// still exists.
void ResponseObject::SelectAnswer() {
    if (buttonPressed) return;
    Game* g = game.Get();
    if (!g) return NoGame(*this, "ResponseObject");
    if (!g->canPlay) return;
    buttonPressed = true;
    Handle<GameObject> obj(&gameObject());
    bool correct = isCorrectAnswer;
    engine::World::Guard(g, "CheckAnswer", [&] { g->CheckAnswer(obj.Get(), correct); });
    if (!obj) return;
    // The new look is applied before canChangeState is cleared, so the change caused by this press
    // is not subject to the cleared flag.
    if (auto* look = GetComponent<ColorObject>()) {
        look->SetState(state);
        look->canChangeState = false;
    }
    AudioController::PlayListAudioClip(AudioController::AudioTypes::TapGame);
    // Objects that are not buttons get the sound and the state change but no shading or swelling.
    if (isButton) {
        StartRoutine(TapButtonColor(0.2f));
        StartRoutine(TapButtonScale(1.1f, 0.2f));
    }
}

Color ResponseObject::GetDarkerColor(float difference) const { return press_feedback::Darker(originalColor, difference); }

engine::Routine ResponseObject::TapButtonColor(float time) {
    return press_feedback::TapColor(Handle<engine::ui::Image>(FeedbackImage()), originalColor, time);
}

engine::Routine ResponseObject::TapButtonScale(float scaleMult, float animationTime) {
    return press_feedback::TapScale(Handle<engine::Transform>(&transform()), scaleMult, animationTime);
}

void ResponseObject::OnPointerEnter(engine::ui::PointerEventData&) {
    // originalColor is read from the picture only when isButton is set, so hover shading without
    // it would use a colour that was never taken.
    if (!isButton || buttonPressed || !initialized_) return;
    if (auto* img = FeedbackImage()) img->color = GetDarkerColor(0.1f);
}

void ResponseObject::OnPointerExit(engine::ui::PointerEventData&) {
    if (!isButton || buttonPressed || !initialized_) return;
    if (auto* img = FeedbackImage()) img->color = originalColor;
}

// ---- SendButton ---------------------------------------------------------------------------

void SendButton::Start() { Inicialization(); }

void SendButton::Inicialization() {
    auto* b = GetComponent<engine::ui::Button>();
    button = Handle<engine::ui::Button>(b);
    const GameObject* first = FirstChild(gameObject());
    // The first live child decides: if it exists but has no image, the object's own image is not
    // tried. The handle is kept from here on, so a picture swapped in later is not shaded.
    image = Handle<engine::ui::Image>(first ? ImageOf(first) : ImageOf(&gameObject()));
    if (image)
        originalColor = image->color;
    else
        engine::Log::Warning("SendButton on '" + gameObject().path() + "' has no image to shade on a press");
    initialized_ = true;
    Listen(*this, b, [this] { SendAnswer(); }, "SendButton");
}

// Passes only the object, with no value, so the game has to work out the answer itself.
void SendButton::SendAnswer() {
    if (buttonPressed) return;
    Game* g = game.Get();
    if (!g) return NoGame(*this, "SendButton");
    if (!g->canPlay) return;  // the round has ended: a late press records nothing
    buttonPressed = true;
    Handle<GameObject> obj(&gameObject());
    engine::World::Guard(g, "CheckAnswer", [&] { g->CheckAnswer(obj.Get()); });
    if (!obj) return;
    AudioController::PlayListAudioClip(AudioController::AudioTypes::TapGame);
    StartRoutine(TapButtonColor(0.2f));
    StartRoutine(TapButtonScale(1.1f, 0.2f));
}

Color SendButton::GetDarkerColor(float difference) const { return press_feedback::Darker(originalColor, difference); }

// Uses the stored handle instead of a new lookup; if the image is missing, TapColor ends at once
// and the scaling still plays.
engine::Routine SendButton::TapButtonColor(float time) { return press_feedback::TapColor(image, originalColor, time); }

engine::Routine SendButton::TapButtonScale(float scaleMult, float animationTime) {
    return press_feedback::TapScale(Handle<engine::Transform>(&transform()), scaleMult, animationTime);
}

void SendButton::OnPointerEnter(engine::ui::PointerEventData&) {
    // initialized_ is set even when no image was found, which is why the handle is tested as well.
    if (buttonPressed || !initialized_) return;
    if (auto* img = image.Get()) img->color = GetDarkerColor(0.1f);
}

void SendButton::OnPointerExit(engine::ui::PointerEventData&) {
    if (buttonPressed || !initialized_) return;
    if (auto* img = image.Get()) img->color = originalColor;
}

}  // namespace lesson
