/*
 * Passes the dispatcher's notifications on to the singletons that handle them. The message bank
 * gets every text, while the tracker and the video-ad handler are looked up on each call and the
 * notification is dropped when there is none.
 */
#include "platform/PlatformDispatcherServices.h"

#include "platform/ads/VideoAdHandler.h"
#include "platform/attribution/AttributionTracker.h"
#include "platform/automation/MessageBank.h"

namespace platform {

void PlatformDispatcherServices::setSocketMessage(std::int32_t classID, const std::string& text) {
    MessageBank::instance().setSocketMessage(classID, text);
}

void PlatformDispatcherServices::trackReturningPlayer(std::int32_t dayReturnCount) {
    if (AttributionTracker* tracker = AttributionTracker::instance())
        tracker->trackReturningPlayer(dayReturnCount);
}

void PlatformDispatcherServices::showVideoCompleteResponse(
    const CommonMessage::AdvVideoCompleteResponse& message) {
    if (VideoAdHandler* handler = VideoAdHandler::instance())
        handler->ShowVideoCompleteResponse(message);
}

}  // namespace platform
