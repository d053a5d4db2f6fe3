// The robot child: plays any exercise of the lesson scene through the real input path. It looks
// at the running round the way a child looks at the screen, helped by what the minigame knows
// (what is asked, which things or buttons are right), then taps, drags or presses through
// engine::TestPlayer, so every action travels the input phase, the event system and the
// interaction components like a finger. It answers right or wrong on request.
//
// Each minigame teaches the robot once how its rounds are played: a strategy that, given the
// running game and the intent, says the next move (tap this, drag that there, wait, or stuck).
// A family's robot header (support/robot_<family>.hpp) holds a Learn...() function that calls
// RobotChild::Learn<TheirGame>(...) for each of its minigames, and registers it with
// `inline const bool kTaught... = robot::Teach(&Learn...);` so that LearnEveryMinigame() knows
// it in every test program that includes the header. The helpers below (Shown, NextUntapped,
// PressNumber, PickAnswer) cover the usual cases.
//
// The robot also listens: an Ear notes every clip that starts playing (voice clips of the
// spoken sentences and counts, jingles), in order, with its game time.
#pragma once
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/engine.hpp"
#include "engine/test_player.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/image.hpp"
#include "foundation/audio/audio_controller.hpp"
#include "lesson/game.hpp"
#include "lesson/interaction/interaction.hpp"

namespace robot {

using engine::GameObject;

// What the child does next.
struct Move {
    enum class Kind { Wait, Tap, Drag, DragToPoint, Stuck };
    Kind kind = Kind::Wait;
    GameObject* object = nullptr;  // what is tapped or dragged
    GameObject* target = nullptr;  // where a drag ends
    std::string why;               // what the child waits for, or why it is stuck
    engine::Vec2 at{};             // DragToPoint: the screen point where the finger is lifted

    static Move WaitFor(std::string why) { return {Kind::Wait, nullptr, nullptr, std::move(why)}; }
    static Move Tap(GameObject& o) { return {Kind::Tap, &o, nullptr, {}}; }
    static Move Drag(GameObject& o, GameObject& to) { return {Kind::Drag, &o, &to, {}}; }
    static Move Stuck(std::string why) { return {Kind::Stuck, nullptr, nullptr, std::move(why)}; }
    // A drag from the object's centre to a screen point (a bar's end pulled to a length).
    static Move DragTo(GameObject& o, engine::Vec2 to) { return {Kind::DragToPoint, &o, nullptr, {}, to}; }
};

// How the child means to play the round.
struct Intent {
    bool right = true;       // answer right, or wrong
    bool countFirst = true;  // handle every thing to count before answering (a hasty child does not)
    bool listenFirst = true; // let the spoken sentence finish before acting
};

// What the child sees of a round, as the minigame's strategy reads it.
struct RoundView {
    std::string asked;                  // the sentence on the "GameText" line
    std::string answer;                 // the right answer, as the minigame holds it
    std::vector<GameObject*> toHandle;  // things still to tap or drag before answering
    std::vector<GameObject*> right;     // answers (buttons, objects) shown now that are right
    std::vector<GameObject*> wrong;     // answers shown now that are wrong
};

// ---- Helpers for strategies ----

// Whether the child can see the object: active, and revealed (every direct child's image on;
// the round's reveal switches them on one object after the other).
inline bool Shown(const GameObject& o) {
    if (!o.Alive() || !o.activeInHierarchy()) return false;
    for (auto& ch : o.children())
        if (auto* image = ch->GetComponent<engine::ui::Image>())
            if (!image->enabled()) return false;
    return true;
}

// The first thing of the list not tapped yet.
inline GameObject* NextUntapped(const lesson::ObjectList& things) {
    for (auto& t : things)
        if (GameObject* o = t.Get())
            if (auto* tap = o->GetComponent<lesson::Tapeable>(); tap && !tap->tapped) return o;
    return nullptr;
}

// The number shown on an answer button, or nullopt.
inline std::optional<int> ButtonNumber(const GameObject& button) {
    int value = 0;
    auto* rb = button.GetComponent<lesson::ResponseButton>();
    if (rb && rb->ReadValue(value)) return value;
    return std::nullopt;
}

// The shown number buttons split by whether they say `answer`.
inline void SplitButtons(const lesson::ObjectList& buttons, int answer, RoundView& view) {
    for (auto& b : buttons)
        if (GameObject* o = b.Get(); o && Shown(*o))
            (ButtonNumber(*o) == answer ? view.right : view.wrong).push_back(o);
}

// Presses the button that says `answer` (right) or one that does not (wrong); waits until
// every button of the round is shown (they appear one after the other).
inline Move PressNumber(const lesson::ObjectList& buttons, int answer, bool right) {
    if (buttons.empty()) return Move::WaitFor("the number buttons");
    for (auto& b : buttons)
        if (GameObject* o = b.Get(); o && !Shown(*o)) return Move::WaitFor("the number buttons");
    RoundView view;
    SplitButtons(buttons, answer, view);
    auto& pick = right ? view.right : view.wrong;
    if (pick.empty())
        return Move::Stuck(std::string("no ") + (right ? "right" : "wrong") + " number button for " +
                           std::to_string(answer));
    return Move::Tap(*pick.front());
}

// Picks a shown answer object (ResponseObject) that is right, or one that is wrong.
inline Move PickAnswer(const lesson::ObjectList& objects, bool right) {
    bool any = false;
    for (auto& h : objects)
        if (GameObject* o = h.Get(); o && Shown(*o))
            if (auto* r = o->GetComponent<lesson::ResponseObject>()) {
                any = true;
                if (r->isCorrectAnswer == right && !r->buttonPressed) return Move::Tap(*o);
            }
    return any ? Move::Stuck(std::string("no ") + (right ? "right" : "wrong") + " answer object")
               : Move::WaitFor("the answer objects");
}

// ---- What the robot has been taught ----

using Teacher = void (*)();
inline std::vector<Teacher>& Teachers() {
    static std::vector<Teacher> teachers;
    return teachers;
}
// Registers a family's lessons (call it from an inline variable of the family's robot header).
inline bool Teach(Teacher teacher) {
    Teachers().push_back(teacher);
    return true;
}
// Teaches the robot every family registered in this program.
inline void LearnEveryMinigame() {
    for (Teacher t : Teachers()) t();
}

// ---- The ear ----

struct Heard {
    std::string clip;  // the clip's name, e.g. "how many_English", "3;_English", "Acierto1"
    double at;         // game time it started
};

class Ear {
public:
    explicit Ear(engine::Engine& eng) : eng_(eng) {
        id_ = eng.AddFrameService([this] { Listen(); });
    }
    ~Ear() { eng_.RemoveFrameService(id_); }
    Ear(const Ear&) = delete;
    Ear& operator=(const Ear&) = delete;

    std::vector<Heard> heard;

    // Clip names heard since index `from`.
    std::vector<std::string> ClipsSince(size_t from) const {
        std::vector<std::string> out;
        for (size_t i = from; i < heard.size(); ++i) out.push_back(heard[i].clip);
        return out;
    }
    bool HeardSince(size_t from, const std::string& clip) const {
        auto clips = ClipsSince(from);
        return std::find(clips.begin(), clips.end(), clip) != clips.end();
    }

private:
    struct Seen {
        bool playing = false;
        const engine::AudioClip* clip = nullptr;
        double time = 0;
    };
    static uint64_t Key(engine::ObjectId id) { return (uint64_t(id.slot) << 32) | id.generation; }
    void Listen() {
        double now = eng_.time().time();
        std::map<uint64_t, Seen> next;
        for (auto* s : eng_.world().FindObjectsOfType<engine::AudioSource>()) {
            uint64_t key = Key(s->Id());
            Seen last = seen_.count(key) ? seen_[key] : Seen{};
            bool playing = s->isPlaying();
            bool started = playing && (!last.playing || last.clip != s->clip.get() || s->time() < last.time);
            if (started && s->clip) heard.push_back({s->clip->name(), now - s->time()});
            next[key] = {playing, s->clip.get(), s->time()};
        }
        seen_ = std::move(next);
    }
    engine::Engine& eng_;
    int id_ = 0;
    std::map<uint64_t, Seen> seen_;
};

// ---- The robot ----

class RobotChild {
public:
    using Strategy = std::function<Move(lesson::Game&, const Intent&)>;
    using Look = std::function<RoundView(lesson::Game&)>;

    RobotChild(engine::Engine& eng, engine::TestPlayer& player) : ear(eng), eng_(eng), player_(player) {}

    // Teaches the robot a minigame: how to choose the next move, and what it sees of a round.
    template <class G>
    static void Learn(std::function<Move(G&, const Intent&)> next, std::function<RoundView(G&)> look) {
        Lessons()[std::type_index(typeid(G))] = {
            [next](lesson::Game& g, const Intent& i) { return next(static_cast<G&>(g), i); },
            [look](lesson::Game& g) { return look(static_cast<G&>(g)); }};
    }

    Ear ear;
    std::string problem;  // why the last PlayRound or WaitForRound failed
    // Game seconds per frame while the robot waits (exact: the engine's manual clock).
    double waitDelta = 1.0 / 30;

    // The game of the round on screen: the first child of "GameLayoutContainer" not being
    // destroyed, when it carries a Game.
    lesson::Game* CurrentGame() const {
        GameObject* holder = eng_.world().Find(lesson::Game::kLayoutContainerName);
        if (!holder) return nullptr;
        for (auto& ch : holder->children())
            if (!ch->destroyPending()) return ch->GetComponent<lesson::Game>();
        return nullptr;
    }

    // Waits until a round that has not ended is on screen (not the one played last) and has
    // been set up, and the robot knows its minigame.
    lesson::Game* WaitForRound(double seconds = 10) {
        lesson::Game* found = nullptr;
        bool ok = eng_.RunUntil(
            [&] {
                found = CurrentGame();
                return found && !found->roundEnded() && found->canPlay && found != last_.Get();
            },
            seconds, waitDelta);
        if (!ok) {
            problem = "no new round came within " + std::to_string(seconds) + " s";
            return nullptr;
        }
        // Its first frames: the minigame sets its round up on its first frame (some at the end of it).
        engine::Handle<lesson::Game> h = found->handle<lesson::Game>();
        eng_.RunFrames(2, waitDelta);
        if (!h) {
            problem = "the new round vanished before it could be played";
            return nullptr;
        }
        found = h.Get();
        if (!LessonOf(*found)) {
            problem = "the robot has not learnt to play " + found->TypeName();
            return nullptr;
        }
        return found;
    }

    // What the child sees of the current round (empty when there is none).
    RoundView See() {
        lesson::Game* g = CurrentGame();
        const Lesson* l = g ? LessonOf(*g) : nullptr;
        if (!l) return {};
        RoundView view = l->look(*g);
        view.asked = Sentence();
        return view;
    }

    // Plays the next round to its end (the game closes it); false with `problem` set when the
    // child gets stuck or the round does not end within `seconds` of game time.
    bool PlayRound(const Intent& intent, double seconds = 60) {
        lesson::Game* g = WaitForRound();
        if (!g) return false;
        engine::Handle<lesson::Game> game = g->handle<lesson::Game>();
        last_ = game;
        const Lesson& lesson = *LessonOf(*g);
        double deadline = eng_.time().time() + seconds;
        while (game && !game->roundEnded()) {
            if (eng_.time().time() > deadline) {
                problem = "the round of " + game->TypeName() + " did not end within " + std::to_string(seconds) + " s";
                return false;
            }
            Move m = intent.listenFirst && foundation::AudioController::readingText
                         ? Move::WaitFor("the sentence to be spoken")
                         : lesson.next(*game, intent);
            if (m.kind == Move::Kind::Wait) {
                eng_.Step(waitDelta);
            } else if (!Perform(m)) {
                return false;
            }
        }
        return true;
    }
    bool PlayRound(bool right) { return PlayRound(Intent{.right = right}); }

    // Makes only the child's next move in the round on screen (a tap or a drag; waits while the
    // strategy waits), for tests that look at a round in the middle. False with `problem` set
    // when the child gets stuck, the round ends first or no move comes within `seconds`.
    bool PlayMove(const Intent& intent, double seconds = 20) {
        lesson::Game* g = CurrentGame();
        const Lesson* lesson = g ? LessonOf(*g) : nullptr;
        if (!lesson) return Fail("no round the robot knows how to play");
        engine::Handle<lesson::Game> game = g->handle<lesson::Game>();
        double deadline = eng_.time().time() + seconds;
        while (game && !game->roundEnded()) {
            if (eng_.time().time() > deadline) return Fail("no move came within " + std::to_string(seconds) + " s");
            Move m = intent.listenFirst && foundation::AudioController::readingText
                         ? Move::WaitFor("the sentence to be spoken")
                         : lesson->next(*game, intent);
            if (m.kind != Move::Kind::Wait) return Perform(m);
            eng_.Step(waitDelta);
        }
        return Fail("the round ended before the move");
    }

    // Makes one move that is not a wait through real pointer input; false with `problem` set.
    bool Perform(const Move& m) {
        switch (m.kind) {
            case Move::Kind::Wait: eng_.Step(waitDelta); return true;
            case Move::Kind::Tap:
                return player_.Tap(*m.object) || Fail("could not tap '" + m.object->path() + "'");
            case Move::Kind::Drag:
                return player_.Drag(*m.object, *m.target) || Fail("could not drag '" + m.object->path() + "'");
            case Move::Kind::DragToPoint:
                if (!player_.IsOnScreen(*m.object)) return Fail("'" + m.object->path() + "' is not on screen");
                player_.DragBetween(player_.ScreenCenterOf(*m.object), m.at);
                return true;
            case Move::Kind::Stuck: return Fail(m.why);
        }
        return Fail("an unknown move");
    }

    // The sentence on the "GameText" line.
    std::string Sentence() const {
        GameObject* text = lesson::Game::FindLessonText(eng_.world());
        auto* label = text ? text->GetComponent<engine::ui::RichTextLabel>() : nullptr;
        return label ? label->text : std::string();
    }

private:
    struct Lesson {
        Strategy next;
        Look look;
    };
    static std::map<std::type_index, Lesson>& Lessons() {
        static std::map<std::type_index, Lesson> lessons;
        return lessons;
    }
    static const Lesson* LessonOf(lesson::Game& g) {
        auto it = Lessons().find(std::type_index(typeid(g)));
        return it == Lessons().end() ? nullptr : &it->second;
    }
    bool Fail(std::string why) {
        problem = std::move(why);
        return false;
    }

    engine::Engine& eng_;
    engine::TestPlayer& player_;
    engine::Handle<lesson::Game> last_;
};

}  // namespace robot
