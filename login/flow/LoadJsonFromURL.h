#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "login/notices/CustomMessageDetails.h"
#include "shell/util/CommonData.h"

namespace engine {
class HttpRequest;
}

namespace login {

// Fetches the custom-message configuration from the asset server before any login, retrying a
// failed download twice, 0.2 s apart, each download cut short after 1.5 s, and tells its caller
// whether to show the custom message or go on. It lives across scene loads; the last
// configuration that arrived is kept for the popups and their tracking.
class LoadJsonFromURL : public engine::Component {
  public:
    using Dictionary = shell::CommonData::Dictionary;

    class JsonLoadedCallBackInterface {
      public:
        virtual ~JsonLoadedCallBackInterface() = default;
        virtual void JsonLoaded() = 0;
        virtual void JsonLoadFailed(const std::optional<Dictionary>& data) = 0;
        virtual void ShowCustomMsgPopup() = 0;
        virtual void ProceedToLoginScrn(const std::optional<Dictionary>& data) = 0;
    };

    static constexpr const char* CLASSNAME = "LoadJsonFromURL";
    static constexpr int32_t MAX_ATTEMPT = 3;
    static constexpr float delayVal = 0.2f;
    // Each download, connection included, gives up after this long: with three downloads and
    // the pauses between them, a host that never answers holds the sign-in back by under 5 s.
    static constexpr double ATTEMPT_TIMEOUT_SECONDS = 1.5;
    static constexpr const char* kConfigPath = "/custom_msg_config/json/qz_gp_custom_msg_config.json";
    static constexpr const char* kStagingConfigPath =
        "/custom_msg_config_staging/json/qz_gp_custom_msg_config.json";
    static constexpr const char* kImagePath = "/custom_msg_config/img/";
    static constexpr const char* kStagingImagePath = "/custom_msg_config_staging/img/";

    // Deployment settings: the rummy edition's asset host and the staging cloud-storage host, each
    // with its scheme ("https://host[:port]").
    static inline std::string ASSET_HOST = "https://assets.palvane.example";
    static inline std::string STAGING_HOST = "https://storage.palvane-staging.example";

    static LoadJsonFromURL* Instance() { return instance_.get(); }

    // The location fetched and the image base, by the server in use.
    static std::string JSON_FILE_URL();
    static std::string imageBaseUrl();

    // Starts fetching; without a live instance or an HTTP client the login goes on at once.
    static void loadJson(std::shared_ptr<JsonLoadedCallBackInterface> callback);
    // Asks for a retry.
    void tryAgain() { isTryAgain_ = true; }

    // The last configuration that arrived, none before.
    static const std::optional<CustomMessageDetails>& customMessageDetails() { return customMessageDetails_; }
    static void setCustomMessageDetails(std::optional<CustomMessageDetails> details) {
        customMessageDetails_ = std::move(details);
    }

    int32_t attemptCount() const { return attemptCount_; }
    bool isTryAgain() const { return isTryAgain_; }

  protected:
    void awake() override;
    void update(float dt) override;
    void onDestroy() override;

  private:
    void begin(std::shared_ptr<JsonLoadedCallBackInterface> callback);
    void downloadCompleted(const engine::HttpRequest& request);
    void tryLoadJson();
    void showLog(const std::string& text) const;

    static inline engine::Ref<LoadJsonFromURL> instance_;
    static inline std::optional<CustomMessageDetails> customMessageDetails_;

    int32_t attemptCount_ = 0;
    std::shared_ptr<JsonLoadedCallBackInterface> jsonLoadedCallBackVal_;
    // Handed to the callback; never filled.
    std::optional<Dictionary> data_;
    float delayTimer_ = 0;
    bool isTryAgain_ = false;
    std::shared_ptr<engine::HttpRequest> request_;
};

}  // namespace login
