/*
 * Passes what the message dispatcher asks of the shell to the part that does it: logging to the
 * scene controllers, cursor and tracking to the service hooks, storage to the local store, and
 * promotion notices to the current controller or the views. These methods keep no state and look
 * their target up on each call, so they follow a scene change without being told.
 */
#include "shell/controller/DispatcherServices.h"

#include "messages/common/CommonMessage/DealList.h"
#include "messages/common/CommonMessage/InviteBounsResponse.h"
#include "messages/common/CommonMessage/MegaBonusNotifDetails.h"
#include "shell/controller/ControllerServices.h"
#include "shell/controller/ParentController.h"
#include "shell/controller/SceneViews.h"
#include "shell/state/GameConstants.h"
#include "shell/util/CommonUtility.h"
#include "shell/util/LocalStorageUtility.h"

namespace shell {

void DispatcherServices::showLog(const std::string& text) {
    // The qualified name reaches the controllers' static log; an unqualified call would find this
    // method and recurse. That log also writes nothing on a production server.
    ParentController::showLog(text);
}

void DispatcherServices::setBusyCursor(bool on) {
    ControllerServices::instance().busyCursor(on);
}

void DispatcherServices::trackAction(const CommonLibrary::TrackingEvent& event) {
    ControllerServices::instance().track(event);
}

std::string DispatcherServices::getStringValue(std::string_view name) {
    return LocalStorageUtility::getStringValue(name);
}

std::int32_t DispatcherServices::getIntValue(std::string_view name) {
    return LocalStorageUtility::getIntValue(name);
}

bool DispatcherServices::getBooleanValue(std::string_view name) {
    return LocalStorageUtility::getBooleanValue(name);
}

void DispatcherServices::storeLocally(std::string_view name, std::string_view value) {
    LocalStorageUtility::storeLocally(name, value);
}

void DispatcherServices::storeLocally(std::string_view name, std::int32_t value) {
    LocalStorageUtility::storeLocally(name, value);
}

// Text must come as a string or string_view: a bare character pointer would pick this overload,
// since the built-in conversion to bool ranks above the one to string_view.
void DispatcherServices::storeLocally(std::string_view name, bool value) {
    LocalStorageUtility::storeLocally(name, value);
}

// The attribution and rewarded-video services come with the platform services.
void DispatcherServices::showToastOfSuccessfulInvite(const CommonMessage::InviteBounsResponse& message) {
    // With no controller the notice is dropped, not kept for the next one.
    if (ParentController* controller = ParentController::Instance())
        controller->ShowToastOfSuccessfulInvite(message);
}

void DispatcherServices::setMegaBonusNotifications(const CommonMessage::MegaBonusNotifDetails& message) {
    if (ParentController* controller = ParentController::Instance())
        controller->setMegaBonusNotifications(message);
}

void DispatcherServices::cancelMegaBonusStartNotif() {
    // The kind must match the one ParentController::setMegaBonusNotifications schedules under.
    if (SceneViews* views = ControllerServices::instance().views)
        views->cancelMegaBonusReminder(GameConstants::MegaBonus_IntroNoti);
}

void DispatcherServices::cancelMegaBonusCollectNotif() {
    if (SceneViews* views = ControllerServices::instance().views)
        views->cancelMegaBonusReminder(GameConstants::MegaBonus_Collect);
}

void DispatcherServices::onContextualDealList(const CommonMessage::DealList& message) {
    if (ParentController* controller = ParentController::Instance())
        controller->onContextualDealList(message);
}

}  // namespace shell
