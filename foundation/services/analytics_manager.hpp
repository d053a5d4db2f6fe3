// The app's single entry to the analytics and remote-configuration service
// (engine::AnalyticsService()). On its first frame it asks the service to check its
// dependencies; when they are available it is ready, raises OnAnalyticsInitialized (the remote
// configuration starts on it) and sends the events queued before. One-parameter events asked
// for earlier wait in the queue; events with several parameters are sent only when ready.
//
// Nothing is sent without consent: events wait while the consent question is open, are sent
// once it is accepted (or when the device is outside the consent list), and are dropped, queue
// and all, once it is declined.
//
// The first manager is the Instance and keeps its object across scene loads; a later one
// removes itself (its object stays). The service's completion may arrive on any thread: the
// manager always hands it to the main thread (engine::MainThreadQueue) before touching anything.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/device/analytics.hpp"
#include "engine/event.hpp"
#include "engine/object.hpp"
#include "foundation/consent/gdpr.hpp"

namespace foundation {

// One queued event: its name, the name of its one parameter and the parameter's value.
struct AnalyticsEvent {
    std::string str1_, str2_, str3_;
    AnalyticsEvent(std::string s1, std::string s2, std::string s3)
        : str1_(std::move(s1)), str2_(std::move(s2)), str3_(std::move(s3)) {}
};

class AnalyticsInitialized : public engine::Event<> {
public:
    AnalyticsInitialized() : engine::Event<>("analytics ready") {}
};

class AnalyticsManager : public engine::Component {
public:
    static inline engine::Handle<AnalyticsManager> Instance;
    static AnalyticsInitialized& OnAnalyticsInitialized();

    bool isAnalyticsReady_ = false;
    std::vector<AnalyticsEvent> eventList;

    // An event with one text parameter: sent at once when ready and allowed, else queued
    // (dropped when consent was declined).
    void LogAnalyticsEvent(std::string text1, std::string text2, std::string text3);
    // An event with one to three text parameters, sent only when ready and allowed; other
    // counts, or an early call, send nothing.
    void LogAnalyticsEventMultiParam(std::string evento, const std::vector<std::pair<std::string, std::string>>& paramameters);
    bool IsAnalyticsReady() const { return isAnalyticsReady_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void InitAnalytics();
    void SendLogEvent(const std::string (&parameters)[3]);
    void DependenciesChecked(engine::DependencyStatus status);
    void OnConsent(ConsentAnswer answer);
    void SendQueue();
    int consentSubscription_ = 0;
    bool checkStarted_ = false;
};

void RegisterAnalyticsTypes();

}  // namespace foundation
