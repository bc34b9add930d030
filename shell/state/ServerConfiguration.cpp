/*
 * Builds the server settings in layers: the edition's production values, then on a testing device
 * a launch-URL or saved choice, then with automation on a replacement host. A later layer wins,
 * and setupServer then writes the result to GameData and to storage. The readers of the launch URL
 * and of storage return no value for a malformed choice, which lets setupServer fall through to
 * the next source. What is saved or cleared at the end decides what the next run can find.
 */
#include "shell/state/ServerConfiguration.h"

#include <cctype>

#include "shell/state/GameConstants.h"
#include "shell/util/LocalStorageUtility.h"

namespace shell {

namespace {

bool wellFormed(const GameData::Config& config) {
    const auto server = config.find(GameConstants::SOCKET_SERVER);
    const auto port = config.find(GameConstants::SOCKET_PORT);
    return server != config.end() && port != config.end() &&
           ServerConfiguration::isValidHost(server->second) && ServerConfiguration::isValidPort(port->second);
}

// The launch URL's choice; keys it leaves out keep their production values.
std::optional<GameData::Config> fromLaunchUrl(const GameData& gameData, const GameData::Config& production) {
    const auto& queries = gameData.urlQueries();
    const auto server = queries.find(GameConstants::SOCKET_SERVER);
    // Without a server the launch URL makes no choice at all, even if it names a port.
    if (server == queries.end() || server->second.empty())
        return std::nullopt;
    // Starting from production means a URL with only a server keeps the production port. A port
    // given as empty text does overwrite it, and wellFormed then rejects the whole choice.
    GameData::Config config = production;
    for (const char* key : GameConstants::AVAILABLE_CONFIGURATIONS)
        if (const auto it = queries.find(key); it != queries.end())
            config[key] = it->second;
    if (!wellFormed(config))
        return std::nullopt;
    return config;
}

// The choice saved on an earlier run; a key never saved reads "".
std::optional<GameData::Config> fromSaved() {
    if (LocalStorageUtility::getConfig(GameConstants::SOCKET_SERVER).empty())
        return std::nullopt;
    GameData::Config config;
    for (const char* key : GameConstants::AVAILABLE_CONFIGURATIONS)
        config[key] = LocalStorageUtility::getConfig(key);
    // Saved values get no production fallback: a port that was never saved reads as empty, fails
    // the check and drops the whole choice.
    if (!wellFormed(config))
        return std::nullopt;
    return config;
}

// A label has 1 to 63 characters and no hyphen at either end: "qa-1" passes, "-qa" fails. The
// empty test comes first because front() and back() need a character.
bool isHostLabel(std::string_view label) {
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
        return false;
    // The cast is needed because std::isalnum is undefined for a negative char value.
    for (const char c : label)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-')
            return false;
    return true;
}

// Judges by length, character set and colon count, after removing one enclosing pair of brackets:
// "[::]" becomes "::", two characters with two colons, and passes, while "ab:1" has one colon and
// fails.
bool isIpv6Literal(std::string_view text) {
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']')
        text = text.substr(1, text.size() - 2);
    if (text.size() < 2 || text.size() > 45)
        return false;
    int colons = 0;
    for (const char c : text) {
        if (c == ':')
            ++colons;
        else if (!std::isxdigit(static_cast<unsigned char>(c)) && c != '.')
            return false;
    }
    return colons >= 2;
}

}  // namespace

bool ServerConfiguration::isRummyEdition(std::string_view packageIdentifier) {
    return packageIdentifier == GameConstants::QZ_PACKAGE_ANDROID ||
           packageIdentifier == GameConstants::QZ_PACKAGE_IOS;
}

GameData::Config ServerConfiguration::productionConfig(std::string_view packageIdentifier) {
    const bool rummy = isRummyEdition(packageIdentifier);
    return {
        {GameConstants::SOCKET_SERVER,
         rummy ? GameConstants::QZ_SOCKET_SERVER_URL : GameConstants::SOCKET_SERVER_URL},
        {GameConstants::SOCKET_PORT,
         rummy ? GameConstants::QZ_SOCKET_SERVER_PORT : GameConstants::SOCKET_SERVER_PORT},
        {GameConstants::INVITE_URL,
         rummy ? GameConstants::QZ_INVITE_URL_VALUE : GameConstants::INVITE_URL_VALUE},
        {GameConstants::WEB_COLLECTOR,
         rummy ? GameConstants::QZ_WEBCOLLECTOR_URL : GameConstants::WEBCOLLECTOR_URL},
        {GameConstants::AUTOMATION, "0"},
        {GameConstants::AUTOMATIONFILENAME, ""},
        {GameConstants::AUTOMATIONREPEATCOUNT, "0"},
    };
}

ServerConfiguration::Outcome ServerConfiguration::setupServer(GameData& gameData,
                                                              std::string_view packageIdentifier,
                                                              bool automationEnabled,
                                                              std::optional<std::string> serverparameter) {
    const GameData::Config production = productionConfig(packageIdentifier);
    GameData::Config config = production;
    if (gameData.isTestingDevice) {
        const auto& queries = gameData.urlQueries();
        const auto server = queries.find(GameConstants::SOCKET_SERVER);
        // Taking this branch also skips the saved choice, so config stays at production here.
        if (server != queries.end() && server->second.empty()) {
            // An explicit empty server asks for production.
        } else if (auto launch = fromLaunchUrl(gameData, production)) {
            config = std::move(*launch);
        } else if (auto saved = fromSaved()) {
            config = std::move(*saved);
        }
    }

    if (automationEnabled) {
        const std::string savedOverride = LocalStorageUtility::getConfig(SERVER_PARAMETER_KEY);
        if (isValidHost(savedOverride))
            config[GameConstants::SOCKET_SERVER] = savedOverride;
        // Comes after the saved override so that a valid parameter wins over it, and is saved to
        // serve later automation runs that bring none.
        if (serverparameter && isValidHost(*serverparameter)) {
            config[GameConstants::SOCKET_SERVER] = *serverparameter;
            LocalStorageUtility::saveConfig(SERVER_PARAMETER_KEY, *serverparameter);
        }
    }

    Outcome outcome;
    outcome.isProduction =
        config[GameConstants::SOCKET_SERVER] == production.at(GameConstants::SOCKET_SERVER);
    outcome.webCollectorURL = config[GameConstants::WEB_COLLECTOR];
    gameData.isProductionServer = outcome.isProduction;
    gameData.setCurrentConfig(config);
    // Clearing on production keeps an earlier test choice from coming back through fromSaved on
    // the next run.
    for (const char* key : GameConstants::AVAILABLE_CONFIGURATIONS) {
        if (outcome.isProduction)
            LocalStorageUtility::clearConfig(key);
        else
            LocalStorageUtility::saveConfig(key, config[key]);
    }
    if (!outcome.isProduction)
        outcome.toast = TOAST_PREFIX + config[GameConstants::SOCKET_SERVER];
    // Moved last, because the saving loop and the toast still read config.
    outcome.config = std::move(config);
    return outcome;
}

bool ServerConfiguration::isValidHost(std::string_view host) {
    if (host.empty() || host.size() > 253)
        return false;
    // A colon cannot occur in a host label, so it alone selects the IPv6 check.
    if (host.find(':') != std::string_view::npos)
        return isIpv6Literal(host);
    std::string_view rest = host;
    if (rest.back() == '.')
        rest.remove_suffix(1);  // a fully qualified name
    // Takes one label per pass; at the last one dot is npos and substr returns all that is left.
    // "a..b" fails on its empty middle label.
    while (true) {
        const std::size_t dot = rest.find('.');
        if (!isHostLabel(rest.substr(0, dot)))
            return false;
        if (dot == std::string_view::npos)
            return true;
        rest.remove_prefix(dot + 1);
    }
}

// At most five digits keeps value within 99999, so the int cannot overflow; "65536" then fails the
// range test, and "00080" passes as 80.
bool ServerConfiguration::isValidPort(std::string_view port) {
    if (port.empty() || port.size() > 5)
        return false;
    int value = 0;
    for (const char c : port) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 65535;
}

}  // namespace shell
