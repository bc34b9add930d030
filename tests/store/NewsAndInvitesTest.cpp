// The ad-hoc news popup and the invite popups made from their templates on the manual clock:
// captions and buttons, each news action, the cached pictures, the invitation text, the referral
// code's claimed state, the enter-code popup and the friend bonus.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/ImageCodec.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "login/LoginServices.h"
#include "messages/common/CommonMessage/AdhocMessageResponse.h"
#include "messages/common/CommonMessage/InviteBounsRequest.h"
#include "messages/common/CommonMessage/NLBootRequest.h"
#include "messages/common/CommonMessage/PaymentShopRequest.h"
#include "platform/native/NativeCall.h"
#include "shell/controller/BaseController.h"
#include "shell/media/ImageDownloader.h"
#include "shell/state/GameConstants.h"
#include "shell/state/UserData.h"
#include "shell/util/CommonData.h"
#include "store/invites/ChipsAwardPopup.h"
#include "store/invites/EnterCodePopUpIF.h"
#include "store/invites/InviteFriendsScript.h"
#include "store/invites/InviteSceneViews.h"
#include "store/news/AdhocBasePopup.h"
#include "tests/login/social/FakeSocialSdk.h"
#include "tests/store/PromotionsFixture.h"

namespace {

namespace CM = CommonMessage;
using store::AdhocBasePopup;
using store::InviteFriendsScript;

// Encodes a real picture of one flat value, four bytes a pixel, so the downloader has something it
// can decode. The size is what lets a test recognise the picture later.
std::string pngBytes(int w, int h) {
    engine::Texture t{w, h, std::vector<uint8_t>(std::size_t(w * h * 4), 180)};
    auto png = engine::ImageCodec::encodePng(t);
    return std::string(png->begin(), png->end());
}

// Adds to the promotions fixture a platform whose private folder lies in the test's temporary
// folder, a record of the links opened, and helpers that open a news popup and find its parts.
class NewsAndInvites : public Promotions {
  protected:
    void SetUp() override {
        Promotions::SetUp();
        // The pictures' cache folders sit in the test's own data folder.
        shell::ShellHooks::instance().platform = &dataPlatform;
        // Records each link and reports it as opened, so no browser starts during a test.
        dataPlatform.setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        // The downloader gets the same private folder as the platform above, so the tests can look
        // for stored pictures under one path.
        engine.find("Boot")->addComponent<shell::ImageDownloader>(http, dir.path() / "private");
        // The update action's store link ends with this identifier.
        shell::GameData::instance().app.packageIdentifier = "com.brennick.kestova.playstore";
    }
    // Builds the full address of a picture. Scripted answers and request counts go by this text,
    // so it has to match what the popup asks for exactly.
    std::string host(const std::string& path) const {
        return "http://" + shell::CommonData::IMAGE_LOAD_URL + path;
    }

    // Opening takes no argument and works from the stored message, so the news must be stored
    // first. It is taken by value, which leaves the caller's copy usable, and the second run at
    // the end lets the opening finish.
    AdhocBasePopup& openNews(CM::AdhocMessageResponse news) {
        shell::GameData::instance().setSocketMessage(
            std::make_shared<CM::AdhocMessageResponse>(std::move(news)));
        shell::LobbyPopupRoles::instance().openAdhocPopup();
        auto* popup = dynamic_cast<AdhocBasePopup*>(
            shell::PrefabInstantiator::Instance().liveInstance(AdhocBasePopup::CLASSNAME));
        EXPECT_NE(popup, nullptr);
        run(1);
        return *popup;
    }
    // Builds news whose buttons carry the given actions, where "na" means that the button is not
    // there. The labels stay the same either way, so it is the action that hides a button.
    static CM::AdhocMessageResponse news(const std::string& button1, const std::string& button2) {
        CM::AdhocMessageResponse m;
        m.image = "diwali";
        m.button1 = button1;
        m.button2 = button2;
        m.label1 = "b1_install now";
        m.label2 = "b2_later";
        m.action = "https://news.example/install";
        m.strRedirect = "store";
        return m;
    }
    static engine::Node* child(shell::BasePopup& popup, const std::string& path) {
        return popup.node().find(path);
    }
    // Gives null both when the path leads nowhere and when the node there has no button.
    static engine::Button* button(shell::BasePopup& popup, const std::string& path) {
        engine::Node* n = child(popup, path);
        return n ? n->getComponent<engine::Button>() : nullptr;
    }

    // The lambda runs while the fixture is being constructed. That works because the temporary
    // folder belongs to a base class and so exists before this member.
    engine::Platform dataPlatform{[this] {
        engine::PlatformFacts facts;
        facts.privateDataFolder = dir.path() / "private";
        return facts;
    }()};
    std::vector<std::string> opened;
};

// ---------------------------------------------------------------- ad-hoc news

TEST_F(NewsAndInvites, ANewsCaptionIsTheLabelsSecondPieceWithACapital) {
    // The label is split at underscores: "x_okay_more" gives "okay" as its second piece and so
    // "Okay". Without an underscore the whole label counts, except "na", which gives no caption,
    // and "b_" has an empty second piece.
    const std::pair<const char*, const char*> cases[] = {{"b1_install now", "Install now"},
                                                         {"x_okay_more", "Okay"},
                                                         {"na", ""},
                                                         {"plain", "Plain"},
                                                         {"b_", ""}};
    for (const auto& [label, caption] : cases)
        EXPECT_EQ(AdhocBasePopup::caption(label), caption) << label;
}

TEST_F(NewsAndInvites, OneNewsButtonIsCentredAndOpensTheServersLinkOnlyOverTheWeb) {
    AdhocBasePopup& popup = openNews(news("news_install", "na"));
    engine::Button* first = button(popup, "PopupPrefab/PopupView/Button1");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(child(popup, "PopupPrefab/PopupView/Button2")->activeSelf());
    EXPECT_EQ(first->node().localPosition().x, 0);
    EXPECT_EQ(first->node().find("Label")->getComponent<engine::Text>()->text(), "Install now");
    first->press();
    run(1);
    EXPECT_FALSE(popup.isShown());
    EXPECT_EQ(opened, std::vector<std::string>{"https://news.example/install"});
    ASSERT_NE(lastTracked("AdHocResponded"), nullptr);
    EXPECT_EQ(lastTracked("AdHocResponded")->st1, "news_install");
    EXPECT_EQ(lastTracked("AdHocResponded")->st2, "diwali");

    // A link that is not a web address opens nothing.
    auto local = news("news_install", "na");
    // The list of opened links is not cleared in between, so a count that stays at one shows that
    // this press opened nothing.
    local.action = "file:///etc/passwd";
    AdhocBasePopup& again = openNews(local);
    button(again, "PopupPrefab/PopupView/Button1")->press();
    EXPECT_EQ(opened.size(), 1u);
}

// Puts each action on the second button with the first one absent, which also covers the centring
// of a lone second button. For the continue action the redirect decides: "store" asks for the
// shop, "VAR" sends a boot request and "TL" sends nothing.
TEST_F(NewsAndInvites, EachNewsActionClosesSendsOrOpensAsNamedInAnyCase) {
    struct Case {
        const char* action;
        const char* redirect;
        bool staysOpen;
        int32_t sent;  // class id, 0 for none
        const char* opened;
    } cases[] = {
        {"news_details", "store", true, 0, ""},
        {"NEWS_CONTINUE", "store", false, CM::PaymentShopRequest::CLASS_ID, ""},
        {"news_continue", "VAR", false, CM::NLBootRequest::CLASS_ID, ""},
        {"news_continue", "TL", false, 0, ""},
        {"news_update", "", false, 0,
         "https://play.google.com/store/apps/details?id=com.brennick.kestova.playstore"},
        {"okay", "", false, 0, ""},
        {"whatever", "", false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + c.redirect);
        sentIds.clear();
        opened.clear();
        auto m = news("na", c.action);
        m.strRedirect = c.redirect;
        AdhocBasePopup& popup = openNews(m);
        engine::Button* second = button(popup, "PopupPrefab/PopupView/Button2");
        EXPECT_FALSE(child(popup, "PopupPrefab/PopupView/Button1")->activeSelf());
        EXPECT_EQ(second->node().localPosition().x, 0);
        second->press();
        run(1);
        EXPECT_EQ(popup.isShown(), c.staysOpen);
        EXPECT_EQ(sentIds, c.sent ? std::vector<int32_t>{c.sent} : std::vector<int32_t>{});
        EXPECT_EQ(opened, *c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{});
        ASSERT_NE(lastTracked("AdHocResponded"), nullptr);
        // Tracking reports the action in lower case, so "NEWS_CONTINUE" is expected as
        // "news_continue". The cast to unsigned char is needed because tolower is undefined for
        // negative values.
        std::string lower = c.action;
        for (char& ch : lower)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(lastTracked("AdHocResponded")->st1, lower);
        // The details action leaves the popup open, so it is hidden here to let the next case
        // start from a closed one.
        popup.hidePopup();
        run(1);
    }
}

TEST_F(NewsAndInvites, OpeningAndClosingTheNewsTrackItsPictureAndWhetherItMinimises) {
    // News that minimises reports its close with "2", other news with "1".
    for (const auto& [minimize, value] : {std::pair{1, "2"}, std::pair{0, "1"}}) {
        tracked.clear();
        auto m = news("okay", "na");
        m.minimize = minimize;
        AdhocBasePopup& popup = openNews(m);
        ASSERT_EQ(trackedOf("AdHocLoaded"), 1);
        EXPECT_EQ(lastTracked("AdHocLoaded")->st2, "diwali");
        popup.removingFromCloseButton();
        ASSERT_EQ(trackedOf("AdHocClosed"), 1);
        EXPECT_EQ(lastTracked("AdHocClosed")->value, value);
        run(1);
    }
}

TEST_F(NewsAndInvites, TheNewsPictureIsDownloadedOnceIntoItsFolderAndAnUnsafeNameIsNeverFetched) {
    // The news names its picture only as "diwali"; the popup adds the suffix and extension, and
    // the stored file keeps that full name.
    const std::string url = host("/images/adhoc/diwali_nqz_en.png");
    http.script(url, {200, pngBytes(8, 6), ""});
    AdhocBasePopup& popup = openNews(news("okay", "na"));
    auto* picture = child(popup, "PopupPrefab/PopupView/AdhocImage")->getComponent<engine::Image>();
    const auto stored = dir.path() / "private" / "Adhoc" / "diwali_nqz_en.png";
    // Waits for both the shown sprite and the stored file, as the second opening depends on the
    // file. A width of 8 tells the downloaded picture from one the template may already hold.
    ASSERT_TRUE(runUntil([&] {
        return picture->sprite() && picture->sprite()->region.width == 8 && std::filesystem::exists(stored);
    }));
    popup.hidePopup();
    run(1);
    openNews(news("okay", "na"));
    run(10);
    EXPECT_EQ(http.count(url), 1) << "the reopened popup reads its folder";

    auto unsafe = news("okay", "na");
    unsafe.image = "../../evil";
    // Counts requests to every address, because a name that climbs out of the folder could turn up
    // under an address the test would not think to look for.
    const std::size_t before = http.requests().size();
    openNews(unsafe);
    run(10);
    EXPECT_EQ(http.requests().size(), before);
}

// ---------------------------------------------------------------- invites

TEST_F(NewsAndInvites, TheInvitationCarriesTheReferralLinkInPlaceOfTheMarkerOrAtTheEnd) {
    // The link text brings its own leading colon and space, so it reads properly straight after
    // "Join me". Where the marker stands between spaces, the space before the colon stays.
    const std::string link = ": https://invite.palvane.example/L?referrer=77";
    EXPECT_EQ(InviteFriendsScript::messageBody("Join me", "77"), "Join me" + link);
    EXPECT_EQ(InviteFriendsScript::messageBody("Join __URL__ now", "77"), "Join " + link + " now");
    EXPECT_EQ(InviteFriendsScript::messageBody("__URL__ and __URL__", "77"), link + " and " + link);
}

// Adds the invite popups to the news fixture, opened through the same views object that later
// delivers the claim's outcome.
class Invites : public NewsAndInvites {
  protected:
    // Opens the popup without running the clock, so a test can close it partway through its
    // delayed work. Callers that need the settled popup run the clock themselves.
    InviteFriendsScript& showInvite(bool claimed, bool social = false) {
        shell::InviteViews::InviteFriends data;
        data.subject = "Free chips";
        data.popupImage = "refer.png";
        data.body = "Play with me __URL__";
        data.header = "Free chips";
        data.resultcode = "77";
        data.shareImage = "share.png";
        data.referralCode = "77";
        data.socialLoggedIn = social;
        data.referralClaimed = claimed;
        views.showInviteFriends(data);
        auto* popup = dynamic_cast<InviteFriendsScript*>(
            shell::PrefabInstantiator::Instance().liveInstance(InviteFriendsScript::CLASSNAME));
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    // Asks for activity in the whole hierarchy, so a part under a hidden parent counts as not
    // shown, and so does a part that does not exist.
    static bool on(shell::BasePopup& popup, const std::string& name) {
        engine::Node* n = child(popup, "PopupPrefab/PopupView/" + name);
        return n && n->activeInHierarchy();
    }
    store::InviteSceneViews views;
};

TEST_F(Invites, TheClaimedStateAndTheSocialSignInChooseWhatTheInvitePopupShows) {
    // Without a social network (the desktop's) neither social button nor its hint shows; sharing,
    // copying and entering a code stay.
    struct Case {
        bool claimed, social, network;
    } cases[] = {{false, false, true},
                 {true, false, true},
                 {false, true, true},
                 {false, false, false},
                 {true, true, false}};
    login::testing::FakeSocialSdk sdk;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.claimed) + std::to_string(c.social) + std::to_string(c.network));
        sdk.initialized = c.network;
        // The network is in place only while the popup opens, so what is checked afterwards was
        // decided at that moment. Clearing the pointer also keeps the shared services from holding
        // on to this test's local object.
        login::LoginServices::instance().socialSdk = &sdk;
        InviteFriendsScript& popup = showInvite(c.claimed, c.social);
        login::LoginServices::instance().socialSdk = nullptr;
        run(1);
        EXPECT_TRUE(popup.isShown());
        EXPECT_EQ(on(popup, "ClaimRefBonusBtn"), !c.claimed);
        EXPECT_EQ(on(popup, "RefCodeTxtSmall"), !c.claimed);
        EXPECT_EQ(on(popup, "RefCodeTxtBig"), c.claimed);
        // The sign-in button and the friends button exclude each other: both need a network, and
        // the sign-in state picks one.
        EXPECT_EQ(on(popup, "FbConnectBtn"), c.network && !c.social);
        EXPECT_EQ(on(popup, "GetChipsText"), c.network && !c.social);
        EXPECT_EQ(on(popup, "FbInviteFriendsBtn"), c.network && c.social);
        EXPECT_TRUE(on(popup, "ShareButton"));
        EXPECT_TRUE(on(popup, "CopyCodeButton"));
        EXPECT_EQ(
            child(popup, "PopupPrefab/PopupView/RefCodeTxtBig/RefCode")->getComponent<engine::Text>()->text(),
            "77");
        popup.hidePopup();
        run(30);
    }
}

TEST_F(Invites, ThePicturesComeLaterAndClosingBeforeTheSharedOneCancelsIt) {
    const std::string popupPicture = host("/images/Referral/nqz/refer.png");
    const std::string sharedPicture = host("/images/Referral/nqz/share.png");
    http.script(popupPicture, {200, pngBytes(4, 4), ""});
    http.script(sharedPicture, {200, pngBytes(4, 4), ""});
    InviteFriendsScript& popup = showInvite(false);
    // Half a second lies between the two requests: the popup's own picture has been asked for, the
    // shared one has not. The longer run after closing gives a request that was not cancelled the
    // time to show itself.
    run(0.5f);
    popup.removingFromCloseButton();
    run(1.5f);
    // The popup picture's request, asked for at 0.3 s, goes out; the shared one never does.
    ASSERT_TRUE(runUntil([&] { return http.count(popupPicture) == 1; }));
    // The condition is never true, so this only spends the whole wait, giving a late request every
    // chance before the count is checked.
    runUntil([] { return false; }, 100);
    EXPECT_EQ(http.count(sharedPicture), 0);
    ASSERT_NE(lastTracked("ClosedInvite"), nullptr);
    EXPECT_EQ(lastTracked("ClosedInvite")->value, "0");

    // Left open, both pictures come, each into its own folder.
    showInvite(false);
    ASSERT_TRUE(runUntil([&] {
        return std::filesystem::exists(dir.path() / "private" / "SpecialImg" / "refer.png") &&
               std::filesystem::exists(dir.path() / "private" / "ReferImg" / "share.png");
    }));
}

TEST_F(Invites, ClosingTheInvitePopupTracksHowItWasClosed) {
    // Each way of closing is a member function paired with the value it reports; a close from
    // outside the popup reports an empty one.
    const std::pair<void (InviteFriendsScript::*)(), const char*> ways[] = {
        {&InviteFriendsScript::removingFromCloseButton, "0"},
        {&InviteFriendsScript::removingFromGreyBgClick, "1"},
        {&InviteFriendsScript::removingFromBackKey, "2"},
        {&InviteFriendsScript::removeFromOutside, ""},
    };
    for (const auto& [close, value] : ways) {
        SCOPED_TRACE(value);
        InviteFriendsScript& popup = showInvite(false);
        run(1);
        // Cleared after opening, so the count below covers this one close and would show a close
        // tracked twice.
        tracked.clear();
        (popup.*close)();
        ASSERT_EQ(trackedOf("ClosedInvite"), 1);
        EXPECT_EQ(lastTracked("ClosedInvite")->value, value);
        run(1);
    }
    // Left alone with an auto-close, it times out without a value.
    InviteFriendsScript& popup = showInvite(false);
    // The popup was opened without a time limit, so it is hidden and shown again with one of 2
    // seconds. The list is cleared after the hiding, which leaves only the timeout to be counted
    // over the 3 seconds that follow.
    popup.hidePopup();
    run(1);
    tracked.clear();
    popup.showPopup(2);
    run(3);
    ASSERT_EQ(trackedOf("ClosedInvite"), 1);
    EXPECT_EQ(lastTracked("ClosedInvite")->value, "");
}

// A bridge with a share sheet of its own, which records what it was handed.
class SharingBridge : public platform::NativeCall {
  public:
    // Keeps text data only, as the tag, a space and the text; data of another kind is ignored.
    void callToPlatform(const std::string& tag, const platform::NativeValue& data) override {
        if (const auto* text = std::get_if<std::string>(&data))
            shared.push_back(tag + " " + *text);
    }
    // This answer sends the invitation to the bridge; the plain bridge leads to the clipboard
    // instead.
    bool sharesThroughOtherApp() override { return true; }
    std::vector<std::string> shared;
};

// Share hands the invitation over, to the platform's share sheet or, without one, to the
// clipboard with a toast; the share is reported only when something was handed over.
TEST_F(Invites, SharingReportsTheInviteOnlyWhenItWasHandedOver) {
    // The popup's body has the marker at its end, so the link lands there. Its referrer is the
    // signed-in player's id from UserData, read here so that the test does not depend on the
    // fixture's value.
    const std::string invitation = "Play with me : " + shell::GameConstants::QZ_INVITE_URL_VALUE +
                                   "/L?referrer=" + std::to_string(shell::UserData::instance().playerID);
    std::vector<std::string> toasts;
    shell::ControllerServices::instance().showToast = [&toasts](const std::string& m) {
        toasts.push_back(m);
    };
    struct Case {
        const char* name;
        bool sheet, clipboardTakes, reported;
    } cases[] = {{"clipboard", false, true, true},
                 {"clipboard refused", false, false, false},
                 {"share sheet", true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SharingBridge* sheet = nullptr;
        // The factory has to be set before the reset, which drops the current bridge so that the
        // next use builds one for this case. The bridge is owned by the caller of the factory; the
        // raw pointer only lets the test read what was shared.
        platform::NativeCall::setFactory([&]() -> std::unique_ptr<platform::NativeCall> {
            if (!c.sheet)
                return std::make_unique<platform::NativeCall>();
            auto bridge = std::make_unique<SharingBridge>();
            sheet = bridge.get();
            return bridge;
        });
        platform::NativeCall::reset();
        // Blanks the text left by the round before, so an empty clipboard in the share sheet case
        // proves that nothing was copied.
        dataPlatform.copyToClipboard("");
        dataPlatform.setClipboardWriter([&c](const std::string&) { return c.clipboardTakes; });
        toasts.clear();
        sentIds.clear();
        tracked.clear();
        InviteFriendsScript& popup = showInvite(false);
        run(1);
        button(popup, "PopupPrefab/PopupView/ShareButton")->press();
        // A report is two things that go together: the request to the server and the tracking
        // event. A refused clipboard brings neither.
        EXPECT_EQ(sentIds, c.reported ? std::vector<int32_t>{CM::InviteBounsRequest::CLASS_ID}
                                      : std::vector<int32_t>{});
        EXPECT_EQ(lastTracked("ClickedMainInvite") != nullptr, c.reported);
        if (c.sheet) {
            ASSERT_NE(sheet, nullptr);
            // The sheet gets one text with its fields joined by "@": the picture's name comes
            // before the invitation, and the referral code comes last.
            EXPECT_EQ(sheet->shared,
                      std::vector<std::string>{"SHARE_THROUGH_OTHER_APP Free chips@share.png@" + invitation +
                                               "@Free chips@77"});
            EXPECT_EQ(dataPlatform.clipboardText(), "");
            EXPECT_EQ(toasts, std::vector<std::string>{});
        } else {
            // The platform keeps the text it was asked to copy even when the writer refuses it, so
            // this holds in both clipboard cases and only the toast tells them apart.
            EXPECT_EQ(dataPlatform.clipboardText(), invitation);
            EXPECT_EQ(toasts, c.clipboardTakes ? std::vector<std::string>{InviteFriendsScript::kInviteCopied}
                                               : std::vector<std::string>{});
        }
        popup.hidePopup();
        run(30);
    }
    // The factory refers to locals of this test, so it is removed, and the reset then drops the
    // last bridge it made. Later tests get the default one.
    platform::NativeCall::setFactory(nullptr);
    platform::NativeCall::reset();
}

TEST_F(Invites, TheEnterCodePopupTracksWhatWasTyped) {
    InviteFriendsScript& popup = showInvite(false);
    run(1);

    button(popup, "PopupPrefab/PopupView/ClaimRefBonusBtn")->press();
    auto* enter = dynamic_cast<store::EnterCodePopUpIF*>(
        shell::PrefabInstantiator::Instance().liveInstance(store::EnterCodePopUpIF::CLASSNAME));
    ASSERT_NE(enter, nullptr);
    EXPECT_TRUE(enter->isShown());
    ASSERT_NE(lastTracked("EnterCodeStart"), nullptr);
    EXPECT_EQ(lastTracked("EnterCodeStart")->st1, "Lobby");
    auto* field = child(*enter, "PopupPrefab/PopupView/CodeInputField")->getComponent<engine::InputField>();
    field->setText("FRIEND1");
    // Closing both reports the typed code and empties the field, so the code has to be read before
    // the field is cleared.
    enter->removingFromCloseButton();
    EXPECT_EQ(field->text(), "");
    ASSERT_NE(lastTracked("EnterCode"), nullptr);
    EXPECT_EQ(lastTracked("EnterCode")->st2, "FRIEND1");
    EXPECT_EQ(lastTracked("EnterCode")->value, "0");

    // An accepted code: the chips popup, and the invite popup shows the code as claimed.
    run(30);
    // The enter-code popup is opened a second time and the server's acceptance is then played by
    // calling the views directly. The old pointer is used again below, as the popup's instance is
    // kept between showings.
    button(popup, "PopupPrefab/PopupView/ClaimRefBonusBtn")->press();
    views.showChipsAdded("1,50,000");
    views.clearClaimRefBonus();
    run(30);
    EXPECT_FALSE(enter->isShown());
    // The invite popup stayed open underneath and changes to its claimed look in place, without
    // being shown again.
    EXPECT_FALSE(on(popup, "ClaimRefBonusBtn"));
    EXPECT_TRUE(on(popup, "RefCodeTxtBig"));
    auto* chips = dynamic_cast<store::SuccessfullChipsAddedPopUpIF*>(
        shell::PrefabInstantiator::Instance().liveInstance(store::SuccessfullChipsAddedPopUpIF::CLASSNAME));
    ASSERT_NE(chips, nullptr);
    EXPECT_TRUE(chips->isShown());
    // This amount arrives as finished text and is shown unchanged.
    EXPECT_EQ(child(*chips, "PopupPrefab/PopupView/ChipsAmount")->getComponent<engine::Text>()->text(),
              "1,50,000");
}

TEST_F(Invites, CopyingTheCodePutsItOnTheClipboardAndToastsOnlyWhenTheClipboardTookIt) {
    std::vector<std::string> toasts;
    shell::ControllerServices::instance().showToast = [&toasts](const std::string& m) {
        toasts.push_back(m);
    };
    for (const bool takes : {false, true}) {
        toasts.clear();
        dataPlatform.setClipboardWriter([takes](const std::string&) { return takes; });
        InviteFriendsScript& popup = showInvite(false);
        run(1);
        button(popup, "PopupPrefab/PopupView/CopyCodeButton")->press();
        // The code counts as the platform's clipboard text even when the writer refuses it, so the
        // toast is the only sign of success that the player gets.
        EXPECT_EQ(dataPlatform.clipboardText(), "77");
        EXPECT_EQ(toasts, takes ? std::vector<std::string>{InviteFriendsScript::kCodeCopied}
                                : std::vector<std::string>{})
            << takes;
    }
}

TEST_F(Invites, AFriendsBonusShowsItsAmountOnTheTopLayer) {
    shell::LobbyPopupRoles::instance().showInviteFriendBonus(2500000);
    auto* bonus = dynamic_cast<store::BonusPopUpIFScript*>(
        shell::PrefabInstantiator::Instance().liveInstance(store::BonusPopUpIFScript::CLASSNAME));
    ASSERT_NE(bonus, nullptr);
    EXPECT_TRUE(bonus->isShown());
    EXPECT_EQ(bonus->node().parent(), layer->layer(3));
    // The amount comes as a number here and is grouped the Indian way, the last three digits and
    // then pairs, so 2500000 reads "25,00,000".
    EXPECT_EQ(child(*bonus, "PopupPrefab/PopupView/ChipsAmount")->getComponent<engine::Text>()->text(),
              "25,00,000");
}

}  // namespace
