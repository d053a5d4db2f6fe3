/*
 * Checks a typed year of birth and, on a pass, runs an action chosen by the gate's class. Keys go
 * through ParentalGateKey::Press to PutChar and CheckSolution; a deciding entry calls
 * CloseNumeros, and a pass then calls the virtual OnParentalGatePassed. The label's text and
 * closing_ steer all this: while closing_ is set, keys are ignored and a routine is waiting to
 * hide the object. ParentalGateButton::Open and ParentalGateOpenLink::ShowFor find or create a
 * gate, give it its target and then call Show.
 */
#include "learners/parents/parental_gate.hpp"

#include <algorithm>
#include <cctype>

#include "engine/device/device.hpp"
#include "engine/document.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/motion/animator.hpp"
#include "engine/resources.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/selectable.hpp"
#include "foundation/audio/audio_controller.hpp"
#include "foundation/scene_loader.hpp"

namespace learners {

void ParentalController::OnEnable() {
    if (!closing_ && solution) solution->SetText("");
}

void ParentalController::Show() {
    if (closing_) {
        // Otherwise the pending routine would hide the gate just after it was shown again.
        StopRoutine(closeRoutine_);
        closing_ = false;
    }
    if (solution) solution->SetText("");
    gameObject().SetActive(true);
}

void ParentalController::PutChar(int i) {
    if (closing_) return;  // the fourth digit has decided; the gate is on its way out
    if (!solution) throw std::logic_error("ParentalController: no solution label to type into");
    solution->SetText(solution->GetText() + std::to_string(i));
    CheckSolution();
}

void ParentalController::CheckSolution() {
    if (!solution) throw std::logic_error("ParentalController: no solution label to judge");
    std::string s = solution->GetText();
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    if (s.find('_') != std::string::npos) return;

    bool digits = !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
    // At most four digits keeps std::stoi from throwing. Shorter entries are tested too but give
    // ages far above 100: in 2025, "200" gives 1825 and waits, "2007" gives 18 and passes, "2008"
    // gives 17 and closes.
    if (digits && s.size() <= 4) {
        int year = std::stoi(s);
        int thisYear = engine::Engine::Current().clock().Now().year;
        int age = thisYear - year;
        if (age >= kMinAge && age <= kMaxAge) {
            isAdult = true;
            // Closing comes first, so the entry is emptied and further keys are refused before the
            // action runs.
            CloseNumeros();
            OnParentalGatePassed();
            return;
        }
    }
    // Four or more characters decide; a text that is not digits can never pass, so it closes too.
    if (s.size() >= 4 || (!s.empty() && !digits)) CloseNumeros();
}

// A second call while closing repeats the trigger and the emptying but starts no second routine,
// so the first delay stands.
void ParentalController::CloseNumeros() {
    if (auto* anim = _animNumeros.Get()) anim->SetTrigger("CloseTrigger");
    if (solution) solution->SetText("");
    if (closing_) return;
    closing_ = true;
    closeRoutine_ = StartRoutine(DisableLater());
}

engine::Routine ParentalController::DisableLater() {
    co_await engine::WaitSeconds(kCloseDelay);
    // Cleared before hiding, so that a gate enabled again without Show empties its label and takes
    // keys.
    closing_ = false;
    Disable();
}

void ParentalController::Disable() { gameObject().SetActive(false); }

void ParentalController::OnParentalGatePassed() {
    auto* loader = foundation::SceneLoader::Ref();
    if (!loader) {
        engine::Log::Error("ParentalController: no scene loader to open the parents' area with");
        return;
    }
    StudentsMenu::OpenNextOn(parentsPanel);
    loader->GoToScene(foundation::SceneType::PARENTS_MENU, false);
}

void ParentalGateUnlockExercise::OnParentalGatePassed() {
    if (auto* target = activateOnGatePass.Get())
        target->SetActive(true);
    else
        engine::Log::Error("ParentalGateUnlockExercise: no object to show on a pass");
}

void ParentalGateOpenLink::OnParentalGatePassed() {
    // A moved-from string has unspecified content, hence the clear that follows. A second pass
    // with no new address ends in the log.
    std::string target = std::move(address);
    address.clear();  // one pass opens one address
    if (target.empty()) {
        engine::Log::Error("ParentalGateOpenLink: passed with no address to open");
        return;
    }
    engine::Device::OpenURL(target);
}

ParentalGateOpenLink* ParentalGateOpenLink::ShowFor(const std::string& address, engine::Component& from) {
    auto* canvas = from.gameObject().GetComponentInParent<engine::ui::Canvas>();
    if (!canvas) {
        engine::Log::Error("ParentalGateOpenLink: " + from.gameObject().path() +
                           " is not on a canvas, so there is no screen to show the gate on; the link is not opened");
        return nullptr;
    }
    engine::Transform& screen = canvas->rootCanvas()->transform();
    // The gate shown for an earlier link on this screen serves again.
    ParentalGateOpenLink* gate = nullptr;
    // Hidden gates are included, since a closed gate is inactive. If several are alive, the last
    // one is taken.
    for (auto* g : screen.gameObject().GetComponentsInChildren<ParentalGateOpenLink>(true))
        if (g->Alive()) gate = g;
    if (!gate) {
        auto tmpl = engine::Engine::Current().resources().Load<engine::Template>(kTemplatePath);
        if (!tmpl || !tmpl->root) {
            engine::Log::Error(std::string("ParentalGateOpenLink: the gate's template ") + kTemplatePath +
                               " could not be loaded; the link is not opened");
            return nullptr;
        }
        engine::GameObject* copy = screen.gameObject().world()->Instantiate(*tmpl->root, &screen);
        // The template's gate opens the grown-ups' area: this one takes its place, with the
        // same label and animator. The keys and the close button find the gate above them
        // when pressed.
        ParentalController* plain = copy->GetComponentInChildren<ParentalController>(true);
        engine::GameObject* host = plain ? &plain->gameObject() : copy;
        // Both handles are copied out before the plain controller is destroyed. It goes at once so
        // that keys looking upward for a ParentalController find only the new gate.
        auto solution = plain ? plain->solution : engine::Handle<engine::ui::Text>{};
        auto animator = plain ? plain->_animNumeros : engine::Handle<engine::Animator>{};
        if (plain) copy->world()->DestroyImmediate(plain);
        gate = host->AddComponent<ParentalGateOpenLink>();
        gate->solution = solution;
        gate->_animNumeros = animator;
    }
    gate->gameObject().transform().SetAsLastSibling();
    // Replaced on each call, so a reused gate opens the latest address.
    gate->address = address;
    gate->Show();
    return gate;
}

void ParentalGateKey::Awake() {
    if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.AddListener([this] { Press(); }, this);
}

void ParentalGateKey::Press() {
    // An assigned gate wins. The lookup upward is done at each press, so it also finds a
    // controller that ShowFor put in after the copy was made.
    ParentalController* target = gate.Get();
    if (!target) target = gameObject().GetComponentInParent<ParentalController>();
    if (!target) throw std::logic_error("ParentalGateKey: no gate above key " + std::to_string(digit));
    target->PutChar(digit);
}

void ParentalGateClose::Awake() {
    auto* button = GetComponent<engine::ui::Button>();
    if (!button) return;
    button->onClick.AddListener(
        [this] {
            if (auto* gate = gameObject().GetComponentInParent<ParentalController>()) gate->CloseNumeros();
        },
        this);
}

void ParentalGateButton::Awake() {
    if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.AddListener([this] { Open(); }, this);
}

void ParentalGateButton::Open() {
    // The copy is remembered in gate, and later clicks show it again. With no canvas above the
    // button it is made without a parent.
    if (!gate && gateTemplate && gateTemplate->root) {
        auto* canvas = gameObject().GetComponentInParent<engine::ui::Canvas>();
        engine::Transform* parent = canvas ? &canvas->rootCanvas()->transform() : nullptr;
        engine::GameObject* copy = gameObject().world()->Instantiate(*gateTemplate->root, parent);
        copy->transform().SetAsLastSibling();
        gate = copy->GetComponentInChildren<ParentalController>(true);
    }
    if (!gate) throw std::logic_error("ParentalGateButton: no gate to show (set gate or gateTemplate)");
    foundation::AudioController::PlayListAudioClip(foundation::AudioController::AudioTypes::BotonMenu);
    // Written at every click, because buttons that share a gate may ask for different panels.
    gate->parentsPanel = parentsPanel;
    gate->Show();
}

}  // namespace learners
