#include "games/teenpatti/views/TeenpattiPlayerView.h"

#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "games/teenpatti/flow/TeenpattiTableBuilder.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableInfo.h"
#include "games/teenpatti/views/TeenpattiHandCards.h"
#include "games/teenpatti/views/TeenpattiSeatView.h"
#include "games/teenpatti/views/TeenpattiTestScene.h"
#include "messages/common/CommonMessage/LobbyItemList.h"
#include "shell/controller/ControllerServices.h"
#include "shell/state/GameData.h"
#include "shell/widgets/LabelTick.h"
#include "table/TableScene.h"
#include "table/widgets/CardView.h"

namespace teenpatti {
namespace {

using States = PlayerView::PlayerStates;

// The table's five seats and pot on their scene, stepped on the manual clock.
class TeenpattiPlayerViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        shell::ControllerServices::instance().reset();
        shell::ControllerServices::instance().writeLog = [this](const std::string& line) { logged += line; };
        engine::Node& root = table::TableScene::buildRoot(engine, "TeenpattiGameController");
        views = TeenpattiTableBuilder::build(*root.find("layer1"), *root.find("layer2"));
        engine.step(1.0f / 60);
    }
    void TearDown() override {
        shell::ControllerServices::instance().reset();
        shell::GameData::instance().clearAllSocketMessages();
    }

    // A variation table with the lobby's variations on, where jokers are marked.
    static void atAVariationTable(bool variant = true) {
        auto& data = shell::GameData::instance();
        auto items = std::make_shared<CommonMessage::LobbyItemList>();
        items->itemId = std::vector<int32_t>{1, 9};
        data.setSocketMessage(items);
        auto info = std::make_shared<TeenpattiMessage::TableInfo>();
        info->isVariant = variant;
        info->privateTableCode = -1;
        data.setSocketMessage(info);
    }

    PlayerView& seat(int chair) { return *views.seats[static_cast<std::size_t>(chair)]; }
    engine::Node* part(int chair, const std::string& path) {
        return engine.find("TeenpattiGameController/layer2/TeenpattiPlayerViews/" +
                           TeenpattiTableBuilder::seatName(chair) + "/" + path);
    }
    bool shown(int chair, const std::string& path) {
        engine::Node* n = part(chair, path);
        return n && n->activeInHierarchy();
    }
    std::string text(int chair, const std::string& path) {
        engine::Node* n = part(chair, path);
        const engine::Text* t = n ? n->getComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    std::string potText() {
        return engine.find("TeenpattiGameController/layer2/TablePot/PotText")
            ->getComponent<engine::Text>()
            ->text();
    }
    bool potShown() { return engine.find("TeenpattiGameController/layer2/TablePot")->activeInHierarchy(); }
    table::CardView& card(int chair, int index) {
        return *part(chair, "HandCards/Card" + std::to_string(index))->getComponent<table::CardView>();
    }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i)
            engine.step(1.0f / 60);
    }
    // A player sits in the chair and plays the round blind.
    void playing(int chair, int64_t balance) {
        seat(chair).setState(States::JOINED);
        seat(chair).setChips(balance);
        seat(chair).setState(States::DEALME);
        seat(chair).setState(States::BLIND);
        run(0.5f);
    }

    std::vector<States> states() {
        std::vector<States> all;
        for (const auto& s : views.seats)
            all.push_back(s->getState());
        return all;
    }

    engine::ManualClock clock;
    engine::Engine engine{clock};
    TeenpattiTableViews views;
    std::string logged;
};

// A live chaal flies its chips to the pot in one second; the pot shows its new value only when
// they land. The bubble left on the seat keeps the bet, a boot leaves none, and an empty bet type
// clears both.
TEST_F(TeenpattiPlayerViewTest, ABetFliesToThePotAndThePotCountsWhenItLands) {
    playing(0, 5000);
    views.pot->newValue = 1800;
    seat(0).playBet(1500, "Chaal", true);
    EXPECT_TRUE(shown(0, "DynamicBet"));
    EXPECT_EQ(text(0, "DynamicBet/Amount"), "1,500");
    EXPECT_TRUE(shown(0, "StaticBet"));
    EXPECT_EQ(text(0, "StaticBet/BetType"), "Chaal");
    EXPECT_EQ(text(0, "StaticBet/BetAmount"), "1.5K");
    run(0.9f);
    EXPECT_TRUE(shown(0, "DynamicBet")) << "still on its way";
    EXPECT_FALSE(potShown());
    run(0.2f);
    EXPECT_FALSE(shown(0, "DynamicBet"));
    EXPECT_TRUE(potShown());
    run(2);
    EXPECT_EQ(potText(), "1,800");

    seat(0).playBet(0, "", false);
    EXPECT_FALSE(shown(0, "StaticBet"));
    seat(0).playBet(250, "boot", true);
    EXPECT_TRUE(shown(0, "DynamicBet"));
    EXPECT_FALSE(shown(0, "StaticBet")) << "a boot gets no bubble on the seat";
}

// The winner's amount rises from the pot and lands on the seat, and only then does the seat show
// the balance the server sent during the win.
TEST_F(TeenpattiPlayerViewTest, AWinnersNewBalanceShowsAsTheWinAmountLands) {
    playing(1, 5000);
    seat(1).winTypeIndex = 1;
    seat(1).setState(States::WINNERWITHOPEN);
    seat(1).setPotAmount(700);
    seat(1).storeWinAmountTemp = 5700;
    run(1.0f);
    EXPECT_TRUE(shown(1, "WinType"));
    EXPECT_EQ(text(1, "WinType/Text"), "Trio");
    EXPECT_TRUE(card(1, 0).frontShown()) << "the winner's cards turn up";
    // The stars wait for the flip and the name (1.3 s); the amount follows 1.5 s later, flies
    // 1.5 s and rests 0.5 s before it lands.
    run(3.6f);
    EXPECT_TRUE(shown(1, "WinningText"));
    EXPECT_EQ(text(1, "WinningText/Amount"), "700");
    EXPECT_EQ(text(1, "Balance"), "5,000");
    run(0.3f);
    EXPECT_EQ(text(1, "Balance"), "5,700");
    run(1);
    EXPECT_FALSE(shown(1, "WinningText"));
}

// A round that ends while the win still flies (the table stops its animations and clears the
// seats) shows the held-back balance at once instead of losing it.
TEST_F(TeenpattiPlayerViewTest, AWinCutShortStillShowsTheNewBalance) {
    playing(3, 800);
    seat(3).setState(States::WINNERWITHCLOSE);
    seat(3).setPotAmount(300);
    seat(3).storeWinAmountTemp = 1100;
    run(1);
    engine.tweens().killGroup(PlayerView::kTweenGroup);
    seat(3).setState(States::JOINED);
    EXPECT_EQ(text(3, "Balance"), "1,100");
    EXPECT_EQ(seat(3).storeWinAmountTemp, -1);
}

// The user's seat: blind with three backs and the See button, the tap asking for the cards, then
// the cards face up with their codes; a code without a face draws blank and is logged. A pack
// greys the hand and shows the Pack mark; another player who looks gets the Seen mark.
TEST_F(TeenpattiPlayerViewTest, TheUsersCardsGoFromBlindToSeenAndOthersShowTheirMarks) {
    atAVariationTable();
    playing(2, 5000);
    EXPECT_TRUE(shown(2, "HandCards"));
    EXPECT_TRUE(shown(2, "See"));
    EXPECT_TRUE(card(2, 0).cardBack()->activeInHierarchy());
    int asked = 0;
    seat(2).seeClicked = [&asked] { ++asked; };
    part(2, "See")->getComponent<engine::Button>()->press();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(shown(2, "See"));

    seat(2).setOpenCardsData({"14s", "10h", "xd"}, std::nullopt, {"10h"});
    seat(2).setState(States::OPENCARDS);
    run(1);
    EXPECT_EQ(card(2, 0).getCardData(), "1s") << "14 is the ace";
    EXPECT_TRUE(card(2, 0).frontShown());
    EXPECT_EQ(card(2, 1).getCardData(), "10h");
    EXPECT_TRUE(card(2, 1).jokerMarkShown());
    EXPECT_FALSE(card(2, 0).jokerMarkShown());
    EXPECT_TRUE(card(2, 2).face().blank);
    EXPECT_NE(logged.find("\"xd\""), std::string::npos) << logged;

    seat(2).setState(States::PACKED);
    EXPECT_TRUE(shown(2, "Pack"));
    EXPECT_TRUE(card(2, 0).greyedOut());
    EXPECT_TRUE(card(2, 0).frontShown()) << "the user's packed cards stay as they were";

    playing(4, 900);
    seat(4).setState(States::SEEN);
    EXPECT_TRUE(shown(4, "Seen"));
    EXPECT_FALSE(shown(4, "See")) << "only the user's chair has See";
    EXPECT_FALSE(card(4, 0).frontShown()) << "another player's seen cards stay face down";
}

// The chat bubble stays five seconds, a newer line restarting it; a blank line hides it.
TEST_F(TeenpattiPlayerViewTest, AChatLineStaysFiveSecondsAndABlankOneHidesIt) {
    playing(0, 100);
    seat(0).showChatText("hello");
    run(3);
    seat(0).showChatText("again");
    run(4.8f);
    EXPECT_TRUE(shown(0, "ChatBubble"));
    EXPECT_EQ(text(0, "ChatBubble"), "again");
    run(0.4f);
    EXPECT_FALSE(shown(0, "ChatBubble"));
    seat(0).showChatText("back");
    seat(0).showChatText("   ");
    EXPECT_FALSE(shown(0, "ChatBubble"));
}

// A chair left and taken again before the leave faded out shows the new player; a chair left
// for good is hidden once the fade ends.
TEST_F(TeenpattiPlayerViewTest, AChairTakenWhileTheLastPlayerFadesOutStaysShown) {
    playing(0, 100);
    seat(0).setState(States::LEFT);
    run(0.2f);
    seat(0).setState(States::JOINED);
    run(1);
    EXPECT_TRUE(seat(0).node()->activeSelf());
    seat(0).setState(States::LEFT);
    run(0.6f);
    EXPECT_FALSE(seat(0).node()->activeSelf());
}

// A player who sits down: the seat grows from nothing while it fades in over 0.3 s, then its
// balance plate pops in over 0.2 s. Leaving, it shrinks to half while it fades out over 0.5 s,
// and a chair taken again mid-leave comes back whole.
TEST_F(TeenpattiPlayerViewTest, ASeatGrowsInThenPopsItsBalanceAndShrinksAsItLeaves) {
    TeenpattiPlayerView& view = static_cast<TeenpattiPlayerView&>(seat(3));
    TeenpattiSeatView& s = *view.seat();
    seat(3).setChips(4200);
    seat(3).setState(States::JOINED);
    engine::Node& picture = s.picture()->node();
    engine::Node& plate = s.balancePlate()->node();
    EXPECT_FLOAT_EQ(s.canvasGroup()->alpha(), 0);
    EXPECT_FLOAT_EQ(picture.localScale().x, 0);
    run(0.15f);
    EXPECT_NEAR(picture.localScale().x, 0.5f, 0.05f) << "linear";
    EXPECT_NEAR(s.canvasGroup()->alpha(), 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(plate.localScale().x, 0) << "the plate waits for the seat";
    run(0.25f);
    EXPECT_FLOAT_EQ(picture.localScale().x, 1);
    EXPECT_NEAR(plate.localScale().x, 0.5f, 0.1f);
    EXPECT_LT(s.balancePlate()->color().a, 0.8f);
    run(0.2f);
    EXPECT_FLOAT_EQ(plate.localScale().x, 1);
    EXPECT_FLOAT_EQ(s.balance()->node().localScale().x, 1);
    EXPECT_FLOAT_EQ(s.balance()->text()->color().a, 1);
    const float plateAlpha = s.balancePlate()->color().a;
    EXPECT_GT(plateAlpha, 0.8f);

    seat(3).setState(States::LEFT);
    run(0.25f);
    EXPECT_NEAR(picture.localScale().x, 0.75f, 0.05f);
    EXPECT_NEAR(s.canvasGroup()->alpha(), 0.5f, 0.05f);
    seat(3).setState(States::JOINED);
    EXPECT_FLOAT_EQ(picture.localScale().x, 1) << "taken again: whole at once";
    EXPECT_FLOAT_EQ(s.canvasGroup()->alpha(), 1);
    run(1);
    EXPECT_TRUE(s.node().activeSelf());
    EXPECT_FLOAT_EQ(s.balancePlate()->color().a, plateAlpha);
}

// The round's dealer mark drops in large and faint, shrinking to its size as it fades in, then
// pops once; shown without animation it is at once whole.
TEST_F(TeenpattiPlayerViewTest, TheDealerIconFadesInAsItShrinksThenPops) {
    playing(1, 100);
    seat(1).showDealerIcon(true, true);
    engine::Node* icon = part(1, "DealerIcon");
    const engine::Image* image = icon->getComponent<engine::Image>();
    EXPECT_FLOAT_EQ(icon->localScale().x, 5);
    EXPECT_FLOAT_EQ(image->color().a, 0);
    run(0.2f);
    EXPECT_GT(image->color().a, 0.2f);
    EXPECT_LT(image->color().a, 1);
    run(0.25f);
    EXPECT_FLOAT_EQ(image->color().a, 1);
    EXPECT_GT(icon->localScale().x, 1.1f) << "the pop";
    run(0.2f);
    EXPECT_FLOAT_EQ(icon->localScale().x, 1);
    seat(1).showDealerIcon(false, false);
    seat(1).showDealerIcon(true, false);
    EXPECT_FLOAT_EQ(image->color().a, 1);
    EXPECT_FLOAT_EQ(icon->localScale().x, 1);
}

// Each chair's chat bubble sits at its own place above the seat.
TEST_F(TeenpattiPlayerViewTest, EachChairsChatBubbleSitsAtItsOwnPlace) {
    const std::array<engine::Vec2, 5> places{{{0, 105}, {-15, 105}, {-15, 115}, {-30, 105}, {10, 105}}};
    for (int chair = 0; chair < 5; ++chair) {
        const engine::Vec3 at = part(chair, "ChatBubble")->localPosition();
        EXPECT_EQ((engine::Vec2{at.x, at.y}), places[static_cast<std::size_t>(chair)]) << chair;
    }
}

// The hammer's strike: a short star burst, the hand punched up to 1.5 times its size and back,
// and a shake that lasts a second, after which the hand rests where it was.
TEST_F(TeenpattiPlayerViewTest, TheHammersStrikePunchesAndShakesTheHandForASecond) {
    playing(3, 100);
    engine::Node& hand = *part(3, "HandCards");
    const engine::Vec3 rest = hand.localPosition();
    const float base = TeenpattiHandCards::kOthersScale;
    seat(3).showHammerHitAnimation();
    engine.step(1.0f / 60);
    EXPECT_TRUE(shown(3, "HandCardStarEffect"));
    float widest = 0;
    for (int frame = 0; frame < 8; ++frame) {
        engine.step(1.0f / 60);
        widest = std::max(widest, hand.localScale().x);
    }
    EXPECT_GT(widest, 1.4f * base) << "the punch";
    run(0.05f);
    EXPECT_FALSE(shown(3, "HandCardStarEffect")) << "the burst is brief";
    bool moved = false;
    for (int frame = 0; frame < 30; ++frame) {  // past the punch, within the second
        engine.step(1.0f / 60);
        moved = moved || hand.localPosition().x != rest.x || hand.localPosition().y != rest.y;
    }
    EXPECT_TRUE(moved) << "still shaking past half a second";
    run(0.5f);
    EXPECT_FLOAT_EQ(hand.localScale().x, base);
    EXPECT_FLOAT_EQ(hand.localPosition().x, rest.x);
    EXPECT_FLOAT_EQ(hand.localPosition().y, rest.y);
}

// A seat's balance is written in full up to 99,999 and in the short form above.
TEST_F(TeenpattiPlayerViewTest, ABalanceAboveFiveFiguresTakesTheShortForm) {
    const std::pair<int64_t, const char*> cases[] = {
        {99999, "99,999"}, {100000, "1L"}, {250000, "2.5L"}, {12000000, "1.2Cr"}};
    for (const auto& [chips, shown] : cases) {
        playing(1, chips);
        run(2);
        EXPECT_EQ(text(1, "Balance"), shown) << chips;
    }
}

// A chair whose new player has no picture shows the default one, never the last player's; with
// no default either it falls back to its neutral frame, not a bare white square.
TEST_F(TeenpattiPlayerViewTest, AChairsNewPlayerWithoutAPictureGetsTheDefaultOne) {
    engine::Sprite own{"RaviPhoto", nullptr, {}, {}};
    engine::Sprite fallback{"DefaultPlayerPic", nullptr, {}, {}};
    auto& view = static_cast<TeenpattiPlayerView&>(seat(1));
    const engine::Image* picture = part(1, "Picture")->getComponent<engine::Image>();
    const engine::Color neutral = picture->color();
    ASSERT_EQ(picture->sprite(), nullptr) << "no default in this bundle-less scene";

    view.setPlayerImage(true, &own);
    ASSERT_NE(picture->sprite(), nullptr);
    EXPECT_EQ(picture->sprite()->name, "RaviPhoto");
    view.setPlayerImage(true, nullptr);
    EXPECT_EQ(picture->sprite(), nullptr) << "Ravi's photo went with him";
    EXPECT_EQ(picture->color(), neutral);

    view.setDefaultPicture(&fallback);
    ASSERT_NE(picture->sprite(), nullptr);
    EXPECT_EQ(picture->sprite()->name, "DefaultPlayerPic");
    view.setPlayerImage(true, &own);
    view.setState(States::JOINED);  // greyed while waiting
    view.setPlayerImage(true, nullptr);
    EXPECT_EQ(picture->sprite()->name, "DefaultPlayerPic");
    EXPECT_LT(picture->color().r, 1.0f) << "still grey";
}

// The deal throws one card a round to each seat waiting for cards, in the round's order, the
// first as the boot lands; the seats' states past the deal clear what was thrown.
TEST_F(TeenpattiPlayerViewTest, TheDealThrowsThreeRoundsToTheWaitingSeatsInOrder) {
    for (int chair : {2, 4, 0}) {
        seat(chair).setState(States::JOINED);
        seat(chair).setState(States::DEALME);
    }
    seat(0).setState(States::JOINED);  // watches this round
    engine::Node& layers = *engine.find("TeenpattiGameController/layer2/CardDealing");
    auto thrown = [&](int chair) {
        engine::Node& layer = *layers.child(static_cast<std::size_t>(chair));
        int shownCards = 0;
        for (std::size_t i = 0; i < layer.childCount(); ++i)
            shownCards += layer.child(i)->activeSelf() ? 1 : 0;
        return std::make_pair(static_cast<int>(layer.childCount()), shownCards);
    };
    views.dealing->doCardDealing(PlayerView::PLAYERBETSPEED, {&seat(2), &seat(4), &seat(0)});
    engine.step(1.0f / 60);
    EXPECT_EQ(thrown(2), std::make_pair(3, 0));
    EXPECT_EQ(thrown(4), std::make_pair(3, 0));
    EXPECT_EQ(thrown(0).first, 0) << "not in the round";
    // Throw k starts at 1.0 + 0.1625 k s: chair 2, chair 4, chair 2, ...
    run(1.05f);
    EXPECT_EQ(thrown(2).second, 1);
    EXPECT_EQ(thrown(4).second, 0);
    run(0.1625f);
    EXPECT_EQ(thrown(4).second, 1);
    run(0.5f);
    EXPECT_EQ(thrown(2).second, 3);
    EXPECT_EQ(thrown(4).second, 2);
    // The last lands at 1.8125 + 0.65 s on the user's third card place.
    run(1);
    engine::Node& last = *layers.child(2)->child(2);
    const engine::Vec3 to = part(2, "HandCards/Card2")->position(), at = last.position();
    EXPECT_NEAR(at.x, to.x, 0.5f);
    EXPECT_NEAR(at.y, to.y, 0.5f);

    seat(2).setState(States::BLIND);
    engine.step(1.0f / 60);
    EXPECT_EQ(thrown(2).first, 0) << "the seat's own cards take over";
    EXPECT_EQ(thrown(4).first, 3);
    views.dealing->killandClear();
    engine.step(1.0f / 60);
    EXPECT_EQ(thrown(4).first, 0);
}

// Only a variation table marks its jokers; there the mark moves by the card's number and
// owner, and sits lower on the other players' cards.
TEST_F(TeenpattiPlayerViewTest, JokerMarksShowOnlyAtAVariationTableAtTheirNumbersPlaces) {
    const PlayerView::Cards hand{"10h", "12d", "5s"};
    atAVariationTable(false);
    playing(2, 5000);
    seat(2).setOpenCardsData(hand, std::nullopt, hand);
    seat(2).setState(States::OPENCARDS);
    run(1);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(card(2, i).jokerMarkShown()) << "an ordinary table, card " << i;

    atAVariationTable();
    playing(0, 5000);
    struct Case {
        int chair;
        int card;
        engine::Vec2 at;
    };
    const engine::Vec2 base = table::CardView::kJokerMarkAt;
    const Case cases[] = {{2, 0, {base.x + 2, base.y}},      {2, 1, {base.x, base.y}},
                          {2, 2, {base.x - 3, base.y}},      {0, 0, {base.x - 2, base.y - 10}},
                          {0, 1, {base.x - 4, base.y - 10}}, {0, 2, {base.x - 8, base.y - 10}}};
    for (int chair : {2, 0}) {
        seat(chair).setOpenCardsData(hand, std::nullopt, hand);
        seat(chair).setState(chair == 2 ? States::OPENCARDS : States::WINNERWITHOPEN);
    }
    run(2);
    for (const Case& c : cases) {
        table::CardView& view = card(c.chair, c.card);
        EXPECT_TRUE(view.jokerMarkShown()) << c.chair << "/" << c.card;
        const engine::Vec3 at = view.node().find("CardFront/JokerView")->localPosition();
        EXPECT_EQ((engine::Vec2{at.x, at.y}), c.at) << c.chair << "/" << c.card;
        // Other players' marks shrink again inside their already smaller cards.
        const float scale = c.chair == 2 ? 1.0f : TeenpattiHandCards::kOthersScale;
        EXPECT_FLOAT_EQ(view.node().find("CardFront/JokerView")->localScale().x, scale)
            << c.chair << "/" << c.card;
    }
}

// The round's joker list pairs with the user's hand: the card it replaces shows the stand-in
// with the joker mark, and the first look turns it, after the rocking, into the player's own
// card; a later look or new codes keep it revealed. A hand longer than three cards and a list
// that runs out draw what they can.
TEST_F(TeenpattiPlayerViewTest, AJokerShowsItsStandInUntilTheUsersFirstLookRevealsIt) {
    atAVariationTable();
    playing(2, 5000);
    seat(2).setOpenCardsData({"5h", "13d", "1s"}, PlayerView::Cards{"5h", "13d", "2s"}, {});
    seat(2).setState(States::OPENCARDS);
    run(0.4f);
    EXPECT_EQ(card(2, 0).getCardData(), "5h");
    EXPECT_EQ(card(2, 1).getCardData(), "13d");
    EXPECT_FALSE(card(2, 1).jokerMarkShown());
    EXPECT_EQ(card(2, 2).getCardData(), "2s") << "the stand-in first";
    EXPECT_TRUE(card(2, 2).jokerMarkShown());
    run(2.4f);
    EXPECT_NE(card(2, 2).cardFront()->localRotation(), 0.0f) << "the joker rocks";
    EXPECT_EQ(card(2, 2).getCardData(), "2s");
    run(0.9f);
    EXPECT_EQ(card(2, 2).getCardData(), "1s") << "revealed 3.5 s after the look";
    EXPECT_TRUE(card(2, 2).jokerMarkShown());
    run(0.5f);
    EXPECT_FLOAT_EQ(card(2, 2).cardFront()->localScale().x, 1.0f);
    EXPECT_EQ(card(2, 2).cardFront()->localRotation(), 0.0f);
    seat(2).setOpenCardsData({"5h", "13d", "1s"}, PlayerView::Cards{"5h", "13d", "2s"}, {});
    seat(2).setState(States::OPENCARDS);
    run(4);
    EXPECT_EQ(card(2, 2).getCardData(), "1s") << "revealed once a round";

    playing(0, 900);
    seat(0).setOpenCardsData({"5h", "2c", "9s", "7d"}, PlayerView::Cards{"9h"}, {});
    seat(0).setState(States::LOSERWITHOPEN);
    run(1);
    EXPECT_EQ(card(0, 0).getCardData(), "9h");
    EXPECT_EQ(card(0, 1).getCardData(), "2c") << "the list ran out";
    EXPECT_EQ(card(0, 2).getCardData(), "9s");
}

// The joker's reveal dims the face to half as it shrinks and brings it back as it grows; as it
// settles a splash bursts over the card for a twentieth of a second.
TEST_F(TeenpattiPlayerViewTest, AJokersRevealDimsTheFaceThenSplashesAsItSettles) {
    atAVariationTable();
    playing(2, 5000);
    seat(2).setOpenCardsData({"5h", "13d", "1s"}, PlayerView::Cards{"5h", "13d", "2s"}, {});
    seat(2).setState(States::OPENCARDS);
    const auto face = [this] { return card(2, 2).cardFront()->getComponent<engine::CanvasGroup>()->alpha(); };
    const auto splash = [this] { return shown(2, "HandCards/Card2/JokerRevealSplash"); };
    run(3.0f);
    EXPECT_NEAR(face(), 1.0f, 0.01f) << "while it rocks";
    EXPECT_FALSE(splash());
    run(0.25f);
    EXPECT_GT(face(), 0.55f) << "on its way down";
    EXPECT_LT(face(), 0.95f);
    run(0.25f);
    EXPECT_NEAR(face(), 0.5f, 0.04f);
    EXPECT_EQ(card(2, 2).getCardData(), "1s");
    run(0.15f);
    EXPECT_NEAR(face(), 1.0f, 0.04f) << "back as it grows";
    run(1.0f / 60);
    EXPECT_TRUE(splash()) << "as it settles";
    run(0.1f);
    EXPECT_FALSE(splash()) << "gone again";
    EXPECT_FLOAT_EQ(face(), 1.0f);
}

// The bet bubble left on another player's seat stands beside that player's cards, left of them
// in chairs 0 and 1 and right of them in chairs 3 and 4, never over them; a new bet's bubble
// grows from half its size and fades in over half a second.
TEST_F(TeenpattiPlayerViewTest, ABetsBubbleStandsBesideTheCardsAndFadesInAsItGrows) {
    struct Case {
        int chair;
        float x, y;
        bool leftOfCards;
    };
    for (const Case& c : {Case{0, -100, -160, true}, Case{1, -105, -160, true}, Case{3, 110, -165, false},
                          Case{4, 110, -165, false}}) {
        playing(c.chair, 5000);
        seat(c.chair).playBet(100, "Chaal", false);
        engine::Node* bubble = part(c.chair, "StaticBet");
        ASSERT_TRUE(shown(c.chair, "StaticBet")) << c.chair;
        EXPECT_FLOAT_EQ(bubble->localPosition().x, c.x) << c.chair;
        EXPECT_FLOAT_EQ(bubble->localPosition().y, c.y) << c.chair;
        // The bubble's rect and the hand's outermost card on that side, on the screen.
        const engine::Node& outer = card(c.chair, c.leftOfCards ? 0 : 2).node();
        const float cardHalf = outer.rectSize().x * outer.lossyScale().x / 2;
        const float bubbleLeft = bubble->position().x - bubble->pivot().x * bubble->rectSize().x;
        const float bubbleRight = bubbleLeft + bubble->rectSize().x;
        if (c.leftOfCards)
            EXPECT_LE(bubbleRight, outer.position().x - cardHalf) << "chair " << c.chair;
        else
            EXPECT_GE(bubbleLeft, outer.position().x + cardHalf) << "chair " << c.chair;
        seat(c.chair).playBet(0, "", false);
    }

    seat(0).playBet(200, "Chaal", true);
    engine::Node* bubble = part(0, "StaticBet");
    const auto alpha = [bubble] { return bubble->getComponent<engine::CanvasGroup>()->alpha(); };
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    EXPECT_FLOAT_EQ(bubble->localScale().x, 0.5f);
    run(0.25f);
    EXPECT_NEAR(alpha(), 0.5f, 0.04f);
    EXPECT_NEAR(bubble->localScale().x, 0.75f, 0.02f);
    run(0.3f);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    EXPECT_FLOAT_EQ(bubble->localScale().x, 1.0f);
    // A bubble shown without its animation is whole at once.
    seat(0).playBet(0, "", false);
    seat(0).playBet(300, "Chaal", false);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    EXPECT_FLOAT_EQ(bubble->localScale().x, 1.0f);
}

// A pack greys the seat at once, its balance plate too, and the hand over half a second; a
// second pack stops the hand's greying where it stands. The Pack mark stands over the hand, 23
// lower over an open hand, and over the user's closed hand 5 to the left.
TEST_F(TeenpattiPlayerViewTest, APackGreysTheSeatAtOnceTheHandOverHalfASecondAndMarksTheHand) {
    const auto plate = [this](int chair) {
        return part(chair, "Picture/BalancePlate")->getComponent<engine::Image>()->color();
    };
    const auto shade = [this](int chair, int i) {
        engine::Node* overlay = part(chair, "HandCards/Card" + std::to_string(i) + "/GreyoutImage");
        return overlay->activeInHierarchy() ? overlay->getComponent<engine::Image>()->color().a : 0.0f;
    };
    playing(0, 900);
    const engine::Color before = plate(0);
    seat(0).setState(States::PACKED);
    EXPECT_FLOAT_EQ(part(0, "Name")->getComponent<engine::Text>()->color().r, 0.5f);
    EXPECT_NEAR(plate(0).r, before.r * 0.5f, 1e-4f) << "the plate greys with the seat";
    EXPECT_NEAR(plate(0).b, before.b * 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(plate(0).a, before.a);
    EXPECT_NEAR(shade(0, 0), 0.0f, 0.02f) << "the hand only starts to grey";
    run(0.25f);
    EXPECT_NEAR(shade(0, 0), TeenpattiHandCards::kGreyShade / 2, 0.03f);
    run(0.3f);
    EXPECT_FLOAT_EQ(shade(0, 2), TeenpattiHandCards::kGreyShade);
    EXPECT_FLOAT_EQ(part(0, "Pack")->localPosition().x, 5);
    EXPECT_FLOAT_EQ(part(0, "Pack")->localPosition().y, -148);

    playing(1, 900);
    seat(1).setState(States::PACKED);
    run(0.25f);
    const float halfway = shade(1, 1);
    seat(1).setState(States::PACKED);
    run(0.5f);
    EXPECT_FLOAT_EQ(shade(1, 1), halfway) << "stopped where it stood";
    seat(1).setState(States::BLIND);
    EXPECT_FLOAT_EQ(shade(1, 1), 0.0f);
    EXPECT_NEAR(plate(1).r, before.r, 1e-4f) << "and back to its colour";

    // The user's hand, closed, then open.
    playing(2, 900);
    seat(2).setState(States::PACKED);
    EXPECT_FLOAT_EQ(part(2, "Pack")->localPosition().x, 145);
    EXPECT_FLOAT_EQ(part(2, "Pack")->localPosition().y, -50);
    playing(2, 900);
    seat(2).setOpenCardsData({"3c", "7c", "13s"}, std::nullopt, {});
    seat(2).setState(States::OPENCARDS);
    run(0.5f);
    seat(2).setState(States::PACKED);
    EXPECT_FLOAT_EQ(part(2, "Pack")->localPosition().x, 150);
    EXPECT_FLOAT_EQ(part(2, "Pack")->localPosition().y, -73);
}

// A hand's flip narrows each card to nothing in 0.15 s, turns its face, and widens it back in
// 0.15 s, upright all along: the whole flip is over in 0.3 s, before the winner's highlight.
TEST_F(TeenpattiPlayerViewTest, AFlipNarrowsTheCardTurnsItAndWidensItBackInAThirdOfASecond) {
    playing(0, 900);
    seat(0).setOpenCardsData({"3c", "7c", "9s"}, std::nullopt, {});
    engine::Node& body = card(0, 1).node();
    const engine::Vec3 whole = body.localScale();
    const auto faceUp = [this] {
        return shown(0, "HandCards/Card1/CardFront") && !shown(0, "HandCards/Card1/CardBack");
    };
    ASSERT_FALSE(faceUp());
    seat(0).setState(States::LOSERWITHOPEN);
    run(0.075f);
    EXPECT_NEAR(body.localScale().x, whole.x / 2, whole.x * 0.1f) << "half way down";
    EXPECT_FLOAT_EQ(body.localScale().y, whole.y);
    EXPECT_FLOAT_EQ(body.localRotation(), 0.0f);
    EXPECT_FALSE(faceUp()) << "still its back";
    run(0.1f);
    EXPECT_TRUE(faceUp()) << "turned in the middle";
    EXPECT_FLOAT_EQ(body.localRotation(), 0.0f);
    run(0.15f);
    EXPECT_NEAR(body.localScale().x, whole.x, 1e-4f) << "whole again after 0.3 s";
    EXPECT_FLOAT_EQ(body.localRotation(), 0.0f);
    EXPECT_TRUE(faceUp());
}

// The winner's cards grow in turn from the last, after the flip; a pack closes another
// player's cards in, and slides the user's closed cards to the left.
TEST_F(TeenpattiPlayerViewTest, TheHighlightAndThePackMoveTheCards) {
    playing(0, 900);
    seat(0).setOpenCardsData({"3c", "7c", "9s"}, std::nullopt, {});
    seat(0).setState(States::WINNERWITHOPEN);
    run(0.75f);
    EXPECT_NEAR(card(0, 2).cardFront()->localScale().x, 1.25f, 0.03f) << "the last card first";
    EXPECT_NEAR(card(0, 0).cardFront()->localScale().x, 1.0f, 0.03f);
    run(0.25f);
    EXPECT_NEAR(card(0, 0).cardFront()->localScale().x, 1.25f, 0.05f) << "0.24 s later, the first";
    run(0.5f);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(card(0, i).cardFront()->localScale().x, 1.0f) << i;

    for (int chair : {1, 2}) {
        playing(chair, 900);
        float x[3];
        for (int i = 0; i < 3; ++i)
            x[i] = card(chair, i).node().localPosition().x;
        seat(chair).setState(States::PACKED);
        run(0.6f);
        const float moved[2][3] = {{15, 0, -15}, {0, -10, -20}};
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(card(chair, i).node().localPosition().x - x[i], moved[chair - 1][i], 0.01f)
                << "chair " << chair << " card " << i;
    }
}

// The Seen mark turns once as it grows; the spinner turns from the See tap until the cards come.
TEST_F(TeenpattiPlayerViewTest, TheSeenMarkTurnsAndTheSpinnerWaitsForTheUsersCards) {
    playing(4, 900);
    seat(4).setState(States::SEEN);
    run(0.1f);
    EXPECT_GT(part(4, "Seen")->localRotation(), 90.0f);
    run(0.15f);
    EXPECT_NEAR(part(4, "Seen")->localScale().x, 1.3f, 0.01f);
    EXPECT_NEAR(part(4, "Seen")->localRotation(), 360.0f, 0.01f);
    run(0.8f);
    EXPECT_NEAR(part(4, "Seen")->localScale().x, 1.0f, 0.01f);

    playing(2, 5000);
    EXPECT_FALSE(shown(2, "CardLoader"));
    part(2, "See")->getComponent<engine::Button>()->press();
    EXPECT_TRUE(shown(2, "CardLoader"));
    run(2.0f);
    EXPECT_TRUE(shown(2, "CardLoader")) << "it turns until the cards come";
    EXPECT_NE(part(2, "CardLoader")->localRotation(), 0.0f);
    seat(2).setOpenCardsData({"3c", "7c", "9s"}, std::nullopt, {});
    seat(2).setState(States::OPENCARDS);
    EXPECT_FALSE(shown(2, "CardLoader"));
}

// A side show's winner glows: four pulses of 0.2 s after the highlight in the user's chair, with
// it elsewhere; the next state hides the glow.
TEST_F(TeenpattiPlayerViewTest, ASideShowWinnersHandGlowsFourTimes) {
    auto glowAlpha = [this](int chair) {
        return part(chair, "HandGlow")->getComponent<engine::Image>()->color().a;
    };
    struct Case {
        int chair;
        float start;
    };
    for (const Case c : {Case{0, 0.3f}, Case{2, 1.1f}}) {
        SCOPED_TRACE(c.chair);
        playing(c.chair, 900);
        seat(c.chair).setOpenCardsData({"3c", "7c", "9s"}, std::nullopt, {});
        seat(c.chair).setState(States::SIDESHOWWIN);
        EXPECT_TRUE(shown(c.chair, "HandGlow"));
        EXPECT_EQ(glowAlpha(c.chair), 0.0f);
        run(c.start + 0.2f);
        EXPECT_NEAR(glowAlpha(c.chair), 1.0f, 0.1f);
        run(0.2f);
        EXPECT_NEAR(glowAlpha(c.chair), 0.0f, 0.1f);
        run(0.5f);
        EXPECT_FALSE(shown(c.chair, "HandGlow")) << "after four pulses";
    }
    seat(0).cardGlowAnimation(0, true, 4);
    EXPECT_TRUE(shown(0, "HandGlow"));
    seat(0).setState(States::SIDESHOWLOSE);
    EXPECT_FALSE(shown(0, "HandGlow"));
}

// A side show opens another player's cards for a moment; once they close again the Seen mark
// comes back 0.4 s later, unless the player has packed in between.
TEST_F(TeenpattiPlayerViewTest, TheSeenMarkReturnsAfterASideShowClosesTheCards) {
    struct Case {
        States state;
        float closes;
        bool packs;
        bool seenAfter;
    };
    for (const Case c :
         {Case{States::SIDESHOWWIN, 3.3f, false, true}, Case{States::SIDESHOWLOSE, 2.3f, false, true},
          Case{States::SIDESHOWLOSE, 2.3f, true, false}}) {
        SCOPED_TRACE(static_cast<int>(c.state) * 10 + c.packs);
        playing(0, 900);
        seat(0).setState(States::SEEN);
        seat(0).setOpenCardsData({"3c", "7c", "9s"}, std::nullopt, {});
        seat(0).setState(c.state);
        EXPECT_FALSE(shown(0, "Seen"));
        run(c.closes + 0.2f);
        EXPECT_FALSE(shown(0, "Seen")) << "not while the cards close";
        if (c.packs)
            seat(0).setState(States::PACKED);
        run(0.4f);
        EXPECT_EQ(shown(0, "Seen"), c.seenAfter);
    }
}

// The developer's bench: two seconds in every seat plays blind; two more and every seat wins with its open
// dummy cards and the dummy jackpot share.
TEST_F(TeenpattiPlayerViewTest, TheBenchsStateRunTurnsEverySeatBlindThenAWinnerWithDummyCards) {
    TeenpattiTestScene& bench = engine.createRoot("Bench").addComponent<TeenpattiTestScene>(views);
    bench.runStates();
    run(1.9f);
    EXPECT_EQ(states(), std::vector<States>(5, States::LEFT));
    run(0.2f);
    EXPECT_EQ(states(), std::vector<States>(5, States::BLIND));
    EXPECT_TRUE(part(0, "HandCards")->activeInHierarchy());
    run(2.0f);
    EXPECT_EQ(states(), std::vector<States>(5, States::WINNERWITHOPEN));
    EXPECT_EQ(views.jackpot->jackPotSplit, TeenpattiTestScene::kDummyJackpotSplit);
    const char* expected[5][3] = {{"1c", "2c", "3s"},
                                  {"4c", "5c", "6s"},
                                  {"7c", "8c", "9s"},
                                  {"10c", "11c", "12s"},
                                  {"1c", "2c", "3s"}};
    for (int chair = 0; chair < 5; ++chair)
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(card(chair, i).getCardData(), expected[chair][i]) << "chair " << chair;
}

// The other routines, each after its wait: the deal to all five seats, the chat line and the
// dealer icons.
TEST_F(TeenpattiPlayerViewTest, EachBenchRoutineActsAfterItsWait) {
    TeenpattiTestScene& bench = engine.createRoot("Bench").addComponent<TeenpattiTestScene>(views);
    bench.runDealing();
    bench.runChatBubbles();
    bench.runDealerIcons();
    run(1.9f);
    EXPECT_FALSE(part(1, "ChatBubble")->activeInHierarchy());
    run(0.2f);
    EXPECT_EQ(states(), std::vector<States>(5, States::DEALME));
    EXPECT_TRUE(engine.find("TeenpattiGameController/layer2/TeenpattiPlayerViews/PlayerView3")->activeSelf())
        << "the seats are shown for the deal";
    int thrown = 0;
    for (int chair = 0; chair < 5; ++chair)
        thrown += static_cast<int>(
            engine.find("TeenpattiGameController/layer2/CardDealing/Chair" + std::to_string(chair))
                ->childCount());
    EXPECT_EQ(thrown, 15) << "three cards to each of five seats";
    for (int chair = 0; chair < 5; ++chair) {
        EXPECT_TRUE(part(chair, "DealerIcon")->activeSelf()) << chair;
        EXPECT_TRUE(part(chair, "ChatBubble")->activeSelf()) << chair;
        EXPECT_EQ(part(chair, "ChatBubble")->getComponent<engine::Text>()->text(),
                  TeenpattiTestScene::kChatLine);
    }
}

// The bench's jackpot hint opens four times, 2 s in and then every 3 s, and no more.
TEST_F(TeenpattiPlayerViewTest, TheBenchsJackpotHintOpensFourTimesThreeSecondsApart) {
    TeenpattiTestScene& bench = engine.createRoot("Bench").addComponent<TeenpattiTestScene>(views);
    engine::Node* hint = engine.find("TeenpattiGameController/layer2/Jackpot/JackpotHint");
    ASSERT_NE(hint, nullptr);
    bench.runJackpotHint();
    for (int i = 0; i < 4; ++i) {
        run(i == 0 ? 1.9f : 2.8f);
        EXPECT_FALSE(hint->activeSelf()) << "before opening " << i;
        run(0.2f);
        EXPECT_TRUE(hint->activeSelf()) << "opening " << i;
        views.jackpot->showHint(false);
    }
    run(5);
    EXPECT_FALSE(hint->activeSelf()) << "four times only";
}

// The bench's jackpot routines, its countdown and the show caption, each after its own wait (its
// consolation popup is tested with the popups).
TEST_F(TeenpattiPlayerViewTest, TheBenchsJackpotCountdownAndShowCaptionRoutinesActAfterTheirWaits) {
    TeenpattiTestScene& bench = engine.createRoot("Bench").addComponent<TeenpattiTestScene>(views);
    const auto jackpot = [this](const std::string& path) {
        return engine.find("TeenpattiGameController/layer2/Jackpot/" + path);
    };
    const auto label = [](engine::Node* n) { return n->getComponent<engine::Text>()->text(); };
    bench.runJackpotTotal();
    bench.runJackpotWinner();
    bench.runTimeTicker();
    run(1.9f);
    EXPECT_FALSE(jackpot("JackpotMeter")->activeSelf());
    run(0.2f);
    ASSERT_TRUE(jackpot("JackpotMeter")->activeSelf());
    engine::Node* ticker = engine.find("Bench/" + std::string(TeenpattiTestScene::kTickerName));
    ASSERT_NE(ticker, nullptr);
    run(1);
    EXPECT_EQ(label(ticker), "00:02:58") << "counting down from three minutes";
    run(1.8f);
    EXPECT_FALSE(jackpot("JackpotWinner")->activeSelf());
    run(0.2f);
    ASSERT_TRUE(jackpot("JackpotWinner")->activeSelf());
    EXPECT_EQ(label(jackpot("JackpotWinner/Text1")), "AAAAAA has won Jackpot");
    EXPECT_EQ(label(jackpot("JackpotWinner/Text2")), "100000000");

    playing(0, 100);
    playing(2, 100);
    bench.runShowCaption();
    EXPECT_TRUE(engine.find("TeenpattiGameController/layer2/ShowTextBg")->activeSelf());
}

}  // namespace
}  // namespace teenpatti
