/*
 * Decides on creation whether the consent window is needed and turns every outcome into a stored
 * answer. Awake calls DisplayGDPR, which hides the window if the question is settled, shows it in
 * a listed country, or else records NotRequired at once. The accept and close buttons and the
 * not-required case all end in Answer, which stores the result, hides the window and raises the
 * event. StoredAnswer and AnalyticsAllowed are static and read the preferences on each call, so
 * they need no GDPR component.
 */
#include "foundation/consent/gdpr.hpp"

#include <array>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/registry.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"
#include "foundation/language_controller.hpp"
#include "foundation/services/external_links.hpp"

namespace foundation {

namespace {
// The European Union (Czech Republic included), Iceland, Liechtenstein and Norway of the
// European Economic Area, and the United Kingdom.
constexpr std::array<std::string_view, 31> kCountries = {
    "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT", "LV",
    "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "GB", "IS", "LI", "NO",
};

// These strings are what the preferences hold and what StoredAnswer compares with. If one is
// changed, answers already stored under the old name are no longer recognised and fall to the
// guess by country.
constexpr std::string_view AnswerName(ConsentAnswer a) {
    switch (a) {
        case ConsentAnswer::Accepted: return "accepted";
        case ConsentAnswer::Declined: return "declined";
        case ConsentAnswer::NotRequired: return "not_required";
        case ConsentAnswer::Open: break;
    }
    return "";
}

// Null while no engine is current; callers must check. StoredAnswer then reports Open, so
// analytics stays off.
engine::Preferences* Prefs() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? &e->prefs() : nullptr;
}
}  // namespace

std::span<const std::string_view> GDPR::Countries() { return kCountries; }

bool GDPR::isEu(std::string_view code) {
    for (auto c : kCountries)
        if (c == code) return true;
    return false;
}

// Created on first use and shared by the whole program, so a listener can be added before a GDPR
// component exists.
ConsentEvent& GDPR::ConsentAnswered() {
    static ConsentEvent event;
    return event;
}

ConsentAnswer GDPR::StoredAnswer() {
    engine::Preferences* prefs = Prefs();
    if (!prefs || prefs->GetInt(kShownKey, 0) == 0) return ConsentAnswer::Open;
    const std::string answer = prefs->GetString(kAnswerKey, "");
    for (auto a : {ConsentAnswer::Accepted, ConsentAnswer::Declined, ConsentAnswer::NotRequired})
        if (answer == AnswerName(a)) return a;
    // Reached when the flag is set but the answer is missing or unknown: a device in "FR" then
    // counts as Declined, one in "US" as NotRequired.
    return isEu(engine::Device::LocaleCountry()) ? ConsentAnswer::Declined : ConsentAnswer::NotRequired;
}

bool GDPR::AnalyticsAllowed() {
    ConsentAnswer a = StoredAnswer();
    return a == ConsentAnswer::Accepted || a == ConsentAnswer::NotRequired;
}

void GDPR::Awake() { DisplayGDPR(); }

void GDPR::DisplayGDPR() {
    engine::Preferences* prefs = Prefs();
    // Checked before the country, so a settled question is not asked again when the device's
    // locale changes.
    if (prefs && prefs->GetInt(kShownKey, 0) != 0) {
        EnableGDPRWindow(false);
        return;
    }
    if (IsUserInEurope()) {
        engine::Log::Info("USER IS IN EUROPE");
        EnableGDPRWindow(true);
        // The splash's timed switch must not take the unanswered window away.
        engine::GameObject* root = &gameObject();
        while (root->parent()) root = root->parent();
        // If the root is already persistent, keptAcrossLoads_ stays false and Answer will not
        // destroy an object that was not made persistent here.
        if (root->sceneHandle() != engine::kPersistentScene) {
            root->world()->DontDestroyOnLoad(root);
            keptAcrossLoads_ = true;
        }
        return;
    }
    engine::Log::Info("USER IS NOT IN EUROPE");
    Answer(ConsentAnswer::NotRequired);
}

// Also leaves the country found in localeCountry. With no country the result is false, and
// DisplayGDPR goes on to record NotRequired.
bool GDPR::IsUserInEurope() {
    localeCountry = GetLocaleCode();
    return localeCountry && isEu(*localeCountry);
}

std::optional<std::string> GDPR::GetLocaleCode() {
    engine::Log::Info("GETTING_LOCALE_INFO");
    // A desktop has no locale object to ask: the country of the POSIX locale stands in for it.
    std::string country = engine::Device::LocaleCountry();
    engine::Log::Info("COUNTRY IN LOCALE: " + (country.empty() ? std::string("NULL") : country));
    engine::Log::Info("LOCALE COUNTRY: " + (country.empty() ? std::string("NULL") : country));
    if (country.empty()) return std::nullopt;
    return country;
}

// Texts are filled in before the window is activated, and only when it is to be shown. Any of the
// handles may be empty; shown_ changes regardless, so it tells what was last requested.
void GDPR::EnableGDPRWindow(bool enable) {
    if (enable) SetGDPRTexts();
    if (auto* curtain = blackCurtain.Get()) curtain->SetEnabled(enable);
    if (auto* window = GDPRWindow.Get()) window->SetActive(enable);
    shown_ = enable;
}

void GDPR::SetGDPRTexts() {
    const Language system = engine::Device::Language();
    engine::Log::Info("SETTING GDPR WINDOWS TEXTS TO: " + std::string(engine::SystemLanguageName(system)));
    // The device's own language, not the app's: the question concerns the device's owner.
    Language lang = Language::English;
    // Any other device language, German for instance, leaves the English default in place.
    for (Language l : {Language::French, Language::Italian, Language::Portuguese, Language::Spanish})
        if (system == l) lang = l;
    const LanguageTable& table = LanguageController::Table();
    // A second fallback, for a table that lacks the chosen language.
    if (!table.Has(lang)) lang = Language::English;
    std::string statement = table.Text(kStatementTextId, lang);
    const std::string& words = table.Text(kLinkWordsTextId, lang);
    // An empty reason means the address can be opened. It is then written as the link's id, which
    // is what OpenHyperlinks reads back through LinkId and opens on a click.
    if (auto why = engine::Device::UrlRefusal(privacyPolicyUrl); why.empty()) {
        statement += "<link=\"" + privacyPolicyUrl + "\"><color=blue>" + words + "</color></link>";
    } else {
        engine::Log::Error("GDPR on " + gameObject().path() + ": the privacy policy address \"" + privacyPolicyUrl +
                           "\" cannot be opened (" + why + "); the statement shows no link");
        statement += words;
    }
    if (auto* text = GDPRText.Get()) text->SetText(statement);
    if (auto* button = acceptButtonText.Get()) button->SetText(table.Text(kAcceptTextId, lang));
}

void GDPR::AcceptGDPR() { Answer(ConsentAnswer::Accepted); }
void GDPR::CancelGDPR() { Answer(ConsentAnswer::Declined); }

// The answer is stored before the event is raised, so a listener that calls AnalyticsAllowed
// already gets the new result. A failed save is only logged; the window still closes and listeners
// are still told.
void GDPR::Answer(ConsentAnswer answer) {
    if (engine::Preferences* prefs = Prefs()) {
        prefs->SetInt(kShownKey, 1);
        prefs->SetString(kAnswerKey, std::string(AnswerName(answer)));
        if (!prefs->Save()) engine::Log::Error("GDPR: the consent answer could not be saved; it is asked again next time");
    }
    EnableGDPRWindow(false);
    ConsentAnswered().Invoke(answer);
    // Comes last because it destroys the whole tree this component sits in. A root that was not
    // kept by DisplayGDPR is left alone.
    if (keptAcrossLoads_) {
        engine::GameObject* root = &gameObject();
        while (root->parent()) root = root->parent();
        engine::Destroy(root);
    }
}

void GDPR::OpenPrivacyPolicy() { ExternalLinks::Open(privacyPolicyUrl, *this); }

namespace {
// The GDPR component above a button of the window, or an error.
GDPR& GdprAbove(engine::Component& button) {
    GDPR* gdpr = button.gameObject().GetComponentInParent<GDPR>();
    if (!gdpr) throw std::logic_error("no GDPR component above " + button.gameObject().path());
    return *gdpr;
}
// Does nothing on an object without a Button. The GDPR component is looked up at each click, not
// in Awake, so it does not matter which of them wakes first.
template <class F>
void OnClick(engine::Component& c, F action) {
    if (auto* button = c.GetComponent<engine::ui::Button>())
        button->onClick.AddListener([&c, action] { action(GdprAbove(c)); }, &c);
}
}  // namespace

void GDPRAcceptButton::Awake() {
    OnClick(*this, [](GDPR& g) { g.AcceptGDPR(); });
}
void GDPRCloseButton::Awake() {
    OnClick(*this, [](GDPR& g) { g.CancelGDPR(); });
}
void GDPRPrivacyPolicyButton::Awake() {
    OnClick(*this, [](GDPR& g) { g.OpenPrivacyPolicy(); });
}

// The registered names are separate strings, so renaming a member does not rename its field.
// localeCountry is not registered, since it is found at run time.
void RegisterConsentTypes() {
    auto& reg = engine::TypeRegistry::Get();
    reg.Register<GDPR>("GDPR", [](engine::TypeBuilder<GDPR>& b) {
        b.Field("blackCurtain", &GDPR::blackCurtain)
            .Field("GDPRWindow", &GDPR::GDPRWindow)
            .Field("acceptButtonText", &GDPR::acceptButtonText)
            .Field("GDPRText", &GDPR::GDPRText)
            .Field("privacyPolicyUrl", &GDPR::privacyPolicyUrl);
    });
    reg.Register<GDPRAcceptButton>("GDPRAcceptButton");
    reg.Register<GDPRCloseButton>("GDPRCloseButton");
    reg.Register<GDPRPrivacyPolicyButton>("GDPRPrivacyPolicyButton");
}

}  // namespace foundation
