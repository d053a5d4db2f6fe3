// Command-line options of the game executable.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool help = false;
    bool headless = false;
    bool developer = false;  // keyboard shortcuts for the people who make the game
    bool kit = false;        // the minigame kit instead of the game
    std::string dataDir;     // extra data root searched before the built-in ones
    std::string prefsPath;   // preferences database; default: the user's data folder
    std::string scene;       // scene to start with; default: the first of the build list
    std::optional<unsigned> seed;
    std::optional<double> seconds;      // quit after this much game time
    std::string screenshot;             // headless: write the frame at --at seconds to this PNG
    double screenshotAt = 0;
    int width = 1280, height = 720;     // window, or headless picture, in pixels (--size WxH)
};

// Parses argv; on a bad option returns nullopt and sets `error` to a message for the user.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string Usage();

}  // namespace app
