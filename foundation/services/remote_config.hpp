// Cross-promotion from remote configuration. RemoteConfigManager waits for the analytics
// service to be ready (AnalyticsManager::OnAnalyticsInitialized), registers "DEFAULT" for its
// four keys, fetches and activates the remote values and, when a picture address is configured,
// downloads the picture (with the engine's limits on size, time and content) and raises
// OnRemoteConfigReady; every RemoteButton on screen then shows the picture and opens the
// configured link. Until then, and whenever nothing is configured (the default: nothing is
// fetched from the web unless a remote configuration address is set up), the buttons show the
// default picture and link set on the manager. RateUsButton opens the app's store page.
//
// Links open through ExternalLinks: checked, mapped for the desktop and behind the parental gate.
// Only the first manager (the Instance) subscribes and fetches; a second or late one removes
// itself, so it can never replace the picture the buttons show.
#pragma once
#include <memory>
#include <string>

#include "engine/device/analytics.hpp"
#include "engine/event.hpp"
#include "engine/object.hpp"
#include "engine/registry.hpp"
#include "engine/render/sprite.hpp"
#include "engine/routine.hpp"

namespace engine::ui {
class Image;
}

namespace foundation {

class RemoteConfigReady : public engine::Event<> {
public:
    RemoteConfigReady() : engine::Event<>("remote configuration ready") {}
};

class RemoteConfigManager : public engine::Component {
public:
    // One platform's two remote-configuration keys.
    struct CrossPromoData {
        std::string m_link;
        std::string m_image;
        static void Describe(engine::FieldList<CrossPromoData>& f);
    };
    static constexpr const char* kDefault = "DEFAULT";

    static RemoteConfigManager* Instance() { return instance_.Get(); }
    static RemoteConfigReady& OnRemoteConfigReady();

    CrossPromoData m_crossPromo_Android{"cross_promo_url_android", "cross_promo_img_android"};
    CrossPromoData m_crossPromo_iOS{"cross_promo_url_ios", "cross_promo_img_ios"};
    std::string m_cross_promo_imgURL;
    std::string m_cross_promo_linkURL;
    std::shared_ptr<engine::render::Sprite> m_defaultCrossPromoImage_Android;
    std::string m_defaultCrossPromoLink_Android;
    bool m_crossPromoInfoLoaded = false;
    std::shared_ptr<engine::render::Sprite> m_crossPromoSprite;

    // Starts the remote configuration (once per manager); the analytics readiness calls it.
    void IniciarRemoteConfig();
    bool fetchStarted() const { return fetchStarted_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FetchComplete(const engine::FetchResult& fetchTask);
    engine::Routine CargarRemoteConfigCross();
    static inline engine::Handle<RemoteConfigManager> instance_;
    int readySubscription_ = 0;
    bool fetchStarted_ = false;
    bool duplicate_ = false;
};

// The cross-promotion button: its image and the address a press opens.
class RemoteButton : public engine::Component {
public:
    engine::Handle<engine::ui::Image> img;  // the image on the same object when not set
    std::string link;

    // Opens `link` (through the parental gate).
    void PressButton();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void GetRemoteInfo();
    int subscription_ = 0;
};

// Opens the app's page in the store ("market://details?id=" and the application identifier;
// on a desktop the store's web page), through the parental gate.
class RateUsButton : public engine::Component {
public:
    void Awake() override;
    static std::string StoreAddress();

private:
    void TaskOnClick();
};

void RegisterRemoteConfigTypes();

}  // namespace foundation
