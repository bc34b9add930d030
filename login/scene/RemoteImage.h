#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Object.h"

namespace engine {
class HttpRequest;
class Image;
}  // namespace engine

namespace login {

// Downloads a picture and puts it into an image widget: decoded from PNG or JPEG into a sprite of
// the whole texture. The result arrives on the main thread; an image destroyed meanwhile is left
// alone.
class RemoteImage {
  public:
    struct Options {
        // Where the sprite's pivot sits (the lower-left corner for profile pictures).
        float pivotX = 0.5f, pivotY = 0.5f;
    };
    using Done = std::function<void(bool loaded, const std::string& error)>;

    // Null when there is no HTTP client; an address that is not http or https fails through done.
    static std::shared_ptr<engine::HttpRequest> load(const std::string& url,
                                                     engine::Ref<engine::Image> target, Done done,
                                                     Options options);
    static std::shared_ptr<engine::HttpRequest> load(const std::string& url,
                                                     engine::Ref<engine::Image> target, Done done) {
        return load(url, std::move(target), std::move(done), Options{});
    }
};

}  // namespace login
