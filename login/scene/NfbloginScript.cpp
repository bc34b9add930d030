/*
 * Lays out the limit notice, fills it with the server's texts and fetches the player's picture
 * when the popup opens. setData has to run before the opening, since startPopupOpen builds the
 * address from the stored id. The address is remembered as the latest request, and the download's
 * callback compares against it before it touches the image.
 */
#include "login/scene/NfbloginScript.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "login/social/FacebookConnection.h"
#include "messages/common/CommonMessage/LimitFBDetails.h"
#include "shell/media/ImageDownloader.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/util/CommonUtility.h"

namespace login {

void NfbloginScript::build(engine::Node& root) {
    using shell::WidgetBuilder;
    Parts parts;
    parts.image = &WidgetBuilder::image(root, "Image", {-300, 40}, {100, 100}, {1, 1, 1, 1});
    parts.name = &WidgetBuilder::text(root, "Name", {-300, -40}, {220, 50}, 28);
    parts.text1 = &WidgetBuilder::text(root, "Text1", {100, 70}, {560, 120}, 30);
    parts.text2 = &WidgetBuilder::text(root, "Text2", {100, -30}, {560, 80}, 26);
    engine::Button& ok = WidgetBuilder::button(root, "OkButton", {0, -150}, {240, 80}, "Okay");
    parts.okButton = &ok;
    auto& popup = root.addComponent<NfbloginScript>(std::move(parts));
    popup.resizePopup(900, 460);
    popup.isShowHeader(false);
    ok.clicked.connect([&popup] { popup.okbuttonclicked(); });
}

void NfbloginScript::setData(const CommonMessage::LimitFBDetails& details, int64_t fbid,
                             const std::string& fbname) {
    // A text the server left out is written as an empty string, so a popup used again does not
    // keep the earlier one.
    if (engine::Text* t = parts_.text1.get())
        t->setText(details.text.value_or(""));
    if (engine::Text* t = parts_.text2.get())
        t->setText(details.imageURL.value_or(""));
    if (engine::Text* t = parts_.name.get())
        t->setText(fbname);
    fbid_ = fbid;
}

std::string NfbloginScript::pictureUrl() const {
    // For id 42 this gives the host followed by "/42/picture?height=100&width=100".
    std::string url = GRAPH_HOST + "/" + std::to_string(fbid_) + "/picture?height=100&width=100";
    const std::string token = FacebookConnection::instance().accessToken();
    // The query has already begun with "?", so the token joins with "&". Without a token the
    // address goes out as it is.
    if (!token.empty())
        url += "&access_token=" + token;
    return url;
}

void NfbloginScript::startPopupOpen() {
    BasePopup::startPopupOpen();
    const std::string url = pictureUrl();
    const std::string which = "picture of " + std::to_string(fbid_);
    if (url.empty()) {
        shell::CommonUtility::setErrorLog(std::string(CLASSNAME) + " : no address for the " + which);
        return;
    }
    shell::ImageDownloader* downloader = shell::ImageDownloader::Instance();
    if (!downloader)
        return;
    // Set before the request starts: a callback that ran at once would otherwise find the old
    // address and drop the picture.
    pictureURL_ = url;
    // A fresh download comes with its pivot at the lower-left corner.
    engine::Ref<NfbloginScript> self(this);
    downloader->loadImage(
        url,
        [self](const engine::Sprite& sprite, const std::string& picURL) {
            // Two cases end here: the popup is gone, or a later opening has asked for another
            // address.
            if (!self || picURL != self->pictureURL_)
                return;
            if (engine::Image* image = self->parts_.image.get())
                image->setSprite(sprite);
        },
        "", false,
        // The address carries the access token: the log names the picture by the social id only.
        [which](const std::string&) {
            shell::CommonUtility::setErrorLog(std::string(CLASSNAME) + " : the " + which +
                                              " did not download");
        });
}

void NfbloginScript::okbuttonclicked() {
    hidePopup();
}

}  // namespace login
