// The server notices and the custom-message popup, as their templates build them.
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "login/notices/CustomMessagePopupScript.h"
#include "login/notices/MaintanancePopup.h"
#include "login/notices/MandatoryUpdate.h"
#include "messages/common/CommonMessage/DownTimePage.h"
#include "messages/common/CommonMessage/VersionUpdateResponse.h"
#include "tests/login/LoginFixture.h"

namespace login::testing {
namespace {

namespace CM = CommonMessage;

// Builds the maintenance notice, the update notice and the custom-message popup from their
// templates, and checks what they show, track and do when pressed. The first two are opened
// through the composed views with a server message. The custom message takes its content from the
// static details, so setCustomMessageDetails() has to run before setData(), and setData() before
// showPopup(). Quitting and opening links go through handlers on the fake platform, where a test
// can observe them.
class NoticesTest : public LoginFixture {
  protected:
    void SetUp() override {
        LoginFixture::SetUp();
        settle();
    }
    // Fetches the popup's loaded template on the given layer. The result is dereferenced right
    // after a non-fatal check, so a missing template is reported but the function does not stop
    // there.
    template <class T>
    T& popupOn(int layerNumber) {
        T* p = shell::PrefabInstantiator::Instance().getLoadedPrefab<T>(
            shell::PopupLayer::Instance()->layer(layerNumber), false);
        EXPECT_NE(p, nullptr);
        return *p;
    }
    // A button counts as shown when it exists and its whole chain of parents is active, so one
    // under a hidden parent is not shown.
    static bool shown(const engine::Ref<engine::Button>& b) { return b && b->node().activeInHierarchy(); }
};

TEST_F(NoticesTest, TheMaintenanceNoticeCountsDownAndItsButtonQuits) {
    bool quit = false;
    platform.setQuitHandler([&] { quit = true; });
    CM::DownTimePage page;
    // Milliseconds: 90500 become 90.5 s on the countdown.
    page.duration = 90500;
    composedViews.showMaintenance(page);
    auto* popup = livePopup<MaintanancePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isShown());
    EXPECT_FLOAT_EQ(popup->parts().duration->getTime(), 90.5f);
    EXPECT_TRUE(popup->parts().duration->isRunningNow());
    ASSERT_FALSE(tracked.empty());
    // The whole event is compared, so a value slipping into one of the blank fields would fail
    // too.
    EXPECT_EQ(tracked.back(), (CommonLibrary::TrackingEvent{"Downtime", "", "", "SawDowntimePage", ""}));
    popup->parts().okayBtn->press();
    EXPECT_TRUE(quit);
}

TEST_F(NoticesTest, TheUpdateNoticeClosesOnlyWhenAllowedAndTracksByItsStatus) {
    struct Case {
        bool updateStatus, closeEnabled;
        const char* tracked;
    };
    // The first case is a forced update without a close button, the second an optional one with
    // it. The status picks the tracked name, and the close flag picks the button.
    for (const Case& c : {Case{true, false, "SawMandatoryUpdate"}, Case{false, true, "SawDowntimePage"}}) {
        CM::VersionUpdateResponse update;
        update.updateStatus = c.updateStatus;
        update.closeEnabled = c.closeEnabled;
        update.header = "New version";
        update.content1 = "Please update";
        update.label = "Update now";
        update.url = "https://store.example/app";
        EXPECT_TRUE(composedViews.showMandatoryUpdate(update));
        auto* popup = livePopup<MandatoryUpdate>();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->isShown());
        EXPECT_EQ(popup->headerText(), "New version");
        EXPECT_EQ(popup->parts().btnText->text(), "Update now");
        EXPECT_EQ(shown(popup->parts().closeBtn), c.closeEnabled);
        EXPECT_EQ(tracked.back().name, c.tracked);
        std::vector<std::string> opened;
        // Set inside the loop, since it captures this round's list by reference.
        platform.setUrlOpener([&](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        popup->parts().updateBtn->press();
        EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/app"});
        EXPECT_TRUE(popup->isShown());  // the notice stays after the link opened
        // Called directly and not through the button, which is hidden in the first case; it also
        // leaves the popup closed for the next round.
        popup->OnClose();
        EXPECT_FALSE(popup->isShown());
    }
}

// The configuration's action picks the one button; only OK closes.
TEST_F(NoticesTest, TheCustomMessageShowsTheButtonOfItsAction) {
    struct Case {
        std::optional<std::string> action;
        int button;  // 0 ok, 1 support, 2 store, 3 link, -1 none
    };
    // The action is matched with its case, so "support" in small letters falls back to OK, as do
    // unknown and empty text. A null action shows no button at all.
    const Case cases[] = {{"NA", 0},      {"SUPPORT", 1}, {"PLAYSTORE", 2}, {"GENERICLINK", 3},
                          {"support", 0}, {"other", 0},   {"", 0},          {std::nullopt, -1}};
    struct Callback : CustomMessagePopupScript::CustomMsgPopupCallBackInterface {
        std::vector<std::string> calls;
        void onOkButClick() override { calls.push_back("ok"); }
        void onSupportButClick() override { calls.push_back("support"); }
        void onPlaystoreButClick() override { calls.push_back("store"); }
        void onLinkButClick() override { calls.push_back("link"); }
    };
    for (const Case& c : cases) {
        CustomMessageDetails details;
        details.button_action = c.action;
        // A different action for the login failure, so a popup that read the wrong field would
        // show support in the cases that expect something else.
        details.lf_button_action = "SUPPORT";
        LoadJsonFromURL::setCustomMessageDetails(details);
        auto& popup = popupOn<CustomMessagePopupScript>(1);
        auto callback = std::make_shared<Callback>();
        popup.setData(callback, CustomMessagePopupScript::TYPE_CUSTOM_MESSAGE);
        popup.showPopup();
        const auto& p = popup.parts();
        // The order follows the numbers in Case::button, so the index can be compared with it
        // directly; -1 matches none of them.
        const engine::Ref<engine::Button>* buttons[] = {&p.okBtn, &p.supprtBtn, &p.playstoreBtn,
                                                        &p.continueBtn};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(shown(*buttons[i]), i == c.button) << c.action.value_or("null") << " button " << i;
        if (c.button == 1) {
            // Support reports to the callback and leaves the popup open, unlike OK below.
            p.supprtBtn->press();
            EXPECT_TRUE(popup.isShown());
            EXPECT_EQ(callback->calls, std::vector<std::string>{"support"});
        }
        if (c.button == 0) {
            p.okBtn->press();
            EXPECT_FALSE(popup.isShown());
            EXPECT_EQ(callback->calls, std::vector<std::string>{"ok"});
        }
        // Closed without the animation, so the next case starts from a hidden popup; the cases
        // without OK have not closed it themselves.
        popup.HidePopupWithoutAnim();
    }
    // The login failure takes its own action.
    auto& popup = popupOn<CustomMessagePopupScript>(1);
    popup.setData(nullptr, CustomMessagePopupScript::TYPE_LOGIN_FAILURE);
    popup.showPopup();
    // The details of the last case are still set: their own action is null, so the support button
    // can come only from lf_button_action.
    EXPECT_TRUE(shown(popup.parts().supprtBtn));
}

TEST_F(NoticesTest, TheImageLoadsOnlyWhenAskedForAndTheDefaultTextFollowsAfterTwoSeconds) {
    const std::string base = LoadJsonFromURL::imageBaseUrl();
    // A custom message loads its picture when the flag is true, in either case, and the name is
    // not "na". The login failure reads its own name and ignores the flag, so fail.png is fetched
    // even with "false"; "na" and empty text fetch nothing.
    struct Case {
        std::string type;
        std::optional<std::string> isImage, image, lfImage;
        std::string fetched;  // "" when nothing is fetched
    };
    const Case cases[] = {
        {CustomMessagePopupScript::TYPE_CUSTOM_MESSAGE, "TRUE", "promo.png", {}, "promo.png"},
        {CustomMessagePopupScript::TYPE_CUSTOM_MESSAGE, "false", "promo.png", {}, ""},
        {CustomMessagePopupScript::TYPE_CUSTOM_MESSAGE, "true", "na", {}, ""},
        {CustomMessagePopupScript::TYPE_LOGIN_FAILURE, "false", {}, "fail.png", "fail.png"},
        {CustomMessagePopupScript::TYPE_LOGIN_FAILURE, "false", {}, "na", ""},
        {CustomMessagePopupScript::TYPE_LOGIN_FAILURE, "false", {}, "", ""},
    };
    for (const Case& c : cases) {
        CustomMessageDetails details;
        details.is_img_msg = c.isImage;
        details.msg_img_url = c.image;
        details.lf_msg_img_url = c.lfImage;
        LoadJsonFromURL::setCustomMessageDetails(details);
        // The client keeps its requests from one case to the next, so new ones are counted from
        // here.
        const std::size_t before = http->requests().size();
        auto& popup = popupOn<CustomMessagePopupScript>(1);
        popup.setData(nullptr, c.type);
        popup.showPopup();
        if (c.fetched.empty()) {
            // Compared with the earlier count and not with zero, because requests of earlier cases
            // remain in the list.
            EXPECT_EQ(http->requests().size(), before) << c.type;
        } else {
            ASSERT_EQ(http->requests().size(), before + 1) << c.type;
            // The details hold a bare file name; the base address for the server in use goes in
            // front of it.
            EXPECT_EQ(http->requests().back()->url(), base + c.fetched);
        }
        EXPECT_FALSE(popup.parts().txtDefault->node().activeSelf());
        // These 60 steps fall short of the two seconds, so the text must still be hidden; the 65
        // that follow bring the total to 125 and pass them.
        step(60);
        EXPECT_FALSE(popup.parts().txtDefault->node().activeSelf());
        step(65);
        // The text appears with or without a download, since no case here completes its picture
        // request.
        EXPECT_TRUE(popup.parts().txtDefault->node().activeSelf());
        popup.HidePopupWithoutAnim();
    }
}

}  // namespace
}  // namespace login::testing
