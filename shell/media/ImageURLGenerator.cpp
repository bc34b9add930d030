/*
 * Builds picture addresses as strings and does no loading itself. The loyalty, referral, adhoc and
 * promotion getters differ only in their folder and share imageHostPath, which adds the language
 * suffix through getMLImageName and then escapes the name. Profile, bot and avatar pictures skip
 * the language step.
 */
#include "shell/media/ImageURLGenerator.h"

#include <cctype>

#include "shell/util/CommonData.h"

namespace shell {

std::string ImageURLGenerator::escapeURL(std::string_view text, bool spaceAsPlus) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else if (c == ' ' && spaceAsPlus) {
            out += '+';
        } else {
            // Each byte gives two hex digits: "/" is 0x2F, so the high half 2 and the low half 15
            // make "%2F". A multi-byte UTF-8 character is escaped byte by byte.
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string ImageURLGenerator::getFbProfilePicUrl(int64_t fbUID, std::string_view accessToken, int size) {
    const std::string s = std::to_string(size);
    std::string url =
        "https://" + SOCIAL_GRAPH_HOST + "/" + std::to_string(fbUID) + "/picture?height=" + s + "&width=" + s;
    // Without a token the parameter is left out altogether rather than sent empty.
    if (!accessToken.empty())
        url += "&access_token=" + escapeURL(accessToken);
    return url;
}

std::string ImageURLGenerator::getBotURL(std::string_view imageUrl) {
    if (imageUrl.size() == 2 && std::tolower(static_cast<unsigned char>(imageUrl[0])) == 'n' &&
        std::tolower(static_cast<unsigned char>(imageUrl[1])) == 'a')
        return "";
    return "http://" + CommonData::IMAGE_LOAD_URL + "/images/player/" + escapeURL(imageUrl) + ".jpg";
}

std::string ImageURLGenerator::imageHostPath(std::string_view folder, std::string_view name) {
    return "http://" + CommonData::IMAGE_LOAD_URL + "/images/" + std::string(folder) + "/" +
           escapeURL(getMLImageName(name));
}

std::string ImageURLGenerator::getLoyaltyImageURL(std::string_view imageName) {
    return imageHostPath("Loyalty", imageName);
}

std::string ImageURLGenerator::getLoyaltyHowToEarnURL(std::string_view imageName) {
    return imageHostPath("loyalty", imageName);
}

std::string ImageURLGenerator::getInviteFriendImageURL(std::string_view imageName) {
    return imageHostPath("Referral", imageName);
}

std::string ImageURLGenerator::getAdhocImageURL(std::string_view imageName) {
    return imageHostPath("Adhoc", imageName);
}

std::string ImageURLGenerator::getPromotionalImageURL(std::string_view imageName) {
    return imageHostPath("StorewideD", imageName);
}

std::string ImageURLGenerator::getAvatarURL(std::string_view avatarName) {
    return "http://" + CommonData::IMAGE_LOAD_URL + "/images/avatar/" + escapeURL(avatarName) + ".png";
}

std::string ImageURLGenerator::languageSuffix(std::string_view language) {
    if (language == CommonData::ENGLISH)
        return "_en";
    if (language == CommonData::TELUGU)
        return "_te";
    if (language == CommonData::HINDI)
        return "_hi";
    if (language == CommonData::GUJARATI)
        return "_gu";
    if (language == CommonData::MARATHI)
        return "_ma";
    // Any other language gets no suffix, so getMLImageName turns "bonus" into plain "bonus.png".
    return "";
}

std::string ImageURLGenerator::getMLImageName(std::string_view imageName) {
    const std::string suffix = languageSuffix(CommonData::currentLanguage());
    // Only a dot within the last five characters counts as the start of an extension, which is
    // enough for ".jpeg". The dot in "v1.2banner" lies further left, so that name gets the suffix
    // and ".png" at its end.
    const std::string_view tail =
        imageName.size() < 6 ? std::string_view() : imageName.substr(imageName.size() - 5);
    if (tail.find('.') == std::string_view::npos)
        return std::string(imageName) + suffix + ".png";
    // For "bonus.jpg" the tail is "s.jpg": out starts as "bonu", takes the "s", then "_en." in
    // place of the dot, then "jpg".
    std::string out(imageName.substr(0, imageName.size() - 5));
    for (char c : tail) {
        if (c == '.')
            out += suffix + ".";
        else
            out += c;
    }
    return out;
}

}  // namespace shell
