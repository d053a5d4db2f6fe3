/*
 * Shows one of three looks of an element and tints its pictures, taking both from names: the first
 * character of a sprite or child name assigns it to a state, and the part after "#" in the sprite
 * name lists its colours. Set-up runs once, at the first frame or earlier when a state or the
 * number is asked for, and must measure the colour count and collect the states before either is
 * used. Elements of one kind can share a colour through elementNames and colorIndexes, two lists
 * read by the same index that must grow and be cleared together.
 */
#include "lesson/interaction/color_object.hpp"

#include <algorithm>
#include <charconv>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/render/sprite.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/image.hpp"
#include "lesson/interaction/element_name.hpp"
#include "lesson/progress/developer_options.hpp"

namespace lesson {

using engine::GameObject;
using engine::Handle;

std::string BaseName(const GameObject& object) { return BaseName(object.name()); }

// Skips children that are no longer alive and returns the first match in child order, or null.
GameObject* DirectChild(const GameObject& parent, std::string_view name) {
    for (auto& ch : parent.children())
        if (ch->Alive() && ch->name() == name) return ch.get();
    return nullptr;
}

// Direct children are tested before going deeper, but each branch is then searched to its bottom.
// A match deep inside the first child therefore wins over a shallower one inside the second.
GameObject* FindDescendant(const GameObject& root, std::string_view name) {
    if (GameObject* found = DirectChild(root, name)) return found;
    for (auto& ch : root.children())
        if (ch->Alive())
            if (GameObject* found = FindDescendant(*ch, name)) return found;
    return nullptr;
}

namespace {

// Null when the object has no Image or its Image has no sprite, so callers need a single test.
const engine::render::Sprite* SpriteOf(const GameObject& o) {
    auto* img = o.GetComponent<engine::ui::Image>();
    return img && img->sprite ? img->sprite.get() : nullptr;
}

int FindName(std::string_view name) {
    auto& names = ColorObject::elementNames;
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : int(it - names.begin());
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

// ---- Life cycle ---------------------------------------------------------------------------

void ColorObject::Start() { Inicialization(); }

void ColorObject::Update() {
    // Changing and unlocking every element's look is a development aid, never a child's key.
    if (!DeveloperOptions::keysEnabled) return;
    auto& input = engine::Engine::Current().input();
    static const char* keys[3] = {"z", "x", "c"};
    for (int k = 0; k < 3; ++k)
        if (input.GetKeyDown(keys[k])) {
            // Unlocking comes first because SetState ignores a locked element. Keys z, x and c
            // stand for states 0, 1 and 2, and the element stays unlocked afterwards.
            canChangeState = true;
            SetState(k);
        }
}

void ColorObject::Inicialization() { Setup(true); }
// For callers about to show a state of their own: it prepares everything but does not display the
// stored state first.
void ColorObject::InicializationFromState() { Setup(false); }

// The order matters: the colour count comes before a random colour is drawn from it, and the
// states are collected before one is shown.
void ColorObject::Setup(bool showState) {
    if (inicializationDone || initialising_) return;
    // SetState below is called while inicializationDone is still false and so calls back into
    // Setup. This flag makes that inner call return at once instead of recursing.
    initialising_ = true;
    GetColorSize();
    if (monochromatic)
        SetMonochromaticElements();
    else
        SetColorElements();
    GetStates();
    if (showState) SetState(state);
    if (GameObject* n = DirectChild(gameObject(), "Number")) {
        number = Handle<GameObject>(n);
        // A rich label is preferred, with the plain text component as the fallback. If neither
        // exists the handle is empty and the number reads as 0.
        engine::ui::Text* label = n->GetComponent<engine::ui::RichTextLabel>();
        if (!label) label = n->GetComponent<engine::ui::Text>();
        numberText = Handle<engine::ui::Text>(label);
    }
    if (GameObject* b = DirectChild(gameObject(), "NumberBackground")) numberBackground = Handle<GameObject>(b);
    if (GameObject* a = DirectChild(gameObject(), "aura")) aura = Handle<GameObject>(a);
    inicializationDone = true;
    initialising_ = false;
    SetNumberObjectEnabled(displayNumberOnInit);
    if (animated) StartRoutine(AnimateElement(handle<ColorObject>(),
                                              engine::Random::Shared().Range(animationTimeMin, animationTimeMax)));
    SetAuraEnabled(false);
}

// The first coloured child decides the number of variants for the whole element. If none is
// coloured, colorSize keeps its value.
void ColorObject::GetColorSize() {
    for (auto& ch : gameObject().children()) {
        if (!ch->Alive() || !IsColoredChild(*ch)) continue;
        colorSize = int(ColorEntries(SpriteOf(*ch)->name()).size());
        return;
    }
}

// A child can belong to two states, one by its sprite name and one by its own name: sprite "0_eye"
// on a child named "1_eye" puts it in state0 and state1. A first character other than 0, 1 or 2
// adds it to none, and such a child is not switched by SetState.
void ColorObject::GetStates() {
    for (auto& ch : gameObject().children()) {
        if (!ch->Alive()) continue;
        const engine::render::Sprite* sprite = SpriteOf(*ch);
        if (!sprite) continue;  // only children that show a picture take part
        auto add = [&](char c) {
            if (auto* list = StateList(c - '0')) list->emplace_back(ch.get());
        };
        if (!sprite->name().empty()) add(sprite->name()[0]);
        if (!ch->name().empty()) add(ch->name()[0]);
    }
}

std::vector<Handle<GameObject>>* ColorObject::StateList(int s) {
    switch (s) {
        case 0: return &state0;
        case 1: return &state1;
        case 2: return &state2;
        default: return nullptr;
    }
}

// ---- States -------------------------------------------------------------------------------

void ColorObject::SetState(int newState) {
    // Uses the variant that shows nothing, as the state to show is the one being set here.
    if (!inicializationDone) InicializationFromState();
    if (!canChangeState) return;
    // The number is stored even when no picture belongs to it. In that case the pictures now
    // visible stay, so the element does not vanish.
    state = newState;
    auto* shown = StateList(newState);
    if (!shown || shown->empty()) return;
    // Hiding has to come before showing: a child listed in both the old and the new state is
    // switched off here and on again below. In the other order it would end up hidden.
    for (int s = 0; s < 3; ++s) {
        if (s == newState) continue;
        for (auto& h : *StateList(s))
            if (GameObject* o = h.Get()) o->SetActive(false);
    }
    for (auto& h : *shown)
        if (GameObject* o = h.Get()) o->SetActive(true);
}

// The lock follows the change, since SetState would otherwise refuse it.
void ColorObject::SetFinalState(int newState) {
    SetState(newState);
    canChangeState = false;
}

// ---- Colours ------------------------------------------------------------------------------

std::vector<std::string> ColorObject::ColorEntries(std::string_view spriteName) {
    // Exactly one "#" is required; with none or two the picture counts as not coloured.
    // "1_bird#FF0000_00FF00" gives "FF0000" and "00FF00", and the "_" before the "#" plays no
    // part. Entries are not checked here; Tint does that.
    auto hash = spriteName.find('#');
    if (hash == std::string_view::npos || spriteName.find('#', hash + 1) != std::string_view::npos) return {};
    std::vector<std::string> out;
    std::string_view rest = spriteName.substr(hash + 1);
    while (true) {
        auto cut = rest.find('_');
        out.emplace_back(rest.substr(0, cut));
        if (cut == std::string_view::npos) break;
        rest = rest.substr(cut + 1);
    }
    return out;
}

bool ColorObject::IsColoredChild(const GameObject& child) {
    const engine::render::Sprite* sprite = SpriteOf(child);
    return sprite && !ColorEntries(sprite->name()).empty();
}

// The child must have an Image with a sprite, which the callers establish through IsColoredChild.
// On a bad index or colour the picture keeps the colour it has.
void ColorObject::Tint(GameObject& child, int index) {
    auto* img = child.GetComponent<engine::ui::Image>();
    auto entries = ColorEntries(img->sprite->name());
    if (index < 0 || index >= int(entries.size())) {
        engine::Log::Error("ColorObject on '" + gameObject().path() + "': colour variant " + std::to_string(index) +
                           " does not exist on child '" + child.name() + "' (sprite '" + img->sprite->name() +
                           "' lists " + std::to_string(entries.size()) +
                           "); give every coloured child of the element the same number of colours");
        return;
    }
    engine::Color c;
    if (!TryGetColorFromString(entries[size_t(index)], c)) {
        engine::Log::Error("ColorObject on '" + gameObject().path() + "': colour \"" + entries[size_t(index)] +
                           "\" of sprite '" + img->sprite->name() + "' is not six hexadecimal digits (RRGGBB)");
        return;
    }
    img->color = c;
}

void ColorObject::SetColorElements() {
    for (auto& ch : gameObject().children()) {
        // A child with its own ColorObject is left out, so that it can choose its colour by
        // itself. The form with an index does tint such children.
        if (!ch->Alive() || !IsColoredChild(*ch) || ch->GetComponent<ColorObject>()) continue;
        // The value -1 means no colour chosen yet. The first coloured child triggers the draw and
        // the rest reuse it, so the whole element has one variant.
        if (colorIndex == -1) colorIndex = engine::Random::Shared().Range(0, colorSize);
        Tint(*ch, colorIndex);
    }
}

void ColorObject::SetColorElements(int index) {
    colorIndex = index;
    for (auto& ch : gameObject().children())
        if (ch->Alive() && IsColoredChild(*ch)) Tint(*ch, colorIndex);
}

void ColorObject::SetRandomColorElements() {
    // Clearing the index forces a new draw, which can give the same variant again.
    colorIndex = -1;
    SetColorElements();
}

// The first element of a kind draws a colour, or keeps one already set, and records it; later ones
// with the same base name take the recorded one. If the first draws variant 2, all following ones
// of its kind get 2.
void ColorObject::SetMonochromaticElements() {
    std::string name = BaseName(gameObject());
    int i = FindName(name);
    if (i >= 0) {
        SetColorElements(colorIndexes[size_t(i)]);
        return;
    }
    elementNames.push_back(name);
    if (colorIndex == -1) colorIndex = engine::Random::Shared().Range(0, colorSize);
    SetColorElements(colorIndex);
    // Completes the entry whose name was pushed above. Both lists need the same length, since the
    // position found in one is used in the other.
    colorIndexes.push_back(colorIndex);
}

// Records a different variant for the kind but tints nothing; the pictures change when a colouring
// method is next called. An unknown kind is left alone.
void ColorObject::ChangeMonochromaticIndex() {
    int i = FindName(BaseName(gameObject()));
    if (i < 0) return;
    // With fewer than two variants no draw could differ, so all the tries below would be wasted.
    if (colorSize < 2) {
        engine::Log::Warning("ColorObject on '" + gameObject().path() + "': a different colour needs at least two " +
                             "variants and the element has " + std::to_string(colorSize) + "; its kind keeps variant " +
                             std::to_string(colorIndexes[size_t(i)]));
        return;
    }
    constexpr int kTries = 100;
    // Draws again until the variant differs from the recorded one. With two variants each draw
    // succeeds half the time, so running out of tries is very unlikely, yet the loop is bounded.
    for (int t = 0; t < kTries; ++t) {
        int c = engine::Random::Shared().Range(0, colorSize);
        if (c != colorIndexes[size_t(i)]) {
            colorIndex = c;
            colorIndexes[size_t(i)] = c;
            return;
        }
    }
    engine::Log::Error("ColorObject on '" + gameObject().path() + "': no different colour variant found in " +
                       std::to_string(kTries) + " draws");
}

// Also adds a kind not seen yet, so a colour can be fixed before its elements are coloured. The
// index is not checked here; Tint reports one that does not exist.
void ColorObject::ChangeMonochromaticIndex(int newColorIndex) {
    std::string name = BaseName(gameObject());
    colorIndex = newColorIndex;
    int i = FindName(name);
    if (i >= 0) {
        colorIndexes[size_t(i)] = newColorIndex;
    } else {
        elementNames.push_back(name);
        colorIndexes.push_back(newColorIndex);
    }
}

engine::Routine ColorObject::CopyColorToObjWhenReady(ColorObject& target) {
    return CopyColor(handle<ColorObject>(), target.handle<ColorObject>());
}

// Both objects are held by handle and tested after each wait, as either can be destroyed
// meanwhile. If the source still has no colour, nothing is copied.
engine::Routine ColorObject::CopyColor(Handle<ColorObject> self, Handle<ColorObject> target) {
    while (self && target && self->colorIndex == -1 && !target->inicializationDone) co_await engine::NextFrame();
    if (!self || !target || self->colorIndex == -1) co_return;
    target->SetColorElements(self->colorIndex);
    co_await engine::EndOfFrame();
    if (!self || !target) co_return;
    // The target may have taken another colour during the frame, for instance in its own set-up,
    // so the copy is repeated when the two indexes differ.
    if (target->colorIndex != self->colorIndex) target->SetColorElements(self->colorIndex);
}

// Both lists are emptied together, so the next element of each kind draws afresh. Elements already
// coloured keep their look.
void ColorObject::ResetMonochromatic(bool isMonochromatic) {
    monochromatic = isMonochromatic;
    elementNames.clear();
    colorIndexes.clear();
}

// Expects a hexadecimal digit in either case: "b" gives 11 and "7" gives 7. Other characters give
// a number without meaning, which is why TryGetColorFromString checks first.
int ColorObject::HexLetterToInt(char c) {
    char u = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return c - '0';
}

// Reads the first two characters as one byte: "1F" is 16 * 1 + 15 = 31. A shorter string gives 0.
int ColorObject::HexStringToInt(std::string_view hexString) {
    if (hexString.size() < 2) return 0;
    return 16 * HexLetterToInt(hexString[0]) + HexLetterToInt(hexString[1]);
}

// Accepts exactly six digits without a leading "#", and leaves out unchanged on failure. A channel
// of 80 is 128 / 256 = 0.5.
bool ColorObject::TryGetColorFromString(std::string_view s, engine::Color& out) {
    if (s.size() != 6 || !std::all_of(s.begin(), s.end(), IsHexDigit)) return false;
    // Channels divide by 256, so FF gives 0.99609375; alpha is fully opaque.
    out = {HexStringToInt(s.substr(0, 2)) / 256.0f, HexStringToInt(s.substr(2, 2)) / 256.0f,
           HexStringToInt(s.substr(4, 2)) / 256.0f, 1.0f};
    return true;
}

engine::Color ColorObject::GetColorFromString(std::string_view colorString) {
    engine::Color c;
    if (TryGetColorFromString(colorString, c)) return c;
    engine::Log::Error("ColorObject: colour \"" + std::string(colorString) +
                       "\" is not six hexadecimal digits (RRGGBB); white is used");
    return engine::Color::White();
}

// ---- Number and aura ----------------------------------------------------------------------

void ColorObject::SetNumberObjectEnabled(bool enabled) {
    if (GameObject* n = number.Get()) n->SetActive(enabled);
    if (GameObject* b = numberBackground.Get()) b->SetActive(enabled);
}

// The label is found during set-up, so this runs first; without it a text set before the first
// frame would be lost.
void ColorObject::SetNumberText(const std::string& text) {
    Inicialization();
    if (engine::ui::Text* label = numberText.Get()) label->SetText(text);
}

// Returns 0 for a missing label as well as for an unreadable one, but logs only the second case.
int ColorObject::GetNumberText() {
    Inicialization();
    engine::ui::Text* label = numberText.Get();
    if (!label) return 0;
    std::string_view t = label->GetText();
    while (!t.empty() && (t.front() == ' ' || t.front() == '\n')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\n')) t.remove_suffix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The whole text must be used up: " 12\n" is trimmed and gives 12, while "12a", an empty label
    // or a number too large for int gives 0.
    if (ec != std::errc() || end != t.data() + t.size()) {
        engine::Log::Error("ColorObject on '" + gameObject().path() + "': the number label holds \"" + label->GetText() +
                           "\", not a decimal integer; 0 is used");
        return 0;
    }
    return value;
}

void ColorObject::SetAuraEnabled(bool enabled) {
    if (GameObject* a = aura.Get()) a->SetActive(enabled);
}

// ---- State cycle --------------------------------------------------------------------------

engine::Routine ColorObject::AnimateElement(Handle<ColorObject> self, float timeBetweenStates) {
    if (self->onAnimation) co_return;  // one cycle per element
    self->onAnimation = true;
    while (self && !self->inicializationDone) co_await engine::NextFrame();
    if (!self) co_return;
    int s = self->state;
    while (self) {
        // While the element is locked this call does nothing, but the count goes on, so after
        // unlocking the cycle continues from wherever it has reached.
        self->SetState(s);
        co_await engine::WaitSeconds(timeBetweenStates);
        if (!self) co_return;
        // Moves to the next state and passes over empty ones. The tests run in ascending order so
        // that one skip can lead to the next: coming from 2 with state0 and state1 empty, s goes
        // 0, 1, 2 and stays at 2.
        s = s + 1 > 2 ? 0 : s + 1;
        if (s == 0 && self->state0.empty()) s = 1;
        if (s == 1 && self->state1.empty()) s = 2;
        if (s == 2 && self->state2.empty()) s = 0;
    }
}

}  // namespace lesson
