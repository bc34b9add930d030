#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/ImageCodec.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/messages/RummyMessage.h"
#include "games/rummy/views/RummyHandCards.h"
#include "games/rummy/views/RummyPlayerProfiles.h"
#include "games/rummy/views/RummyPlayerView.h"
#include "shell/controller/ControllerServices.h"
#include "shell/media/ImageDownloader.h"
#include "shell/state/NameConstants.h"
#include "shell/util/CommonData.h"
#include "shell/util/LocalStorageUtility.h"
#include "table/players/PlayerImageData.h"
#include "table/widgets/CardView.h"
#include "tests/engine/TempDir.h"
#include "tests/games/rummy/RummyFixture.h"
#include "tests/support/HttpFakeClient.h"

namespace rummy {
namespace {

class PlayerProfiles : public RummyFixture {
  protected:
    void SetUp() override {
        RummyFixture::SetUp();
        RummyGameData::Instance().everyOneDeclaring = false;
        seats = &RummyPlayerProfiles::create(engine.createRoot("Table"));
        engine.step(1.0f / 60);
    }
    void TearDown() override {
        RummyGameData::Instance().everyOneDeclaring = false;
        RummyFixture::TearDown();
    }

    void sit(int chair, int64_t id, const std::string& name) {
        RummyMessage::Player player;
        player.userID = id;
        player.loginID = name;
        seats->setPlayer(chair, player, 500, false);
    }
    bool shown(int chair, const std::string& part = "") const {
        const engine::Node* node = engine.find("Table/PlayerProfiles/RummyPlayerView" +
                                               std::to_string(chair) + (part.empty() ? "" : "/" + part));
        return node && node->activeInHierarchy();
    }
    std::string text(int chair, const std::string& part) const {
        const engine::Node* node =
            engine.find("Table/PlayerProfiles/RummyPlayerView" + std::to_string(chair) + "/" + part);
        return node ? node->getComponent<engine::Text>()->text() : "";
    }

    engine::ManualClock clock;
    engine::Engine engine{clock};
    RummyPlayerProfiles* seats = nullptr;
};

TEST_F(PlayerProfiles, ChairsShowTheirPlayersAndEmptyChairsStayHidden) {
    for (int chair = 0; chair < RummyPlayerProfiles::kChairs; ++chair)
        EXPECT_FALSE(shown(chair)) << chair;
    sit(0, 77, "Guest");
    sit(2, 11, "Priyanka");
    EXPECT_TRUE(shown(0));
    EXPECT_EQ(text(0, "Name"), "Guest");
    EXPECT_EQ(text(2, "Name"), "Priyan") << "six characters at most";
    EXPECT_EQ(seats->view(2)->playerState(), RummyPlayerView::OBSERVER);
    seats->setRole(2, RummySeatsView::Role::Playing);
    EXPECT_EQ(seats->view(2)->playerState(), RummyPlayerView::PLAYING);
    EXPECT_FALSE(shown(1));
    const engine::Vec3 p = engine.find("Table/PlayerProfiles/RummyPlayerView2")->localPosition();
    EXPECT_EQ(p.xy(), RummyPlayerProfiles::PLAYER_POSITION[2]);

    seats->clearPlayer(2);
    EXPECT_FALSE(shown(2));
    EXPECT_EQ(seats->view(2)->playerState(), RummyPlayerView::SEAT_OPEN);
    EXPECT_EQ(text(2, "Name"), "");
}

TEST_F(PlayerProfiles, AResultBannerStaysUntilTheChairsAreReset) {
    sit(1, 11, "Asha");
    seats->showDropped(1, 20, 0, false);
    EXPECT_EQ(text(1, "bannerGroup/playerBannerText"), "DROP 20");
    EXPECT_TRUE(shown(1, "dropState"));
    // The game's results call the dropped player lost; the drop stays.
    seats->showState(1, 80, 0, 0, false, false);
    EXPECT_EQ(text(1, "bannerGroup/playerBannerText"), "DROP 20");
    EXPECT_EQ(seats->view(1)->playerState(), RummyPlayerView::DROPPED);

    seats->resetAll();
    EXPECT_FALSE(shown(1, "bannerGroup"));
    EXPECT_FALSE(shown(1, "dropState"));
    seats->showState(1, 80, 0, 0, false, false);
    EXPECT_EQ(text(1, "bannerGroup/playerBannerText"), "LOST 80");
    EXPECT_TRUE(shown(1, "dropState"));

    // A winner is not greyed; while everyone declares, neither is a loser.
    sit(2, 22, "Ravi");
    seats->showWinner(2, false);
    EXPECT_EQ(text(2, "bannerGroup/playerBannerText"), "WON");
    EXPECT_FALSE(shown(2, "dropState"));
    sit(3, 33, "Mina");
    RummyGameData::Instance().everyOneDeclaring = true;
    seats->showState(3, 12, 0, 0, false, false);
    EXPECT_EQ(text(3, "bannerGroup/playerBannerText"), "LOST 12");
    EXPECT_FALSE(shown(3, "dropState"));
}

TEST_F(PlayerProfiles, OneTurnRingAndOneDealerMarkAtATime) {
    sit(0, 77, "Guest");
    sit(1, 11, "Asha");
    seats->startTurnRing(1, 20, 30);
    EXPECT_TRUE(shown(1, "TurnTimer/ColorFill"));
    seats->startTurnRing(0, 30, 30);
    EXPECT_TRUE(shown(0, "TurnTimer/ColorFill"));
    EXPECT_FALSE(shown(1, "TurnTimer/ColorFill"));
    seats->stopAllTurnRings();
    EXPECT_FALSE(shown(0, "TurnTimer/ColorFill"));

    seats->showDealer(1, false);
    seats->showDealer(0, false);
    EXPECT_TRUE(shown(0, "dealerIcon"));
    EXPECT_FALSE(shown(1, "dealerIcon"));
    seats->setMyScore(42);
    EXPECT_EQ(text(0, "handScore"), "42");
}

TEST_F(PlayerProfiles, AChatLineShowsAsPlainTextForFiveSecondsFromTheLatestAndABlankOneHides) {
    sit(1, 11, "Asha");
    auto stepSeconds = [&](double seconds) {
        for (double t = 0; t < seconds; t += 0.1)
            engine.step(0.1f);
    };
    EXPECT_FALSE(seats->showChatText(99, "nobody")) << "no chair shows that player";
    EXPECT_FALSE(seats->showChatText(0, "empty chair"));
    ASSERT_TRUE(seats->showChatText(11, "<b>hi</b>"));
    EXPECT_EQ(text(1, "ChatBubble"), "<b>hi</b>");
    stepSeconds(3);
    seats->showChatText(11, "again");
    stepSeconds(4);
    EXPECT_TRUE(shown(1, "ChatBubble")) << "five seconds from the second line";
    stepSeconds(1.2);
    EXPECT_FALSE(shown(1, "ChatBubble"));
    seats->showChatText(11, "back");
    seats->showChatText(11, "  ");
    EXPECT_FALSE(shown(1, "ChatBubble"));
}

TEST_F(PlayerProfiles, KnockOutChairsOutOfTheGameAreDimmedAndBetRummyChairsShowTheirStake) {
    using LS = shell::LocalStorageUtility;
    const int32_t knockOut = static_cast<int32_t>(RummyGameData::RummyGameTableType::KNOCK_OUT_RUMMY);
    LS::storeLocally(shell::NameConstants::TABLE_TYPE, knockOut);
    RummyMessage::PlayerSeq order;
    order.playerIdList = std::vector<int64_t>{11};
    shell::GameData::instance().setSocketMessage(order);
    sit(0, 77, "Guest");
    sit(1, 11, "Asha");
    EXPECT_EQ(seats->view(1)->playerState(), RummyPlayerView::PLAYING) << "in the order of play";
    EXPECT_FLOAT_EQ(seats->view(1)->alpha(), 1);
    EXPECT_FLOAT_EQ(seats->view(0)->alpha(), RummyPlayerView::OBSERVER_ALPHA) << "knocked out";
    seats->setRole(0, RummySeatsView::Role::Playing);
    EXPECT_FLOAT_EQ(seats->view(0)->alpha(), 1);

    // Elsewhere nobody is dimmed; bet rummy shows the stakes.
    const int32_t bet = static_cast<int32_t>(RummyGameData::RummyGameTableType::EXTREME_STAKES_TABLE);
    LS::storeLocally(shell::NameConstants::TABLE_TYPE, bet);
    seats->setRole(0, RummySeatsView::Role::Observer);
    EXPECT_FLOAT_EQ(seats->view(0)->alpha(), 1);
    ASSERT_TRUE(RummyGameData::isBetsRummy());
    seats->showStake(1, 2500, false);
    EXPECT_TRUE(shown(1, "staticBet"));
    EXPECT_EQ(text(1, "staticBet/staticBetAmount"), "2,500");
    seats->showStake(1, 0, false);
    EXPECT_FALSE(shown(1, "staticBet"));
    EXPECT_EQ(seats->view(1)->playerStake(), 0);
}

TEST_F(PlayerProfiles, PictureAddressesEscapeTheServersNameAndNeverReachTheLog) {
    table::PlayerImageData::setTokenSource([] { return std::string("SECRET-TOKEN"); });
    std::vector<std::string> logs;
    shell::ControllerServices::instance().writeLog = [&](const std::string& line) { logs.push_back(line); };
    TempDir dir;
    HttpFakeClient http(engine);
    engine.createRoot("Boot").addComponent<shell::ImageDownloader>(http, dir.path());
    engine.step(1.0f / 60);

    RummyMessage::Player named;
    named.userID = 11;
    named.loginID = "Asha";
    named.imageURL = "../x y?z";
    seats->setPlayer(1, named, 500, false);
    const std::string avatar = seats->view(1)->profilePicURL();
    EXPECT_EQ(avatar, "http://" + shell::CommonData::IMAGE_LOAD_URL + "/images/avatar/..%2Fx%20y%3Fz.png");
    RummyMessage::Player social;
    social.userID = 22;
    social.loginID = "Ravi";
    social.fbuid = 5001;
    seats->setPlayer(2, social, 500, false);
    const std::string socialUrl = seats->view(2)->profilePicURL();
    EXPECT_NE(socialUrl.find("5001/picture"), std::string::npos);
    EXPECT_NE(socialUrl.find("SECRET-TOKEN"), std::string::npos) << "the sign-in's token goes to the host";
    RummyMessage::Player low = social;
    low.fbuid = 1000;
    low.imageURL = "";
    EXPECT_EQ(RummyPlayerView::pictureAddress(low), "") << "no social id, no name: the placeholder stays";

    // Both downloads fail; the log says so without the token.
    ASSERT_EQ(http.requests().size(), 2u);
    for (const auto& request : http.requests())
        http.complete(request, {404, "", ""});
    for (int i = 0; i < 30; ++i)
        engine.step(1.0f / 60);
    ASSERT_FALSE(logs.empty());
    for (const std::string& line : logs)
        EXPECT_EQ(line.find("SECRET-TOKEN"), std::string::npos) << line;
    table::PlayerImageData::setTokenSource(nullptr);
    shell::ControllerServices::instance().reset();
}

TEST_F(PlayerProfiles, ALatePictureForAnAddressTheChairNoLongerShowsIsDropped) {
    TempDir dir;
    HttpFakeClient http(engine);
    engine.createRoot("Boot").addComponent<shell::ImageDownloader>(http, dir.path());
    engine.step(1.0f / 60);
    RummyMessage::Player first;
    first.userID = 11;
    first.imageURL = "first";
    seats->setPlayer(1, first, 500, false);
    seats->clearPlayer(1);
    RummyMessage::Player second;
    second.userID = 12;
    second.imageURL = "second";
    seats->setPlayer(1, second, 500, false);
    ASSERT_EQ(http.requests().size(), 2u);
    auto png = [](int size) {
        engine::Texture t{size, size, std::vector<uint8_t>(std::size_t(size * size * 4), 200)};
        auto bytes = engine::ImageCodec::encodePng(t);
        return std::string(bytes->begin(), bytes->end());
    };
    auto width = [&] {
        const engine::Sprite* sprite = seats->view(1)->picture()->sprite();
        return sprite ? sprite->region.width : 0;
    };
    auto runFor = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            engine.step(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    };
    http.complete(http.requests()[1], {200, png(3), ""});
    ASSERT_TRUE(runFor([&] { return width() == 3; }));
    // The first player's picture arrives after the second one's: it is not put up.
    bool delivered = false;
    shell::ImageDownloader::Instance()->loadImage(
        http.requests()[0]->url(), [&](const engine::Sprite&, const std::string&) { delivered = true; }, "",
        false);
    http.complete(http.requests()[0], {200, png(2), ""});
    http.complete(http.requests()[2], {200, png(2), ""});
    ASSERT_TRUE(runFor([&] { return delivered; }));
    EXPECT_EQ(width(), 3);
}

TEST_F(PlayerProfiles, AnotherPlayersPickFliesToTheChairAndTheDiscardOntoThePile) {
    sit(2, 11, "Asha");
    table::CardView* card = seats->flyingCard();
    ASSERT_TRUE(card);
    auto run = [&](double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60)
            engine.step(1.0f / 60);
    };
    const engine::Vec2 chair = RummyPlayerProfiles::PLAYER_POSITION[2];

    seats->pickACard(2, "4c", true);
    EXPECT_TRUE(card->node().activeSelf());
    EXPECT_EQ(card->cardPosition(), RummyGameData::Instance().openDeckPosition);
    EXPECT_TRUE(card->frontShown()) << "a card from the pile shows its face";
    run(0.27);
    EXPECT_EQ(card->cardPosition(), chair);
    run(0.1);
    EXPECT_FALSE(card->node().activeSelf()) << "hidden a moment after it arrives";

    seats->pickACard(2, "", false);
    EXPECT_FALSE(card->frontShown()) << "a card from the closed deck shows its back";
    run(0.5);

    int landed = 0;
    seats->discardACard(2, "9s", [&] { ++landed; });
    EXPECT_EQ(card->cardPosition(), chair);
    EXPECT_TRUE(card->frontShown());
    run(0.2);
    EXPECT_EQ(landed, 0);
    run(0.2);
    EXPECT_EQ(landed, 1);
    EXPECT_NEAR(card->cardPosition().x, RummyHandCards::kPilePosition.x, 0.5f) << "moves end on whole pixels";
    EXPECT_NEAR(card->cardPosition().y, RummyHandCards::kPilePosition.y, 0.5f);
    EXPECT_FALSE(card->node().activeSelf());

    // An empty chair flies nothing, and the pile still takes the card.
    seats->discardACard(4, "9s", [&] { ++landed; });
    EXPECT_EQ(landed, 2);
    seats->pickACard(4, "9s", true);
    EXPECT_FALSE(card->node().activeSelf());
}

}  // namespace
}  // namespace rummy
