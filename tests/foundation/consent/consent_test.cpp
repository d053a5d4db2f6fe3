// Privacy consent with the game's own consent window and texts: who is asked and in which
// language, what accept and close record, that a stored answer is never asked again, that the
// open window outlives the splash's switch, and the statement link's hover colours.
#include <fstream>

#include "../services/services_fixture.hpp"
#include "engine/document.hpp"
#include "engine/render/render_system.hpp"
#include "engine/resources.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"
#include "foundation/consent/hyperlinks.hpp"
#include "foundation/language_controller.hpp"

namespace servicestest {
namespace {

using engine::SystemLanguage;
using foundation::ConsentAnswer;
using foundation::GDPR;

// Opens the consent window from its template on a running engine and checks who is asked, what is
// recorded and how the link behaves. The country and language overrides must be in place before
// Window() is called, because the window decides at creation whether to show. Answers live in
// prefs.sqlite, which outlasts an engine: tests delete it for a first start and keep it to play a
// second one. The screen is built on the engine, so a restart drops the screen first.
class ConsentTest : public ServicesTest {
protected:
    // The render system was built on *eng, so it is released before the base class takes its own
    // state down.
    void TearDown() override {
        screen.reset();
        ServicesTest::TearDown();
    }
    // The consent window as the splash carries it, on a screen with an event system.
    GDPR* Window() {
        // Made on demand and then reused. After a restart the tests have reset it, so the next
        // call builds one for the new engine; the event system is likewise added when the world
        // has none.
        if (!screen) screen = std::make_unique<engine::render::RenderSystem>(*eng, 1280, 720);
        if (!w().FindObjectOfType<engine::ui::EventSystem>()) w().CreateObject("EventSystem")->AddComponent<engine::ui::EventSystem>();
        auto tmpl = eng->resources().Load<engine::Template>("Templates/Consent/ConsentWindow");
        EXPECT_TRUE(tmpl);
        // EXPECT_TRUE records the failure but does not leave the function, so a missing template
        // has to return here before it is dereferenced.
        if (!tmpl) return nullptr;
        // Callers read windowShown() without stepping a frame, so the choice to show or hide must
        // be complete when Instantiate returns.
        return w().Instantiate(*tmpl->root)->GetComponent<GDPR>();
    }
    engine::ui::Text* Statement(GDPR* g) { return g->GDPRText.Get(); }
    // The path is relative to GDPRWindow and must name an existing child, as the result of Find is
    // used directly.
    engine::ui::Button* ButtonAt(GDPR* g, const char* path) {
        return g->GDPRWindow->transform().Find(path)->gameObject().GetComponent<engine::ui::Button>();
    }
    std::unique_ptr<engine::render::RenderSystem> screen;
};

// The country decides whether to ask, the device language decides the text: FR with an Italian
// device gets the Italian window. German, Czech, Norwegian and Icelandic devices get the English
// text.
TEST_F(ConsentTest, TheListedCountriesAreAskedInTheDevicesLanguage) {
    struct Case {
        const char* country;
        SystemLanguage language;
        const char* button;     // nullptr: not asked
        const char* statement;  // how the statement starts
        // The words inside the link, which are also the last words of the statement.
        const char* linkWords;
    } cases[] = {
        {"FR", SystemLanguage::Italian, "Accettare", "Prendiamo molto sul serio", "politica di utilizzo dei dati."},
        {"ES", SystemLanguage::Spanish, "Aceptar", "Nos tomamos muy en serio", "Política de Uso de datos."},
        {"PT", SystemLanguage::Portuguese, "Aceite", "Levamos muito a sério", "Política de Uso de Dados."},
        {"BE", SystemLanguage::French, "Acceptez", "Nous prenons très au sérieux", "politique d'utilisation des données."},
        {"DE", SystemLanguage::German, "Accept", "We take the protection", "Terms of use"},
        {"CZ", SystemLanguage::Czech, "Accept", "We take the protection", "Terms of use"},
        {"NO", SystemLanguage::Norwegian, "Accept", "We take", "Terms of use"},
        {"IS", SystemLanguage::Icelandic, "Accept", "We take", "Terms of use"},
        {"LI", SystemLanguage::German, "Accept", "We take", "Terms of use"},
        {"GB", SystemLanguage::English, "Accept", "We take", "Terms of use"},
        {"US", SystemLanguage::Spanish, nullptr, nullptr, nullptr},
        {"", SystemLanguage::French, nullptr, nullptr, nullptr},
        {"fr", SystemLanguage::French, nullptr, nullptr, nullptr},  // codes compare exactly
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("country \"") + c.country + "\"");
        // A full first start for each row. Without removing the file, the answer stored for one
        // country would keep the window closed for the next; it is deleted while no engine is
        // running.
        screen.reset();
        eng.reset();
        fs::remove(dir_ / "prefs.sqlite");
        StartEngine();
        // Set between the engine's start and Window(), since the window reads both while it is
        // being created.
        engine::Device::SetLocaleCountryOverride(std::string(c.country));
        engine::Device::SetLanguageOverride(c.language);
        GDPR* g = Window();
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->windowShown(), c.button != nullptr);
        EXPECT_EQ(g->GDPRWindow->activeSelf(), c.button != nullptr);
        EXPECT_EQ(g->blackCurtain->enabled(), c.button != nullptr);
        // Not being asked is also a decision: it is stored at once, counts as NotRequired and
        // allows analytics, without any button pressed.
        if (!c.button) {
            EXPECT_EQ(eng->prefs().GetInt("GDPR_SHOWN"), 1) << "decided at once";
            EXPECT_EQ(GDPR::StoredAnswer(), ConsentAnswer::NotRequired);
            EXPECT_TRUE(GDPR::AnalyticsAllowed());
            continue;
        }
        EXPECT_EQ(eng->prefs().GetInt("GDPR_SHOWN"), 0) << "still open";
        EXPECT_EQ(g->acceptButtonText->GetText(), c.button);
        const std::string& text = Statement(g)->GetText();
        // Searching backwards from position 0 can match only at the start, so this is a "starts
        // with" test.
        EXPECT_EQ(text.rfind(c.statement, 0), 0u) << text;
        EXPECT_NE(text.find("<br><br>"), std::string::npos);
        const std::string link = std::string("<link=\"") + g->privacyPolicyUrl + "\"><color=blue>" + c.linkWords + "</color></link>";
        // Comparing the tail shows that the statement ends with the link, with the address from
        // the window's own data and the colour tag inside the link tag.
        EXPECT_EQ(text.substr(text.size() - link.size()), link);
        // An open question counts as no: analytics stay off until the player accepts.
        EXPECT_FALSE(GDPR::AnalyticsAllowed());
    }
}

TEST_F(ConsentTest, CloseDeclinesAcceptAcceptsAndEitherIsNeverAskedAgain) {
    engine::Device::SetLocaleCountryOverride("IT");
    // Both buttons end the question for good and differ only in the answer they store, so one loop
    // runs the same steps for each.
    for (auto [button, answer, stored] : {std::tuple{"Close", ConsentAnswer::Declined, "declined"},
                                          std::tuple{"Accept", ConsentAnswer::Accepted, "accepted"}}) {
        SCOPED_TRACE(button);
        screen.reset();
        eng.reset();
        fs::remove(dir_ / "prefs.sqlite");
        StartEngine();
        GDPR* g = Window();
        ASSERT_TRUE(g->windowShown());
        std::vector<ConsentAnswer> heard;
        GDPR::ConsentAnswered().Add([&](ConsentAnswer a) { heard.push_back(a); }, g);
        ButtonAt(g, button)->Press();
        // No frame has run since the press: hiding the window, raising the event and storing the
        // answer all happen within it.
        EXPECT_FALSE(g->GDPRWindow->activeSelf());
        // Comparing with a list of one also shows that the event came once, not twice.
        EXPECT_EQ(heard, (std::vector<ConsentAnswer>{answer}));
        EXPECT_EQ(GDPR::StoredAnswer(), answer);
        EXPECT_EQ(GDPR::AnalyticsAllowed(), answer == ConsentAnswer::Accepted);
        {
            engine::Preferences disk(dir_ / "prefs.sqlite");  // flushed, not only in memory
            EXPECT_EQ(disk.GetInt("GDPR_SHOWN"), 1);
            EXPECT_EQ(disk.GetString("GDPR_ANSWER"), stored);
        }
        // The next start: hidden at creation whatever the window's data says.
        screen.reset();
        // Unlike the restart at the top of the loop, this one keeps prefs.sqlite, so the new
        // engine finds the answer given just before.
        eng.reset();
        StartEngine();
        GDPR* again = Window();
        EXPECT_FALSE(again->windowShown());
        EXPECT_FALSE(again->GDPRWindow->activeSelf());
        EXPECT_FALSE(again->blackCurtain->enabled());
    }
}

// GDPR_SHOWN alone says that the question was settled, not how. With no GDPR_ANSWER the country
// fills the gap: AT is asked, so it counts as a refusal, while US is not asked and needs no
// answer. The second check changes just the country, so the result is worked out anew on each
// call.
TEST_F(ConsentTest, AnAnswerStoredBeforeAnswersWereKeptCountsAsDeclinedInTheList) {
    eng->prefs().SetInt("GDPR_SHOWN", 1);
    engine::Device::SetLocaleCountryOverride("AT");
    EXPECT_EQ(GDPR::StoredAnswer(), ConsentAnswer::Declined);
    engine::Device::SetLocaleCountryOverride("US");
    EXPECT_EQ(GDPR::StoredAnswer(), ConsentAnswer::NotRequired);
}

TEST_F(ConsentTest, TheOpenWindowOutlivesTheSplashsSwitchAndGoesOnceAnswered) {
    // A data root of the test's own with an empty next scene.
    fs::create_directories(dir_ / "data" / "Scenes");
    // The temporary stream closes at the end of this statement, so the scene file is complete
    // before an engine reads it.
    std::ofstream(dir_ / "data" / "Scenes" / "Next.json") << R"({"version": 1, "objects": [{"name": "NextScreen"}]})";
    screen.reset();
    eng.reset();
    engine::EngineOptions options;
    options.prefsPath = dir_ / "prefs.sqlite";
    // The test's own folder adds the scene; the other two roots still supply the window's template
    // and texts.
    options.dataRoots = {dir_ / "data", EM_SOURCE_DATA, EM_GENERATED_DATA};
    eng = std::make_unique<engine::Engine>(std::move(options));
    // This engine is built by hand, so the types are registered here too, before Window() loads a
    // template that uses them.
    engine::RegisterEngineTypes();
    foundation::RegisterFoundationTypes();
    engine::Device::SetLocaleCountryOverride("NL");

    GDPR* g = Window();
    ASSERT_TRUE(g->windowShown());
    ASSERT_TRUE(w().LoadSceneNow("Scenes/Next"));
    eng->RunFrames(2);
    // Shows that the switch really took place; otherwise the window could still be there simply
    // because nothing was loaded.
    ASSERT_NE(w().Find("NextScreen"), nullptr);
    engine::GameObject* window = w().Find("ConsentWindow(Clone)");
    ASSERT_NE(window, nullptr) << "the unanswered window is still there";
    EXPECT_TRUE(g->GDPRWindow->activeInHierarchy());
    g->AcceptGDPR();
    // Time for the removal to happen. The whole object has to go: after the scene switch a merely
    // hidden window would stay in the world.
    eng->RunFrames(2);
    EXPECT_EQ(w().Find("ConsentWindow(Clone)"), nullptr);
}

// Moves the pointer on and off the link and compares the colour of each character with the one it
// had at rest, then changes the text while the link is highlighted.
TEST_F(ConsentTest, TheLinkTakesTheHoverColourOnItsVisibleCharactersAndGivesItBack) {
    engine::Device::SetLocaleCountryOverride("ES");
    engine::Device::SetLanguageOverride(SystemLanguage::Spanish);
    GDPR* g = Window();
    ASSERT_TRUE(g->windowShown());
    engine::ui::Text* label = Statement(g);
    auto* links = label->GetComponent<foundation::OpenHyperlinks>();
    // Lets the label be laid out before its links and rectangle are read.
    eng->RunFrames(2);
    ASSERT_EQ(label->links().size(), 1u);
    // A point on the link and one on the label beside it.
    engine::Rect r = engine::ui::RectOf(label->gameObject())->ScreenRect();
    // A negative x means not found yet; it also ends the outer loop below, because the break
    // leaves only the inner one.
    engine::Vec2 onLink{-1, -1}, offLink{-1, -1};
    for (float y = r.y; y < r.y + r.height && onLink.x < 0; y += 3)
        for (float x = r.x; x < r.x + r.width; x += 3)
            if (label->LinkAtScreenPoint({x, y}) == 0) {
                // One pixel further in than the first hit, so that the point is not on the very
                // edge of the link.
                onLink = {x + 1, y + 1};
                break;
            }
    // Middle of the label, four pixels inside its edge. The assertion below makes sure that no
    // link lies there, so a longer text fails clearly instead of testing the wrong point.
    offLink = {r.x + r.width / 2, r.y + r.height - 4};
    ASSERT_GE(onLink.x, 0) << "no point of the label shows the link";
    ASSERT_EQ(label->LinkAtScreenPoint(offLink), -1);

    // Copied along with the resting colours before the first hover, so later changes to the label
    // cannot alter what is expected.
    const engine::text::LinkSpan span = label->links()[0];
    std::vector<engine::Color> before;
    for (int i = 0; i < label->characterCount(); ++i) before.push_back(label->CharacterColor(i));
    auto move = [&](engine::Vec2 p) {
        // The pointer event is only queued here; the step after it lets the link react before the
        // colours are read.
        eng->input().InjectPointer({engine::PointerAction::Move, p, 0});
        eng->Step(1.0 / 60);
    };
    const engine::Color hover{60 / 255.f, 120 / 255.f, 1, 1};
    move(onLink);
    EXPECT_TRUE(links->isLinkHighlighted());
    const auto& layout = label->layout();
    for (int i = 0; i < label->characterCount(); ++i) {
        bool inLink = i >= span.firstCharacter && i < span.firstCharacter + span.characterCount;
        // Characters that draw nothing, such as the spaces between the link's words, keep their
        // colour even inside the link.
        engine::Color want = inLink && layout.characters[size_t(i)].visible() ? hover : before[size_t(i)];
        EXPECT_EQ(label->CharacterColor(i), want) << "character " << i;
    }
    // One saved colour per link character, the invisible ones included, so the saved list lines up
    // with the span by index.
    EXPECT_EQ(links->pOriginalVertexColors.size(), size_t(span.characterCount));
    move(offLink);
    EXPECT_FALSE(links->isLinkHighlighted());
    for (int i = 0; i < label->characterCount(); ++i) {
        EXPECT_EQ(label->CharacterColor(i), before[size_t(i)]) << "character " << i;
        const auto& ch = label->layout().characters[size_t(i)];
        if (ch.visible()) {
            // Equal colours alone would not reveal an override left behind with the same value, so
            // the flag is checked as well.
            EXPECT_FALSE(label->layout().quads[size_t(ch.quad)].override) << "no colour of its own left";
        }
    }

    // Highlighted while the text changes (a language change): the new text keeps its own colours.
    move(onLink);
    // The saved colours now belong to the old text. Its link of 25 characters sat at the end of a
    // long statement, while the new text has 12 in all, so giving the colours back by the old
    // positions would miss it entirely. Leaving the link must drop them instead.
    ASSERT_TRUE(links->isLinkHighlighted());
    engine::LogCapture log;
    label->SetText("<link=\"https://example.org\">Hola</link> y adiós");
    move(offLink);
    EXPECT_FALSE(links->isLinkHighlighted());
    EXPECT_TRUE(links->pOriginalVertexColors.empty());
    for (int i = 0; i < label->characterCount(); ++i) {
        const auto& ch = label->layout().characters[size_t(i)];
        if (ch.visible()) {
            EXPECT_FALSE(label->layout().quads[size_t(ch.quad)].override) << "character " << i;
        }
    }
    // The capture began before SetText, so an error logged by the text change or by leaving the
    // link would count here.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(ConsentTest, AClickOnTheLinkOrThePolicyButtonWaitsAtTheGate) {
    engine::Device::SetLocaleCountryOverride("SE");
    GDPR* g = Window();
    eng->RunFrames(2);
    engine::ui::Text* label = Statement(g);
    engine::Rect r = engine::ui::RectOf(label->gameObject())->ScreenRect();
    engine::Vec2 onLink{-1, -1};
    for (float y = r.y; y < r.y + r.height && onLink.x < 0; y += 3)
        for (float x = r.x; x < r.x + r.width; x += 3)
            if (label->LinkAtScreenPoint({x, y}) == 0) {
                onLink = {x + 1, y + 1};
                break;
            }
    ASSERT_GE(onLink.x, 0);
    // Press and release get a frame of their own at the same point, which together make a click on
    // the link.
    eng->input().InjectPointer({engine::PointerAction::Down, onLink, 0});
    eng->Step(1.0 / 60);
    eng->input().InjectPointer({engine::PointerAction::Up, onLink, 0});
    eng->Step(1.0 / 60);
    // One click opens the address once. The policy button's method then adds a second entry, so
    // both ways lead to the same recorded list.
    EXPECT_EQ(opened, (std::vector<std::string>{g->privacyPolicyUrl}));
    g->OpenPrivacyPolicy();
    EXPECT_EQ(opened.size(), 2u);
    // Reading the policy must not settle the question: the window stays until accept or close.
    EXPECT_TRUE(g->windowShown()) << "a link is no answer";
}

}  // namespace
}  // namespace servicestest
