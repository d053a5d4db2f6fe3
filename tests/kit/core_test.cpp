// The kit's core: its event hub, the kept singleton and player record, scene loading with its
// waits, pausing, text parsing, and sentences in each language.
#include <cmath>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/routine.hpp"
#include "kit/core/config.hpp"
#include "kit/core/event_dispatcher.hpp"
#include "kit/core/game_manager.hpp"
#include "kit/core/kit_texts.hpp"
#include "kit/core/loader.hpp"
#include "kit_fixture.hpp"

namespace kit::testing {
namespace {

using core::EventDispatcher;
using core::HubEvent;

// A component that notes the raises it hears.
struct Ear : engine::Component {
    std::vector<std::string>* heard = nullptr;
    std::string name;
    // Optional action run from inside the callback, with which a test changes subscriptions or
    // throws in the middle of a raise.
    std::function<void()> also;
    void Heard(int index) {
        // Noted before the extra action runs, so a listener that throws still appears in the
        // record.
        heard->push_back(name + ":" + std::to_string(index));
        if (also) also();
    }
};

class HubTest : public ::testing::Test {
protected:
    // Builds a listener with its own object. The record pointer must be set before the first raise
    // because Heard uses it unchecked, and the name is moved last since the object needs it first.
    Ear* MakeEar(std::string name) {
        auto* e = eng.world().CreateObject(name)->AddComponent<Ear>();
        e->heard = &heard;
        e->name = std::move(name);
        return e;
    }
    engine::Engine eng;
    std::vector<std::string> heard;
    HubEvent<int> event{"TestEvent"};
};

// The order is by registration, not by listener: a, b, a gives three calls. Removing a's latest
// registration leaves a, b, and removing a listener that never subscribed changes nothing.
TEST_F(HubTest, ListenersRunInSubscriptionOrderOncePerSubscription) {
    // Captures log output from here on, so the silence of a raise without listeners can be
    // checked.
    engine::LogCapture log;
    event.Raise(1);  // nobody listens: nothing happens, nothing is said
    EXPECT_TRUE(log.Entries().empty());
    Ear* a = MakeEar("a");
    Ear* b = MakeEar("b");
    event.Subscribe(a, &Ear::Heard);
    event.Subscribe(b, &Ear::Heard);
    event.Subscribe(a, &Ear::Heard);  // twice: runs twice
    event.Raise(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:2", "b:2", "a:2"}));
    // Unsubscribing removes the most recent registration only; one never made changes nothing.
    event.Unsubscribe(a, &Ear::Heard);
    Ear* c = MakeEar("c");
    event.Unsubscribe(c, &Ear::Heard);
    heard.clear();
    event.Raise(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:3", "b:3"}));
}

// A raise works through the list as it stood when the raise began. Listener a removes itself and b
// and adds late, yet b still hears raise 1. Raise 2 then reaches late alone.
TEST_F(HubTest, ChangesDuringARaiseCountFromTheNextRaise) {
    Ear* a = MakeEar("a");
    Ear* b = MakeEar("b");
    Ear* late = MakeEar("late");
    a->also = [&] {
        event.Unsubscribe(a, &Ear::Heard);
        event.Unsubscribe(b, &Ear::Heard);
        event.Subscribe(late, &Ear::Heard);
    };
    event.Subscribe(a, &Ear::Heard);
    event.Subscribe(b, &Ear::Heard);
    event.Raise(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:1", "b:1"})) << "b was in the raise's list; late was not";
    heard.clear();
    event.Raise(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"late:2"}));
}

// The hub has to notice a dead listener by itself, and an exception has to stay within the
// listener that threw it.
TEST_F(HubTest, ADestroyedListenerIsNeverCalledAndAThrowingOneDoesNotStopTheOthers) {
    Ear* gone = MakeEar("gone");
    Ear* thrower = MakeEar("thrower");
    Ear* kept = MakeEar("kept");
    thrower->also = [] { throw std::runtime_error("boom"); };
    for (Ear* e : {gone, thrower, kept}) event.Subscribe(e, &Ear::Heard);
    // Destroyed without unsubscribing (its OnDestroy never ran: it never woke).
    eng.world().DestroyImmediate(&gone->gameObject());
    engine::LogCapture log;
    event.Raise(5);
    EXPECT_EQ(heard, (std::vector<std::string>{"thrower:5", "kept:5"}));
    // The exception does not reach the caller of Raise. It shows up as an error entry that names
    // the event.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "TestEvent: the listener of"));
    // The dead listener has been dropped from the list, while the one that threw stays subscribed.
    EXPECT_EQ(event.ListenerCount(), 2u);
}

TEST(KitParse, NumbersBoolsAndKeyedTexts) {
    // One input text with the result expected from three parsers. A bad number gives 0 or false
    // and never an exception, spaces around a number are ignored, and a decimal comma reads like a
    // point. In these rows the flag is true exactly where the whole number is not 0, so "1.5" is
    // false.
    struct Case {
        const char* text;
        int fast;
        float number;
        bool flag;
    } cases[] = {{"12", 12, 12, true}, {" -3 ", -3, -3, true}, {"0", 0, 0, false}, {"1.5", 0, 1.5f, false},
                 {"1,5", 0, 1.5f, false}, {"x", 0, 0, false}, {"", 0, 0, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(core::Parse::IntParseFast(c.text), c.fast) << c.text;
        EXPECT_FLOAT_EQ(core::Parse::StringToFloat(c.text), c.number) << c.text;
        EXPECT_EQ(core::Parse::StringToBool(c.text), c.flag) << c.text;
    }
    // The separator is a middle dot, bytes C2 B7. The literals are split because a hex escape
    // takes in all hex digits that follow, so a "b" written directly after B7 would become part of
    // it. A third part is ignored, a carriage return is dropped, and a line without a dot gives no
    // pair.
    auto pairs = core::Parse::SplitPairs("a\xC2\xB7" "b\r\nc\xC2\xB7" "d\xC2\xB7" "e\nno dot here\n");
    EXPECT_EQ(pairs, (std::vector<std::pair<std::string, std::string>>{{"a", "b"}, {"c", "d"}}));
}

TEST(KitConfig, TheCountPoolIsFreshAndOtherDifficultiesSelectNoRow) {
    using Setup = core::config::setup::GamesSetup;
    std::vector<int> pool = Setup::PK::CountGameSolutions();
    // Changes the list received from the first call; the next call must still return all 20
    // entries.
    pool.erase(pool.begin());
    EXPECT_EQ(Setup::PK::CountGameSolutions().size(), 20u);
    // Difficulties 0 and 7 give an empty result, not a default row, so callers have to test it
    // before use.
    EXPECT_FALSE(Setup::PK::CellOf(0, Setup::Stage::FirstLevel));
    EXPECT_FALSE(Setup::PK::CellOf(7, Setup::Stage::FinalLevel));
    EXPECT_EQ(Setup::PK::CellOf(4, Setup::PK::StageOf(6)), (Setup::Cell{10, 20, 4}));
    EXPECT_EQ(core::config::Colors::HexSkins::GetSkinValue("HexSkin2"), "#5CFF96FF");
    EXPECT_FALSE(core::config::Colors::HexSkins::GetSkinValue("HexSkin3"));
}

class KitServices : public KitFixture {};

// Manager() gives the same object on repeated calls and after a scene load. Once that object is
// destroyed, the next call makes a new one with default values and no player record.
TEST_F(KitServices, TheGameManagerIsOneKeptObjectUntilItIsDestroyed) {
    StartKit(1);
    core::GameManager* gm = Manager();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(Manager(), gm);
    EXPECT_EQ(gm->gameObject().name(), "core.gameManagers.GameManager");
    ASSERT_NE(gm->PlayerData, nullptr);
    EXPECT_EQ(gm->PlayerData->CurrentMinigame, 3) << "CurrentChallenge, 3 when absent";
    EXPECT_EQ(eng_->time().targetFrameRate(), 30);
    // Set as a marker: the replacement made later must show false, which proves that nothing was
    // carried over.
    gm->PlayingMission = true;
    eng_->world().LoadScene(3);
    // Gives the requested load time to happen before the manager is looked up again.
    eng_->RunFrames(2);
    EXPECT_EQ(Manager(), gm) << "kept across a load";
    eng_->world().DestroyImmediate(&gm->gameObject());
    core::GameManager* fresh = Manager();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, gm);
    EXPECT_FALSE(fresh->PlayingMission);
    EXPECT_EQ(fresh->PlayerData, nullptr) << "no record until Init";
    fresh->MissionComplete(true);  // without a record: nothing, and no fault
}

// Level 1 rises to 3 with two successes, and one failure sends it back to 1, not down by one. A
// minigame score is stored when it beats the old one, so 7 outlasts 5.
TEST_F(KitServices, MissionLevelsOfThePlayerRecordAndTheKitTextFile) {
    StartKit(1);
    core::GameManager* gm = Manager();
    gm->MissionComplete(true);
    gm->MissionComplete(true);
    EXPECT_EQ(Stored("CurrentMissionLevel"), 3);
    gm->MissionComplete(false);
    EXPECT_EQ(Stored("CurrentMissionLevel"), 1);
    gm->SaveCurrentMinigameScore(7);
    gm->SaveCurrentMinigameScore(5);  // lower: kept at 7
    EXPECT_EQ(Stored("CurrentMinigameScore"), 7);
    eng_->RunFrames(2);
    EXPECT_FALSE(gm->Localization.empty()) << "the kit's text file is read a frame after LoadSettings";
}

// The wait counts game time. Five paused seconds add nothing; after that 2.4 seconds fall short of
// 2.5, and another 0.2 brings the total to 2.6 and triggers the load.
TEST_F(KitServices, WaitAndReturnLoadsAfterTwoAndAHalfGameSecondsAndPauseHoldsIt) {
    StartKit(4);
    // Provides a component for the routine to run on.
    auto* host = eng_->world().CreateObject("Host")->AddComponent<core::DontDestroyObject>();
    host->StartRoutine(core::Loader::WaitAndReturn(6));
    core::PauseManager::SetPause(true);
    // Twice the length of the wait, so a timer running on real time would have loaded scene 6 by
    // now.
    eng_->RunSeconds(5, 0.1);
    EXPECT_EQ(Scene(), 4) << "paused: the wait stands still";
    core::PauseManager::SetPause(false);
    eng_->RunSeconds(2.4, 0.1);
    EXPECT_EQ(Scene(), 4);
    eng_->RunSeconds(0.2, 0.1);
    EXPECT_EQ(Scene(), 6);
    EXPECT_EQ(Stored("CurrentScene"), 6);
}

// The request must not leave the game without a scene: after two frames scene 1 is still current
// and the log names the bad index.
TEST_F(KitServices, ABuildIndexOfNoSceneIsRefusedAndTheSceneStays) {
    StartKit(1);
    core::Loader::GoToSceneDirectly(99);
    eng_->RunFrames(2);
    EXPECT_EQ(Scene(), 1);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "build index 99 names no scene"));
    log_.Clear();
}

TEST_F(KitServices, SentencesInEachLanguageAgreeWithTheirNouns) {
    using Pos = core::config::UI_Texts::Instructions::ContentType::Positions;
    using Content = core::config::UI_Texts::Instructions::ContentType;
    // Builds the sentence from parts so that grammar is settled in Build. A false flag on Noun
    // gives the noun with its article, as in "la manzana", and joins it to the word before where
    // the language does so, as in "del pato".
    auto move = [](const char* what, const char* word, const char* ref) {
        return core::KitSentence()
            .Text(Pos::MoveItemFirst).Noun(what, false).Markup("<b>").Text(word).Markup("</b>").Text(Pos::The).Noun(ref, false)
            .Build();
    };
    // A true flag gives the bare plural, and that noun also decides the form of the question word
    // before it.
    auto count = [](const char* word) {
        return core::KitSentence().Text(Content::CountFirstPart).Noun(word, true).Text(Content::CountFinalPart).Build();
    };
    // Flowers and balloons differ in gender in Spanish and Portuguese, so "Cuántas" and "Cuántos"
    // test the agreement. English and French use one form for both.
    struct Case {
        engine::SystemLanguage language;
        std::string moveApple, countFlowers, countBalloons;
    } cases[] = {
        {engine::SystemLanguage::English, "Move the apple<b> above</b> of the duck", "How many flowers are there?",
         "How many balloons are there?"},
        {engine::SystemLanguage::Spanish, "Mueve la manzana<b> encima</b> del pato", "¿Cuántas flores hay?", "¿Cuántos globos hay?"},
        {engine::SystemLanguage::French, "Déplace la pomme<b> au-dessus</b> du canard", "Combien de fleurs y a-t-il ?",
         "Combien de ballons y a-t-il ?"},
        {engine::SystemLanguage::Italian, "Sposta la mela<b> al di sopra</b> della papera", "Quanti fiori ci sono?",
         "Quanti palloncini ci sono?"},
        {engine::SystemLanguage::Portuguese, "Mova a maçã<b> acima</b> do pato", "Quantas flores há?", "Quantos balões há?"},
    };
    for (const Case& c : cases) {
        // Must come before the sentences are built, since Build uses the current language.
        UseLanguage(c.language);
        EXPECT_EQ(move("apple", Pos::Above, "duck"), c.moveApple);
        EXPECT_EQ(count("flowers"), c.countFlowers);
        EXPECT_EQ(count("balloons"), c.countBalloons);
    }
    // A text without a row shows in English, warned once.
    EXPECT_EQ(core::KitTexts::Localize("no such text"), "no such text");
    EXPECT_EQ(core::KitTexts::Localize("no such text"), "no such text");
    int warnings = 0;
    // Adds 1 for each log entry that quotes the text. Two lookups giving a total of 1 shows that
    // the warning is not repeated.
    for (auto& e : log_.Entries()) warnings += e.message.find("\"no such text\"") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace kit::testing
