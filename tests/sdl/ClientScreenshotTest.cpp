/*
 * Starts the real client binary as a child process with offscreen video and dummy audio, then
 * judges it from outside by exit status, log and the PNG it saves. runClient() builds the
 * arguments and environment, spawns the client and waits for it to end. Files live under temporary
 * names containing this process's id, so parallel runs do not collide.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/ImageCodec.h"

// POSIX leaves it to the program to declare this variable itself.
extern char** environ;

namespace {

// Runs the built client with the given arguments and no display; returns its exit status.
// Its standard error goes to errFile when one is given.
int runClient(std::vector<std::string> args, const std::filesystem::path& errFile = {}) {
    // By convention the first argument is the program's own name.
    args.insert(args.begin(), CARDCLIENT_BINARY);
    // These pointers refer into the strings of args, so args must not change until the spawn is
    // done. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
    // Copies the caller's environment without its display and SDL settings. An inherited
    // SDL_VIDEODRIVER=x11, for example, would otherwise stand beside the offscreen entry under the
    // same name.
    for (char** e = environ; *e; ++e) {
        const std::string_view v(*e);
        if (!v.starts_with("DISPLAY=") && !v.starts_with("WAYLAND_DISPLAY=") && !v.starts_with("SDL_"))
            env.emplace_back(v);
    }
    // Taken only once env is complete, because growing the vector moves its strings and would
    // leave earlier pointers dangling.
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!errFile.empty())
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    // posix_spawn returns its error number directly, with 0 for success.
    const int spawned = posix_spawn(&pid, CARDCLIENT_BINARY, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    // A client killed by a signal has no exit code and gives -1, which cannot be confused with a
    // real code of 0 to 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that can't be opened yields an empty vector, so the failure surfaces later, in the decode
// or the log search.
std::vector<uint8_t> readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// A private data folder per run, so the client never touches the user's.
std::filesystem::path scratch(const std::string& name) {
    // The process id keeps names apart between runs.
    return std::filesystem::temp_directory_path() / ("cardclient-" + name + "-" + std::to_string(getpid()));
}

bool singleColour(const engine::Texture& t) {
    // Compares each RGBA pixel with the first, starting at byte 4. A texture of one pixel or none
    // counts as a single colour.
    for (std::size_t i = 4; i + 3 < t.rgba.size(); i += 4)
        if (!std::equal(t.rgba.begin() + static_cast<std::ptrdiff_t>(i),
                        t.rgba.begin() + static_cast<std::ptrdiff_t>(i + 4), t.rgba.begin()))
            return false;
    return true;
}

TEST(ClientScreenshot, SavesTheSignInSceneAsAPngOfTheWindowSize) {
    const auto file = scratch("shot").replace_extension(".png");
    const auto data = scratch("shot-data");
    const auto err = scratch("shot-log");
    std::filesystem::remove(file);
    // Every address is a refused local port, so no name lookup of the production hosts can hold
    // the configuration fetch back on a loaded machine.
    ASSERT_EQ(
        runClient(
            {"--exit-after", "9", "--data-dir", data.string(), "--screenshot", file.string(),
             "--testing-device", "--launch-url",
             "cardclient://open?server=127.0.0.1&port=1&inviteURL=http://127.0.0.1:1&webCollectorURL=http://"
             "127.0.0.1:1&automation=0&JSONFileName=none&atmtnrepeatCnt=0",
             "--asset-host", "http://127.0.0.1:1"},
            err),
        0);
    // Image and log are read into memory before the clean-up below, which itself comes before the
    // checks so that a failing one leaves no files behind.
    auto png = engine::ImageCodec::decode(readFile(file));
    const auto log = readFile(err);
    std::filesystem::remove(file);
    std::filesystem::remove(err);
    std::filesystem::remove_all(data);
    // A new player passes the sign-in scene.
    const std::string logText(log.begin(), log.end());
    // On failure the last 2000 characters of the log are shown; the size test avoids an unsigned
    // underflow for shorter logs.
    EXPECT_NE(logText.find("scene 2 loaded"), std::string::npos)
        << "the client's log ends:\n"
        << logText.substr(logText.size() > 2000 ? logText.size() - 2000 : 0);
    ASSERT_TRUE(png.ok()) << png.error();
    EXPECT_EQ(png->width, 1280);
    EXPECT_EQ(png->height, 720);
    EXPECT_FALSE(singleColour(*png)) << "the frame shows nothing";
}

TEST(ClientScreenshot, AnUnwritableTargetFailsTheRun) {
    const auto data = scratch("unwritable-data");
    // The folder does not exist, so the screenshot can't be written, and the client must report
    // that through its exit status.
    EXPECT_NE(runClient({"--exit-after", "0", "--data-dir", data.string(), "--screenshot",
                         "/nonexistent-folder/shot.png"}),
              0);
    std::filesystem::remove_all(data);
}
