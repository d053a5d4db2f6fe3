// Privacy consent. On the first start in a country of the consent list the GDPR component shows
// its window: a short statement on personal data in the device's language, with a link to the
// privacy policy, an accept button and a close button. The question is asked once per
// installation: "GDPR_SHOWN" = 1 once it was answered or was not needed, and "GDPR_ANSWER" says
// how ("accepted", "declined" or "not_required"). Closing the window is not consent: it records
// "declined". Analytics sends events only with "accepted" or "not_required" (AnalyticsAllowed).
//
// The window is shown while the splash goes on to the next screen, so while the question is
// open the component keeps its object across scene loads; once answered it removes it.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/device/device.hpp"
#include "engine/event.hpp"
#include "engine/object.hpp"

namespace engine::ui {
class Graphic;
class Text;
}  // namespace engine::ui

namespace foundation {

enum class ConsentAnswer { Open, Accepted, Declined, NotRequired };

// The consent-answered event (engine/event.hpp rules), raised once an answer is stored.
class ConsentEvent : public engine::Event<ConsentAnswer> {
public:
    ConsentEvent() : engine::Event<ConsentAnswer>("consent answered") {}
};

class GDPR : public engine::Component {
public:
    static constexpr const char* kShownKey = "GDPR_SHOWN";
    static constexpr const char* kAnswerKey = "GDPR_ANSWER";
    // Texts of the window: the statement, the words of its privacy-policy link, the button.
    static constexpr int kStatementTextId = 1001;
    static constexpr int kLinkWordsTextId = 1002;
    static constexpr int kAcceptTextId = 1003;
    static constexpr const char* kDefaultPrivacyPolicy = "https://earlymaths.org/privacy";

    engine::Handle<engine::ui::Graphic> blackCurtain;  // dims the screen behind the window
    engine::Handle<engine::GameObject> GDPRWindow;
    engine::Handle<engine::ui::Text> acceptButtonText;
    engine::Handle<engine::ui::Text> GDPRText;
    // The privacy-policy page, for the statement's link and OpenPrivacyPolicy.
    std::string privacyPolicyUrl = kDefaultPrivacyPolicy;
    // The device's locale country found by the last check; none when there was none.
    std::optional<std::string> localeCountry;

    // The countries whose users are asked: the European Union, the other states of the European
    // Economic Area, and the United Kingdom. Exact, case-sensitive two-letter codes.
    static std::span<const std::string_view> Countries();
    static bool isEu(std::string_view code);

    // What the store holds: Open while nothing was answered. A "GDPR_SHOWN" of 1 without an
    // answer (stored before answers were kept) counts as not required outside the list and as
    // declined inside it, since nobody can tell whether it was accepted.
    static ConsentAnswer StoredAnswer();
    static bool AnalyticsAllowed();
    static ConsentEvent& ConsentAnswered();

    // Decides, when the component is created, whether to show the window.
    void DisplayGDPR();
    void AcceptGDPR();  // records "accepted"
    void CancelGDPR();  // the close button: records "declined"
    // Opens the privacy policy (behind the parental gate).
    void OpenPrivacyPolicy();
    bool windowShown() const { return shown_; }

    void Awake() override;

private:
    bool IsUserInEurope();
    void EnableGDPRWindow(bool enable);
    void SetGDPRTexts();
    void Answer(ConsentAnswer answer);
    static std::optional<std::string> GetLocaleCode();
    bool shown_ = false;
    bool keptAcrossLoads_ = false;
};

// The close and accept buttons of the window call these through their Button.
class GDPRAcceptButton : public engine::Component {
public:
    void Awake() override;
};
class GDPRCloseButton : public engine::Component {
public:
    void Awake() override;
};
class GDPRPrivacyPolicyButton : public engine::Component {
public:
    void Awake() override;
};

void RegisterConsentTypes();

}  // namespace foundation
