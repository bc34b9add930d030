/*
 * Picks the one address a player's picture is fetched from and wraps it, with the player's two
 * ids, in a request that has no picture yet. startDownload calls address, which tries the sources
 * in a fixed order and gives nullopt when the chosen one has nothing to fetch. The social access
 * token comes from a source shared by all records and is read anew for each social address. A
 * standard exception on the way ends as an empty result.
 */
#include "table/players/PlayerImageData.h"

#include <cctype>
#include <exception>

#include "shell/ShellHooks.h"
#include "shell/media/ImageURLGenerator.h"
#include "shell/util/CommonData.h"
#include "shell/util/GamePlayConstants.h"

namespace table {
namespace {

// A function-local static is built on first use, so setTokenSource works even during another
// file's static initialisation.
PlayerImageData::TokenSource& tokenSource() {
    static PlayerImageData::TokenSource source;
    return source;
}

// An installed source wins even when it returns "". The shell's hook is asked only while no source
// is set, so setting an empty function brings the hook back.
std::string currentToken() {
    if (const auto& source = tokenSource())
        return source();
    if (const auto& hook = shell::ShellHooks::instance().socialAccessToken)
        return hook();
    return "";
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

}  // namespace

PlayerImageData::PlayerImageData(int64_t playerID, int64_t playerFBID, std::string botimage)
    : playerFBID_(playerFBID), playerID_(playerID), botimage_(std::move(botimage)) {}

PlayerImageData::PlayerImageData(int64_t playerID, int64_t playerFBID, std::string botimage, bool isAvatarImg)
    : PlayerImageData(playerID, playerFBID, std::move(botimage)) {
    isAvatarImg_ = isAvatarImg;
}

PlayerImageData::PlayerImageData(int64_t playerID, int64_t playerFBID, std::string botimage, std::string path)
    : PlayerImageData(playerID, playerFBID, std::move(botimage)) {
    imageFolderPath_ = std::move(path);
}

PlayerImageData::PlayerImageData(int64_t playerID, int64_t playerFBID, std::string botimage, std::string path,
                                 bool isTournament)
    : PlayerImageData(playerID, playerFBID, std::move(botimage), std::move(path)) {
    isTournament_ = isTournament;
}

void PlayerImageData::setTokenSource(TokenSource source) {
    tokenSource() = std::move(source);
}

bool PlayerImageData::isNoName(std::string_view name) {
    return name.empty() || (name.size() == 2 && std::tolower(static_cast<unsigned char>(name[0])) == 'n' &&
                            std::tolower(static_cast<unsigned char>(name[1])) == 'a');
}

bool PlayerImageData::isWebAddress(std::string_view url) {
    const bool http = startsWithNoCase(url, "http://") && url.size() > 7;
    const bool https = startsWithNoCase(url, "https://") && url.size() > 8;
    return http || https;
}

std::string PlayerImageData::createURL(int64_t playerFBID) const {
    return shell::ImageURLGenerator::getFbProfilePicUrl(playerFBID, currentToken(), kSocialPictureSize);
}

std::string PlayerImageData::createURL(std::string_view name) const {
    return shell::ImageURLGenerator::getBotURL(name);
}

std::optional<std::string> PlayerImageData::address() {
    if (isAvatarImg_) {
        // Cleared before the name check, so an avatar named "na" uses up its turn too. The next
        // call goes on to the branches below with the same botimage_.
        isAvatarImg_ = false;
        if (isNoName(botimage_))
            return std::nullopt;
        return "http://" + shell::CommonData::IMAGE_LOAD_URL + shell::GamePlayConstants::AVATAR_IMAGE_URL +
               shell::ImageURLGenerator::escapeURL(botimage_) + ".png";
    }
    // Tested before the social id, so a record with this player id uses its full address even when
    // playerFBID_ is positive.
    if (playerID_ == OTHERIMAGE) {
        // A full address from the server: fetched only over the web, never a file or other scheme.
        if (!isWebAddress(botimage_))
            return std::nullopt;
        return botimage_;
    }
    if (playerFBID_ > 0)
        return createURL(playerFBID_);
    if (isNoName(botimage_))
        return std::nullopt;
    return createURL(std::string_view(botimage_));
}

std::optional<PlayerImageDataSmall> PlayerImageData::startDownload() {
    try {
        auto url = address();
        if (!url)
            return std::nullopt;
        return PlayerImageDataSmall(std::nullopt, playerID_, playerFBID_, std::move(*url));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace table
