// Remote configuration and the cross-promotion and rate buttons, with the real local service
// reading a remote-configuration file that points at a loopback HTTP server (a small PNG and a
// 404): the defaults, a downloaded picture, a failed download, one fetch per readiness after a
// disable and enable, a second manager, and where the buttons' presses lead.
#include <fstream>

#include "../../engine/device/test_http_server.hpp"
#include "engine/render/render_system.hpp"
#include "engine/resources.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/selectable.hpp"
#include "foundation/services/analytics_manager.hpp"
#include "foundation/services/remote_config.hpp"
#include "services_fixture.hpp"

namespace servicestest {
namespace {

using devicetest::TestHttpServer;
using foundation::AnalyticsManager;
using foundation::RemoteButton;
using foundation::RemoteConfigManager;

// A 2x2 RGBA PNG.
const std::string kPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52"
    "\x00\x00\x00\x02\x00\x00\x00\x02\x08\x06\x00\x00\x00\x72\xb6\x0d"
    "\x24\x00\x00\x00\x13\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\xf0"
    "\x1f\x0c\x81\x34\x08\x34\x00\x00\x49\x49\x09\x78\x28\xa0\xdb\x77"
    "\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    76);

// Follows a remote picture and link from configuration to button: the analytics manager becomes
// ready, the remote configuration manager fetches its values and downloads the picture, and the
// buttons show it. Most tests use the local service with a file written by the test, and the one
// that counts fetches uses the fake. The service must be chosen before the managers start, and
// frames must run before results are checked. Links end in a recording gate, so no browser opens.
class RemoteConfigTest : public ServicesTest {
protected:
    void SetUp() override {
        // The base comes first because it creates the engine whose preferences store the consent.
        ServicesTest::SetUp();
        StoreConsent("not_required");
        // Two separate sprites, compared by pointer, tell a button that took the default from one
        // that still has its own picture.
        defaultSprite = std::make_shared<engine::render::Sprite>(
            "more_games", engine::render::Texture::FromPixels(1, 1, {9, 9, 9, 255}));
        ownSprite = std::make_shared<engine::render::Sprite>(
            "own", engine::render::Texture::FromPixels(1, 1, {1, 1, 1, 255}));
    }
    // The local service, reading <data folder>/remote_config.json when `values` is given.
    void UseLocalService(const std::string& values = "") {
        if (!values.empty()) {
            fs::create_directories(dir_ / "files");
            // The argument is the inside of the JSON object, without braces. The temporary stream
            // closes at the end of this statement, so the file is complete before the service is
            // created.
            std::ofstream(dir_ / "files" / "remote_config.json") << R"({"version": 1, "values": {)" << values << "}}";
        }
        engine::SetAnalyticsService(std::make_unique<engine::LocalAnalytics>());
    }
    // The process's services: the analytics manager and the remote configuration with its defaults.
    RemoteConfigManager* StartServices() {
        engine::GameObject* services = w().CreateObject("Services");
        // Kept inactive while the components are added, so neither manager starts before the
        // default picture and link are set. Activating the object starts both.
        services->SetActive(false);
        analytics = services->AddComponent<AnalyticsManager>();
        RemoteConfigManager* m = services->AddComponent<RemoteConfigManager>();
        m->m_defaultCrossPromoImage_Android = defaultSprite;
        m->m_defaultCrossPromoLink_Android = "https://earlymaths.org/apps";
        services->SetActive(true);
        return m;
    }
    RemoteButton* Button(const char* name = "MoreGames") {
        engine::GameObject* o = w().CreateObject(name);
        // The image and the button component must be there before the remote button is enabled, as
        // it works on its neighbours.
        o->SetActive(false);
        auto* image = o->AddComponent<engine::ui::Image>();
        image->sprite = ownSprite;
        o->AddComponent<engine::ui::Button>();
        auto* b = o->AddComponent<RemoteButton>();
        o->SetActive(true);
        return b;
    }
    static engine::ui::Image* ImageOf(RemoteButton* b) { return b->GetComponent<engine::ui::Image>(); }
    // Runs until the fetch has come back and had its chance to download (or not).
    void Settle(RemoteConfigManager* m, const std::function<bool()>& done) {
        // Needs StartServices first, which sets the analytics pointer. A failed assertion here
        // leaves only this helper, and the test goes on.
        ASSERT_TRUE(RunUntil([&] { return analytics->IsAnalyticsReady() && m->fetchStarted(); }));
        // The result is ignored on purpose: running out of time is not reported here, so callers
        // check the outcome themselves. The ten frames after it leave room for an unwanted late
        // change.
        RunUntil(done);
        eng->RunFrames(10);
    }

    AnalyticsManager* analytics = nullptr;
    std::shared_ptr<engine::render::Sprite> defaultSprite, ownSprite;
};

TEST_F(RemoteConfigTest, WithNothingConfiguredTheButtonShowsTheDefaultsAndOpensTheDefaultLink) {
    UseLocalService();  // no remote_config.json: nothing is fetched from anywhere
    RemoteConfigManager* m = StartServices();
    RemoteButton* button = Button();
    // Counts the ready event, which must stay at 0: defaults alone do not count as loaded
    // information.
    int ready = 0;
    RemoteConfigManager::OnRemoteConfigReady().Add([&] { ++ready; }, m);
    // The address turning into "DEFAULT" shows that the fetch has come back and its values have
    // been read.
    Settle(m, [&] { return m->m_cross_promo_imgURL == "DEFAULT"; });
    EXPECT_EQ(ImageOf(button)->sprite, defaultSprite);
    EXPECT_EQ(m->m_cross_promo_imgURL, "DEFAULT");
    EXPECT_EQ(ready, 0);
    EXPECT_FALSE(m->m_crossPromoInfoLoaded);
    button->GetComponent<engine::ui::Button>()->Press();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://earlymaths.org/apps"}));
}

TEST_F(RemoteConfigTest, ADownloadedPictureReachesButtonsShownNowAndLater) {
    // The server runs before the configuration is written, because its address goes into the file.
    TestHttpServer server({{"/promo.png", {200, kPng}}});
    UseLocalService(R"("cross_promo_img_android": ")" + server.Url("/promo.png") +
                    R"(", "cross_promo_url_android": "https://example.org/other-game")");
    RemoteConfigManager* m = StartServices();
    RemoteButton* shown = Button("Shown");
    RemoteButton* hidden = Button("Hidden");
    // Only the object is switched off; it has already taken the default sprite while enabled, and
    // that is what it should still show after the load.
    hidden->gameObject().SetActive(false);  // disabled before the load
    Settle(m, [&] { return m->m_crossPromoInfoLoaded; });
    ASSERT_TRUE(m->m_crossPromoInfoLoaded);
    ASSERT_NE(m->m_crossPromoSprite, nullptr);
    // The size matches the 2x2 picture served above, so the sprite was made from the downloaded
    // bytes.
    EXPECT_EQ(m->m_crossPromoSprite->size(), (engine::Vec2{2, 2}));
    EXPECT_EQ(m->m_crossPromoSprite->pivot(), (engine::Vec2{0, 0}));
    EXPECT_EQ(ImageOf(shown)->sprite, m->m_crossPromoSprite);
    EXPECT_EQ(shown->link, "https://example.org/other-game");
    EXPECT_EQ(ImageOf(hidden)->sprite, defaultSprite) << "a disabled button does not change";
    // Enabling reads the loaded state again, so a button that missed the event catches up without
    // another frame.
    hidden->gameObject().SetActive(true);
    EXPECT_EQ(ImageOf(hidden)->sprite, m->m_crossPromoSprite);
    RemoteButton* late = Button("Late");
    EXPECT_EQ(ImageOf(late)->sprite, m->m_crossPromoSprite) << "enabled after the load: at once";
}

TEST_F(RemoteConfigTest, APictureWithoutALinkLeavesTheLinkDefaultAndNeverOpensIt) {
    TestHttpServer server({{"/promo.png", {200, kPng}}});
    // No link key is given, so the link falls back to its registered default, the word "DEFAULT",
    // which is not an address.
    UseLocalService(R"("cross_promo_img_android": ")" + server.Url("/promo.png") + R"(")");
    RemoteConfigManager* m = StartServices();
    RemoteButton* button = Button();
    Settle(m, [&] { return m->m_crossPromoInfoLoaded; });
    EXPECT_EQ(ImageOf(button)->sprite, m->m_crossPromoSprite);
    EXPECT_EQ(button->link, "DEFAULT");
    engine::LogCapture log;
    // The press must reach neither the gate nor pass silently: the list stays empty and a warning
    // is logged.
    button->PressButton();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not opened"));
}

TEST_F(RemoteConfigTest, AFailedDownloadKeepsTheDefaults) {
    // With no pages registered, the picture's address is answered with a 404.
    TestHttpServer server({});
    UseLocalService(R"("cross_promo_img_android": ")" + server.Url("/missing.png") + R"(")");
    RemoteConfigManager* m = StartServices();
    RemoteButton* button = Button();
    int ready = 0;
    RemoteConfigManager::OnRemoteConfigReady().Add([&] { ++ready; }, m);
    // This waits for the request to arrive, not for its failure to be handled, so thirty more
    // frames follow. They would also reveal a retry, which would raise the count above 1.
    Settle(m, [&] { return server.Requests() > 0; });
    eng->RunFrames(30);
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_FALSE(m->m_crossPromoInfoLoaded);
    EXPECT_EQ(ready, 0);
    EXPECT_EQ(ImageOf(button)->sprite, defaultSprite);
}

TEST_F(RemoteConfigTest, OneReadinessStartsOneFetchAfterADisableAndEnable) {
    FakeAnalytics& fake = UseFake();
    RemoteConfigManager* m = StartServices();
    // No frame has run yet, so readiness is still ahead. If disabling did not take back the
    // subscription, each enabling would add another and one readiness would start several fetches.
    m->SetEnabled(false);
    m->SetEnabled(true);
    m->SetEnabled(false);
    m->SetEnabled(true);
    ASSERT_TRUE(RunUntil([&] { return analytics->IsAnalyticsReady(); }));
    eng->RunFrames(5);
    EXPECT_EQ(fake.setDefaultsCalls, 1);
    EXPECT_EQ(fake.fetches, 1);
    // The defaults cover both platforms' keys, whichever platform the test runs on.
    EXPECT_EQ(fake.defaults.size(), 4u);
    EXPECT_EQ(fake.defaults.at("cross_promo_url_ios"), "DEFAULT");
}

TEST_F(RemoteConfigTest, ASecondOrLateManagerCannotBlankTheFirstOnesButton) {
    TestHttpServer server({{"/promo.png", {200, kPng}}});
    UseLocalService(R"("cross_promo_img_android": ")" + server.Url("/promo.png") +
                    R"(", "cross_promo_url_android": "https://example.org/other-game")");
    RemoteConfigManager* m = StartServices();
    RemoteButton* button = Button();
    Settle(m, [&] { return m->m_crossPromoInfoLoaded; });
    ASSERT_EQ(ImageOf(button)->sprite, m->m_crossPromoSprite);
    // A scene started later brings its own manager, with no picture of its own.
    engine::GameObject* other = w().CreateObject("OtherServices");
    // This manager has no default picture set. If it took over as the instance, the button would
    // have nothing to show when enabled again.
    auto* late = other->AddComponent<RemoteConfigManager>();
    (void)late;
    eng->RunFrames(10);
    EXPECT_EQ(RemoteConfigManager::Instance(), m);
    EXPECT_EQ(other->GetComponent<RemoteConfigManager>(), nullptr) << "the late one removed itself";
    // Switching the button off and on makes it ask the current instance again, which is where a
    // wrong takeover would show.
    button->gameObject().SetActive(false);
    button->gameObject().SetActive(true);
    EXPECT_EQ(ImageOf(button)->sprite, m->m_crossPromoSprite);
    EXPECT_EQ(server.Requests(), 1) << "only the first manager fetched";
}

TEST_F(RemoteConfigTest, TheRateButtonOpensTheStorePageOnTheWeb) {
    UseLocalService();
    // The identifier becomes the id in the expected address, so it is set before the press.
    engine::Device::SetApplicationIdentifier("org.earlymaths.game");
    engine::GameObject* o = w().CreateObject("Rate");
    o->SetActive(false);
    auto* b = o->AddComponent<engine::ui::Button>();
    o->AddComponent<foundation::RateUsButton>();
    o->SetActive(true);
    b->Press();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://play.google.com/store/apps/details?id=org.earlymaths.game"}));
}

// Runs without the fixture, which would install its own gate: the first check needs none
// connected.
TEST(ExternalLinks, OnlyOpenableAddressesReachTheGate) {
    engine::Engine eng;
    engine::GameObject* o = eng.world().CreateObject("Link");
    // Opening a link needs a component as its origin; an empty one is enough here.
    struct Caller : engine::Component {};
    auto* from = o->AddComponent<Caller>();
    std::vector<std::string> opened;
    // Web addresses pass unchanged and a store details address is rewritten to its web page. Other
    // schemes, a store search, plain words, an empty string and an address with a space are
    // refused.
    struct Case {
        const char* address;
        const char* opens;  // nullptr: refused
    } cases[] = {
        {"https://example.org/privacy", "https://example.org/privacy"},
        {"http://example.org/a?b=c", "http://example.org/a?b=c"},
        {"market://details?id=org.example.app", "https://play.google.com/store/apps/details?id=org.example.app"},
        {"DEFAULT", nullptr},
        {"", nullptr},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"market://search?q=maths", nullptr},
        {"https://example.org/a b", nullptr},
    };
    engine::LogCapture log;
    foundation::ExternalLinks::SetGuard(nullptr);
    EXPECT_FALSE(foundation::ExternalLinks::Open("https://example.org", *from)) << "no gate: nothing opens";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no parental gate is connected"));
    foundation::ExternalLinks::SetGuard([&](const std::string& a, engine::Component&) { opened.push_back(a); });
    for (const auto& c : cases) {
        // Cleared for each case, so an address left from the previous one cannot satisfy or spoil
        // the check.
        opened.clear();
        // The return value and the gate must agree: true with exactly one address handed over,
        // false with none.
        EXPECT_EQ(foundation::ExternalLinks::Open(c.address, *from), c.opens != nullptr) << c.address;
        if (c.opens) {
            EXPECT_EQ(opened, (std::vector<std::string>{c.opens})) << c.address;
        } else {
            EXPECT_TRUE(opened.empty()) << c.address;
        }
    }
    // The gate is shared by the process and captures the local list by reference, so it must be
    // removed before this test returns.
    foundation::ExternalLinks::SetGuard(nullptr);
}

}  // namespace
}  // namespace servicestest
