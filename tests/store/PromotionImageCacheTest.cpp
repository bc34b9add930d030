/*
 * Judges the picture cache by two outcomes: the width of the sprite that reaches an Image and the
 * file names left on disk. A test scripts an HTTP reply for an address, calls makedownload and
 * then steps the engine, because the picture arrives some frames after the call. Downloader and
 * cache share one root inside a temporary folder, so the tests look in the same place both were
 * given. Tests wait on a condition where something should happen, and run a fixed number of frames
 * where nothing should.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/ImageCodec.h"
#include "shell/media/ImageDownloader.h"
#include "store/promotions/PromotionImageCache.h"
#include "tests/engine/TempDir.h"
#include "tests/support/HttpFakeClient.h"

namespace store {
namespace {

// Fills all four channels of every pixel with 200; the tests tell pictures apart by size alone, so
// each scripted picture within a test needs its own width.
std::string pngBytes(int w, int h) {
    engine::Texture t{w, h, std::vector<uint8_t>(std::size_t(w * h * 4), 200)};
    auto png = engine::ImageCodec::encodePng(t);
    return std::string(png->begin(), png->end());
}

// A folder that does not exist gives an empty list, because the error code replaces the exception.
// Names are sorted since directory order is unspecified and the tests compare whole lists.
std::vector<std::string> filesIn(const std::filesystem::path& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); ++it)
        out.push_back(it->path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

class PromotionImageCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(root);
        auto& boot = engine.createRoot("Boot");
        downloader = &boot.addComponent<shell::ImageDownloader>(http, root);
        cache = &boot.addComponent<PromotionImageCache>(*downloader, root);
        picture = &engine.createRoot("Popup").addComponent<engine::Image>();
    }
    // Allows up to 2000 frames, about 33 s of engine time, with a short real sleep after each so
    // that work outside the engine's step can progress. Returns the condition's final value, so a
    // timeout shows up as false.
    bool runUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            engine.step(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    // Runs 40 frames whatever happens, for checks that something did not occur and so offers no
    // condition to wait on.
    void drain() {
        for (int i = 0; i < 40; ++i) {
            engine.step(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Zero stands for no sprite, which is how the tests recognise a picture that was never set.
    int width() const { return picture->sprite() ? picture->sprite()->region.width : 0; }

    // Order matters here: the engine takes the clock, the HTTP client takes the engine and root is
    // built from dir, so each must be declared after what it uses.
    engine::ManualClock clock;
    engine::Engine engine{clock};
    HttpFakeClient http{engine};
    TempDir dir;
    std::filesystem::path root = dir / "private";
    shell::ImageDownloader* downloader = nullptr;
    PromotionImageCache* cache = nullptr;
    engine::Image* picture = nullptr;
};

TEST_F(PromotionImageCacheTest, APictureIsDownloadedOnceAndThenReadFromItsFolder) {
    const std::string url = "http://assets.example/images/adhoc/news1.png";
    http.script(url, {200, pngBytes(6, 4), ""});
    ASSERT_TRUE(cache->makedownload(url, "news1.png", "Adhoc", *picture));
    // The copy is written beside the picture and renamed into place, so wait for the final name.
    const std::vector<std::string> stored{"news1.png"};
    ASSERT_TRUE(runUntil([&] { return width() == 6 && filesIn(root / "Adhoc") == stored; }))
        << "folder holds " << filesIn(root / "Adhoc").size() << " files";
    EXPECT_EQ(picture->sprite()->pivot, (engine::Vec2{0, 0}));

    // Without clearing the sprite, the next wait would pass at once on the width of 6 left by the
    // first showing. The cast settles which type the null pointer has.
    picture->setSprite(static_cast<const engine::Sprite*>(nullptr));
    ASSERT_TRUE(cache->makedownload(url, "news1.png", "Adhoc", *picture));
    ASSERT_TRUE(runUntil([&] { return width() == 6; }));
    EXPECT_EQ(http.count(url), 1) << "the second showing reads the cached copy";
}

TEST_F(PromotionImageCacheTest, ANewNameEmptiesTheFolderAndAFailedDownloadLeavesItEmpty) {
    std::filesystem::create_directories(root / "ReferImg");
    std::filesystem::create_directories(root / "SpecialImg");
    std::ofstream(root / "ReferImg" / "old.png") << pngBytes(2, 2);
    std::ofstream(root / "SpecialImg" / "keep.png");  // another folder is not touched

    // Three kinds of failure: an error status, a good status whose body is no picture, and no
    // status at all with an error text.
    for (const auto& reply : {HttpFakeClient::Reply{404, "", ""}, HttpFakeClient::Reply{200, "<html>", ""},
                              HttpFakeClient::Reply{0, "", "timed out"}}) {
        const std::string url = "http://assets.example/images/Referral/nqz/new.png";
        http.script(url, reply);
        // The same address is asked for in each round, so the count is compared with its value
        // before the call rather than with 1.
        const int asked = http.count(url);
        ASSERT_TRUE(cache->makedownload(url, "new.png", "ReferImg", *picture));
        ASSERT_TRUE(runUntil([&] { return http.count(url) == asked + 1; }));
        // The count only shows that the request was made; these frames give the reply time to be
        // handled.
        drain();
        EXPECT_TRUE(filesIn(root / "ReferImg").empty()) << reply.status << " " << reply.body;
        EXPECT_EQ(width(), 0) << "the picture keeps what it showed";
    }
    EXPECT_EQ(filesIn(root / "SpecialImg"), std::vector<std::string>{"keep.png"});
}

TEST_F(PromotionImageCacheTest, NamesThatAreNotPlainAreRefusedAndNothingIsFetched) {
    std::filesystem::create_directories(dir / "outside");
    std::ofstream(dir / "outside" / "x.png") << pngBytes(3, 3);
    const std::string url = "http://assets.example/images/adhoc/x.png";
    http.script(url, {200, pngBytes(5, 5), ""});
    // Pairs are name first, then folder. From the private root, the folder "../outside" would lead
    // to the planted picture, which is 3 wide, while the scripted one is 5 wide, so a final width
    // of 0 rules out both.
    for (const auto& [name, folder] :
         std::vector<std::pair<std::string, std::string>>{{"../outside/x.png", "Adhoc"},
                                                          {"x.png", "../outside"},
                                                          {"/etc/passwd", "Adhoc"},
                                                          {"", "Adhoc"},
                                                          {"x.png", ""},
                                                          {"x.png", "Adhoc/sub"}}) {
        EXPECT_FALSE(cache->makedownload(url, name, folder, *picture)) << name << " in " << folder;
    }
    drain();
    EXPECT_EQ(http.count(url), 0);
    EXPECT_EQ(width(), 0);
    EXPECT_EQ(filesIn(dir / "outside"), std::vector<std::string>{"x.png"});
}

TEST_F(PromotionImageCacheTest, OnlyTheNewestRequestReachesThePicture) {
    const std::string slow = "http://assets.example/images/adhoc/a.png";
    const std::string fast = "http://assets.example/images/adhoc/b.png";
    http.script(slow, {200, pngBytes(7, 7), ""});
    http.script(fast, {200, pngBytes(3, 3), ""});
    ASSERT_TRUE(cache->makedownload(slow, "a.png", "Adhoc", *picture));
    ASSERT_TRUE(cache->makedownload(fast, "b.png", "Adhoc", *picture));
    // Both addresses must have been fetched before the check, so the older picture had its chance
    // to arrive; a width of 7 would mean it took the newer one's place.
    ASSERT_TRUE(runUntil([&] { return http.count(slow) == 1 && http.count(fast) == 1; }));
    drain();
    EXPECT_EQ(width(), 3);
}

}  // namespace
}  // namespace store
