/*
 * Fetches the remote configuration once, downloads the picture it names and hands picture and link
 * to the buttons. The fetch result is posted to the main thread, where a routine reads the keys,
 * waits for the download and stores the results in the manager. Buttons read those fields through
 * Instance, either at once in OnEnable when loading has finished or later when OnRemoteConfigReady
 * is raised. The fields must therefore be complete before the event is invoked. Both button types
 * end in ExternalLinks::Open.
 */
#include "foundation/services/remote_config.hpp"

#include <map>

#include "engine/device/device.hpp"
#include "engine/device/image_download.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/main_thread.hpp"
#include "engine/resource_field.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/selectable.hpp"
#include "foundation/services/analytics_manager.hpp"
#include "foundation/services/external_links.hpp"

namespace foundation {

// Names the two key strings as nested fields, so a CrossPromoData can itself be registered as a
// field of the manager.
void RemoteConfigManager::CrossPromoData::Describe(engine::FieldList<CrossPromoData>& f) {
    f.Field("m_link", &CrossPromoData::m_link).Field("m_image", &CrossPromoData::m_image);
}

// The event is built on the first call and belongs to no manager, so a button can subscribe or
// unsubscribe whatever the manager's state.
RemoteConfigReady& RemoteConfigManager::OnRemoteConfigReady() {
    static RemoteConfigReady event;
    return event;
}

void RemoteConfigManager::Awake() {
    RemoteConfigManager* first = instance_.Get();
    if (first && first != this) {
        // Two managers would both fetch, and the later one's result (or its failure) could
        // replace what the buttons show: the first one serves the whole process.
        engine::Log::Info("RemoteConfigManager on " + gameObject().path() + ": the one on " +
                          first->gameObject().path() + " already serves; this one removes itself");
        // Set before the destroy so that OnEnable, should it still run for this component, neither
        // subscribes nor fetches. After DestroyImmediate no member may be touched, hence the
        // immediate return.
        duplicate_ = true;
        gameObject().world()->DestroyImmediate(this);
        return;
    }
    instance_ = handle<RemoteConfigManager>();
    gameObject().world()->DontDestroyOnLoad(&gameObject());
}

void RemoteConfigManager::OnEnable() {
    if (duplicate_) return;
    // An id of 0 means not subscribed; the test keeps a repeated enable from adding a second
    // listener.
    if (!readySubscription_)
        readySubscription_ = AnalyticsManager::OnAnalyticsInitialized().Add([this] { IniciarRemoteConfig(); }, this);
    // A manager created after the service became ready still gets its one fetch.
    AnalyticsManager* analytics = AnalyticsManager::Instance.Get();
    if (analytics && analytics->IsAnalyticsReady()) IniciarRemoteConfig();
}

// Clearing the id lets the next OnEnable subscribe again. fetchStarted_ stays set, so enabling the
// manager again does not start another fetch.
void RemoteConfigManager::OnDisable() {
    if (readySubscription_) AnalyticsManager::OnAnalyticsInitialized().Remove(readySubscription_);
    readySubscription_ = 0;
}

void RemoteConfigManager::IniciarRemoteConfig() {
    if (fetchStarted_) return;
    // Set before the request goes out, because both the event and the direct call in OnEnable can
    // lead here.
    fetchStarted_ = true;
    engine::Log::Info("initRemote");
    auto& service = engine::AnalyticsService();
    // Registered before the fetch so that a key without a remote value reads as kDefault, which
    // CargarRemoteConfigCross tests for.
    service.SetDefaults({{m_crossPromo_Android.m_image, kDefault},
                         {m_crossPromo_Android.m_link, kDefault},
                         {m_crossPromo_iOS.m_image, kDefault},
                         {m_crossPromo_iOS.m_link, kDefault}});
    // The callback holds a handle instead of this, since the manager may be destroyed while the
    // fetch runs. The handle is resolved inside the posted job, on the main thread, just before
    // use.
    engine::Handle<RemoteConfigManager> self = handle<RemoteConfigManager>();
    service.FetchAndActivate([self](const engine::FetchResult& result) {
        engine::MainThreadQueue::Shared().Post([self, result] {
            if (RemoteConfigManager* m = self.Get()) m->FetchComplete(result);
        });
    });
}

void RemoteConfigManager::FetchComplete(const engine::FetchResult& fetchTask) {
    if (fetchTask.outcome != engine::TaskOutcome::Completed) return;
    if (!gameObject().activeInHierarchy()) return;  // a hidden manager loads nothing
    StartRoutine(CargarRemoteConfigCross());
}

engine::Routine RemoteConfigManager::CargarRemoteConfigCross() {
    auto& service = engine::AnalyticsService();
    m_cross_promo_imgURL = service.GetString(m_crossPromo_Android.m_image);
    if (m_cross_promo_imgURL == kDefault) co_return;  // nothing configured: the defaults stay

    struct Download {
        bool done = false;
        engine::DownloadedImage image;
    };
    // Shared by the routine and the download callback, so the callback still writes to live memory
    // if the routine has gone by then.
    auto download = std::make_shared<Download>();
    engine::DownloadImage(m_cross_promo_imgURL, engine::Handle<engine::Object>(&gameObject()),
                          [download](engine::DownloadedImage& image) {
                              // The image is moved in before done is set, because done is what
                              // lets the routine go on to read it.
                              download->image = std::move(image);
                              download->done = true;
                          });
    // Named, not a temporary of the co_await expression: GCC 12 mishandles the lifetime of
    // lambdas captured in temporaries there.
    engine::WaitUntil arrived([download] { return download->done; });
    co_await arrived;
    if (!download->image.ok()) co_return;  // logged by the download; the defaults stay

    std::shared_ptr<engine::render::Texture> texture = engine::MakeTexture(download->image);
    if (!texture) co_return;
    m_crossPromoSprite = std::make_shared<engine::render::Sprite>("cross_promo", texture, engine::Rect{}, 100.0f,
                                                                  engine::Vec2{0, 0});
    // Link and flag are stored before the event is raised: GetRemoteInfo runs inside Invoke,
    // returns early while the flag is false and copies the link as it stands.
    m_cross_promo_linkURL = service.GetString(m_crossPromo_Android.m_link);
    m_crossPromoInfoLoaded = true;
    OnRemoteConfigReady().Invoke();
}

// ---- RemoteButton --------------------------------------------------------------------------

void RemoteButton::Awake() {
    // An image already assigned is kept; the lookup on the same object only fills an empty handle.
    if (!img) img = engine::Handle<engine::ui::Image>(GetComponent<engine::ui::Image>());
    if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.AddListener([this] { PressButton(); }, this);
}

void RemoteButton::OnEnable() {
    RemoteConfigManager* manager = RemoteConfigManager::Instance();
    if (!manager) {
        engine::Log::Warning("RemoteButton on " + gameObject().path() +
                             ": no RemoteConfigManager is running; the button keeps its own picture and link");
        return;
    }
    // The event may already have been raised, so a button enabled late copies the stored result
    // directly and needs no subscription.
    if (manager->m_crossPromoInfoLoaded && manager->m_crossPromoSprite) {
        GetRemoteInfo();
        return;
    }
    if (!subscription_) subscription_ = RemoteConfigManager::OnRemoteConfigReady().Add([this] { GetRemoteInfo(); }, this);
    // A default that is missing on the manager leaves the button's own picture or link in place.
    if (auto* image = img.Get(); image && manager->m_defaultCrossPromoImage_Android)
        image->sprite = manager->m_defaultCrossPromoImage_Android;
    if (!manager->m_defaultCrossPromoLink_Android.empty()) link = manager->m_defaultCrossPromoLink_Android;
}

void RemoteButton::OnDisable() {
    if (subscription_) RemoteConfigManager::OnRemoteConfigReady().Remove(subscription_);
    subscription_ = 0;
}

void RemoteButton::GetRemoteInfo() {
    RemoteConfigManager* manager = RemoteConfigManager::Instance();
    // Checked again here because the manager can differ from the one seen in OnEnable, or be gone.
    // The link is then replaced even if the button has no image.
    if (!manager || !manager->m_crossPromoInfoLoaded || !manager->m_crossPromoSprite) return;
    if (auto* image = img.Get()) image->sprite = manager->m_crossPromoSprite;
    link = manager->m_cross_promo_linkURL;
}

void RemoteButton::PressButton() { ExternalLinks::Open(link, *this); }

// ---- RateUsButton --------------------------------------------------------------------------

std::string RateUsButton::StoreAddress() {
    return std::string(ExternalLinks::kStoreScheme) + engine::Device::ApplicationIdentifier();
}

void RateUsButton::Awake() {
    if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.AddListener([this] { TaskOnClick(); }, this);
}

void RateUsButton::TaskOnClick() { ExternalLinks::Open(StoreAddress(), *this); }

// ---- Registration --------------------------------------------------------------------------

void RegisterRemoteConfigTypes() {
    auto& reg = engine::TypeRegistry::Get();
    using M = RemoteConfigManager;
    // Only the keys and the defaults are registered; the downloaded sprite, the fetched addresses
    // and the loaded flag are runtime state.
    reg.Register<M>("RemoteConfigManager", [](engine::TypeBuilder<M>& b) {
        b.Field("m_crossPromo_Android", &M::m_crossPromo_Android)
            .Field("m_crossPromo_iOS", &M::m_crossPromo_iOS)
            .Field("m_defaultCrossPromoImage_Android", &M::m_defaultCrossPromoImage_Android)
            .Field("m_defaultCrossPromoLink_Android", &M::m_defaultCrossPromoLink_Android);
    });
    reg.Register<RemoteButton>("RemoteButton", [](engine::TypeBuilder<RemoteButton>& b) {
        b.Field("img", &RemoteButton::img).Field("link", &RemoteButton::link);
    });
    reg.Register<RateUsButton>("RateUsButton");
}

}  // namespace foundation
