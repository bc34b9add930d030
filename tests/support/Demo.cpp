// `make demo`: a scripted game on the loopback, and the client started against it, so a person
// can sign in as a guest, open the game's lobby and play: the rummy hand, the teen patti round or
// the hold'em hand.
//
//   card_demo rummy|teenpatti|poker CLIENT [ARGS...]
//
// CLIENT and ARGS start the client; the demo adds the options that point it at its servers and a
// fresh data folder, removed again when the client ends, and so does the demo.

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/BuildBundles.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/PokerHandScript.h"
#include "tests/support/RummyHandScript.h"
#include "tests/support/TeenPattiRoundScript.h"

namespace {
volatile pid_t client = -1;
void forwardToClient(int signal) {
    if (client > 0)
        ::kill(client, signal);
}

struct Game {
    const char* name;
    const char* howTo;
};
const Game kGames[] = {
    {"rummy", "press Play as Guest, then RUMMY and PLAY NOW"},
    {"teenpatti", "press Play as Guest, then TEEN PATTI and PLAY NOW"},
    {"poker", "press Play as Guest, then POKER and PLAY NOW"},
};

std::unique_ptr<testsupport::ScriptedServer> script(const std::string& game,
                                                    testsupport::FakeGameServer& server) {
    // The others take their time, so a person can follow their turns.
    const testsupport::ScriptedServer::Options options{std::chrono::milliseconds(900)};
    if (game == "rummy")
        return std::make_unique<testsupport::RummyHandScript>(server, options);
    if (game == "teenpatti")
        return std::make_unique<testsupport::TeenPattiRoundScript>(server, options);
    if (game == "poker")
        return std::make_unique<testsupport::PokerHandScript>(server, options);
    return nullptr;
}
}  // namespace

int main(int argc, char** argv) {
    const Game* game = nullptr;
    for (const Game& g : kGames)
        if (argc >= 3 && std::string(argv[1]) == g.name)
            game = &g;
    if (!game) {
        std::fprintf(stderr, "usage: %s rummy|teenpatti|poker CLIENT [ARGS...]\n", argv[0]);
        return 2;
    }
    HttpTestServer http;
    // The client's custom-message configuration: none to show.
    for (const char* path : {"/custom_msg_config/json/qz_gp_custom_msg_config.json",
                             "/custom_msg_config_staging/json/qz_gp_custom_msg_config.json"})
        http.route(path, {200, R"({"show_custom_msg":"false"})", {}, 0, 0, false});
    // The help bundles the tables download, as the asset server serves them.
    std::error_code listed;
    for (const auto& entry :
         std::filesystem::directory_iterator(engine::build::kRemoteBundleFolder, listed)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        http.route("/AssetBundles/v4/Android/" + entry.path().filename().string(),
                   {200, std::move(bytes), {}, 0, 0, false});
    }
    testsupport::FakeGameServer server;
    const auto played = script(game->name, server);

    char folder[] = "/tmp/cardclient-demo-XXXXXX";
    if (!::mkdtemp(folder)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string launch = "cardclient://open?server=127.0.0.1&port=" + std::to_string(server.port()) +
                               "&inviteURL=" + http.url("/invite") + "&webCollectorURL=" + http.url("/wc") +
                               "&automation=0&JSONFileName=none&atmtnrepeatCnt=0";
    std::vector<std::string> args(argv + 2, argv + argc);
    for (const std::string& extra :
         {std::string("--testing-device"), std::string("--data-dir"), std::string(folder),
          std::string("--launch-url"), launch, std::string("--asset-host"), http.url("")})
        args.push_back(extra);
    std::vector<char*> cargs;
    for (std::string& a : args)
        cargs.push_back(a.data());
    cargs.push_back(nullptr);

    std::fprintf(stderr, "%s demo: game server on 127.0.0.1:%u, data in %s\n", game->name,
                 static_cast<unsigned>(server.port()), folder);
    std::fprintf(stderr, "%s demo: %s\n", game->name, game->howTo);
    const pid_t child = ::fork();
    if (child < 0) {
        std::perror("fork");
        return 1;
    }
    if (child == 0) {
        ::execvp(cargs[0], cargs.data());
        std::perror("exec");
        ::_exit(127);
    }
    // A stop for the demo is a stop for the client; the demo waits for it to shut down.
    client = child;
    ::signal(SIGINT, forwardToClient);
    ::signal(SIGTERM, forwardToClient);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
