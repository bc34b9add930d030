// The table header's chip counter in the running client: an auto-refill's chips fly from it to
// the seat, and it glows while a pot is carried to the player's chair.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "games/poker/messages/PokerMessage/ChangeSeatBalance.h"
#include "games/poker/messages/PokerMessage/GamePlayNotif.h"
#include "games/poker/messages/PokerMessage/PotWinnerList.h"
#include "games/poker/messages/PokerMessage/PotWinners.h"
#include "tests/app/PokerSession.h"

namespace {

namespace PM = PokerMessage;

const std::string kChairs = "PokerGameController/layer2/PokerPlayerProfiles/";
const std::string kRefillChips = "PokerGameController/layer2/PokerTable/ChipFlights/RefillChips";
const std::string kGlow = "PokerGameController/layer1/GameHeader/MainChipContainer/GlowImg";

class PokerChipCounterEndToEndTest : public testsupport::PokerSession {
  protected:
    // The player in chair 2 with Asha beside, at table 900 found at login.
    void seatWithAsha(testsupport::ClientProcess& client, int64_t mine) {
        // The order matters to the final wait: the seats message carries the balance that it looks
        // for. A failed ASSERT here returns from this helper only, so the calling test still runs
        // its remaining lines.
        rejoinAtLogin(client);
        atTable(tableInfo());
        atTable(seats({seat(77, "Guest", mine), seat(11, "Asha", 500)}));
        ASSERT_TRUE(waitForText(client, kChairs + "PokerPlayerView2/Balance", std::to_string(mine))) << log();
    }
};

TEST_F(PokerChipCounterEndToEndTest, AnAutoRefillsChipsFlyFromTheCounterAndTheSeatIsCreditedWhenTheyLand) {
    auto client = start();
    seatWithAsha(*client, 40);
    // Checked before the refill is sent, so that the wait for True below can only be met by a
    // flight this message started.
    EXPECT_EQ(client->ask(visible(kRefillChips)), "False");
    PM::ChangeSeatBalance refill;
    refill.gplayerID = 77;
    // The new total, not the amount added: the seat goes from 40 to 640, a refill of 600.
    refill.updateBal = 640;
    refill.refill = true;
    atTable(refill);
    // Waited for first because the chips are visible only during the flight; a wait placed after
    // the balance check could miss them.
    ASSERT_TRUE(waitForVisible(*client, kRefillChips, true)) << log();
    EXPECT_TRUE(waitForText(*client, kChairs + "PokerPlayerView2/Balance", "640")) << log();
    EXPECT_TRUE(waitForVisible(*client, kRefillChips, false)) << "gone once it lands\n" << log();
}

TEST_F(PokerChipCounterEndToEndTest, APotCarriedToThePlayersChairMakesTheCounterGlowUntilItFades) {
    auto client = start();
    seatWithAsha(*client, 460);
    EXPECT_EQ(client->ask(visible(kGlow)), "False");
    PM::GamePlayNotif pots;
    pots.notifType = 10;
    pots.potSize = std::vector<int64_t>{120};
    pots.recon = true;
    atTable(pots);
    // The pot has to be on the table before the result arrives, so the 120 won below is the 120
    // shown here.
    ASSERT_TRUE(waitForText(*client, kRoot + "PokerTable/PotHolder/Pot0/Amount", "120")) << log();
    PM::PotWinnerList won;
    // The list must exist before emplace_back reaches through it below.
    won.potWinners.emplace();
    PM::PotWinners mine;
    mine.playerID = 77;
    mine.potType = 0;
    mine.potAmount = 120;
    mine.winnerCardType = 3;
    won.potWinners->emplace_back(mine);
    // Present but empty: no opponent's hand is sent with this result.
    won.opponentCardList.emplace();
    atTable(won);
    ASSERT_TRUE(waitForVisible(*client, kGlow, true)) << log();
    // 460 at the start plus the pot of 120 makes 580.
    EXPECT_TRUE(waitForText(*client, kChairs + "PokerPlayerView2/Balance", "580")) << log();
    EXPECT_TRUE(waitForVisible(*client, kGlow, false)) << "the glow ends after two pulses\n" << log();
}

}  // namespace
