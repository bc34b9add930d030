#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/ImageCodec.h"
#include "engine/Text.h"
#include "engine/Texture.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "games/teenpatti/flow/TeenpattiTableBuilder.h"
#include "games/teenpatti/messages/TeenpattiMessage/GamePlayTurn.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableInfo.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/ClaimNoLimitBonusResponse.h"
#include "messages/common/CommonMessage/JackpotBroadcastCriteria.h"
#include "messages/common/CommonMessage/LobbyItemList.h"
#include "messages/common/CommonMessage/TemplateDetailResponse.h"
#include "shell/controller/ControllerServices.h"
#include "shell/state/GameData.h"
#include "shell/state/TeenPattiGameData.h"
#include "table/TableScene.h"
#include "table/views/CardFacePainter.h"
#include "tests/sdl/ShotPixels.h"

using namespace engine;
using namespace engine::sdl;

namespace {

using shotpixels::at;
using shotpixels::Rgb;

using shotpixels::count;
bool felt(Rgb c) {
    return c[1] > 70 && c[1] > c[0] * 3 && c[2] < c[1];
}
bool seatPicture(Rgb c) {
    return c[0] < 40 && c[1] < 40 && c[2] < 45;
}
// The ring's see-through blue round the picture.
bool ringFill(Rgb c) {
    return c[2] > 100 && c[1] > 80 && c[0] < 80 && c[2] > c[0] + 60;
}

// The teen patti table's views on their scene root, drawn by the window backend.
class TeenpattiTableScreenshot : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        shell::ControllerServices::instance().reset();
        shell::ControllerServices::instance().writeLog = [](const std::string&) {};
        table::CardFacePainter::install();
        Node& root = table::TableScene::buildRoot(engine, "TeenpattiGameController");
        views = teenpatti::TeenpattiTableBuilder::build(*root.find("layer1"), *root.find("layer2"));
    }
    void TearDown() override { shell::ControllerServices::instance().reset(); }

    static void keep(const Texture& shot, const char* name) {
        if (const char* folder = std::getenv("CARDCLIENT_KEEP_SCREENSHOTS"))
            if (auto png = ImageCodec::encodePng(shot))
                std::ofstream(std::filesystem::path(folder) / name, std::ios::binary)
                    .write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
    }

    ManualClock clock;
    Engine engine{clock};
    teenpatti::TeenpattiTableViews views;
};

}  // namespace

bool cardInk(Rgb c) {
    return c[0] > 160 && c[1] > 160 && c[2] > 160;
}
bool cardBack(Rgb c) {
    return c[0] > 120 && c[1] < 50 && c[2] < 60;
}
// Pixels of the design box around (x, y) on a 1280 x 720 shot that pass the test.
int around(const Texture& t, int x, int y, int halfWidth, int halfHeight, bool (*test)(Rgb)) {
    return count(t, 640 + x - halfWidth, 360 - y - halfHeight, 640 + x + halfWidth, 360 - y + halfHeight,
                 test);
}

// A dealt table as a player sees it: four players seated around the felt and an empty chair,
// the others' cards face down under their pictures, the user's three cards face up beside the
// user's picture at the bottom, and the user's turn ring partly filled.
TEST_F(TeenpattiTableScreenshot, ShowsADealtTableWithTheUsersCardsUpAndTheRing) {
    using States = teenpatti::PlayerView::PlayerStates;
    for (int chair : {0, 1, 2, 3}) {
        auto& seat = *views.seats[static_cast<std::size_t>(chair)];
        seat.setState(States::JOINED);
        seat.setChips(5000);
        seat.setState(States::DEALME);
        seat.setState(States::BLIND);
    }
    views.seats[2]->setPlayerName("Guest");
    views.seats[2]->setOpenCardsData({"1s", "13h", "12d"}, std::nullopt, {});
    views.seats[2]->setState(States::OPENCARDS);
    views.pot->addBetToPot(1500, false);
    engine.step(1.0f / 60);
    views.seats[2]->setTurn(true, 20);
    for (int i = 0; i < 60 * 5; ++i)
        engine.step(1.0f / 60);

    auto window = SdlWindow::open({.width = 1280, .height = 720, .headlessSurface = true});
    ASSERT_TRUE(window.ok()) << window.error();
    SceneRenderer renderer(**window);
    renderer.render(engine);
    auto px = (*window)->readPixels();
    ASSERT_TRUE(px.ok());
    const Texture& shot = *px;
    keep(shot, "teenpatti_table.png");

    struct Chair {
        int x, y;
    };
    // Chairs 0, 1 and 3 are taken, chair 4 (-250, 180) is empty.
    for (const Chair c : {Chair{300, 180}, Chair{450, 10}, Chair{-430, 20}}) {
        EXPECT_GT(around(shot, c.x, c.y, 30, 30, seatPicture), 1200)
            << "a seat picture at " << c.x << "," << c.y;
        // The hand lies below the picture, fanned to the left of its last card.
        EXPECT_GT(around(shot, c.x + 35 - 86, c.y - 145, 8, 30, cardBack), 400) << "a card back at " << c.x;
        EXPECT_EQ(around(shot, c.x + 35 - 86, c.y - 145, 8, 30, cardInk), 0) << "face down";
        EXPECT_GT(around(shot, c.x + 35 - 38 - 32, c.y - 145, 2, 20, cardInk), 20) << "the next card's edge";
    }
    EXPECT_EQ(around(shot, -250, 180, 30, 30, seatPicture), 0) << "the empty chair shows no seat";
    EXPECT_GT(around(shot, -250, 180, 30, 30, felt), 3000) << "only felt there";

    // The user's cards: each face shows its light ground, the ace its black spade and the king
    // its red heart.
    for (int i = 0; i < 3; ++i) {
        const int x = 95 - (2 - i) * 46;
        EXPECT_GT(around(shot, x + (i < 2 ? -14 : 0), -210, 10, 45, cardInk), 600)
            << "card " << i << " face up";
    }
    EXPECT_GT(around(shot, 1, -205, 12, 20, seatPicture), 40) << "the ace's spade";
    EXPECT_GT(around(shot, 49 - 18, -205, 12, 20, cardBack), 40) << "the king's heart";

    // The user's chair (design (-105, -170)) carries the ring, part way round after 5 of 20 s (the
    // ring's band is about 3,300 pixels all round).
    const int filled = around(shot, -105, -160, 70, 90, ringFill);
    EXPECT_GT(filled, 3300 / 6) << "the ring shows the part of the turn that is gone";
    EXPECT_LT(filled, 3300 * 3 / 4);
}

namespace {

bool packRed(Rgb c) {
    return c[0] > 140 && c[1] < 60 && c[2] < 60;
}
bool chaalGreen(Rgb c) {
    return c[1] > 110 && c[0] < 60 && c[2] < 100;
}
bool showOrange(Rgb c) {
    return c[0] > 180 && c[1] > 110 && c[1] < 160 && c[2] < 50;
}
bool sideShowBlue(Rgb c) {
    return c[2] > 160 && c[0] < 70;
}
bool boxWhite(Rgb c) {
    return c[0] > 220 && c[1] > 220 && c[2] > 220;
}
bool tickGreen(Rgb c) {
    return c[1] > 160 && c[0] < 50 && c[2] < 80;
}

}  // namespace

// The betting bar at the bottom edge: out of turn the player sees the Pack and Chaal buttons with
// their check boxes, Pack ticked; on the turn the boxes go, Show joins, Side Show stays away, and
// the stake group shows the first allowed stake with plus lit.
TEST_F(TeenpattiTableScreenshot, ShowsTheBettingBarOutOfTurnAndOnTheTurn) {
    views.bar->showInfoBar(false, false);
    views.bar->setState(teenpatti::BottomBarGamePlayButtons::States::PACK_CHAAL);
    views.bar->setUserTurn(false);
    const std::string buttons = "TeenpattiGameController/layer2/BottomBarGamePlayButtons/gamePlayButtons/";
    Node* pack = engine.find(buttons + "packButton");
    ASSERT_NE(pack, nullptr);
    pack->getComponent<engine::Button>()->press();
    engine.step(1.0f / 60);

    auto window = SdlWindow::open({.width = 1280, .height = 720, .headlessSurface = true});
    ASSERT_TRUE(window.ok()) << window.error();
    SceneRenderer renderer(**window);
    auto shoot = [&](const char* name) {
        renderer.render(engine);
        auto px = (*window)->readPixels();
        EXPECT_TRUE(px.ok());
        keep(*px, name);
        return std::move(*px);
    };
    // Design (x, y) is pixel (640 + x, 360 - y); the bar's row is at y = -315, pixel 675.
    auto button = [](const Texture& t, int x, bool (*test)(Rgb)) {
        return count(t, 640 + x - 60, 655, 640 + x + 60, 695, test);
    };
    const Texture waiting = shoot("teenpatti_bar_waiting.png");
    EXPECT_GT(button(waiting, -450, packRed), 2000) << "Pack";
    EXPECT_GT(button(waiting, -290, chaalGreen), 2000) << "Chaal";
    EXPECT_EQ(button(waiting, -130, showOrange), 0) << "no show yet";
    EXPECT_GT(count(waiting, 640 - 505 - 13, 662, 640 - 505 + 13, 688, boxWhite), 100) << "Pack's check box";
    EXPECT_GT(count(waiting, 640 - 505 - 8, 667, 640 - 505 + 8, 683, tickGreen), 150) << "ticked";
    EXPECT_EQ(count(waiting, 640 - 345 - 8, 667, 640 - 345 + 8, 683, tickGreen), 0) << "Chaal unticked";

    TeenpattiMessage::GamePlayTurn turn;
    turn.show = true;
    turn.sideShow = true;
    turn.betAmounts = std::vector<int64_t>{100, 200};
    turn.betAmountMultiplier = 2;
    int sent = 0;
    views.bar->onSend = [&sent](int32_t, int64_t) { ++sent; };
    pack->getComponent<engine::Button>()->press();  // unticked: the turn is the player's to play
    views.bar->updateBottomBar(turn, true);
    EXPECT_EQ(sent, 0);
    engine.step(1.0f / 60);
    const Texture mine = shoot("teenpatti_bar_turn.png");
    EXPECT_GT(button(mine, -450, packRed), 2000);
    EXPECT_GT(button(mine, -130, showOrange), 2000) << "Show on the turn";
    EXPECT_EQ(button(mine, 30, sideShowBlue), 0) << "show wins over side show";
    EXPECT_EQ(count(mine, 640 - 505 - 13, 662, 640 - 505 + 13, 688, boxWhite), 0)
        << "no check boxes on the turn";
    EXPECT_GT(count(mine, 640 + 395 - 10, 665, 640 + 395 + 10, 685, boxWhite), 40) << "plus is lit";
    EXPECT_EQ(engine.find(buttons + "betChangeGroup/BetValue")->getComponent<engine::Text>()->text(), "100");
}

namespace {

bool panelDark(Rgb c) {
    return c[0] < 40 && c[1] < 45 && c[2] < 60 && c[2] > c[1] - 5;
}
bool barGold(Rgb c) {
    return c[0] > 200 && c[1] > 160 && c[1] < 220 && c[2] < 90;
}
bool acceptGreen(Rgb c) {
    return c[1] > 110 && c[0] < 60 && c[2] < 100;
}
bool rejectRed(Rgb c) {
    return c[0] > 140 && c[1] < 60 && c[2] < 60;
}

}  // namespace

// The user is asked for a side show 4 s late with 10 s to answer: the question panel over the
// table with its time bar 40 % filled from the left and the green Accept and red Reject buttons;
// the refusal of an earlier one stamped red beside another seat.
TEST_F(TeenpattiTableScreenshot, ShowsTheSideShowQuestionWithItsTimeBarAndAStamp) {
    for (int chair : {0, 2, 3}) {
        auto& seat = *views.seats[static_cast<std::size_t>(chair)];
        seat.setState(teenpatti::PlayerView::PlayerStates::JOINED);
        seat.setChips(5000);
    }
    views.sideShow->sideShowTime = 10;
    views.sideShow->showAcceptRejAnimation(false, views.seats[0].get());
    views.sideShow->showSideShowLayout("Ravi", 4000);
    for (int i = 0; i < 30; ++i)
        engine.step(1.0f / 60);

    auto px = shotpixels::shoot(engine, "teenpatti_sideshow");
    ASSERT_TRUE(px.ok()) << px.error();
    const Texture& shot = *px;

    // The panel (350 x 190 about its place) and its bar 12 above the middle, 300 wide from its
    // left end.
    const Node* panel = engine.find("TeenpattiGameController/layer2/SideShow/SideShowPopup");
    ASSERT_NE(panel, nullptr);
    const int cx = static_cast<int>(panel->position().x), cy = static_cast<int>(panel->position().y);
    EXPECT_GT(around(shot, cx, cy - 86, 150, 5, panelDark), 1500) << "the question panel";
    EXPECT_GT(around(shot, cx - 110, cy + 12, 30, 4, barGold), 200) << "the part of the time that is gone";
    EXPECT_EQ(around(shot, cx + 70, cy + 12, 30, 4, barGold), 0) << "the time that is left";
    EXPECT_GT(around(shot, cx - 82, cy - 48, 60, 15, acceptGreen), 2500) << "Accept";
    EXPECT_GT(around(shot, cx + 82, cy - 48, 60, 15, rejectRed), 2500) << "Reject";
    // The stamp beside chair 0, where its offset from the seat puts it.
    const Node* stamp = engine.find("TeenpattiGameController/layer2/SideShow/Rejected");
    ASSERT_NE(stamp, nullptr);
    const int sx = static_cast<int>(stamp->position().x), sy = static_cast<int>(stamp->position().y);
    EXPECT_GT(around(shot, sx, sy, 40, 10, rejectRed), 800) << "the refusal stamp at " << sx << "," << sy;
}

// The user's won amount flies from the pot to the seat past the user's first card: where they
// meet the card's face shows, not the amount's dark plate, so the card's corner stays readable.
TEST_F(TeenpattiTableScreenshot, TheWonAmountPassesUnderTheUsersCards) {
    using States = teenpatti::PlayerView::PlayerStates;
    auto& seat = *views.seats[2];
    seat.setState(States::JOINED);
    seat.setChips(5000);
    seat.setState(States::DEALME);
    seat.setState(States::BLIND);
    seat.setOpenCardsData({"13s", "13h", "2d"}, std::nullopt, {});
    seat.setState(States::OPENCARDS);
    views.pot->addBetToPot(1500, false);
    for (int i = 0; i < 60; ++i)
        engine.step(1.0f / 60);
    const std::string mine = "TeenpattiGameController/layer2/TeenpattiPlayerViews/PlayerView2/";
    const Node* card = engine.find(mine + "HandCards/Card0");
    const Node* amount = engine.find(mine + "WinningText");
    ASSERT_NE(card, nullptr);
    ASSERT_NE(amount, nullptr);
    const Vec2 cardSize = card->rectSize() * card->lossyScale().x;
    const float cardLeft = card->position().x - cardSize.x / 2, cardTop = card->position().y + cardSize.y / 2;
    seat.setState(States::WINNERWITHOPEN);
    seat.setPotAmount(1500);
    // Until the amount, on its way, overlaps the card's left edge.
    const auto overlapping = [&] {
        const Vec2 at = amount->position().xy();
        const Vec2 half = amount->rectSize() * 0.5f;
        return amount->activeInHierarchy() && at.x + half.x > cardLeft + 12 && at.y + half.y < cardTop &&
               at.y - half.y > cardTop - cardSize.y;
    };
    for (int i = 0; i < 60 * 6 && !overlapping(); ++i)
        engine.step(1.0f / 60);
    ASSERT_TRUE(overlapping()) << "the amount never passes the card";
    const Vec2 at = amount->position().xy();
    auto window = SdlWindow::open({.width = 1280, .height = 720, .headlessSurface = true});
    ASSERT_TRUE(window.ok()) << window.error();
    SceneRenderer renderer(**window);
    renderer.render(engine);
    auto px = (*window)->readPixels();
    ASSERT_TRUE(px.ok());
    keep(*px, "teenpatti_won_amount.png");
    // The strip where the amount's plate and the card meet.
    const int x0 = static_cast<int>(cardLeft) + 2, x1 = static_cast<int>(at.x + amount->rectSize().x / 2) - 2;
    const int y0 = static_cast<int>(at.y - amount->rectSize().y / 2) + 2;
    const int y1 = static_cast<int>(at.y + amount->rectSize().y / 2) - 2;
    const auto plateDark = [](Rgb c) { return c[0] < 40 && c[1] < 40 && c[2] < 45; };
    const auto face = [](Rgb c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; };
    const int dark = count(*px, 640 + x0, 360 - y1, 640 + x1, 360 - y0, plateDark);
    const int light = count(*px, 640 + x0, 360 - y1, 640 + x1, 360 - y0, face);
    EXPECT_GT(light, dark * 3) << "the card over the amount at " << at.x << "," << at.y << ": " << light
                               << " light, " << dark << " dark";
}

namespace {

bool darkPicture(Rgb c) {
    return c[0] < 110 && c[1] < 110 && c[2] < 110;
}
// A see-through white edge over the felt.
bool lightEdge(Rgb c) {
    return c[0] > 100 && c[1] > 140 && c[2] > 110;
}

}  // namespace

// As the user asks for a side show, the request's frames set off over the user's seat: they are
// outlines, so the picture under them still shows instead of a white block.
TEST_F(TeenpattiTableScreenshot, TheSideShowRequestsFramesLeaveTheSeatUnderThemVisible) {
    for (int chair : {0, 2}) {
        auto& seat = *views.seats[static_cast<std::size_t>(chair)];
        seat.setState(teenpatti::PlayerView::PlayerStates::JOINED);
        seat.setChips(5000);
    }
    for (int i = 0; i < 30; ++i)
        engine.step(1.0f / 60);
    teenpatti::SeatViews seats;
    for (const auto& seat : views.seats)
        seats.push_back(seat.get());
    views.sideShow->sideShowRequestAnimation(views.seats[2].get(), views.seats[0].get(), false, seats);
    for (int i = 0; i < 15; ++i)
        engine.step(1.0f / 60);
    ASSERT_TRUE(engine.find("TeenpattiGameController/layer2/SideShow/Frame4")->activeSelf());

    auto px = shotpixels::shoot(engine, "teenpatti_sideshow_frames");
    ASSERT_TRUE(px.ok()) << px.error();
    // The user's picture, design (-101, -183), under the last frames to leave.
    EXPECT_GT(around(*px, -101, -183, 25, 25, darkPicture), 1500) << "the picture shows through";
    EXPECT_GT(around(*px, -101, -183, 80, 100, lightEdge), 300) << "the frames' edges";
}

namespace {

bool forceOrange(Rgb c) {
    return c[0] > 180 && c[1] > 70 && c[1] < 110 && c[2] < 40;
}
bool priceYellow(Rgb c) {
    return c[0] > 230 && c[1] > 210 && c[2] < 60;
}
bool captionWhite(Rgb c) {
    return c[0] > 200 && c[1] > 200 && c[2] > 200;
}

}  // namespace

// On a turn that allows a side show the player sees the orange force side-show button beside the
// token badge, its price in yellow because the tokens are short.
TEST_F(TeenpattiTableScreenshot, ShowsTheForceSideShowButtonWithAShortPrice) {
    auto& data = shell::GameData::instance();
    data.clearAllSocketMessages();
    auto features = std::make_shared<CommonMessage::ABFeatures>();
    features->showForceToken = true;
    data.setSocketMessage(features);
    auto account = std::make_shared<CommonMessage::AccountDetailResponse>();
    account->forceToken = 1;
    data.setSocketMessage(account);
    auto info = std::make_shared<TeenpattiMessage::TableInfo>();
    info->forceToken = 8;
    data.setSocketMessage(info);
    views.actionCards->init();
    // The player's turn with a side show: the bar's buttons in place of the information bar, and
    // the bar raises the force button.
    views.bar->showInfoBar(false, false);
    views.bar->setState(teenpatti::BottomBarGamePlayButtons::States::PACK_CHAAL_SIDESHOW);
    TeenpattiMessage::GamePlayTurn turn;
    turn.sideShow = true;
    turn.betAmounts = std::vector<int64_t>{100, 200};
    views.bar->updateBottomBar(turn, true);
    engine.step(1.0f / 60);

    auto px = shotpixels::shoot(engine, "teenpatti_force_tokens");
    ASSERT_TRUE(px.ok()) << px.error();
    const Texture& shot = *px;
    data.clearAllSocketMessages();

    // The row hangs from (RIGHT_END - 10, BOTTOM_END + 160) = (630, -200): the badge at its end,
    // the button before it; nothing of the button above the row's top.
    EXPECT_GT(around(shot, 435, -225, 90, 20, forceOrange), 4000) << "the force side-show button";
    EXPECT_EQ(around(shot, 435, -195, 90, 4, forceOrange), 0) << "above the row";
    EXPECT_GT(around(shot, 435, -237, 40, 10, priceYellow), 15) << "the short price";
    EXPECT_EQ(around(shot, 435, -254, 90, 3, captionWhite), 0) << "no words under the button";
}

namespace {

bool choicePurple(Rgb c) {
    return c[0] > 95 && c[0] < 135 && c[1] > 35 && c[1] < 70 && c[2] > 135 && c[2] < 170;
}
bool meterRed(Rgb c) {
    return c[0] > 100 && c[0] < 135 && c[1] < 45 && c[2] < 50;
}
bool bannerMagenta(Rgb c) {
    return c[0] > 110 && c[0] < 145 && c[1] < 50 && c[2] > 120 && c[2] < 160;
}
bool glowBlue(Rgb c) {
    return c[2] > 220 && c[1] > 125 && c[1] < 185 && c[0] < 100;
}
bool bonusBlue(Rgb c) {
    return c[2] > 160 && c[2] < 200 && c[1] > 100 && c[1] < 130 && c[0] < 60;
}
bool textWhite(Rgb c) {
    return c[0] > 200 && c[1] > 200 && c[2] > 200;
}

// A button's caption drawn inside it: white letters within, none in thin bands just past its top
// and bottom edges, where a caption wrapped too tall would spill.
void expectCaptionInside(const Texture& shot, const Node* button, const std::string& what) {
    ASSERT_NE(button, nullptr) << what;
    const int bx = static_cast<int>(button->position().x), by = static_cast<int>(button->position().y);
    const int halfW = static_cast<int>(button->rectSize().x / 2);
    const int halfH = static_cast<int>(button->rectSize().y / 2);
    EXPECT_GT(around(shot, bx, by, halfW - 4, halfH - 4, textWhite), 100) << what << ": its caption";
    EXPECT_EQ(around(shot, bx, by + halfH + 3, halfW, 2, textWhite), 0) << what << ": above";
    EXPECT_EQ(around(shot, bx, by - halfH - 3, halfW, 2, textWhite), 0) << what << ": below";
}

// A dealer's choice of the variations in list at a variation table, and the indicator naming one.
void offerVariations(teenpatti::TeenpattiTableViews& views, std::vector<int32_t> list, int32_t shown) {
    auto& data = shell::GameData::instance();
    data.clearAllSocketMessages();
    auto items = std::make_shared<CommonMessage::LobbyItemList>();
    items->itemId = std::vector<int32_t>{9};
    data.setSocketMessage(items);
    CommonMessage::TemplateDetailResponse stake;
    stake.variationList = std::move(list);
    shell::TeenPattiGameData::instance().variationTemplateDetailResponse = stake;
    views.variation->handleVariationSelection(77, 77, views.seats[2].get(), 20000);
    views.variation->showVariationIndicator(true, shown, false);
}

}  // namespace

// The dealer of a variation table sees the offered variations as purple buttons over a dark
// panel with the time bar; the chosen variation's name sits at the top, the jackpot meter at the
// top left.
TEST_F(TeenpattiTableScreenshot, ShowsTheVariationChoiceTheIndicatorAndTheJackpotMeter) {
    auto& data = shell::GameData::instance();
    offerVariations(views, {1, 3, 4}, 5);
    views.jackpot->showTotalJackpot(1234567, true);
    for (int i = 0; i < 60; ++i)
        engine.step(1.0f / 60);

    auto px = shotpixels::shoot(engine, "teenpatti_variation_jackpot");
    shell::TeenPattiGameData::instance().variationTemplateDetailResponse.reset();
    data.clearAllSocketMessages();
    ASSERT_TRUE(px.ok()) << px.error();
    const Texture& shot = *px;

    // Three buttons in a row at design y 100, 206 apart.
    for (int x : {-206, 0, 206})
        EXPECT_GT(around(shot, x, 100, 90, 24, choicePurple), 4500) << "the button at " << x;
    EXPECT_GT(around(shot, -150, -50, 40, 4, barGold), 200) << "the time bar, still nearly full";
    EXPECT_GT(
        around(shot, 0, 300, 135, 20, choicePurple) +
            around(shot, 0, 300, 135, 20,
                   [](Rgb c) { return c[0] > 75 && c[0] < 100 && c[1] < 50 && c[2] > 110 && c[2] < 140; }),
        6000)
        << "the indicator";
    EXPECT_GT(around(shot, -470, 250, 110, 30, meterRed), 6000) << "the meter";
    EXPECT_GT(around(shot, -470, 238, 100, 12, textWhite), 60) << "the meter's amount";
}

// A winner's banner across the top, the no-limit bonus button at the left edge and the hammer
// resting, lit blue, beside the seat it struck. (The consolation is a popup, shot with them.)
TEST_F(TeenpattiTableScreenshot, ShowsTheJackpotBannerTheBonusButtonAndTheRestingHammer) {
    using States = teenpatti::PlayerView::PlayerStates;
    auto& data = shell::GameData::instance();
    data.clearAllSocketMessages();
    auto info = std::make_shared<TeenpattiMessage::TableInfo>();
    info->jackpotEnabled = true;
    info->chaalLimit = 0;
    data.setSocketMessage(info);
    for (int chair : {0, 2, 3}) {
        views.seats[static_cast<std::size_t>(chair)]->setState(States::JOINED);
        views.seats[static_cast<std::size_t>(chair)]->setChips(5000);
    }
    views.sideShow->sideShowRequestAnimation(views.seats[2].get(), views.seats[0].get(), true, {});
    for (int i = 0; i < 60 * 5; ++i)
        engine.step(1.0f / 60);
    views.jackpot->showBroadCastMessage({"Ravinder", "2500000"}, "won", {});
    CommonMessage::ClaimNoLimitBonusResponse bonus;
    bonus.nolimitBonusEnabled = true;
    bonus.gcount = 7;
    views.noLimitBonus->onMessage(true, bonus);
    engine.step(1.0f / 60);

    auto px = shotpixels::shoot(engine, "teenpatti_jackpot_hammer");
    data.clearAllSocketMessages();
    ASSERT_TRUE(px.ok()) << px.error();
    const Texture& shot = *px;

    EXPECT_GT(around(shot, 0, 200, 230, 40, bannerMagenta), 20000) << "the banner";
    EXPECT_GT(around(shot, -560, 60, 48, 48, bonusBlue), 5000) << "the bonus button";
    const Node* hammer = engine.find("TeenpattiGameController/layer2/SideShow/Hammer");
    ASSERT_NE(hammer, nullptr);
    const int hx = static_cast<int>(hammer->position().x), hy = static_cast<int>(hammer->position().y);
    EXPECT_GT(around(shot, hx, hy, 55, 55, glowBlue), 1500)
        << "the resting hammer's glow at " << hx << "," << hy;
}

// The jackpot hint under the meter: its "Don't show again" caption stays on one line inside its
// button, and the hint ends above the left chair's dealer mark.
TEST_F(TeenpattiTableScreenshot, TheJackpotHintsButtonCaptionStaysInsideItsButton) {
    auto& data = shell::GameData::instance();
    data.clearAllSocketMessages();
    auto info = std::make_shared<TeenpattiMessage::TableInfo>();
    info->jackpotEnabled = true;
    data.setSocketMessage(info);
    views.seats[3]->setState(teenpatti::PlayerView::PlayerStates::JOINED);
    views.seats[3]->showDealerIcon(true, false);
    views.jackpot->showTotalJackpot(51234, true);
    views.jackpot->showHint(true);
    for (int i = 0; i < 30; ++i)
        engine.step(1.0f / 60);

    auto px = shotpixels::shoot(engine, "teenpatti_jackpot_hint");
    data.clearAllSocketMessages();
    ASSERT_TRUE(px.ok()) << px.error();
    expectCaptionInside(*px, engine.find("TeenpattiGameController/layer2/Jackpot/JackpotHint/DontShowButton"),
                        "don't show again");
    const Node* hint = engine.find("TeenpattiGameController/layer2/Jackpot/JackpotHint");
    const Node* dealer = views.seats[3]->node()->find("DealerIcon");
    ASSERT_NE(dealer, nullptr);
    EXPECT_LT(dealer->position().y + dealer->rectSize().y / 2, hint->position().y - hint->rectSize().y / 2)
        << "the dealer mark below the hint";
}

// The longest variation names keep inside their buttons and the indicator: no letter spills past
// a button's top or bottom edge.
TEST_F(TeenpattiTableScreenshot, TheLongestVariationNamesStayInsideTheirButtons) {
    auto& data = shell::GameData::instance();
    offerVariations(views, {7, 6, 2}, 6);
    for (int i = 0; i < 60; ++i)
        engine.step(1.0f / 60);

    auto px = shotpixels::shoot(engine, "teenpatti_variation_names");
    shell::TeenPattiGameData::instance().variationTemplateDetailResponse.reset();
    data.clearAllSocketMessages();
    ASSERT_TRUE(px.ok()) << px.error();
    const std::string popup = "TeenpattiGameController/layer2/Variation/";
    for (const char* name : {"SelectVariationPopup/Buttons/7", "SelectVariationPopup/Buttons/6",
                             "SelectVariationPopup/Buttons/2", "VariationIndicator"})
        expectCaptionInside(*px, engine.find(popup + name), name);
}
