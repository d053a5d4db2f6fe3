// The one way the app opens an address outside itself (the privacy policy, the cross-promotion
// link, the store page): the address must be one the device may open (http, https or the store
// scheme, see engine::Device::UrlRefusal; "DEFAULT" and anything else are refused and logged),
// store addresses become the store's web page on a desktop, and a grown-up must pass the
// parental gate before the browser opens.
//
// The parental gate lives in the learners layer, above this one: it connects itself at start-up
// through SetGuard. Without a gate nothing is opened (an error says so), so a child can never
// reach the web from a build that forgot to connect it.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Component;
}

namespace foundation {

class ExternalLinks {
public:
    static constexpr std::string_view kStoreScheme = "market://details?id=";
    static constexpr std::string_view kStoreWebPage = "https://play.google.com/store/apps/details?id=";

    // Shows the gate over `from`'s screen and opens `address` (already checked) once it is passed.
    using Guard = std::function<void(const std::string& address, engine::Component& from)>;
    static void SetGuard(Guard guard);
    static bool HasGuard();

    // The address a desktop opens for `address`: store addresses of an application become its
    // web page; other store addresses give "" (nothing to open); the rest is kept as it is.
    static std::string DesktopAddress(std::string_view address);

    // Checks the address, maps it for the desktop and hands it to the gate. True when the gate
    // was shown; false, with a warning or an error in the log, when nothing will be opened.
    static bool Open(std::string_view address, engine::Component& from);
};

}  // namespace foundation
