// The analytics queue against a fake service whose check completes on a worker thread: the
// queue's order, the readiness event on the main thread, the multi-parameter rule, a failed
// check, a second manager, and nothing sent without consent.
#include <thread>

#include "foundation/services/analytics_manager.hpp"
#include "services_fixture.hpp"

namespace servicestest {
namespace {

using foundation::AnalyticsManager;

// Drives the analytics manager from creation to readiness against a fake service that answers its
// dependency check from a worker thread. Events logged before the answer wait in the manager's
// list, and stepping frames brings the answer to the main thread, where the ready event is raised
// and the list is sent. The fake and, where needed, the stored consent must be in place before the
// manager is created. What went out is then read from the fake's record.
class AnalyticsManagerTest : public ServicesTest {
protected:
    AnalyticsManager* Manager() {
        // The object is active, so the manager starts inside this call; whatever it reads at its
        // start must be set up earlier.
        return w().CreateObject("Services")->AddComponent<AnalyticsManager>();
    }
    static std::vector<std::string> Names(const FakeAnalytics& f) {
        std::vector<std::string> out;
        for (auto& l : f.logged) out.push_back(l.name);
        return out;
    }
};

TEST_F(AnalyticsManagerTest, QueuedEventsFollowTheReadyEventInCallOrderOnTheMainThread) {
    FakeAnalytics& fake = UseFake();
    StoreConsent("accepted");
    AnalyticsManager* m = Manager();
    std::thread::id readyOn;
    // A count this test cannot reach, so the 0 expected later also proves that the handler ran.
    size_t loggedWhenReady = 99;
    // Added before any frame is stepped, so the worker's answer cannot be handed over before the
    // handler is in place.
    AnalyticsManager::OnAnalyticsInitialized().Add(
        [&] {
            readyOn = std::this_thread::get_id();
            loggedWhenReady = fake.logged.size();
        },
        m);
    m->LogAnalyticsEvent("menu", "screen", "main");
    m->LogAnalyticsEvent("lesson_start", "game", "PreK_1b");
    m->LogAnalyticsEvent("lesson_end", "stars", "3");
    m->LogAnalyticsEventMultiParam("early", {{"a", "1"}, {"b", "2"}});  // not ready: dropped
    EXPECT_EQ(m->eventList.size(), 3u);

    // The condition can only come true through the frames stepped here, since they drain the
    // main-thread queue that carries the worker's answer.
    ASSERT_TRUE(RunUntil([&] { return m->IsAnalyticsReady(); }));
    EXPECT_EQ(readyOn, std::this_thread::get_id()) << "the readiness event runs on the main thread";
    EXPECT_EQ(loggedWhenReady, 0u) << "the event is raised before the queue is sent";
    EXPECT_EQ(Names(fake), (std::vector<std::string>{"menu", "lesson_start", "lesson_end"}));
    // The second argument becomes the parameter's name and the third its value, kept as a string
    // even where it looks like a number.
    ASSERT_EQ(fake.logged[1].params.size(), 1u);
    EXPECT_EQ(fake.logged[1].params[0].name, "game");
    EXPECT_EQ(std::get<std::string>(fake.logged[1].params[0].value), "PreK_1b");
    EXPECT_TRUE(m->eventList.empty());

    m->LogAnalyticsEvent("now", "x", "y");
    EXPECT_EQ(fake.logged.size(), 4u) << "sent at once once ready";
    EXPECT_TRUE(m->eventList.empty());
}

TEST_F(AnalyticsManagerTest, MultiParameterEventsNeedOneToThreePairs) {
    FakeAnalytics& fake = UseFake();
    // This answer also allows sending, so the counts below depend on the number of pairs alone.
    StoreConsent("not_required");
    AnalyticsManager* m = Manager();
    ASSERT_TRUE(RunUntil([&] { return m->IsAnalyticsReady(); }));
    // Zero and four lie just outside the accepted range, one and three are its ends. A refused
    // event leaves no trace, so only two names are expected.
    m->LogAnalyticsEventMultiParam("none", {});
    m->LogAnalyticsEventMultiParam("four", {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}});
    m->LogAnalyticsEventMultiParam("one", {{"a", "1"}});
    m->LogAnalyticsEventMultiParam("three", {{"a", "1"}, {"b", "2"}, {"c", "3"}});
    ASSERT_EQ(Names(fake), (std::vector<std::string>{"one", "three"}));
    EXPECT_EQ(fake.logged[0].params.size(), 1u);
    ASSERT_EQ(fake.logged[1].params.size(), 3u);
    EXPECT_EQ(fake.logged[1].params[2].name, "c");
}

TEST_F(AnalyticsManagerTest, AFailedCheckLeavesItNotReadyWithTheQueueKept) {
    FakeAnalytics& fake = UseFake();
    // The fake copies its status when the check is called, so this must come before the manager is
    // created.
    fake.status = engine::DependencyStatus::UnavailableMissing;
    StoreConsent("accepted");
    engine::LogCapture log;
    AnalyticsManager* m = Manager();
    bool raised = false;
    AnalyticsManager::OnAnalyticsInitialized().Add([&] { raised = true; }, m);
    m->LogAnalyticsEvent("menu", "screen", "main");
    // Readiness never arrives here, so the logged error is the sign that the check has come back.
    // The extra frames then give a wrong ready event time to show up.
    ASSERT_TRUE(RunUntil([&] { return log.Contains(engine::LogLevel::Error, "UnavailableMissing"); }));
    eng->RunFrames(5);
    EXPECT_FALSE(m->IsAnalyticsReady());
    EXPECT_FALSE(raised);
    m->LogAnalyticsEvent("later", "screen", "menu");
    EXPECT_TRUE(fake.logged.empty());
    // One event from before the failure and one from after it: the list still accepts events but
    // is not sent.
    EXPECT_EQ(m->eventList.size(), 2u);
}

TEST_F(AnalyticsManagerTest, NothingIsSentWithoutConsent) {
    struct Case {
        const char* name;
        const char* stored;        // nullptr: the question is still open
        const char* answerLater;   // what the window then records, or nullptr
        // Both counts leave out the multi-parameter event "d", which is added separately below.
        // With consent the final total is a, b, c and d, so 3 + 1 = 4; without it, 0.
        size_t sentAfterReady, sentAtTheEnd;
    } cases[] = {
        {"declined", "declined", nullptr, 0, 0},
        {"open, then accepted", nullptr, "accepted", 0, 3},
        {"open, then declined", nullptr, "declined", 0, 0},
        {"outside the list", "not_required", nullptr, 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The engine goes first so that its preferences file is no longer in use when it is
        // deleted. A fresh file keeps one case's answer from deciding the next.
        eng.reset();
        fs::remove(dir_ / "prefs.sqlite");
        StartEngine();
        FakeAnalytics& fake = UseFake();
        if (c.stored) StoreConsent(c.stored);
        AnalyticsManager* m = Manager();
        m->LogAnalyticsEvent("a", "p", "1");
        m->LogAnalyticsEvent("b", "p", "2");
        ASSERT_TRUE(RunUntil([&] { return m->IsAnalyticsReady(); }));
        // Ready does not mean sent: with the question open or declined, a and b have not gone out
        // at this point.
        EXPECT_EQ(fake.logged.size(), c.sentAfterReady);
        if (c.answerLater) {
            // The answer is stored before the event is raised, so a listener that reads the
            // preferences finds the new value.
            StoreConsent(c.answerLater);
            foundation::GDPR::ConsentAnswered().Invoke(std::string(c.answerLater) == "accepted"
                                                           ? foundation::ConsentAnswer::Accepted
                                                           : foundation::ConsentAnswer::Declined);
        }
        m->LogAnalyticsEvent("c", "p", "3");
        m->LogAnalyticsEventMultiParam("d", {{"p", "4"}, {"q", "5"}});
        size_t multi = (c.sentAtTheEnd > 0) ? 1 : 0;
        EXPECT_EQ(fake.logged.size(), c.sentAtTheEnd + multi);
        if (c.sentAtTheEnd == 0) {
            EXPECT_TRUE(m->eventList.empty()) << "declined: nothing is kept to be sent later";
        }
    }
}

TEST_F(AnalyticsManagerTest, ASecondManagerRemovesItselfAndStartsNoCheck) {
    UseFake();
    AnalyticsManager* first = Manager();
    engine::GameObject* second = w().CreateObject("Later");
    AnalyticsManager* dup = second->AddComponent<AnalyticsManager>();
    (void)dup;
    // Removal may wait for the end of a frame, so one is stepped before the component is looked
    // for.
    eng->Step(1.0 / 60);
    EXPECT_EQ(AnalyticsManager::Instance.Get(), first);
    EXPECT_EQ(second->GetComponent<AnalyticsManager>(), nullptr);
    EXPECT_NE(w().Find("Later"), nullptr) << "its object stays";
}

}  // namespace
}  // namespace servicestest
