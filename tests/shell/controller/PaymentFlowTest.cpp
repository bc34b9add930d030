/*
 * Drives one scene controller through the store and purchase steps by calling its message handlers
 * by hand, so no server or payment system takes part. The effects are read back from recorders:
 * requests in sent, purchase steps in payment.calls, popups in views, hooks in events, and two
 * lists of tracked values filled by callbacks that SetUp installs. A purchase runs in a fixed
 * order: the store request, the shop answer, the order, then the completion. UserData, GameData,
 * ControllerServices and local storage are shared with the controller, so a test sets them before
 * calling the handler that reads them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/PaymentCompleteResponse.h"
#include "messages/common/CommonMessage/PaymentInitResponse.h"
#include "messages/common/CommonMessage/PaymentShopDetails.h"
#include "messages/common/CommonMessage/PaymentShopResponse.h"
#include "messages/common/CommonMessage/PromotionalStoreMessage.h"
#include "shell/roles/PaymentUtils.h"
#include "shell/util/LocalStorageUtility.h"
#include "tests/shell/controller/ControllerFixture.h"

namespace shell::testing {
namespace {

using LS = LocalStorageUtility;

// Keeps the trackers' output as plain strings, so that one comparison checks the values and their
// order together.
class PaymentFlowTest : public ControllerFixture {
  protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        // The player id is the prefix of the local storage keys used below, as in
        // 77storeSelectedGameId, so changing it here means changing those literals too.
        UserData::instance().playerID = 77;
        GameData::instance().gameId = 2;
        // The value is a whole number here, so a price of 99.9 can only arrive without its
        // fraction, as "purchases 99".
        ControllerServices::instance().trackFbAppEvents = [this](const std::string& type, int64_t value) {
            fbEvents.push_back(type + " " + std::to_string(value));
        };
        ControllerServices::instance().trackRevenue = [this](int32_t product, const std::string& price,
                                                             bool first, int32_t slab) {
            revenue.push_back(std::to_string(product) + " " + price + " " + (first ? "1" : "0") + " " +
                              std::to_string(slab));
        };
        // The scene is shown last, after the ids and trackers are in place; the tests then reach
        // its controller through current().
        showScene(6);
    }

    // A shop of one pack of the given game.
    static CommonMessage::PaymentShopResponse shop(int32_t gameId, int32_t status = 0) {
        // shopDetails starts without a list, so it has to be emplaced before the pack is added.
        // The default status 0 gives the answer that opens the store; the low balance test passes
        // 1 instead.
        CommonMessage::PaymentShopDetails pack;
        pack.productId = 5;
        pack.gameId = gameId;
        CommonMessage::PaymentShopResponse response;
        response.shopDetails.emplace();
        response.shopDetails->push_back(pack);
        response.status = status;
        return response;
    }

    // The store opened and the server's order for product 5 handed to the purchase role.
    void orderAndBuy() {
        // The order of the calls matters: the first sends the shop request, the second opens the
        // store with one pack, and the third leads to "buy 5 ORD-1". The last two answers are made
        // up here, so just one request is sent.
        current()->showStorePopup(false, false);
        current()->onPaymentShopResponse(shop(2));
        CommonMessage::PaymentInitResponse order;
        order.orderId = "ORD-1";
        order.productId = 5;
        current()->onPaymentInitResponse(order);
    }

    std::string lastSent() const { return sent.empty() ? "" : sent.back(); }

    // Entries have the form "type value", for example "purchaseWithinXHours 24".
    std::vector<std::string> fbEvents;
    // Entries hold product, price, first-purchase flag and day slab, for example "5 99.9 1 3".
    std::vector<std::string> revenue;
};

// The server's answer decides: success confirms the purchase of the product it names and
// clears the keys, failure keeps them for try again, any other status clears them; every answer
// ends the order.
TEST_F(PaymentFlowTest, OrderPurchaseAndCompletionConfirmOnlyOnSuccess) {
    // The calls are the whole expected list in order, and an empty shown means that neither the
    // success nor the failure popup may appear.
    struct Case {
        int32_t status;
        std::vector<std::string> calls;
        const char* shown;
    };
    // With status 1, "ended" comes before "confirm 5" and the keys are cleared last. Status 2 has
    // no "clear", which is what leaves the keys for another try. Status 0 is handled like the
    // unknown status 3.
    const Case cases[] = {
        {1, {"buy 5 ORD-1", "ended", "confirm 5", "clear"}, "showPaymentSuccess 15000 2400"},
        {2, {"buy 5 ORD-1", "ended"}, "showPaymentFailure"},
        {3, {"buy 5 ORD-1", "ended", "clear"}, ""},
        {0, {"buy 5 ORD-1", "ended", "clear"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // One controller serves all four rows, so the recorders are emptied first; otherwise the
        // second row would already find two requests in sent.
        sent.clear();
        views.clear();
        payment.calls.clear();
        orderAndBuy();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_NE(sent[0].find("\"gameId\":2"), std::string::npos) << sent[0];
        EXPECT_TRUE(views.called("showStore 1 1"));

        CommonMessage::PaymentCompleteResponse result;
        result.status = c.status;
        result.productId = 5;
        result.chips = 15000;
        result.offerChips = 2400;
        result.price = 99.9f;
        current()->onPaymentCompleteResponse(result);

        EXPECT_EQ(payment.calls, c.calls);
        // An empty string begins with its terminator, so this skips the rows that expect no popup.
        if (*c.shown) {
            EXPECT_TRUE(views.called(c.shown));
        }
        // These two lines check the popups that must stay away: a row with status 3 or 0 tests
        // both, while rows 1 and 2 each test the other's popup.
        EXPECT_FALSE(c.status != 1 && views.called("showPaymentSuccess 15000 2400"));
        EXPECT_FALSE(c.status != 2 && views.called("showPaymentFailure"));
    }
}

TEST_F(PaymentFlowTest, SuccessEventsUseTheStoredFeaturesOrMinusOne) {
    views.successPopupExists = true;
    // No store or order comes first: the handler takes product, price and flags from the answer
    // alone.
    CommonMessage::PaymentCompleteResponse result;
    result.status = 1;
    result.productId = 5;
    result.price = 99.9f;
    result.isFirstTXNIn24Hrs = true;
    result.isTPurchaseMoreThan5K = true;
    result.isFirstPurchase = true;
    result.purchaseDaySlab = 3;
    current()->onPaymentCompleteResponse(result);
    // Nothing has stored an ABFeatures message yet, so both thresholds are reported as -1. The
    // event carries the price cut to 99, while the revenue record below keeps 99.9.
    EXPECT_EQ(fbEvents,
              (std::vector<std::string>{"purchases 99", "purchaseWithinXHours -1", "moreThanXPurchase -1"}));
    EXPECT_EQ(revenue, std::vector<std::string>{"5 99.9 1 3"});

    fbEvents.clear();
    CommonMessage::ABFeatures features;
    features.firstPaymentThresholdTime = 24;
    features.totalPurchaseThreshold = 5000;
    // The same answer is handled again after the features are stored, and the events now carry 24
    // and 5000. The thresholds are therefore looked up when an answer arrives, not once when the
    // scene loads.
    GameData::instance().setSocketMessage(features);
    current()->onPaymentCompleteResponse(result);
    EXPECT_EQ(fbEvents, (std::vector<std::string>{"purchases 99", "purchaseWithinXHours 24",
                                                  "moreThanXPurchase 5000"}));
}

// The shop asked for: the dropdown's game in a lobby, the current game for a low balance, from
// the out-of-chips popup or on a table.
TEST_F(PaymentFlowTest, TheStoreAsksForTheDropdownsGameOnlyWhenNothingElseDecides) {
    struct Case {
        int16_t scene;
        bool dueToLessBalance, fromOutOfChips;
        int32_t expectedGame;
    };
    // The current game is 1 and the dropdown's stored game is 3, so the number in the request
    // shows which of the two sources was used.
    GameData::instance().isDropDownEnabled = true;
    GameData::instance().gameId = 1;
    LS::storeLocally("77storeSelectedGameId", 3);
    // Only the first row, scene 3 with both flags false, may ask for game 3. Each later row
    // changes one deciding condition or uses scene 5, a table, and must fall back to game 1.
    for (const Case c : {Case{3, false, false, 3}, Case{3, true, false, 1}, Case{3, false, true, 1},
                         Case{5, false, false, 1}, Case{5, true, false, 1}}) {
        SCOPED_TRACE(std::to_string(c.scene) + " " + std::to_string(c.dueToLessBalance) +
                     std::to_string(c.fromOutOfChips));
        showScene(c.scene);
        sent.clear();
        // The third row leaves this flag true, so it is cleared before each call; otherwise a
        // later row that expects false could read the old value.
        LS::clearData("77storeopenedfromoutofchips");
        current()->showStorePopup(c.dueToLessBalance, c.fromOutOfChips);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_NE(sent[0].find("\"gameId\":" + std::to_string(c.expectedGame)), std::string::npos) << sent[0];
        EXPECT_EQ(LS::getBooleanValue("77storeopenedfromoutofchips"), c.fromOutOfChips);
    }
    GameData::instance().isDropDownEnabled = false;
    current()->showStorePopup(false, false);
    EXPECT_NE(sent.back().find("\"gameId\":1"), std::string::npos) << sent.back();
}

TEST_F(PaymentFlowTest, AShopAnswerForALowBalanceOpensTheNotEnoughChipsHookHalfASecondLater) {
    // Status 1 marks the low balance answer. The pack's game, 4, is stored for later use and the
    // out-of-chips flag is set, though showStorePopup was not called.
    current()->onPaymentShopResponse(shop(4, 1));
    EXPECT_EQ(LS::getIntValue("77storepsrgameid"), 4);
    EXPECT_TRUE(LS::getBooleanValue("77storeopenedfromoutofchips"));
    EXPECT_EQ(events, std::vector<std::string>{"sendStoreTracking"});
    // The tracking hook runs at once, but the popup waits: twenty frames fall short of the half
    // second and forty are past it.
    step(20);
    EXPECT_EQ(events, std::vector<std::string>{"sendStoreTracking"});
    step(20);
    EXPECT_EQ(events, (std::vector<std::string>{"sendStoreTracking", "showNotEnoughChipsPopup"}));

    // A changed currency refreshes the open store without opening it again.
    GameData::instance().isStorePrefChanged = true;
    // The closing 0 in "showStore 1 0" sets this refresh apart from the "showStore 1 1" of a
    // normal opening. The handler also resets isStorePrefChanged, so one change causes one
    // refresh.
    current()->onPaymentShopResponse(shop(2));
    EXPECT_TRUE(views.called("showStore 1 0"));
    EXPECT_FALSE(GameData::instance().isStorePrefChanged);
}

TEST_F(PaymentFlowTest, AShopAnswerWithoutPacksEndsTheHandlerBeforeTheStoreOpens) {
    // shopDetails is left without a list here. The handler is expected to throw rather than open a
    // store with no packs, so a caller must be ready for an exception.
    CommonMessage::PaymentShopResponse empty;
    EXPECT_THROW(current()->onPaymentShopResponse(empty), std::exception);
    EXPECT_FALSE(views.called("showStore 0 1"));
}

TEST_F(PaymentFlowTest, TheSalePromotionShowsOncePerSettingAndAlwaysFills) {
    views.storePromoExists = true;
    CommonMessage::PromotionalStoreMessage promo;
    // Counts the showings instead of asking whether one happened, since a repeated popup is the
    // very thing to be caught.
    auto shows = [this] { return std::count(views.calls.begin(), views.calls.end(), "showStorePromo"); };
    // Setting 1 arrives twice and is shown once, setting 0 shows nothing but still fills the
    // promotion, and setting 2 is shown because it differs from the one shown before. The count
    // goes 1, 1, 2.
    promo.enablePopup = 1;
    current()->onPromoStrMsg(promo);
    current()->onPromoStrMsg(promo);
    EXPECT_EQ(shows(), 1);
    promo.enablePopup = 0;
    current()->onPromoStrMsg(promo);
    EXPECT_EQ(shows(), 1);
    EXPECT_TRUE(views.called("fillStorePromo 0"));
    promo.enablePopup = 2;
    current()->onPromoStrMsg(promo);
    EXPECT_EQ(shows(), 2);
}

}  // namespace
}  // namespace shell::testing
