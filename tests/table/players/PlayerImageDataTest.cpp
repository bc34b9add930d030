/*
 * Checks which address a player's picture is fetched from and how the fetched picture gets back to
 * the caller. The record tests build a request from player id, social id, name and avatar flag and
 * compare its address, with and without a sign-in token. The fetcher test sends one picture
 * through the downloader with a scripted HTTP client, stepping the engine until the callback runs.
 * The token source is shared by all records, so the fixture clears it after each of its tests.
 */
#include "table/players/PlayerImageData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/ImageCodec.h"
#include "engine/Node.h"
#include "shell/media/ImageDownloader.h"
#include "table/players/PlayerImageFetcher.h"
#include "tests/support/HttpFakeClient.h"

namespace table {
namespace {

// The token source is static, so one left in place would add a token to the addresses in the next
// test.
class PlayerImages : public ::testing::Test {
  protected:
    void TearDown() override { PlayerImageData::setTokenSource(nullptr); }
    void signedIn(std::string token) {
        // The token is captured by value because the source is called after signedIn has returned
        // and its parameter is gone.
        PlayerImageData::setTokenSource([token] { return token; });
    }
};

constexpr const char* kAssets = "http://assets.kestova.example";
constexpr const char* kSocial = "https://graph.fconnect.example";

TEST_F(PlayerImages, PicturePrecedenceWithAndWithoutAToken) {
    struct Case {
        const char* what;
        int64_t playerID, fbID;
        std::string name;
        bool avatar;
        std::string withoutToken;  // "" for no request
        std::string withToken;
    };
    const std::string social = std::string(kSocial) + "/5551/picture?height=100&width=100";
    // The avatar flag wins over the social id, and the social id over the name. With the id
    // OTHERIMAGE the name is itself the address, ahead of social id 5551; it must be http or https
    // in either letter case, with something after the slashes. "NA" and an empty name mean no
    // picture. Other names are percent-encoded, so a slash becomes %2F and cannot start a new path
    // segment.
    const Case cases[] = {
        {"avatar, whatever the social id", 7, 5551, "tiger", true,
         std::string(kAssets) + "/images/avatar/tiger.png",
         std::string(kAssets) + "/images/avatar/tiger.png"},
        {"full address", PlayerImageData::OTHERIMAGE, 5551, "https://cdn.example/p/1.jpg", false,
         "https://cdn.example/p/1.jpg", "https://cdn.example/p/1.jpg"},
        {"full address over plain http", PlayerImageData::OTHERIMAGE, 0, "HTTP://cdn.example/p.png", false,
         "HTTP://cdn.example/p.png", "HTTP://cdn.example/p.png"},
        {"full address of a file", PlayerImageData::OTHERIMAGE, 0, "file:///etc/passwd", false, "", ""},
        {"full address of another scheme", PlayerImageData::OTHERIMAGE, 0, "javascript:alert(1)", false, "",
         ""},
        {"no address at all", PlayerImageData::OTHERIMAGE, 0, "http://", false, "", ""},
        {"social id, name ignored", 7, 5551, "bot12", false, social, social + "&access_token=tok%2Fen"},
        {"stock picture", 7, 0, "bot12", false, std::string(kAssets) + "/images/player/bot12.jpg",
         std::string(kAssets) + "/images/player/bot12.jpg"},
        {"stock picture NA", 7, 0, "NA", false, "", ""},
        {"nothing", 7, 0, "", false, "", ""},
        {"names stay one path segment", 7, 0, "../../x y", false,
         std::string(kAssets) + "/images/player/..%2F..%2Fx%20y.jpg",
         std::string(kAssets) + "/images/player/..%2F..%2Fx%20y.jpg"},
        {"avatar names too", 7, 0, "a/b?c", true, std::string(kAssets) + "/images/avatar/a%2Fb%3Fc.png",
         std::string(kAssets) + "/images/avatar/a%2Fb%3Fc.png"},
    };
    // The round without a token has to come first: signedIn stays in force until TearDown.
    for (bool token : {false, true}) {
        if (token)
            signedIn("tok/en");
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (token ? " (token)" : ""));
            // A new record per row and round, because startDownload changes the record: a second
            // call on an avatar gives another address.
            PlayerImageData record(c.playerID, c.fbID, c.name, c.avatar);
            const auto request = record.startDownload();
            const std::string& expect = token ? c.withToken : c.withoutToken;
            if (expect.empty()) {
                EXPECT_FALSE(request.has_value());
                continue;
            }
            ASSERT_TRUE(request.has_value());
            EXPECT_EQ(request->getDownloadURL(), expect);
            EXPECT_EQ(request->getPlayerID(), c.playerID);
            EXPECT_EQ(request->getPlayerFBID(), c.fbID);
            // No tournament id was given, which reads as -1, and there is no pixmap before a
            // download.
            EXPECT_EQ(request->getMyTourneID(), -1);
            EXPECT_FALSE(request->getPixmap().has_value());
        }
    }
}

TEST_F(PlayerImages, AnAvatarAskedTwiceFallsBackAndTokensStayOutOfLogs) {
    PlayerImageData avatar(7, 0, "bot12", true);
    EXPECT_EQ(avatar.startDownload()->getDownloadURL(), std::string(kAssets) + "/images/avatar/bot12.png");
    // The same record now asks for the stock picture of the same name, so it must remember that
    // the avatar was already tried.
    EXPECT_EQ(avatar.startDownload()->getDownloadURL(), std::string(kAssets) + "/images/player/bot12.jpg");

    // This token has no character that needs percent-encoding, so it appears unchanged in the
    // address and find can match it. "tok/en" above would show up as "tok%2Fen".
    signedIn("SECRET-TOKEN");
    const auto social = PlayerImageData(7, 99, "").startDownload();
    ASSERT_TRUE(social);
    EXPECT_NE(social->getDownloadURL().find("SECRET-TOKEN"), std::string::npos);
    EXPECT_EQ(social->loggableURL().find("SECRET-TOKEN"), std::string::npos);
    // The log form keeps the parameter name and masks just its value, so a log still shows that a
    // token was sent.
    EXPECT_EQ(social->loggableURL(),
              std::string(kSocial) + "/99/picture?height=100&width=100&access_token=***");

    // Records are the same player by id, whatever the picture.
    EXPECT_TRUE(PlayerImageData(7, 0, "a") == PlayerImageData(7, 5, "b", true));
    EXPECT_FALSE(PlayerImageData(7, 0, "a") == PlayerImageData(8, 0, "a"));
    EXPECT_EQ(PlayerImageData(1, 0, "a").bannerpath(), "com.brennick.teenpatti.playstore/banner/");
}

TEST(PlayerImageFetcher, FetchesOnlyWebAddressesAndHandsThePictureBack) {
    engine::ManualClock clock;
    engine::Engine engine(clock);
    HttpFakeClient http(engine);
    // Nothing here removes this folder, so the last check needs it to be absent before the test
    // starts.
    const auto folder = std::filesystem::temp_directory_path() / "table-player-images";
    auto& downloader = engine.createRoot("Boot").addComponent<shell::ImageDownloader>(http, folder);

    // Two refusals: an address that is not a web one, then a good address with no downloader. Both
    // must return false without sending a request.
    EXPECT_FALSE(PlayerImageFetcher::fetch(
        &downloader, PlayerImageDataSmall(std::nullopt, 1, 0, "file:///x.png"), nullptr));
    EXPECT_FALSE(PlayerImageFetcher::fetch(
        nullptr, PlayerImageDataSmall(std::nullopt, 1, 0, "http://a.example/x.png"), nullptr));
    EXPECT_TRUE(http.requests().empty());

    // 2 x 2 pixels of 4 bytes make the 16 bytes. A real PNG is needed because the callback expects
    // a decoded pixmap.
    engine::Texture pixel{2, 2, std::vector<uint8_t>(16, 200)};
    const auto png = engine::ImageCodec::encodePng(pixel);
    ASSERT_TRUE(png);
    const std::string url = "http://a.example/p/9.png";
    // The answer has to be scripted before fetch asks for this address.
    http.script(url, {200, std::string(png->begin(), png->end()), ""});
    int delivered = 0;
    int64_t player = 0;
    // True means that the download was started, not that it is done. The callback writes to
    // delivered and player by reference, so both must outlive the loop below.
    EXPECT_TRUE(PlayerImageFetcher::fetch(&downloader, PlayerImageDataSmall(std::nullopt, 9, 0, url),
                                          [&](PlayerImageDataSmall& result) {
                                              ++delivered;
                                              player = result.getPlayerID();
                                              EXPECT_TRUE(result.getPixmap().has_value());
                                          }));
    // The sleep gives work outside this thread real time to finish, at least 0.6 s over 2000
    // rounds. The limit makes a lost callback fail the count below instead of hanging the test.
    for (int i = 0; i < 2000 && delivered == 0; ++i) {
        engine.step(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    EXPECT_EQ(delivered, 1);
    EXPECT_EQ(player, 9);
    // One request for one delivery: the picture was neither fetched twice nor asked for again.
    EXPECT_EQ(http.count(url), 1);
    // Nothing cached: no file under the private folder.
    EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace
}  // namespace table
