// A lesson screen for the interaction tests: an 800x600 overlay canvas with an event system, a
// minigame that writes down every hook call, sprites made in code whose names carry the data the
// components read, and sound kinds with real clips so the tests can hear what was played.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/engine.hpp"
#include "engine/random.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sprite.hpp"
#include "engine/test_player.hpp"
#include "engine/text/text_label.hpp"
#include "engine/types.hpp"
#include "engine/ui/ui.hpp"
#include "foundation/audio/audio_controller.hpp"
#include "foundation/registry.hpp"
#include "lesson/game.hpp"
#include "lesson/interaction/interaction.hpp"

namespace lesson::testing {

using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;
using Lines = std::vector<std::string>;

// A minigame that records its hooks: "effect <name> under=<zone> dragged=<name>",
// "answer <name> <n>", "pick <name> <true|false>", "send <name>".
struct RecordingGame : Game {
    using Game::CheckAnswer;
    Lines calls;
    std::function<void(GameObject*)> onEffect;

    void Inicialization() override {}  // no lesson scene around the tests
    static std::string NameOf(const engine::Handle<GameObject>& h) { return h ? h->name() : "none"; }
    void ObjectEffect(GameObject* obj) override {
        calls.push_back("effect " + obj->name() + " under=" + NameOf(Draggable::underObject) +
                        " dragged=" + NameOf(Draggable::draggedObject));
        if (onEffect) onEffect(obj);
    }
    void CheckAnswer(GameObject* obj) override { calls.push_back("send " + obj->name()); }
    void CheckAnswer(GameObject* obj, int answer) override {
        calls.push_back("answer " + obj->name() + " " + std::to_string(answer));
    }
    void CheckAnswer(GameObject* obj, bool correct) override {
        calls.push_back(std::string("pick ") + obj->name() + (correct ? " true" : " false"));
    }
};

inline std::shared_ptr<engine::render::Sprite> MakeSprite(const std::string& name, bool halfTransparent = false) {
    std::vector<uint8_t> px(4 * 4 * 4, 255);
    if (halfTransparent)  // the left half see-through
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 2; ++x) px[size_t((y * 4 + x) * 4 + 3)] = 0;
    return std::make_shared<engine::render::Sprite>(name, engine::render::Texture::FromPixels(4, 4, px));
}

inline std::filesystem::path VoiceRoot() {
    // Count clips ("1;", "2;", ...) as the speech would find them, made from a generated sound.
    auto dir = std::filesystem::temp_directory_path() / "lesson_interaction_voices";
    auto voices = dir / "Audios" / "English";
    std::filesystem::create_directories(voices);
    auto source = std::filesystem::path(EM_GENERATED_DATA) / "Audios" / "Sounds" / "TapGame.wav";
    for (int n = 1; n <= 3; ++n) {
        auto target = voices / (std::to_string(n) + ";_English.wav");
        if (!std::filesystem::exists(target)) std::filesystem::copy_file(source, target);
    }
    // Feedback sounds long enough to be still playing when a test looks (a drag lasts longer
    // than the real drag sound), named like the kinds.
    auto sounds = dir / "Audios" / "TestSounds";
    std::filesystem::create_directories(sounds);
    auto music = std::filesystem::path(EM_GENERATED_DATA) / "Audios" / "Sounds" / "MusicaMenu.ogg";
    for (const char* kind : {"TapGame", "DragGame", "DropAciertoGame", "DropFalloGame"}) {
        auto target = sounds / (std::string(kind) + ".ogg");
        if (!std::filesystem::exists(target)) std::filesystem::copy_file(music, target);
    }
    return dir;
}

inline engine::EngineOptions LessonOptions() {
    engine::EngineOptions o;
    o.dataRoots = {EM_SOURCE_DATA, EM_GENERATED_DATA, VoiceRoot()};
    return o;
}

class InteractionTest : public ::testing::Test {
public:
    using AudioTypes = foundation::AudioController::AudioTypes;

    InteractionTest() : eng(LessonOptions()), rs(eng, 800, 600), player(eng) {
        engine::RegisterEngineTypes();
        foundation::RegisterFoundationTypes();  // the effects the element templates carry
        RegisterGameType();
        RegisterInteractionTypes();
        engine::Random::Shared().InitState(7);
        ResetShared();
        for (AudioTypes kind : {AudioTypes::TapGame, AudioTypes::DragGame, AudioTypes::DropAciertoGame,
                                AudioTypes::DropFalloGame}) {
            std::string name(engine::EnumToString(kind));
            foundation::AudioController::clipsStatic[size_t(kind)] = {
                engine::AudioClip::Load(eng.resources(), "Audios/TestSounds/" + name)};
        }
        canvas = eng.world().CreateObject("Canvas")->AddComponent<engine::ui::Canvas>();
        events = eng.world().CreateObject("EventSystem")->AddComponent<engine::ui::EventSystem>();
        game = eng.world().CreateObject("Game")->AddComponent<RecordingGame>();
    }
    ~InteractionTest() override { ResetShared(); }

    static void ResetShared() {
        Tapeable::ResetCount();
        ColorObject::ResetMonochromatic(false);
        Draggable::ResetDragState();
        ResponseButton::buttonColor = Color::Clear();
        foundation::AudioController::ResetState();
    }

    // A UI element covering `r` (lower-left origin, parent units) with an image showing the
    // named sprite (none for an empty name; no image at all with image false).
    GameObject* Element(const std::string& name, Rect r, GameObject* parent = nullptr, const std::string& sprite = "",
                        bool image = true) {
        GameObject* o = eng.world().CreateObject(name, &(parent ? parent : &canvas->gameObject())->transform());
        auto* rt = o->AddComponent<engine::ui::RectTransform>();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({r.width, r.height});
        rt->SetAnchoredPosition({r.x, r.y});
        if (image) {
            auto* img = o->AddComponent<engine::ui::Image>();
            if (!sprite.empty()) img->sprite = MakeSprite(sprite);
        }
        return o;
    }
    // A child picture filling its parent.
    GameObject* Picture(GameObject* parent, const std::string& name, const std::string& sprite) {
        auto* rt = engine::ui::RectOf(*parent);
        return Element(name, {0, 0, rt->sizeDelta().x, rt->sizeDelta().y}, parent, sprite);
    }
    engine::ui::RichTextLabel* Label(GameObject* parent, const std::string& name, const std::string& text) {
        GameObject* o = Element(name, {0, 0, 20, 20}, parent, "", false);
        auto* label = o->AddComponent<engine::ui::RichTextLabel>();
        label->SetText(text);
        return label;
    }

    // The clips started since the last call, in order; their sound objects are removed.
    Lines TakeSounds() {
        Lines out;
        std::vector<GameObject*> made;
        for (auto& root : eng.world().roots())
            if (auto* s = root->GetComponent<engine::AudioSource>(); s && s->clip && !root->destroyPending()) {
                out.push_back(s->clip->name());
                made.push_back(root.get());
            }
        for (GameObject* o : made) eng.world().DestroyImmediate(o);
        return out;
    }

    void Frames(int n) { eng.RunFrames(n); }
    void Seconds(double s) { eng.RunSeconds(s); }
    void PointerAt(engine::PointerAction a, Vec2 at, int id = 0) {
        eng.input().InjectPointer({a, at, id});
        eng.Step(1.0 / 60);
    }
    bool Hits(GameObject* o, Vec2 at) const {
        GameObject* hit = events->Raycast(at).gameObject.Get();
        for (; hit; hit = hit->parent())
            if (hit == o) return true;
        return false;
    }
    Vec2 Center(GameObject* o) const { return player.ScreenCenterOf(*o); }
    Vec3 Position(GameObject* o) const { return o->transform().position(); }

    engine::Engine eng;
    engine::render::RenderSystem rs;
    engine::TestPlayer player;
    engine::ui::Canvas* canvas = nullptr;
    engine::ui::EventSystem* events = nullptr;
    RecordingGame* game = nullptr;
};

}  // namespace lesson::testing
