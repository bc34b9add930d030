/*
 * Writes bundles with BundleWriter and reads them back, then damages or misbuilds them to see each
 * one refused. Checking has two levels: BundleManifest::parse judges the text head and the
 * declared sizes, while Bundle::fromBytes also compares the hash, decodes images and resolves
 * sprites and sets. The hand-written heads therefore go to parse, and the complete files go to
 * fromBytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Bundle.h"
#include "engine/BundleWriter.h"
#include "engine/ImageCodec.h"

using namespace engine;
using Kind = BundleManifest::Kind;

namespace {

std::vector<uint8_t> pngOf(int w, int h) {
    Texture t;
    t.width = w;
    t.height = h;
    // Four bytes per pixel; the buffer has to match width and height for the encoder.
    t.rgba.assign(std::size_t(w * h * 4), 200);
    return *ImageCodec::encodePng(t);
}

// Uses every kind of content the reading test looks at. The two sprites are the left and right
// halves of one 40 by 20 image, so they can be checked for sharing its texture.
std::vector<uint8_t> sampleBundle() {
    BundleWriter w("cards", "7");
    w.depend("base").depend("fonts");
    w.add(Kind::Image, "faces", pngOf(40, 20));
    w.add(Kind::Sound, "click", std::string_view("\x01\x02\x03", 3));
    w.add(Kind::Data, "config", "{\"a\":1}");
    w.sprite({"ace", "faces", 0, 0, 20, 20, 0.0f, 1.0f});
    w.sprite({"king", "faces", 20, 0, 20, 20});
    // The order differs from the order in which the sprites were defined, so at(0) being king
    // shows that a set keeps its own order. "faces" is the image used as a sprite.
    w.spriteSet("deck", {"king", "ace", "faces"});
    w.entry("other", std::string(64, 'a'), {"base"});
    return w.finish();
}

std::vector<uint8_t> bytesOf(const std::string& s) {
    return {s.begin(), s.end()};
}

}  // namespace

TEST(Bundle, WrittenBundleReadsBack) {
    auto b = Bundle::fromBytes(sampleBundle());
    ASSERT_TRUE(b.ok()) << b.error();
    EXPECT_EQ(b->name(), "cards");
    EXPECT_EQ(b->manifest().version, "7");
    EXPECT_EQ(b->depends(), (std::vector<std::string>{"base", "fonts"}));
    ASSERT_EQ(b->manifest().entries.size(), 1u);
    EXPECT_EQ(b->manifest().entries[0].depends, std::vector<std::string>{"base"});

    const Sprite* ace = b->sprite("ace");
    ASSERT_TRUE(ace);
    EXPECT_EQ(ace->region, (Sprite::Region{0, 0, 20, 20}));
    EXPECT_EQ(ace->pivot, (Vec2{0.0f, 1.0f}));
    const Sprite* whole = b->sprite("faces");  // every image is a sprite of itself
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->nativeSize(), (Vec2{40, 20}));
    EXPECT_EQ(whole->texture, ace->texture);

    const SpriteSet* deck = b->spriteSet("deck");
    ASSERT_TRUE(deck);
    ASSERT_EQ(deck->size(), 3u);
    EXPECT_EQ(deck->at(0)->name, "king");
    EXPECT_EQ(deck->find("ace")->region.x, 0);
    // The set has indexes 0 to 2. One past the end and a negative index both give null instead of
    // reading out of range.
    EXPECT_EQ(deck->at(3), nullptr);
    EXPECT_EQ(deck->at(-1), nullptr);

    ASSERT_TRUE(b->data("config"));
    EXPECT_EQ(*b->data("config"), "{\"a\":1}");
    EXPECT_EQ(*b->sound("click"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(b->data("missing"), nullptr);
}

TEST(Bundle, AnyChangedByteIsRejected) {
    const auto good = sampleBundle();
    const auto m = BundleManifest::parse(good);
    ASSERT_TRUE(m.ok());
    // A byte in the version line, in an image and in the last data byte.
    const std::string text(good.begin(), good.end());
    // Adding 8 skips "version " and lands on the digit, which the flip turns from 7 into 6. That
    // is still a well-formed version, so this case passes only if the hash covers the head as well
    // as the body.
    for (std::size_t at : {text.find("version 7") + 8, m->bodyOffset + 60, good.size() - 2}) {
        auto bad = good;
        bad[at] ^= 0x01;
        auto b = Bundle::fromBytes(bad);
        EXPECT_FALSE(b.ok()) << "byte " << at;
    }
    EXPECT_FALSE(Bundle::fromBytes(good, std::string(64, 'b')).ok());  // intact, but not the expected one
    EXPECT_TRUE(Bundle::fromBytes(good, m->hash).ok());
}

TEST(Bundle, BadContentIsAnError) {
    // BundleWriter finishes these files with a proper hash, so it is the content that must get
    // them refused. In the first, a sprite at x 4 with width 5 reaches 9 in an image 8 wide, while
    // its height, 4 + 4, just fits.
    struct Case {
        const char* why;
        std::vector<uint8_t> file;
    } cases[] = {
        {"sprite outside its image", BundleWriter("x", "1")
                                         .add(Kind::Image, "img", pngOf(8, 8))
                                         .sprite({"s", "img", 4, 4, 5, 4})
                                         .finish()},
        {"set of an unknown sprite", BundleWriter("x", "1").spriteSet("set", {"nothing"}).finish()},
        {"image that does not decode", BundleWriter("x", "1").add(Kind::Image, "img", "not a png").finish()},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(Bundle::fromBytes(c.file).ok()) << c.why;
}

TEST(BundleManifest, MalformedHeadsAreRejected) {
    // parse checks only the form of this line, 64 digits, and not whether it fits the body. Each
    // case can thus fail for its own reason and not for a wrong hash.
    const std::string hash = "hash " + std::string(64, '0') + "\n";
    const std::string magic = "cardbundle 1\n";
    // Each head breaks one rule and keeps the rest. In the overflow case the two sizes are 2^63
    // each; added in 64 bits they wrap to 0, which would equal the empty body, so the sum itself
    // needs a guard. The images of size 0 are no obstacle here, since parse does not decode them.
    struct Case {
        const char* why;
        std::string file;
    } cases[] = {
        {"no magic", "cardbundle 2\n" + hash + "name a\nend\n"},
        {"no hash", magic + "name a\nend\n"},
        {"short hash", magic + "hash abc\nname a\nend\n"},
        {"no end", magic + hash + "name a\n"},
        {"no name", magic + hash + "version 1\nend\n"},
        {"name with a path", magic + hash + "name ../a\nend\n"},
        {"hidden name", magic + hash + "name .a\nend\n"},
        {"dependency with a path", magic + hash + "name a\ndepends b/c\nend\n"},
        {"unknown key", magic + hash + "name a\nscript run\nend\n"},
        {"unknown kind", magic + hash + "name a\nresource code x 1\nend\nx"},
        {"body shorter than declared", magic + hash + "name a\nresource data x 5\nend\nabc"},
        {"body longer than declared", magic + hash + "name a\nresource data x 1\nend\nabc"},
        {"size beyond any file", magic + hash + "name a\nresource data x 18446744073709551615\nend\n"},
        {"sizes that overflow together",
         magic + hash +
             "name a\nresource data x 9223372036854775808\nresource data y 9223372036854775808\nend\n"},
        {"negative size", magic + hash + "name a\nresource data x -1\nend\n"},
        {"duplicate resource", magic + hash + "name a\nresource data x 1\nresource data x 1\nend\nab"},
        {"sprite of no image", magic + hash + "name a\nsprite s img 0 0 1 1\nend\n"},
        {"empty sprite", magic + hash + "name a\nresource image i 0\nsprite s i 0 0 0 1\nend\n"},
        {"pivot not a number", magic + hash + "name a\nresource image i 0\nsprite s i 0 0 1 1 nan 0\nend\n"},
        {"control byte", magic + hash + "name a\tb\nend\n"},
        {"carriage return", magic + hash + "name a\r\nend\n"},
        {"empty line", magic + hash + "name a\n\nend\n"},
        {"entry with a bad hash", magic + hash + "name a\nentry b 123\nend\n"},
    };
    for (const auto& c : cases) {
        auto m = BundleManifest::parse(bytesOf(c.file));
        EXPECT_FALSE(m.ok()) << c.why;
    }
    // The accepted counterpart: the declared size 3 matches "abc". It shows that the shared magic
    // and hash lines are not what made the cases above fail.
    auto ok = BundleManifest::parse(bytesOf(magic + hash + "name a\nresource data x 3\nend\nabc"));
    EXPECT_TRUE(ok.ok()) << ok.error();
}
