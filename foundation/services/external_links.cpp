/*
 * Hands links to an installed guard instead of opening them itself. Open checks the address, turns
 * a store address into its web page, checks the result and passes it on with the component it came
 * from. Every refusal is logged with that component's object path and returns false, while true
 * means only that the guard was called.
 */
#include "foundation/services/external_links.hpp"

#include <cctype>

#include "engine/device/device.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"

namespace foundation {

namespace {
// A static inside the function exists from its first use, so SetGuard works however early it is
// called. It starts empty.
ExternalLinks::Guard& GuardSlot() {
    static ExternalLinks::Guard guard;
    return guard;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    // The casts matter: tolower is undefined for negative values, which a plain char can hold.
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}
}  // namespace

void ExternalLinks::SetGuard(Guard guard) { GuardSlot() = std::move(guard); }
bool ExternalLinks::HasGuard() { return static_cast<bool>(GuardSlot()); }

std::string ExternalLinks::DesktopAddress(std::string_view address) {
    if (!StartsWithNoCase(address, "market:")) return std::string(address);
    // An empty result means a store address with no web page. Case is ignored in the match, but
    // the text after the prefix is kept exactly.
    if (!StartsWithNoCase(address, kStoreScheme) || address.size() == kStoreScheme.size()) return "";
    return std::string(kStoreWebPage) + std::string(address.substr(kStoreScheme.size()));
}

bool ExternalLinks::Open(std::string_view address, engine::Component& from) {
    const std::string where = from.gameObject().path();
    if (auto why = engine::Device::UrlRefusal(address); !why.empty()) {
        engine::Log::Warning("External link on " + where + ": not opened: " + why);
        return false;
    }
    std::string target = DesktopAddress(address);
    if (target.empty()) {
        engine::Log::Warning("External link on " + where +
                             ": a store address without an application (market://details?id=...) has no web page "
                             "on this computer; nothing is opened");
        return false;
    }
    // The guard receives the rewritten target and not the original text, so the target has to pass
    // the same check.
    if (auto why = engine::Device::UrlRefusal(target); !why.empty()) {
        engine::Log::Warning("External link on " + where + ": not opened: " + why);
        return false;
    }
    auto& guard = GuardSlot();
    if (!guard) {
        engine::Log::Error("External link on " + where +
                           ": no parental gate is connected (ExternalLinks::SetGuard at start-up); the link is not opened");
        return false;
    }
    guard(target, from);
    return true;
}

}  // namespace foundation
