/*
 * Checks the SHA-256 class against known digests and checks that splitting the input between
 * update calls does not change the result. Each digest uses a fresh object: update takes the
 * bytes, then finish yields the digest.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Sha256.h"

using namespace engine;

TEST(Sha256, KnownDigests) {
    struct Case {
        std::string input;
        const char* hex;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases) {
        Sha256 s;
        s.update(c.input);
        // The failure message is cut to 20 characters because one input is a million long.
        EXPECT_EQ(Sha256::hex(s.finish()), c.hex) << c.input.substr(0, 20);
    }
}

TEST(Sha256, PiecewiseEqualsWhole) {
    std::string data;
    // The cast keeps the low eight bits, so the data includes zero bytes and bytes above 127.
    for (int i = 0; i < 300; ++i)
        data += char(i * 31);
    Sha256 whole;
    whole.update(data);
    const auto expected = whole.finish();
    // The cuts lie around multiples of the 64-byte block: 64 and 128 leave no partial block
    // between the calls, while 65 leaves one byte waiting.
    for (std::size_t cut : {1u, 55u, 56u, 63u, 64u, 65u, 128u, 299u}) {
        Sha256 s;
        s.update(std::string_view(data).substr(0, cut));
        s.update(std::string_view(data).substr(cut));
        EXPECT_EQ(s.finish(), expected) << cut;
    }
}
