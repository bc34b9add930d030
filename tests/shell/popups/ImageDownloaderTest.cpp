/*
 * Runs the picture downloader against scripted replies, and once through the real HTTP client
 * against a test server, then checks the address builders as plain string functions. A downloader
 * test scripts a reply, calls loadImage with a callback that fills a Delivery, and steps the
 * engine by hand with short real sleeps, because a worker does part of the job. The pivot tells
 * where a picture came from: {0, 0} after a download, {0.5, 0.5} out of the cache. UserData,
 * ShellHooks and the current language are shared by the whole process, so tests set them before
 * use and put them back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/Clock.h"
#include "engine/CurlHttpClient.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/ImageCodec.h"
#include "shell/ShellHooks.h"
#include "shell/media/ImageDownloader.h"
#include "shell/media/ImageURLGenerator.h"
#include "shell/state/UserData.h"
#include "shell/util/CommonData.h"
#include "tests/engine/TempDir.h"
#include "tests/support/HttpFakeClient.h"
#include "tests/support/HttpTestServer.h"

namespace shell {
namespace {

// Four bytes per pixel, each 200, encoded as PNG and returned as a string so it can serve as a
// reply body. The size is multiplied as int before the cast; the largest use here, 4096 * 4096 * 4
// = 67,108,864, still fits.
std::string pngBytes(int w, int h) {
    engine::Texture t{w, h, std::vector<uint8_t>(std::size_t(w * h * 4), 200)};
    auto png = engine::ImageCodec::encodePng(t);
    return std::string(png->begin(), png->end());
}

// Every file below a folder.
std::vector<std::filesystem::path> filesBelow(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> out;
    // With an error_code the iterator's constructor does not throw on a missing root, so a folder
    // that was never made yields an empty list.
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); ++it)
        if (it->is_regular_file())
            out.push_back(it->path());
    return out;
}

class ImageDownloaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(privateFolder);
        downloader = &engine.createRoot("Boot").addComponent<ImageDownloader>(http, privateFolder);
        // An id of 0 means no social player: downloadMyFBProfilePic sends no request while it
        // holds.
        UserData::instance().appScopedFbUserID = 0;
    }
    // Both singletons outlive the test, so an id or a token hook left here would reach the next
    // one.
    void TearDown() override {
        UserData::instance().appScopedFbUserID = 0;
        ShellHooks::instance().reset();
    }

    // What a callback saw. The count starts at 0 and is never reset, so expecting exactly 1
    // catches a second delivery as well as a missing one.
    struct Delivery {
        int count = 0;
        engine::Vec2 pivot;
        int width = 0;
        std::string url;
    };
    // The callback keeps a reference to d, which must therefore live until the last delivery.
    // Tests declare the Delivery before the request and wait or drain inside the same scope.
    ImageDownloader::ImageDownloadCallback into(Delivery& d) {
        return [&d](const engine::Sprite& s, const std::string& url) {
            ++d.count;
            d.pivot = s.pivot;
            d.width = s.region.width;
            d.url = url;
        };
    }
    // Gives up after 2000 frames, at least 0.6 s of real time given the 300 microsecond sleeps.
    // The condition is tested before each frame and once more at the end, so the work of the last
    // frame still counts; it may run twice after success and must have no side effects.
    bool runUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            engine.step(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    // Lets the worker finish whatever it was given.
    void drain() {
        // A fixed 40 frames over at least 40 ms. It serves where the right result may be that
        // nothing arrives, which leaves no condition to wait for.
        for (int i = 0; i < 40; ++i) {
            engine.step(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Declaration order matters: the engine takes the clock, the fake client takes the engine, and
    // privateFolder is computed from dir.
    engine::ManualClock clock;
    engine::Engine engine{clock};
    HttpFakeClient http{engine};
    TempDir dir;
    std::filesystem::path privateFolder = dir / "private";
    ImageDownloader* downloader = nullptr;
};

TEST_F(ImageDownloaderTest, ThePictureIsCachedAfterItsFirstDownload) {
    const std::string url = "http://img.example/images/player/bot7.jpg?v=3";
    http.script(url, {200, pngBytes(4, 3), ""});
    Delivery fresh;
    downloader->loadImage(url, into(fresh), "avatars", false);
    const auto cached = privateFolder / "avatars" / "bot7.jpg";
    // Waits for the file as well as the callback, since a delivered picture does not prove that it
    // has been written, and the next request depends on the file. The cached name is the last part
    // of the path without "?v=3".
    ASSERT_TRUE(runUntil([&] { return fresh.count == 1 && std::filesystem::exists(cached); }));
    EXPECT_EQ(fresh.pivot, (engine::Vec2{0, 0}));
    EXPECT_EQ(fresh.width, 4);
    EXPECT_EQ(fresh.url, url);
    auto stored = engine::ImageCodec::decode(*[&] {
        std::ifstream in(cached, std::ios::binary);
        return std::make_optional(std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {}));
    }());
    ASSERT_TRUE(stored) << "written as PNG whatever the name says";

    Delivery fromCache;
    downloader->loadImage(url, into(fromCache), "avatars", false);
    ASSERT_TRUE(runUntil([&] { return fromCache.count == 1; }));
    // The centred pivot and a request count still at 1 show together that this picture was read
    // from disk.
    EXPECT_EQ(fromCache.pivot, (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(http.count(url), 1);

    Delivery forced;
    // The last argument forces a download although bot7.jpg is in the cache, so the count goes
    // from 1 to 2.
    downloader->loadImage(url, into(forced), "avatars", true);
    ASSERT_TRUE(runUntil([&] { return forced.count == 1; }));
    EXPECT_EQ(http.count(url), 2);

    // Without a folder nothing is cached, and two requests download twice.
    Delivery plain;
    // The copy under avatars still exists, yet an empty folder name does not find it: the count
    // rises to 3.
    downloader->loadImage(url, into(plain), "", false);
    ASSERT_TRUE(runUntil([&] { return plain.count == 1; }));
    EXPECT_EQ(http.count(url), 3);
}

TEST_F(ImageDownloaderTest, BadImagesAndNamesThatLeaveTheCacheTouchNoFiles) {
    // The first two rows fail for different reasons: a 200 whose body cannot be decoded, and a 404
    // whose body could. The others carry a good picture with a folder or file name that would lead
    // out of the cache, so it is delivered but not stored. "%2e%2e%2fescape.png" reads
    // "../escape.png" once decoded.
    struct Case {
        const char* name;
        std::string url;
        std::string folder;
        HttpFakeClient::Reply reply;
        bool delivered;
    } cases[] = {
        {"not an image", "http://img.example/a/pic.png?x", "avatars", {200, "<html>oops</html>", ""}, false},
        {"server error", "http://img.example/a/pic.png?x", "avatars", {404, pngBytes(2, 2), ""}, false},
        {"folder climbing out",
         "http://img.example/a/pic.png?x",
         "../outside",
         {200, pngBytes(2, 2), ""},
         true},
        {"absolute folder", "http://img.example/a/pic.png?x", "/tmp", {200, pngBytes(2, 2), ""}, true},
        {"dot-dot name", "http://img.example/a/..?x=1", "avatars", {200, pngBytes(2, 2), ""}, true},
        {"encoded name",
         "http://img.example/a/%2e%2e%2fescape.png?x",
         "avatars",
         {200, pngBytes(2, 2), ""},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        http.script(c.url, c.reply);
        Delivery d;
        std::vector<std::string> failed;
        // Forced, so that each row has to go through its own scripted reply.
        downloader->loadImage(c.url, into(d), c.folder, true,
                              [&failed](const std::string& url) { failed.push_back(url); });
        drain();
        EXPECT_EQ(d.count, c.delivered ? 1 : 0);
        // Whoever waits for the picture hears once that it will not come.
        EXPECT_EQ(failed, c.delivered ? std::vector<std::string>{} : std::vector<std::string>{c.url});
        // Looks through the whole temporary folder and not just privateFolder, because
        // "../outside" would land beside it.
        EXPECT_TRUE(filesBelow(dir.path()).empty());
    }
    // filesBelow lists regular files only, so an empty folder left behind needs a check of its
    // own.
    EXPECT_FALSE(std::filesystem::exists(dir / "outside"));
    // The query is dropped in both; "picture" has no extension and gains .png, while offer.jpeg
    // keeps the one it has.
    EXPECT_EQ(ImageDownloader::cacheFileName("https://h/123/picture?height=100&width=100"), "picture.png");
    EXPECT_EQ(ImageDownloader::cacheFileName("https://h/p/offer.jpeg"), "offer.jpeg");

    // Too short to be an address: ignored without a request.
    const std::size_t before = http.requests().size();
    // Success and failure callbacks raise the same count, so 0 at the end means that neither was
    // called.
    Delivery none;
    downloader->loadImage(ImageURLGenerator::getBotURL("NA"), into(none), "avatars", false,
                          [&none](const std::string&) { ++none.count; });
    drain();
    EXPECT_EQ(http.requests().size(), before);
    EXPECT_EQ(none.count, 0);
}

TEST_F(ImageDownloaderTest, TheOwnPictureDownloadsOncePerRunThenComesFromTheCache) {
    engine::Image& picture = engine.createRoot("Profile").addComponent<engine::Image>();
    downloader->downloadMyFBProfilePic(picture);
    drain();
    EXPECT_TRUE(http.requests().empty()) << "only for a social player";

    UserData::instance().appScopedFbUserID = 4242;
    // The token holds a space, a slash and an ampersand on purpose. Unencoded, the ampersand would
    // end the token and begin another query parameter; the address must carry tok%20en%2F%26.
    ShellHooks::instance().socialAccessToken = [] { return std::string("tok en/&"); };
    const std::string url = ImageURLGenerator::getFbProfilePicUrl(4242, "tok en/&", 100);
    EXPECT_EQ(url, "https://" + ImageURLGenerator::SOCIAL_GRAPH_HOST +
                       "/4242/picture?height=100&width=100&access_token=tok%20en%2F%26");
    http.script(url, {200, pngBytes(5, 5), ""});
    downloader->downloadMyFBProfilePic(picture);
    ASSERT_TRUE(runUntil([&] {
        return picture.sprite() && std::filesystem::exists(privateFolder / "myProfile" / "picture.png");
    }));
    EXPECT_EQ(picture.sprite()->pivot, (engine::Vec2{0, 0}));

    // Another player in the same run still gets the cached picture.
    UserData::instance().appScopedFbUserID = 5555;
    // Cleared so that the wait below sees a new sprite; with the old one in place it would succeed
    // at once.
    picture.setSprite(nullptr);
    downloader->downloadMyFBProfilePic(picture);
    ASSERT_TRUE(runUntil([&] { return picture.sprite() != nullptr; }));
    EXPECT_EQ(picture.sprite()->pivot, (engine::Vec2{0.5f, 0.5f}));
    // The total is still the single request made for id 4242; the call for 5555 sent none.
    EXPECT_EQ(http.requests().size(), 1u);
}

// Picture bodies through the real HTTP client: a body longer than a picture may be, with its
// length or without one, is refused; a picture far larger than it is drawn is kept at the size
// of an avatar, one that fits at its own.
TEST_F(ImageDownloaderTest, PictureBodiesAreCappedAndKeptAtTheSizeTheyAreDrawn) {
    HttpTestServer server;
    engine::CurlHttpClient curl(engine);
    auto& real = engine.createRoot("Real").addComponent<ImageDownloader>(curl, privateFolder);
    // Begins with a valid PNG and exceeds the cap by exactly the length of that PNG.
    const std::string tooLong = pngBytes(2, 2) + std::string(ImageDownloader::kMaxPictureBytes, '\0');
    // Without a length header the client cannot know the size before the body arrives, so the cap
    // has to hold in that case too.
    const auto body = [](std::string bytes, bool withLength = true) {
        HttpTestServer::Response r;
        r.body = std::move(bytes);
        r.noLength = !withLength;
        return r;
    };
    const struct {
        const char* name;
        HttpTestServer::Response response;
        bool delivered;
        // A 4 x 3 picture keeps its width of 4, and both 4096-pixel widths come down to
        // kAvatarSide. A refused body leaves the Delivery's initial 0.
        int width;  // as kept
    } cases[] = {
        {"a small picture", body(pngBytes(4, 3)), true, 4},
        {"a 4096-pixel square", body(pngBytes(4096, 4096)), true, ImageDownloader::kAvatarSide},
        {"a wide 4096 x 512", body(pngBytes(4096, 512)), true, ImageDownloader::kAvatarSide},
        {"too long, with its length", body(tooLong), false, 0},
        {"too long, without a length", body(tooLong, false), false, 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own path, /pic0.png, /pic1.png and so on, so no row can receive the
        // response of another.
        const std::string path = "/pic" + std::to_string(n++) + ".png";
        server.route(path, c.response);
        Delivery d;
        bool failed = false;
        real.loadImage(
            server.url(path), into(d), "", true, [&failed](const std::string&) { failed = true; },
            ImageDownloader::kAvatarSide);
        // A large picture decodes for a while on a slow (sanitised) build.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // One runUntil stops after 2000 frames, which may be too soon for the large square, so it
        // is repeated until a result or the 30 s of real time are up.
        while (d.count == 0 && !failed && std::chrono::steady_clock::now() < until)
            runUntil([&] { return d.count > 0 || failed; });
        ASSERT_TRUE(d.count > 0 || failed);
        EXPECT_EQ(d.count, c.delivered ? 1 : 0);
        EXPECT_EQ(d.width, c.width);
    }
}

TEST(ImageURLGenerator, AddressesCarryServerTextEncoded) {
    // Must come before the table: its entries call the generator while the array is being built,
    // and the language suffix is taken at that moment.
    CommonData::setCurrentLanguage(CommonData::ENGLISH);
    const std::string host = "http://" + CommonData::IMAGE_LOAD_URL;
    struct Case {
        // The rows pin three rules. Text put into a path is percent-encoded, slashes included, so
        // "../../etc/x y" stays one path segment; the language goes before the extension, with
        // .png where there is none; and an empty token leaves out the access_token parameter.
        std::string got, want;
    } cases[] = {
        {ImageURLGenerator::getBotURL("na"), ""},
        {ImageURLGenerator::getBotURL("nA"), ""},
        {ImageURLGenerator::getBotURL("bot12"), host + "/images/player/bot12.jpg"},
        {ImageURLGenerator::getBotURL("../../etc/x y"), host + "/images/player/..%2F..%2Fetc%2Fx%20y.jpg"},
        {ImageURLGenerator::getMLImageName("bonus"), "bonus_en.png"},
        {ImageURLGenerator::getMLImageName("bonus.jpg"), "bonus_en.jpg"},
        {ImageURLGenerator::getMLImageName("offer.jpeg"), "offer_en.jpeg"},
        {ImageURLGenerator::getLoyaltyImageURL("gold"), host + "/images/Loyalty/gold_en.png"},
        {ImageURLGenerator::getLoyaltyHowToEarnURL("gold"), host + "/images/loyalty/gold_en.png"},
        {ImageURLGenerator::getInviteFriendImageURL("ref.png"), host + "/images/Referral/ref_en.png"},
        {ImageURLGenerator::getAdhocImageURL("a?b"), host + "/images/Adhoc/a%3Fb_en.png"},
        {ImageURLGenerator::getPromotionalImageURL("sale"), host + "/images/StorewideD/sale_en.png"},
        {ImageURLGenerator::getFbProfilePicUrl(9, "", 50),
         "https://" + ImageURLGenerator::SOCIAL_GRAPH_HOST + "/9/picture?height=50&width=50"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want);
    // A language without a known code adds no suffix, so the name is still usable.
    CommonData::setCurrentLanguage("Klingon");
    EXPECT_EQ(ImageURLGenerator::getMLImageName("bonus"), "bonus.png");
    CommonData::setCurrentLanguage(CommonData::HINDI);
    EXPECT_EQ(ImageURLGenerator::getMLImageName("bonus.jpg"), "bonus_hi.jpg");
    CommonData::setCurrentLanguage(CommonData::ENGLISH);
}

}  // namespace
}  // namespace shell
