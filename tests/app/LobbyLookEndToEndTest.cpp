// The lobbies as a player sees them, in the running client's window: every main-lobby tile and
// every game-lobby button shows its picture with its own text, the header shows its icons, the
// lobby bonus and the free-chips button stand apart, and a popup's colour runs come out in colour. cardclient
// with the window backend (offscreen) against the fake game server, through the automation hook; the
// screenshots are compared with the packaged pictures.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/LobbyItemList.h"
#include "tests/app/GuestSession.h"
#include "tests/app/WindowShot.h"

namespace {

using namespace std::chrono_literals;
namespace CM = CommonMessage;
using testsupport::ClientProcess;

constexpr const char* kStrip = "/layer2/PlayNowButtons/Fade/ScrollRect/Content/";
// A play button's size, and the rows of its picture that carry the text.
constexpr std::array<int, 2> kButtonSize{300, 380};
constexpr int kCaptionTop = 168, kCaptionBottom = 214;

struct Button {
    std::string name;     // the strip's name for it
    std::string picture;  // the packaged picture that carries its text
};

struct Lobby {
    std::string label;
    std::string tile;  // the main-lobby tile that opens it; empty for the main lobby itself
    int scene = 3;
    std::string root;
    std::vector<int32_t> items;
    std::vector<Button> buttons;
};

const std::vector<Button> kTiles = {
    {"TEEN PATTI", "PlayBtnTeenPatti"}, {"RUMMY", "PlayBtnRummy"}, {"POKER", "PlayBtnPoker"}};

const std::vector<Lobby>& lobbies() {
    static const std::vector<Lobby> all = {
        {"main-lobby", "", 3, "MainLobbyController", {}, kTiles},
        {"teenpatti-lobby",
         "TEEN PATTI",
         4,
         "TeenpattiLobbyController",
         {1, 2, 8, 9},
         {{"PLAY NOW", "PlayBtnPlayNow"},
          {"NO LIMIT", "PlayBtnNoLimit"},
          {"PRIVATE TABLE", "PlayBtnPrivateTable"},
          {"VARIATIONS", "PlayBtnVariations"}}},
        {"rummy-lobby",
         "RUMMY",
         6,
         "RummyLobbyController",
         {1, 2, 3, 4},
         {{"Rummy:PLAY NOW", "PlayBtnRummyPlayNow"},
          {"BET RUMMY", "PlayBtnBetRummy"},
          {"Rummy:HOW TO PLAY", "PlayBtnRummyHowToPlay"},
          {"DEALS RUMMY", "PlayBtnDealsRummy"}}},
        {"poker-lobby",
         "POKER",
         8,
         "PokerLobbyController",
         {2, 7, 1},
         {{"Poker:HIGH STAKES", "PlayBtnPokerHighStakes"}, {"Poker:PLAY NOW", "PlayBtnPokerPlayNow"}}},
    };
    return all;
}

void PrintTo(const Lobby& lobby, std::ostream* out) {
    *out << lobby.label;
}

class LobbyLookEndToEndTest : public testsupport::GuestSession, public ::testing::WithParamInterface<Lobby> {
  protected:
    // What a game lobby's first frames bring: the account, the features that show every rummy
    // button, the items.
    void answerTheGameLobby(const Lobby& lobby) {
        CM::ABFeatures features;
        features.defaultOption = 5;
        features.dealsRummyEnable = true;
        features.isExtreamStake = true;
        answer(features);
        CM::AccountDetailResponse account;
        account.chipsStck = 5000;
        answer(account);
        CM::LobbyItemList items;
        items.itemId = lobby.items;
        answer(items);
    }
    // The buttons wholly inside the window, with where they stand.
    static std::vector<std::pair<Button, std::array<int, 2>>> wholeButtons(ClientProcess& client,
                                                                           const Lobby& lobby) {
        std::vector<std::pair<Button, std::array<int, 2>>> whole;
        for (const Button& b : lobby.buttons)
            if (auto at = testsupport::designPosition(client, lobby.root + kStrip + b.name))
                if ((*at)[0] - kButtonSize[0] / 2 >= -640 && (*at)[0] + kButtonSize[0] / 2 <= 640)
                    whole.emplace_back(b, *at);
        return whole;
    }
    // Screenshots until every whole button shows its text (the strip fades in), at most about
    // five seconds; then the checks on the last one. Returns the names checked.
    std::vector<std::string> expectTexts(ClientProcess& client, const Lobby& lobby,
                                         const std::string& shotName) {
        std::vector<std::string> checked;
        for (int attempt = 0; attempt < 25; ++attempt) {
            // A first visit's notices (the coin-to-chip conversion) cover the strip for a while;
            // the strip is what is looked at here.
            client.send(R"({"action":6,"path":"removeAllPopups"})");
            const auto whole = wholeButtons(client, lobby);
            auto shot = testsupport::screenshot(client, data.path(), shotName);
            if (!shot)
                return {};
            bool allShown = !whole.empty();
            for (const auto& [b, at] : whole) {
                const auto m = testsupport::strokesMatch(*shot, testsupport::packagedPicture(b.picture), at,
                                                         kButtonSize, kCaptionTop, kCaptionBottom);
                allShown = allShown && m.kept > 0.9 && m.stray < 0.15;
            }
            if (allShown || attempt == 24) {
                for (const auto& [b, at] : whole) {
                    const auto m = testsupport::strokesMatch(*shot, testsupport::packagedPicture(b.picture),
                                                             at, kButtonSize, kCaptionTop, kCaptionBottom);
                    EXPECT_GT(m.kept, 0.9) << b.name << " at " << at[0] << ": its text is not shown";
                    EXPECT_LT(m.stray, 0.15) << b.name << " at " << at[0] << ": another text is shown";
                    checked.push_back(b.name);
                }
                return checked;
            }
            std::this_thread::sleep_for(200ms);
        }
        return checked;
    }
};

TEST_P(LobbyLookEndToEndTest, EveryButtonShowsItsOwnTextAndTheHeaderItsIcons) {
    if (!testsupport::kHasWindow)
        GTEST_SKIP() << "this build has no window backend";
    const Lobby& lobby = GetParam();
    auto client = startWindowed();
    signInWithTiles(*client, {1, 2, 3});
    // The login's "Connecting to" toast shows for a few seconds from the connect: where it stands
    // on the main lobby, in pixels.
    std::optional<std::array<int, 4>> toast;
    if (const auto at = testsupport::designPosition(*client, "PopupCanvas/Toast"))
        if (auto shot = testsupport::screenshot(*client, data.path(), "main-lobby-toast"))
            toast = testsupport::toastOnScreen(*shot, *at);
    const std::string tiles = std::string("MainLobbyController") + kStrip;
    for (const Button& t : kTiles)
        ASSERT_TRUE(waitForVisible(*client, tiles + t.name, true)) << log();
    if (!lobby.tile.empty()) {
        client->send(pressCommand(tiles + lobby.tile));
        ASSERT_TRUE(waitForScene(*client, lobby.scene)) << log();
        answerTheGameLobby(lobby);
        for (const Button& b : lobby.buttons)
            ASSERT_TRUE(waitForVisible(*client, lobby.root + kStrip + b.name, true)) << b.name << "\n"
                                                                                     << log();
    }

    std::vector<std::string> checked = expectTexts(*client, lobby, lobby.label);
    if (lobby.buttons.size() <= 3) {
        // Up to three spread evenly across the screen, in the server's order.
        const int n = static_cast<int>(lobby.buttons.size());
        const int gap = (1280 - kButtonSize[0] * n) / (n + 1);
        for (int i = 0; i < n; ++i) {
            const auto at = testsupport::designPosition(*client, lobby.root + kStrip + lobby.buttons[i].name);
            ASSERT_TRUE(at) << lobby.buttons[i].name;
            EXPECT_NEAR((*at)[0], -640 + gap * (i + 1) + kButtonSize[0] * i + kButtonSize[0] / 2, 2)
                << lobby.buttons[i].name;
        }
    }
    if (checked.size() < lobby.buttons.size()) {
        // The strip scrolls: the rest come into the window from the right.
        ASSERT_EQ(client->ask("test:drag " + lobby.root + kStrip + lobby.buttons.front().name + " -600 0"),
                  "ok");
        for (const std::string& more : expectTexts(*client, lobby, lobby.label + "-scrolled"))
            if (std::find(checked.begin(), checked.end(), more) == checked.end())
                checked.push_back(more);
    }
    EXPECT_EQ(checked.size(), lobby.buttons.size()) << "every button came wholly into the window once";

    // The header's buttons carry icons, no words to break inside them.
    ASSERT_TRUE(waitForVisible(*client, "PopupCanvas/Toast", false)) << log();
    auto shot = testsupport::screenshot(*client, data.path(), lobby.label + "-header");
    ASSERT_TRUE(shot);
    for (const auto& [button, icon] :
         std::vector<std::pair<std::string, std::string>>{{"SettingsButton", "SettingsIcon"},
                                                          {"RateUsButton", "RateUsIcon"},
                                                          {"InboxButton", "InboxIcon"},
                                                          {"MenuButton", "MenuIcon"}}) {
        const auto at = testsupport::designPosition(*client, lobby.root + "/layer1/LobbyHeader/" + button);
        ASSERT_TRUE(at) << button;
        EXPECT_GT(testsupport::colourMatch(*shot, testsupport::packagedPicture(icon), *at, {76, 76}), 0.8)
            << button << " shows its icon";
        EXPECT_GE((*at)[0] - 38, -640) << button << " inside the window";
        EXPECT_LE((*at)[0] + 38, 640) << button << " inside the window";
    }
    // The lobby bonus (180 x 90) and the free-chips button (220 x 70) do not cover each other.
    const auto bonus = testsupport::designPosition(*client, lobby.root + "/layer1/BonusItem");
    const auto freeChips =
        testsupport::designPosition(*client, lobby.root + "/layer1/FreeChips/FreeChipsButton");
    ASSERT_TRUE(bonus && freeChips);
    const bool apart = std::abs((*bonus)[0] - (*freeChips)[0]) >= (180 + 220) / 2 ||
                       std::abs((*bonus)[1] - (*freeChips)[1]) >= (90 + 70) / 2;
    EXPECT_TRUE(apart) << "bonus at " << (*bonus)[0] << "," << (*bonus)[1] << ", free chips at "
                       << (*freeChips)[0] << "," << (*freeChips)[1];
    // The buttons along the bottom keep the bonus's margin above the window's edge: the rows
    // under each show the backdrop, not the button.
    const auto buy = testsupport::designPosition(*client, lobby.root + "/layer1/BuyNowGrp/BuyNowButton");
    ASSERT_TRUE(buy);
    for (const auto& [name, at, size] : {std::tuple{"bonus", *bonus, std::array<int, 2>{180, 90}},
                                         std::tuple{"free chips", *freeChips, std::array<int, 2>{220, 70}},
                                         std::tuple{"buy", *buy, std::array<int, 2>{250, 76}}}) {
        const int margin = at[1] - size[1] / 2 + 360;
        EXPECT_GE(margin, 8) << name << " stands on the window's edge";
        EXPECT_LE(margin, 14) << name << " floats above the bottom";
        const int x0 = 640 + at[0] - size[0] / 2 + 4;
        EXPECT_LT(testsupport::unplainShare(*shot, {x0, 714, x0 + size[0] - 8, 719}), 0.01)
            << name << " reaches the window's bottom rows";
    }
    // The toast stood clear of both while it showed, readable at its place, and on the main lobby
    // where it stood shows nothing but the backdrop once it has gone: it covered no widget.
    ASSERT_TRUE(toast) << "no toast on the way in";
    const auto [left, top, right, bottom] = *toast;
    EXPECT_GE(right - left + 1, 280) << "a toast too narrow to read";
    EXPECT_LE(bottom, 100) << "the toast stands in the header's band";
    for (const auto& [name, at, size] : {std::tuple{"bonus", *bonus, std::array<int, 2>{180, 90}},
                                         std::tuple{"free chips", *freeChips, std::array<int, 2>{220, 70}}}) {
        const int x0 = 640 + at[0] - size[0] / 2, y0 = 360 - at[1] - size[1] / 2;
        const bool clear = right < x0 || left >= x0 + size[0] || bottom < y0 || top >= y0 + size[1];
        EXPECT_TRUE(clear) << "the toast at " << left << "-" << right << " covers the " << name;
    }
    if (lobby.tile.empty()) {
        EXPECT_LT(testsupport::unplainShare(*shot, *toast), 0.01)
            << "the toast at " << left << "-" << right << ", " << top << "-" << bottom << " covered a widget";
    }
}

INSTANTIATE_TEST_SUITE_P(Lobbies, LobbyLookEndToEndTest, ::testing::ValuesIn(lobbies()),
                         [](const ::testing::TestParamInfo<Lobby>& info) {
                             std::string name = info.param.label;
                             std::erase(name, '-');
                             return name;
                         });

// The coin-to-chip notice of a game lobby's first visit, however it ends: while the coins rise
// from the profile bar the name stays readable beside them, and afterwards the bar shows the
// game's chips (in teen patti with the hammers) and no coins.
enum class NoticeEnd { RunsOut, CloseButton, BackKey, AllPopupsRemoved };

struct NoticeCase {
    std::string label;
    std::string tile;
    int scene = 4;
    std::string root;
    NoticeEnd end = NoticeEnd::RunsOut;
};

void PrintTo(const NoticeCase& c, std::ostream* out) {
    *out << c.label;
}

class ConversionNoticeLook : public testsupport::GuestSession,
                             public ::testing::WithParamInterface<NoticeCase> {
  protected:
    // The pixels of the rectangle ({left, top, right, bottom}, included) that differ between two
    // shots.
    static int differing(const engine::Texture& a, const engine::Texture& b, std::array<int, 4> r) {
        int n = 0;
        for (int y = r[1]; y <= r[3]; ++y)
            for (int x = r[0]; x <= r[2]; ++x) {
                const auto p = testsupport::pixel(a, x, y), q = testsupport::pixel(b, x, y);
                n += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60;
            }
        return n;
    }
};

TEST_P(ConversionNoticeLook, TheBarEndsOnTheGamesChipsAndTheRisingCoinsLeaveTheNameClear) {
    if (!testsupport::kHasWindow)
        GTEST_SKIP() << "this build has no window backend";
    const NoticeCase& c = GetParam();
    auto client = startWindowed();
    signInWithTiles(*client, {1, 2, 3});
    const std::string tile = std::string("MainLobbyController") + kStrip + c.tile;
    ASSERT_TRUE(waitForVisible(*client, tile, true)) << log();
    // The login's toast would cover the bar's top row.
    ASSERT_TRUE(waitForVisible(*client, "PopupCanvas/Toast", false)) << log();
    client->send(pressCommand(tile));
    ASSERT_TRUE(waitForScene(*client, c.scene)) << log();
    answerFirstLobbyVisit();

    const std::string notice = "PopupCanvas/Layer1/ConversionAnimPopup";
    const std::string lifted = "PopupCanvas/Layer2/LobbyPlayerProfile";
    ASSERT_TRUE(waitForVisible(*client, notice, true)) << log();
    ASSERT_TRUE(waitForVisible(*client, lifted + "/Tokens", true)) << "the coins rise from the bar" << log();
    const auto name = testsupport::designPosition(*client, lifted + "/PlayerName");
    auto rising = testsupport::screenshot(*client, data.path(), c.label + "-coins-rising");
    ASSERT_TRUE(name && rising);

    switch (c.end) {
        case NoticeEnd::RunsOut:
            break;
        case NoticeEnd::CloseButton:
            client->send(pressCommand(notice + "/PopupPrefab/PopupView/CloseButton"));
            break;
        case NoticeEnd::BackKey:
            // The back key does not skip the notice: it runs on to its end.
            ASSERT_EQ(client->ask("test:key Escape"), "ok");
            EXPECT_EQ(client->ask(R"({"action":2,"path":")" + notice + R"("})"), "True");
            break;
        case NoticeEnd::AllPopupsRemoved:
            client->send(R"({"action":6,"path":"removeAllPopups"})");
            break;
    }
    ASSERT_TRUE(waitForVisible(*client, notice, false)) << log();
    const std::string bar = c.root + "/layer1/LobbyPlayerProfile/";
    EXPECT_TRUE(waitForVisible(*client, bar + "Chips/ChipCount", true)) << "no chip figure after the notice";
    std::string shown;
    for (int i = 0; i < 100 && (shown = labelOf(*client, bar + "Chips/ChipCount")) != "5,000"; ++i)
        std::this_thread::sleep_for(50ms);
    EXPECT_EQ(shown, "5,000");
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + bar + R"(Tokens"})"), "False");
    const bool teenPatti = c.scene == 4;
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + bar + R"(Hammers"})"), teenPatti ? "True" : "False");
    if (teenPatti) {
        EXPECT_EQ(labelOf(*client, bar + "Hammers/HammerCount"), "7");
    }

    // The name's strokes (the middle 24 rows of its 300 x 36 box) look the same with the coins
    // rising as with the bar at rest: nothing of the coin row lies over them.
    auto rest = testsupport::screenshot(*client, data.path(), c.label + "-after");
    ASSERT_TRUE(rest);
    const int x = 640 + (*name)[0], y = 360 - (*name)[1];
    EXPECT_LT(differing(*rising, *rest, {x - 150, y - 12, x + 150, y + 12}), 40)
        << "the coin row lies over the name";
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ConversionNoticeLook,
    ::testing::Values(
        NoticeCase{"teenpatti-runs-out", "TEEN PATTI", 4, "TeenpattiLobbyController", NoticeEnd::RunsOut},
        NoticeCase{"teenpatti-close-button", "TEEN PATTI", 4, "TeenpattiLobbyController",
                   NoticeEnd::CloseButton},
        NoticeCase{"teenpatti-back-key", "TEEN PATTI", 4, "TeenpattiLobbyController", NoticeEnd::BackKey},
        NoticeCase{"teenpatti-all-removed", "TEEN PATTI", 4, "TeenpattiLobbyController",
                   NoticeEnd::AllPopupsRemoved},
        NoticeCase{"rummy-close-button", "RUMMY", 6, "RummyLobbyController", NoticeEnd::CloseButton},
        NoticeCase{"rummy-all-removed", "RUMMY", 6, "RummyLobbyController", NoticeEnd::AllPopupsRemoved},
        NoticeCase{"poker-runs-out", "POKER", 8, "PokerLobbyController", NoticeEnd::RunsOut},
        NoticeCase{"poker-all-removed", "POKER", 8, "PokerLobbyController", NoticeEnd::AllPopupsRemoved}),
    [](const ::testing::TestParamInfo<NoticeCase>& info) {
        std::string name = info.param.label;
        std::erase(name, '-');
        return name;
    });

// A new mega-bonus challenge at the login opens its popup on the main lobby; its games line
// "Complete <color=yellow>4 games</color>" shows the figure in yellow and no markup.
class MegaBonusTextLook : public testsupport::GuestSession {};

TEST_F(MegaBonusTextLook, TheChallengesFiguresShowInTheirColourRunsWithoutTheMarkup) {
    if (!testsupport::kHasWindow)
        GTEST_SKIP() << "this build has no window backend";
    auto client = startWindowed();
    signInWithTiles(
        *client, {1, 2, 3}, [&] { answer(newRummyChallenge()); }, true);
    const std::string view = "PopupCanvas/Layer1/MegaBonusPopup/PopupPrefab/PopupView/";
    ASSERT_TRUE(waitForVisible(*client, view + "BonusText/NoOfGames", true)) << log();
    EXPECT_EQ(labelOf(*client, view + "BonusText/NoOfGames"), "Complete <color=yellow>4 games</color>");
    // The line (760 x 44 at its place) once the popup has opened: yellow strokes of the figure,
    // white strokes of the words, and no more white than the words need.
    int yellow = 0, white = 0;
    for (int attempt = 0; attempt < 20 && yellow < 150; ++attempt) {
        std::this_thread::sleep_for(200ms);
        const auto at = testsupport::designPosition(*client, view + "BonusText/NoOfGames");
        auto shot = testsupport::screenshot(*client, data.path(), "megabonus-popup");
        ASSERT_TRUE(at && shot);
        yellow = white = 0;
        for (int y = 360 - (*at)[1] - 22; y < 360 - (*at)[1] + 22; ++y)
            for (int x = 640 + (*at)[0] - 380; x < 640 + (*at)[0] + 380; ++x) {
                const auto c = testsupport::pixel(*shot, x, y);
                yellow += c[0] > 200 && c[1] > 180 && c[2] < 90;
                white += c[0] > 200 && c[1] > 200 && c[2] > 200;
            }
    }
    EXPECT_GT(yellow, 150) << "the figure's run in yellow";
    EXPECT_GT(white, 150) << "the words in the text's own colour";
    EXPECT_LT(white, yellow * 3) << "no markup drawn as words";
}

}  // namespace
