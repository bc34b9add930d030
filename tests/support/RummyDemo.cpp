// `make demo`: the scripted rummy hand on the loopback, and the client started against it, so a
// person can sign in as a guest, open the rummy lobby and play the hand.
//
//   rummy_demo CLIENT [ARGS...]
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
#include <string>
#include <vector>

#include "engine/BuildBundles.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/RummyHandScript.h"

namespace {
volatile pid_t client = -1;
void forwardToClient(int signal) {
    if (client > 0)
        ::kill(client, signal);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CLIENT [ARGS...]\n", argv[0]);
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
    // The others take their time, so a person can follow their turns.
    testsupport::RummyHandScript script(server, {std::chrono::milliseconds(900)});

    char folder[] = "/tmp/cardclient-demo-XXXXXX";
    if (!::mkdtemp(folder)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string launch = "cardclient://open?server=127.0.0.1&port=" + std::to_string(server.port()) +
                               "&inviteURL=" + http.url("/invite") + "&webCollectorURL=" + http.url("/wc") +
                               "&automation=0&JSONFileName=none&atmtnrepeatCnt=0";
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& extra :
         {std::string("--testing-device"), std::string("--data-dir"), std::string(folder),
          std::string("--launch-url"), launch, std::string("--asset-host"), http.url("")})
        args.push_back(extra);
    std::vector<char*> cargs;
    for (std::string& a : args)
        cargs.push_back(a.data());
    cargs.push_back(nullptr);

    std::fprintf(stderr, "rummy demo: game server on 127.0.0.1:%u, data in %s\n",
                 static_cast<unsigned>(server.port()), folder);
    std::fprintf(stderr, "rummy demo: press Play as Guest, then RUMMY and PLAY NOW\n");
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
