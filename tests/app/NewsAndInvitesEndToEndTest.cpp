// The ad-hoc news and the invites in the running client, against the fake game server and a local
// HTTP server for the pictures: the news popup with its cached picture, closed and reopened from
// its icon, and its link; the invite popup from the server's popup list or the free-chips
// button, copying the code, sharing, a refused and an accepted referral code; a friend's bonus.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/ImageCodec.h"
#include "messages/common/CommonMessage/AdhocMessageResponse.h"
#include "messages/common/CommonMessage/EarnChipsRequest.h"
#include "messages/common/CommonMessage/EarnChipsResponse.h"
#include "messages/common/CommonMessage/InviteBounsRequest.h"
#include "messages/common/CommonMessage/InviteBounsResponse.h"
#include "messages/common/CommonMessage/InviteFriendBonusPopup.h"
#include "messages/common/CommonMessage/PopupList.h"
#include "messages/common/CommonMessage/VerifyCode.h"
#include "messages/common/CommonMessage/VerifyCodeResponse.h"
#include "messages/common/CommonMessage/XJMainLobbyRequest.h"
#include "messages/common/CommonMessage/XJMainLobbyResponse.h"
#include "tests/app/GuestSession.h"

namespace testsupport {
namespace {

namespace CM = CommonMessage;

// These are full scene paths, and the popup's layer is part of each. The constants whose names end
// in View close with a slash, so a child's name is appended directly. kChipsAdded and kFriendBonus
// name the popup root without one, so their users add "/PopupPrefab/PopupView/..." themselves.
constexpr const char* kNews = "PopupCanvas/Layer2/AdhocZoom";
constexpr const char* kNewsView = "PopupCanvas/Layer2/AdhocZoom/PopupPrefab/PopupView/";
constexpr const char* kIcon = "MainLobbyController/layer1/AdhocIcon/AdhocButton";
constexpr const char* kInvite = "PopupCanvas/Layer1/InviteFriendsPopUpIF";
constexpr const char* kInviteView = "PopupCanvas/Layer1/InviteFriendsPopUpIF/PopupPrefab/PopupView/";
constexpr const char* kEnterCode = "PopupCanvas/Layer2/EnterCodePopUpIF";
constexpr const char* kEnterView = "PopupCanvas/Layer2/EnterCodePopUpIF/PopupPrefab/PopupView/";
constexpr const char* kChipsAdded = "PopupCanvas/Layer1/SuccessfullChipsAddedPopUpIF";
constexpr const char* kFriendBonus = "PopupCanvas/Layer3/BonusPopUpIF";

// Encodes a picture of one flat value: all four bytes of each pixel, alpha included, are 160. A 12
// by 8 picture starts as 12 * 8 * 4 = 384 bytes before encoding.
std::string png(int w, int h) {
    engine::Texture t{w, h, std::vector<uint8_t>(std::size_t(w * h * 4), 160)};
    auto bytes = engine::ImageCodec::encodePng(t);
    return std::string(bytes->begin(), bytes->end());
}

class NewsAndInvitesEndToEnd : public GuestSession {
  protected:
    // Starts the client with its pictures pointed at the local HTTP server, then signs in as a
    // guest. A test sets its picture routes before calling this, so they exist before the client
    // can ask for them. The caller owns the returned process and has to keep it for the whole
    // test.
    std::unique_ptr<ClientProcess> signedIn() {
        const std::string url = http.url("");
        auto client = start(0, {"--image-host", url.substr(std::string("http://").size())});
        signInAsGuest(*client);
        return client;
    }
    // Polls because the client, another process, writes the file in its own time. 500 tries of 20
    // ms give it about 10 seconds, after which false lets the caller fail with the log. Only the
    // file's existence is checked, not its contents.
    static bool waitForFile(const std::filesystem::path& file) {
        for (int i = 0; i < 500; ++i) {
            if (std::filesystem::exists(file))
                return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }
};

TEST_F(NewsAndInvitesEndToEnd, TheNewsOpensOnceWithItsCachedPictureReopensFromItsIconAndOpensItsLink) {
    constexpr const char* kPicture = "/images/adhoc/festival_nqz_en.png";
    http.route(kPicture, {200, png(12, 8), {}, 0, 0, false});
    auto client = signedIn();
    CM::AdhocMessageResponse news;
    // The message carries only the bare name; the client builds the rest, so "festival" is fetched
    // as /images/adhoc/festival_nqz_en.png and stored under that same file name.
    news.image = "festival";
    news.button1 = "NEWS_INSTALL";
    news.button2 = "okay";
    // The label is shown without its "b1_" or "b2_" prefix and with a capital first letter:
    // "b1_get it" becomes "Get it".
    news.label1 = "b1_get it";
    news.label2 = "b2_later";
    news.action = "https://news.example/festival";
    news.strRedirect = "na";
    answer(news);
    ASSERT_TRUE(waitForVisible(*client, kNews, true)) << log();
    EXPECT_TRUE(waitForVisible(*client, kIcon, true));
    EXPECT_EQ(labelOf(*client, std::string(kNewsView) + "Button1/Label"), "Get it");
    EXPECT_EQ(labelOf(*client, std::string(kNewsView) + "Button2/Label"), "Later");
    // The picture lands in the news folder under its final name.
    ASSERT_TRUE(waitForFile(data / "data" / "Adhoc" / "festival_nqz_en.png")) << log();

    // The second button only dismisses the news; the icon has to stay usable to bring it back.
    client->send(pressCommand(std::string(kNewsView) + "Button2"));
    ASSERT_TRUE(waitForVisible(*client, kNews, false)) << log();
    client->send(pressCommand(kIcon));
    ASSERT_TRUE(waitForVisible(*client, kNews, true)) << log();
    client->send(pressCommand(std::string(kNewsView) + "Button1"));
    // The opened link is observed through the platform's log line.
    ASSERT_TRUE(waitForLog("Platform : open https://news.example/festival")) << log();
    EXPECT_TRUE(waitForVisible(*client, kNews, false));
    // The news has been shown twice by now, so a second download would make this count 2.
    EXPECT_EQ(http.hits(kPicture), 1) << "the reopened news reads its picture from the folder";

    // Back on the main lobby later in the run: the icon again, but the news does not open itself.
    EXPECT_EQ(client->ask("test:controller playNowButtonClicked TEEN PATTI"), "ok");
    // Scene 4 is the game's lobby, which holds the back button pressed next; scene 3, awaited
    // below, is the main lobby.
    ASSERT_TRUE(waitForScene(*client, 4)) << log();
    client->send(pressCommand("TeenpattiLobbyController/layer1/LobbyPlayerProfile/BackToLobby"));
    ASSERT_TRUE(server.expectFrame(CM::XJMainLobbyRequest::CLASS_ID, 10s)) << log();
    CM::XJMainLobbyResponse lobby;
    // Sends a list that is present but empty, as opposed to no list at all.
    lobby.mainLobbyItemList.emplace();
    answer(lobby);
    ASSERT_TRUE(waitForScene(*client, 3)) << log();
    // Waiting for the icon first means the lobby is up before the news is checked; asked too
    // early, the "False" below would prove nothing.
    ASSERT_TRUE(waitForVisible(*client, kIcon, true)) << log();
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + std::string(kNews) + R"("})"), "False");
}

TEST_F(NewsAndInvitesEndToEnd, AReferralCodeIsRefusedThenAcceptedAndSharingEarnsItsBonus) {
    http.route("/images/Referral/nqz/refer.png", {200, png(6, 6), {}, 0, 0, false});
    http.route("/images/Referral/nqz/share.png", {200, png(6, 6), {}, 0, 0, false});
    auto client = signedIn();
    // The server's popup list asks for the invite popup.
    CM::PopupList list;
    list.popupMessages.emplace();
    CommonLibrary::AbstractPopup invite;
    // Type 5 is the entry that leads to the invite popup. The list alone does not fill it: the
    // client first asks for the content with an EarnChipsRequest.
    invite.type = 5;
    list.popupMessages->push_back(invite);
    answer(list);
    auto ask = server.expectFrame(CM::EarnChipsRequest::CLASS_ID, 10s);
    ASSERT_TRUE(ask) << log();
    EXPECT_EQ(member(ask->message(), "playerID"), "77");
    EXPECT_EQ(member(ask->message(), "reqType"), "1");
    CM::EarnChipsResponse content;
    content.bonusStatus = 0;
    content.image = "refer.png";
    content.textImage = "share.png";
    content.subject = "Free chips";
    // The placeholder is replaced by a colon, a space and the link, which carries the player's id
    // 77 as referrer. The same id serves as the referral code.
    content.content = "Play with me __URL__";
    answer(content);
    ASSERT_TRUE(waitForVisible(*client, kInvite, true)) << log();
    EXPECT_EQ(labelOf(*client, std::string(kInviteView) + "MessageBody"),
              "Play with me : https://invite.palvane.example/L?referrer=77");
    EXPECT_EQ(labelOf(*client, std::string(kInviteView) + "RefCodeTxtSmall/RefCode"), "77");
    // The desktop has no social network: no button for it, and no hint to connect to it.
    for (const char* social : {"FbConnectBtn", "FbInviteFriendsBtn", "GetChipsText"})
        EXPECT_EQ(client->ask(R"({"action":2,"path":")" + std::string(kInviteView) + social + R"("})"),
                  "False")
            << social;
    ASSERT_TRUE(waitForFile(data / "data" / "ReferImg" / "share.png")) << log();
    EXPECT_TRUE(std::filesystem::exists(data / "data" / "SpecialImg" / "refer.png"));

    client->send(pressCommand(std::string(kInviteView) + "CopyCodeButton"));
    EXPECT_TRUE(waitForLog("Platform : clipboard 77")) << log();
    EXPECT_TRUE(waitForLog("toast : Referral code copied")) << log();

    // The desktop has no share sheet: the invitation with its link goes to the clipboard, with a
    // toast that says so, and only then is the share reported.
    client->send(pressCommand(std::string(kInviteView) + "ShareButton"));
    ASSERT_TRUE(server.expectFrame(CM::InviteBounsRequest::CLASS_ID, 10s)) << log();
    // The whole invitation must have replaced the bare 77 that the copy button left on the
    // clipboard.
    EXPECT_EQ(client->ask("test:clipboard"), "Play with me : https://invite.palvane.example/L?referrer=77");
    EXPECT_TRUE(waitForLog("toast : Invitation copied")) << log();
    CM::InviteBounsResponse shared;
    shared.bonusAmt = 500;
    answer(shared);
    EXPECT_TRUE(waitForLog("toast : 500 Instant Share Bonus Added")) << log();

    client->send(pressCommand(std::string(kInviteView) + "ClaimRefBonusBtn"));
    ASSERT_TRUE(waitForVisible(*client, kEnterCode, true)) << log();
    const std::string field = std::string(kEnterView) + "CodeInputField";
    // Zero chips in the reply means refusal, so WRONG1 keeps the entry popup open and FRIEND42 is
    // typed into that same field. The second request must carry FRIEND42 alone, with nothing left
    // over from the first try.
    for (const auto& [code, chips] : {std::pair{"WRONG1", 0}, std::pair{"FRIEND42", 150000}}) {
        ASSERT_EQ(client->ask("test:type " + field + " " + code), "ok");
        client->send(pressCommand(std::string(kEnterView) + "EnterButton"));
        auto verify = server.expectFrame(CM::VerifyCode::CLASS_ID, 10s);
        ASSERT_TRUE(verify) << log();
        EXPECT_EQ(member(verify->message(), "code"), code);
        CM::VerifyCodeResponse answerToCode;
        answerToCode.chips = chips;
        answer(answerToCode);
        if (chips == 0) {
            EXPECT_TRUE(waitForLog("toast : Enter Valid Code.!")) << log();
            EXPECT_EQ(client->ask(R"({"action":2,"path":")" + std::string(kEnterCode) + R"("})"), "True");
        }
    }
    ASSERT_TRUE(waitForVisible(*client, kChipsAdded, true)) << log();
    // Amounts are grouped the Indian way, the last three digits and then pairs: 150000 reads
    // 1,50,000.
    EXPECT_EQ(labelOf(*client, std::string(kChipsAdded) + "/PopupPrefab/PopupView/ChipsAmount"), "1,50,000");
    EXPECT_TRUE(waitForVisible(*client, kEnterCode, false));
    // Once a code is accepted, the invite popup underneath drops its claim button and shows the
    // large code text.
    EXPECT_TRUE(waitForVisible(*client, std::string(kInviteView) + "RefCodeTxtBig", true));
    EXPECT_TRUE(waitForVisible(*client, std::string(kInviteView) + "ClaimRefBonusBtn", false));
}

TEST_F(NewsAndInvitesEndToEnd, TheFreeChipsButtonAsksForTheInviteAndAFriendsJoiningShowsItsBonus) {
    auto client = signedIn();
    client->send(pressCommand("MainLobbyController/layer1/FreeChips/FreeChipsButton"));
    auto ask = server.expectFrame(CM::EarnChipsRequest::CLASS_ID, 10s);
    ASSERT_TRUE(ask) << log();
    // The button leads to the same request as the popup list does. It goes unanswered here, since
    // only the asking is under test.
    EXPECT_EQ(member(ask->message(), "gid"), "0");
    CM::InviteFriendBonusPopup bonus;
    bonus.receiverNames.emplace();
    // A bonus of zero is sent ahead of the real one; the popup must then read 2,000, the amount
    // from the second message.
    bonus.bonusAmt = 0;
    answer(bonus);
    bonus.bonusAmt = 2000;
    answer(bonus);
    ASSERT_TRUE(waitForVisible(*client, kFriendBonus, true)) << log();
    EXPECT_EQ(labelOf(*client, std::string(kFriendBonus) + "/PopupPrefab/PopupView/ChipsAmount"), "2,000");
    client->send(pressCommand(std::string(kFriendBonus) + "/PopupPrefab/PopupView/OkButton"));
    EXPECT_TRUE(waitForVisible(*client, kFriendBonus, false));
}

}  // namespace
}  // namespace testsupport
