/*
 * Takes in progress and the final result for one request; once it is done or cancelled, further
 * deliveries are ignored.
 */
#include "engine/HttpRequest.h"

namespace engine {

float HttpRequest::progress() const {
    if (done_)
        return 1.0f;
    if (!total_ || *total_ == 0)
        return 0.0f;
    const double p = double(bytes_) / double(*total_);
    return p > 1.0 ? 1.0f : float(p);
}

void HttpRequest::deliverProgress(uint64_t bytes, std::optional<uint64_t> total) {
    if (done_ || cancelled_)
        return;
    bytes_ = bytes;
    total_ = total;
    if (handlers_.progress)
        handlers_.progress(*this);
}

void HttpRequest::deliverDone(int status, std::string error, std::vector<uint8_t> body) {
    if (done_ || cancelled_)
        return;
    done_ = true;
    status_ = status;
    error_ = std::move(error);
    // A finished GET counts its actual body, while a download keeps the last reported count.
    if (error_.empty())
        bytes_ = kind_ == Kind::Get ? body.size() : bytes_;
    body_ = std::move(body);
    // Both handlers are cleared before the call, which releases what the progress handler
    // captured.
    auto done = std::move(handlers_.done);
    handlers_ = {};
    if (done)
        done(*this);
}

}  // namespace engine
