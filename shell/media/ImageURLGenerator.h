#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace shell {

// Addresses of player pictures, bot avatars and promotion images. Every piece that comes from
// the server is percent-encoded, so it stays one path segment or one query value.
class ImageURLGenerator {
  public:
    // The social network's picture host; a deployment setting.
    static inline std::string SOCIAL_GRAPH_HOST = "graph.fconnect.example";

    static std::string getFbProfilePicUrl(int64_t fbUID, std::string_view accessToken, int size);
    // Empty for "na" in any letter case.
    static std::string getBotURL(std::string_view imageUrl);
    static std::string getLoyaltyImageURL(std::string_view imageName);
    static std::string getLoyaltyHowToEarnURL(std::string_view imageName);
    static std::string getInviteFriendImageURL(std::string_view imageName);
    static std::string getAdhocImageURL(std::string_view imageName);
    static std::string getPromotionalImageURL(std::string_view imageName);
    // The avatar picture "/images/avatar/NAME.png" on the asset host.
    static std::string getAvatarURL(std::string_view avatarName);
    // The name with the current language's suffix: "bonus" -> "bonus_en.png",
    // "bonus.jpg" -> "bonus_en.jpg".
    static std::string getMLImageName(std::string_view imageName);
    static std::string languageSuffix(std::string_view language);

    // Percent-encodes everything but letters, digits and "-_.~"; a space becomes "+" when
    // spaceAsPlus is set, "%20" otherwise.
    static std::string escapeURL(std::string_view text, bool spaceAsPlus = false);

  private:
    static std::string imageHostPath(std::string_view folder, std::string_view name);
};

}  // namespace shell
