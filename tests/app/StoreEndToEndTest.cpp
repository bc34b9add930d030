// The purchase flow in the running client against the fake game server and the sandbox store,
// scripted through the store test extension: the happy path, crashes mid-purchase and restarts,
// the server's answers and the client's guards, as one table of cases.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <functional>
#include <set>
#include <string>

#include "tests/app/GuestSession.h"

namespace testsupport {
namespace {

namespace CM = CommonMessage;

constexpr const char* kStore = "PopupCanvas/Layer1/store";
constexpr const char* kItems = "PopupCanvas/Layer1/store/PopupPrefab/PopupView/ItemList/Content/";
constexpr const char* kSuccess = "PopupCanvas/Layer3/TransactionSuccessful";
constexpr const char* kFailure = "PopupCanvas/Layer3/TransactionFailed";
constexpr const char* kTryAgain = "PopupCanvas/Layer3/TransactionFailed/PopupPrefab/PopupView/TryAgainButton";
constexpr const char* kBusy = "PopupCanvas/BusyCursor";

std::string press(const std::string& path) {
    return R"({"action":0,"path":")" + path + R"("})";
}

class StoreEndToEnd : public GuestSession {
  protected:
    // A signed-in client on the main lobby.
    std::unique_ptr<ClientProcess> signedIn(const std::vector<std::string>& beforeLogin = {}) {
        auto client = start();
        for (const std::string& command : beforeLogin)
            EXPECT_EQ(client->ask(command), "ok");
        signInAsGuest(*client);
        return client;
    }
    // Opens the store from the lobby and answers with packs 5 and 6 of rummy chips.
    void openStore(ClientProcess& client) {
        EXPECT_EQ(client.ask("test:controller showStorePopup"), "ok");
        ASSERT_TRUE(server.expectFrame(CM::PaymentShopRequest::CLASS_ID, 10s)) << log();
        CM::PaymentShopResponse shop;
        shop.shopDetails.emplace();
        for (int32_t product : {5, 6}) {
            CM::PaymentShopDetails pack;
            pack.productId = product;
            pack.gameId = 2;
            pack.chips = product * 3000;
            pack.price = static_cast<float>(product * 20);
            shop.shopDetails->push_back(pack);
        }
        answer(shop);
        ASSERT_TRUE(waitForVisible(client, kStore, true)) << log();
    }
    // Taps the pack and answers its order; true when the order went out.
    bool buy(ClientProcess& client, int item, int32_t product, const std::string& order) {
        client.send(press(kItems + ("StoreItem" + std::to_string(item)) + "/BuyButton"));
        auto request = server.expectFrame(CM::PaymentInitRequest::CLASS_ID, 10s);
        if (!request)
            return false;
        EXPECT_EQ(member(request->message(), "productId"), std::to_string(product));
        CM::PaymentInitResponse response;
        response.productId = product;
        response.orderId = order;
        answer(response);
        return true;
    }
    // The next completion the client sends, as JSON ("" when none comes).
    std::string completion(std::chrono::milliseconds timeout = 10s) {
        auto frame = server.expectFrame(CM::PaymentCompleteRequest::CLASS_ID, timeout);
        return frame ? frame->message() : "";
    }
    // The server's answer: a success credits the transaction once, whatever it is told again.
    void settle(const std::string& request, int32_t status) {
        if (status == 1)
            credited.insert(member(request, "transactionId"));
        CM::PaymentCompleteResponse response;
        response.status = status;
        response.productId = std::stoi(member(request, "productId"));
        response.chips = 15000;
        response.chipDetails.emplace();
        answer(response);
    }
    void crash(std::unique_ptr<ClientProcess>& client) {
        client->signal(SIGKILL);
        EXPECT_TRUE(client->waitFor(10s));
        client.reset();
    }
    std::string ledger(ClientProcess& client) { return client.ask("test:store ledger"); }
    // Waits until the ledger reads as wanted (about 10 s at most).
    bool waitForLedger(ClientProcess& client, const std::string& wanted) {
        for (int i = 0; i < 500; ++i) {
            if (ledger(client) == wanted)
                return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }
    // A player's key in the preferences of a stopped client.
    std::string storedKey(const std::string& key) const {
        sqlite3* db = nullptr;
        std::string value = "<none>";
        if (sqlite3_open_v2((data / "data" / "prefs.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
            sqlite3_stmt* q = nullptr;
            sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &q, nullptr);
            sqlite3_bind_text(q, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(q) == SQLITE_ROW)
                value = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
            sqlite3_finalize(q);
        }
        sqlite3_close(db);
        return value;
    }
    void stop(std::unique_ptr<ClientProcess>& client) {
        client->signal(SIGTERM);
        EXPECT_EQ(client->waitFor(10s), 0);
        client.reset();
    }

    std::set<std::string> credited;

    // ---- the cases ----

    static void happyPath(StoreEndToEnd& t) {
        auto client = t.signedIn();
        t.openStore(*client);
        ASSERT_TRUE(t.buy(*client, 0, 5, "ORD-1"));
        const std::string done = t.completion();
        EXPECT_EQ(member(done, "status"), "1");
        EXPECT_EQ(member(done, "productId"), "5");
        EXPECT_EQ(member(done, "orderId"), "ORD-1");
        EXPECT_EQ(member(done, "transactionId"), "SBX.1");
        EXPECT_EQ(member(done, "gid"), "2");
        EXPECT_EQ(member(done, "payload").size(), 32u) << "the purchase token: " << done;
        t.settle(done, 1);
        EXPECT_TRUE(t.waitForVisible(*client, kSuccess, true)) << t.log();
        EXPECT_TRUE(t.waitForLedger(*client, R"(["SBX.1 5 ORD-1 consumed"])")) << t.ledger(*client);
        t.stop(client);
        EXPECT_EQ(t.credited.size(), 1u);
        for (const char* key :
             {"productID77", "orderID77", "paymentPayload77", "paymentSignature77", "paymentTransactionId77"})
            EXPECT_EQ(t.storedKey(key), "") << key;
    }

    // Killed after the store approved; the next login hands the purchase over again and completes it
    // with its own product and order. With serverCredited the server had credited it already.
    static void crashAfterApproval(StoreEndToEnd& t, bool serverCredited) {
        auto client = t.signedIn();
        t.openStore(*client);
        ASSERT_TRUE(t.buy(*client, 0, 5, "ORD-1"));
        const std::string first = t.completion();
        ASSERT_EQ(member(first, "transactionId"), "SBX.1") << first;
        if (serverCredited)
            t.credited.insert("SBX.1");
        t.crash(client);

        client = t.signedIn();
        const std::string again = t.completion();
        EXPECT_EQ(member(again, "productId"), "5") << again;
        EXPECT_EQ(member(again, "orderId"), "ORD-1") << again;
        EXPECT_EQ(member(again, "transactionId"), "SBX.1") << again;
        EXPECT_EQ(member(again, "payload"), member(first, "payload"));
        t.settle(again, 1);
        EXPECT_TRUE(t.waitForLedger(*client, R"(["SBX.1 5 ORD-1 consumed"])")) << t.ledger(*client);
        EXPECT_EQ(t.credited.size(), 1u);
    }

    // A restart hands A over while B is being bought: each completion carries its own purchase.
    static void secondPurchaseDuringRedelivery(StoreEndToEnd& t) {
        auto client = t.signedIn();
        t.openStore(*client);
        ASSERT_TRUE(t.buy(*client, 0, 5, "ORD-A"));
        ASSERT_FALSE(t.completion().empty());
        t.crash(client);

        client = t.signedIn({"test:store hold"});
        t.openStore(*client);
        ASSERT_TRUE(t.buy(*client, 1, 6, "ORD-B"));
        EXPECT_EQ(client->ask("test:store approve"), "ok");
        const std::string a = t.completion();
        const std::string b = t.completion();
        EXPECT_EQ(member(a, "productId") + " " + member(a, "orderId"), "5 ORD-A") << a;
        EXPECT_EQ(member(b, "productId") + " " + member(b, "orderId"), "6 ORD-B") << b;
        t.settle(a, 1);
        t.settle(b, 1);
        EXPECT_TRUE(t.waitForLedger(*client, R"(["SBX.1 5 ORD-A consumed","SBX.2 6 ORD-B consumed"])"))
            << t.ledger(*client);
    }

    static void doubleTap(StoreEndToEnd& t) {
        auto client = t.signedIn({"test:store hold"});
        t.openStore(*client);
        const std::string tap = press(std::string(kItems) + "StoreItem0/BuyButton");
        client->send(tap);
        client->send(tap);
        ASSERT_TRUE(t.server.expectFrame(CM::PaymentInitRequest::CLASS_ID, 10s)) << t.log();
        EXPECT_FALSE(t.server.expectFrame(CM::PaymentInitRequest::CLASS_ID, 1500ms)) << "a second order";
    }

    // Neither success nor failure: the keys go, the purchase stays with the store and comes again
    // at the next start.
    static void unexpectedStatus(StoreEndToEnd& t, int32_t status) {
        auto client = t.signedIn();
        t.openStore(*client);
        ASSERT_TRUE(t.buy(*client, 0, 5, "ORD-1"));
        t.settle(t.completion(), status);
        EXPECT_TRUE(t.waitForVisible(*client, kBusy, false));
        EXPECT_EQ(t.ledger(*client), R"(["SBX.1 5 ORD-1 pending"])");
        t.stop(client);
        EXPECT_EQ(t.storedKey("productID77"), "");
        EXPECT_EQ(t.storedKey("paymentPayload77"), "");

        client = t.signedIn();
        const std::string again = t.completion();
        EXPECT_EQ(member(again, "transactionId"), "SBX.1") << again;
        EXPECT_EQ(member(again, "orderId"), "ORD-1") << again;
    }

    // The server refused the receipt; try again sends the same receipt, not a new order the store
    // would refuse.
    static void failureThenTryAgain(StoreEndToEnd& t) {
        auto client = t.signedIn();
        t.openStore(*client);
        ASSERT_TRUE(t.buy(*client, 0, 5, "ORD-1"));
        const std::string first = t.completion();
        t.settle(first, 2);
        ASSERT_TRUE(t.waitForVisible(*client, kFailure, true)) << t.log();
        client->send(press(kTryAgain));
        const std::string again = t.completion();
        EXPECT_EQ(member(again, "status"), "1") << again;
        EXPECT_EQ(member(again, "transactionId"), "SBX.1") << again;
        EXPECT_EQ(member(again, "payload"), member(first, "payload"));
        EXPECT_EQ(member(again, "orderId"), "ORD-1");
        t.settle(again, 1);
        EXPECT_TRUE(t.waitForLedger(*client, R"(["SBX.1 5 ORD-1 consumed"])")) << t.ledger(*client);
    }

    // A store failure reaches the server as a failure report; try again then orders anew.
    static void storeFailureThenTryAgain(StoreEndToEnd& t) {
        auto client = t.signedIn({"test:store cancel"});
        t.openStore(*client);
        ASSERT_TRUE(t.buy(*client, 0, 5, "ORD-1"));
        const std::string report = t.completion();
        EXPECT_EQ(member(report, "status"), "2") << report;
        EXPECT_EQ(member(report, "errorCode"), "4") << report;
        EXPECT_EQ(member(report, "orderId"), "ORD-1") << report;
        t.settle(report, 2);
        ASSERT_TRUE(t.waitForVisible(*client, kFailure, true)) << t.log();
        client->send(press(kTryAgain));
        auto order = t.server.expectFrame(CM::PaymentInitRequest::CLASS_ID, 10s);
        ASSERT_TRUE(order) << t.log();
        EXPECT_EQ(member(order->message(), "productId"), "5");
        EXPECT_EQ(t.ledger(*client), "[]");
    }

    static void productLookupFails(StoreEndToEnd& t) {
        auto client = t.signedIn();
        t.openStore(*client);
        client->send(press(std::string(kItems) + "StoreItem0/BuyButton"));
        ASSERT_TRUE(t.server.expectFrame(CM::PaymentInitRequest::CLASS_ID, 10s));
        CM::PaymentInitResponse unknown;
        unknown.productId = 999;
        unknown.orderId = "ORD-9";
        t.answer(unknown);
        EXPECT_TRUE(t.waitForVisible(*client, kBusy, false)) << "the busy cursor stays up";
        EXPECT_FALSE(t.server.expectFrame(CM::PaymentCompleteRequest::CLASS_ID, 1s));
        EXPECT_EQ(t.ledger(*client), "[]");
    }
};

struct PurchaseCase {
    const char* name;
    std::function<void(StoreEndToEnd&)> run;
};

TEST_F(StoreEndToEnd, PurchasesReachTheServerOnceAndAreConfirmedOnlyAfterItsSuccess) {
    const PurchaseCase cases[] = {
        {"happy path", StoreEndToEnd::happyPath},
        {"crash after the store approved",
         [](StoreEndToEnd& t) { StoreEndToEnd::crashAfterApproval(t, false); }},
        {"crash after the server credited",
         [](StoreEndToEnd& t) { StoreEndToEnd::crashAfterApproval(t, true); }},
        {"B bought while A is handed over again", StoreEndToEnd::secondPurchaseDuringRedelivery},
        {"double tap", StoreEndToEnd::doubleTap},
        {"status 0", [](StoreEndToEnd& t) { StoreEndToEnd::unexpectedStatus(t, 0); }},
        {"status 3", [](StoreEndToEnd& t) { StoreEndToEnd::unexpectedStatus(t, 3); }},
        {"status 2 then try again", StoreEndToEnd::failureThenTryAgain},
        {"store cancel then try again", StoreEndToEnd::storeFailureThenTryAgain},
        {"product lookup fails", StoreEndToEnd::productLookupFails},
    };
    for (const PurchaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case on a fresh data folder: its own ledger and keys.
        std::filesystem::remove_all(data / "data");
        credited.clear();
        c.run(*this);
        while (server.nextFrame(0ms)) {
        }
    }
}

TEST_F(StoreEndToEnd, NotEnoughChipsLeadsToTheStoreOfTheCurrentGame) {
    auto client = signedIn();
    EXPECT_EQ(client->ask("test:controller showNotEnoughChips 5000"), "ok");
    ASSERT_TRUE(waitForVisible(*client, "PopupCanvas/Layer2/notEnoughChipsPrefab", true)) << log();
    client->send(press("PopupCanvas/Layer2/notEnoughChipsPrefab/PopupPrefab/PopupView/BuyButton"));
    auto request = server.expectFrame(CM::PaymentShopRequest::CLASS_ID, 10s);
    ASSERT_TRUE(request) << log();
    EXPECT_EQ(member(request->message(), "gameId"), "0");
    EXPECT_TRUE(waitForVisible(*client, "PopupCanvas/Layer2/notEnoughChipsPrefab", false));
}

TEST_F(StoreEndToEnd, TheMainLobbysBuyButtonOpensTheCoinStore) {
    auto client = signedIn();
    ASSERT_TRUE(waitForScene(*client, 3)) << log();
    client->send(press("MainLobbyController/layer1/LobbyPlayerProfile/BuyButton"));
    auto request = server.expectFrame(CM::PaymentShopRequest::CLASS_ID, 10s);
    ASSERT_TRUE(request) << log();
    EXPECT_EQ(member(request->message(), "gameId"), "0");
}

TEST_F(StoreEndToEnd, TheStoreScriptingAnswersOnlyItsOwnCommands) {
    auto client = start();
    EXPECT_EQ(client->ask("test:store fail 9"), "bad reason");
    EXPECT_EQ(client->ask("test:store fail 5"), "ok");
    EXPECT_EQ(client->ask("test:store sell"), "unknown store command");
    EXPECT_EQ(client->ask("test:store ledger"), "[]");
}

}  // namespace
}  // namespace testsupport
