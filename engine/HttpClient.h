#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/HttpRequest.h"

namespace engine {

// Starts HTTP requests; handlers run on the main thread. Only http and https addresses are
// fetched; anything else fails without touching the network.
class HttpClient {
  public:
    virtual ~HttpClient() = default;

    virtual std::shared_ptr<HttpRequest> get(std::string url, HttpHandlers handlers,
                                             HttpOptions options = {}) = 0;
    // Writes the body to target (through a temporary file beside it, renamed on success);
    // nothing else on disk is touched.
    virtual std::shared_ptr<HttpRequest> download(std::string url, std::filesystem::path target,
                                                  HttpHandlers handlers, HttpOptions options = {}) = 0;

    // True for "http://host..." and "https://host..." (any letter case) without spaces or control bytes.
    static bool isWebUrl(std::string_view url);
};

}  // namespace engine
