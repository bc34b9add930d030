#pragma once

#include <memory>
#include <string>

#include "login/flow/LoginFlowPort.h"
#include "login/scene/LoginSceneViews.h"

namespace CommonLibrary {
class MessageHandler;
}
namespace shell {
class DisconnectionPopupHost;
}
namespace engine {
class Engine;
class HttpClient;
class Templates;
}  // namespace engine

namespace login {

class SocialSdk;

// The login of one run, wired into the client: the sign-in scene, the login's templates, the
// configuration downloader kept across scenes, the dispatcher's road to the login flow, the
// scene views with the login's notices, and the hooks through which the shell, the controllers
// and the platform services reach the login (and the login reaches the native bridge, tracking
// and attribution). Make it before the boot scene is loaded; let it go after the engine.
class LoginModule {
  public:
    struct Options {
        // The asset server of the custom-message configuration, its images and the downloaded
        // bundles, with its scheme; empty keeps the deployment's hosts.
        std::string assetHost;
        // The social SDK; none uses the desktop stand-in, which reports itself unavailable.
        SocialSdk* socialSdk = nullptr;
    };

    LoginModule(engine::Engine& engine, engine::Templates& templates, engine::HttpClient& http,
                Options options);
    ~LoginModule();
    LoginModule(const LoginModule&) = delete;
    LoginModule& operator=(const LoginModule&) = delete;

    // What the dispatcher hands login frames and connection steps to.
    CommonLibrary::LoginFlowSink& flowSink() { return port_; }
    // The login's role of the scene controllers' views.
    LoginSceneViews& notices() { return views_; }

    // The sign-in scene.
    static void registerScenes(engine::Engine& engine);
    // The dispatcher's disconnection popup, made when the connection first drops.
    void attachDispatcher(CommonLibrary::MessageHandler& dispatcher);

  private:
    void fillHooks(engine::HttpClient& http);

    LoginFlowPort port_;
    LoginSceneViews views_;
    std::unique_ptr<SocialSdk> desktopSdk_;
    std::unique_ptr<shell::DisconnectionPopupHost> popupHost_;
};

}  // namespace login
