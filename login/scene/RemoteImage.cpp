/*
 * Fetches an image over HTTP and shows it in a widget. The request handler works in order:
 * transport failure, decoding, then the widget, whose reference is looked up when the answer
 * arrives rather than when the request starts. Failures before the widget is looked up go to the
 * caller's callback with an error text.
 */
#include "login/scene/RemoteImage.h"

#include <memory>
#include <span>

#include "engine/HttpClient.h"
#include "engine/HttpRequest.h"
#include "engine/Image.h"
#include "engine/ImageCodec.h"
#include "engine/Sprite.h"
#include "login/LoginServices.h"

namespace login {

std::shared_ptr<engine::HttpRequest> RemoteImage::load(const std::string& url,
                                                       engine::Ref<engine::Image> target, Done done,
                                                       Options options) {
    engine::HttpClient* http = LoginServices::instance().http;
    if (!http) {
        if (done)
            done(false, "no HTTP client");
        return nullptr;
    }
    engine::HttpHandlers handlers;
    handlers.done = [target, done, options](const engine::HttpRequest& request) {
        if (!request.succeeded()) {
            if (done)
                done(false, request.error());
            return;
        }
        auto decoded = engine::ImageCodec::decode(std::span<const uint8_t>(request.body()));
        if (!decoded) {
            if (done)
                done(false, decoded.error());
            return;
        }
        // Looked up late because the widget may go away during the download; in that case the
        // callback is not called either.
        engine::Image* image = target.get();
        if (!image)
            return;
        auto texture = std::make_shared<const engine::Texture>(std::move(decoded.value()));
        image->setSprite(
            engine::Sprite::wholeTexture("downloaded", std::move(texture), {options.pivotX, options.pivotY}));
        if (done)
            done(true, {});
    };
    engine::HttpOptions httpOptions;
    httpOptions.totalTimeoutSeconds = 30;
    // 8 shifted left by 20 bits is 8,388,608 bytes, or 8 MiB.
    httpOptions.maxBytes = 8u << 20;
    return http->get(url, std::move(handlers), httpOptions);
}

}  // namespace login
