/*
 * Lets analytics events through to the service once two things hold: the dependency check has
 * succeeded and consent is neither open nor declined. These can come about in either order, so
 * DependenciesChecked and OnConsent both lead to SendQueue, which tests both again. Until then
 * one-parameter events wait in eventList, which is held in memory only.
 */
#include "foundation/services/analytics_manager.hpp"

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/main_thread.hpp"
#include "engine/registry.hpp"

namespace foundation {

// The event is created on first use and shared by all managers, so a listener can be added before
// a manager exists.
AnalyticsInitialized& AnalyticsManager::OnAnalyticsInitialized() {
    static AnalyticsInitialized event;
    return event;
}

void AnalyticsManager::Awake() {
    AnalyticsManager* first = Instance.Get();
    if (first && first != this) {
        // Returns straight after the removal, since this object may no longer be touched. The
        // duplicate never subscribed, so its OnDestroy finds an id of 0 and removes nothing.
        gameObject().world()->DestroyImmediate(this);
        return;
    }
    Instance = handle<AnalyticsManager>();
    gameObject().world()->DontDestroyOnLoad(&gameObject());
    consentSubscription_ = GDPR::ConsentAnswered().Add([this](ConsentAnswer a) { OnConsent(a); }, this);
}

void AnalyticsManager::OnDestroy() {
    if (consentSubscription_) GDPR::ConsentAnswered().Remove(consentSubscription_);
    consentSubscription_ = 0;
}

void AnalyticsManager::Start() { InitAnalytics(); }

void AnalyticsManager::InitAnalytics() {
    // The flag is not lowered after a failed check, so each manager asks at most once.
    if (checkStarted_) return;
    checkStarted_ = true;
    // A handle is captured instead of this, because the manager may be gone when the answer
    // arrives; it is resolved only inside the posted task.
    engine::Handle<AnalyticsManager> self = handle<AnalyticsManager>();
    engine::AnalyticsService().CheckDependencies([self](engine::DependencyStatus status) {
        // Whatever thread this arrives on, the manager is touched only between frames.
        engine::MainThreadQueue::Shared().Post([self, status] {
            if (AnalyticsManager* m = self.Get()) m->DependenciesChecked(status);
        });
    });
}

void AnalyticsManager::DependenciesChecked(engine::DependencyStatus status) {
    if (status != engine::DependencyStatus::Available) {
        engine::Log::Error("Could not resolve all analytics dependencies: " +
                           std::string(engine::DependencyStatusName(status)));
        isAnalyticsReady_ = false;
        return;
    }
    // Set before the event is raised, so listeners already find the manager ready. An event they
    // log with consent given goes out ahead of the queued ones.
    isAnalyticsReady_ = true;
    OnAnalyticsInitialized().Invoke();
    SendQueue();
}

void AnalyticsManager::SendQueue() {
    if (!isAnalyticsReady_ || eventList.empty()) return;
    switch (GDPR::StoredAnswer()) {
        case ConsentAnswer::Open: return;  // they wait for the answer
        case ConsentAnswer::Declined: eventList.clear(); return;
        case ConsentAnswer::Accepted:
        case ConsentAnswer::NotRequired: break;
    }
    // The queue is emptied before the first send, so anything queued during the loop lands in a
    // fresh list and does not disturb the iteration.
    std::vector<AnalyticsEvent> queued = std::move(eventList);
    eventList.clear();
    auto& service = engine::AnalyticsService();
    for (const auto& e : queued) service.LogEvent(e.str1_, {{e.str2_, e.str3_}});
}

void AnalyticsManager::OnConsent(ConsentAnswer answer) {
    if (answer == ConsentAnswer::Declined) {
        eventList.clear();
        return;
    }
    // SendQueue reads the stored answer and not the argument, so the answer must be stored before
    // ConsentAnswered is raised.
    SendQueue();
}

void AnalyticsManager::LogAnalyticsEvent(std::string text1, std::string text2, std::string text3) {
    const std::string parameters[3] = {std::move(text1), std::move(text2), std::move(text3)};
    SendLogEvent(parameters);
}

void AnalyticsManager::SendLogEvent(const std::string (&p)[3]) {
    const ConsentAnswer consent = GDPR::StoredAnswer();
    if (consent == ConsentAnswer::Declined) return;
    if (isAnalyticsReady_ && consent != ConsentAnswer::Open) {
        engine::AnalyticsService().LogEvent(p[0], {{p[1], p[2]}});
        return;
    }
    // Reached while consent is open or the service is not ready; SendQueue later decides what
    // becomes of the event.
    eventList.emplace_back(p[0], p[1], p[2]);
}

void AnalyticsManager::LogAnalyticsEventMultiParam(std::string evento,
                                                   const std::vector<std::pair<std::string, std::string>>& paramameters) {
    if (!isAnalyticsReady_ || !GDPR::AnalyticsAllowed()) return;
    const size_t n = paramameters.size();
    // An empty list or four pairs sends nothing at all; the list is not cut down to three.
    if (n < 1 || n > 3) return;
    std::vector<engine::AnalyticsParameter> params;
    for (const auto& [key, value] : paramameters) params.push_back({key, value});
    engine::AnalyticsService().LogEvent(evento, params);
}

void RegisterAnalyticsTypes() { engine::TypeRegistry::Get().Register<AnalyticsManager>("AnalyticsManager"); }

}  // namespace foundation
