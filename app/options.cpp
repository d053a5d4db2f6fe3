/*
 * Turns the command-line arguments into an Options value or an error message for the user.
 * ParseOptions reads them from left to right, so a repeated option keeps its last value, and the
 * first bad one ends the parse and drops everything gathered so far. The number helpers accept a
 * text only if all of it is used. The caller prints the message or acts on the result; nothing is
 * opened or checked on disk here.
 */
#include "app/options.hpp"

#include <charconv>
#include <cmath>

namespace app {
namespace {
// std::stod throws on text without a number and on values out of range, hence the catch. It also
// stops quietly at the first odd character: "1.5s" uses 3 of 4 characters and is refused.
// Infinity, NaN and negative values fail too, and out may have been written even when the result
// is false.
bool ParseDouble(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && std::isfinite(out) && out >= 0;
    } catch (...) {
        return false;
    }
}
// std::from_chars takes no sign or leading space for an unsigned, and reports empty or overflowing
// text through ec. The pointer test refuses leftovers such as "12a".
bool ParseUnsigned(const std::string& s, unsigned& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
// "1024x768": both sides 1 to 16384 pixels.
bool ParseSize(const std::string& s, int& width, int& height) {
    // Splits at the first x, so "1x2x3" leaves "2x3" as the height, which fails.
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    unsigned w = 0, h = 0;
    if (!ParseUnsigned(s.substr(0, x), w) || !ParseUnsigned(s.substr(x + 1), h)) return false;
    if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
    // Written only after both sides pass, so a bad size leaves the caller's values alone. The
    // upper limit also makes the casts to int exact.
    width = int(w);
    height = int(h);
    return true;
}
}  // namespace

std::string Usage() {
    return "Usage: earlymaths [options]\n"
           "  --help              show this help and exit\n"
           "  --headless          run without a window or sound device\n"
           "  --developer         turn on the developer keys (grant or reset stars in a lesson)\n"
           "  --kit               open the minigame kit (its own menus, games and progress)\n"
           "  --data DIR          use game data from DIR (searched before the built-in data)\n"
           "  --prefs PATH        keep learner progress in the database at PATH\n"
           "                      (default: $EARLYMATHS_PREFS, else the user's data folder)\n"
           "  --seed N            seed the random generator with N\n"
           "  --seconds T         quit after T seconds of game time\n"
           "  --scene PATH        start with the scene at PATH (a data path, e.g. Scenes/Demo)\n"
           "  --screenshot PNG    headless: write the frame shown at --at seconds to PNG, then quit\n"
           "  --at SECONDS        game time of the screenshot (default 0)\n"
           "  --size WxH          window size, or the headless picture's, in pixels (default 1280x720)\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            // A following argument that begins with "--" counts as a missing value, so "--data
            // --kit" is an error. A value such as "-5" gets through here and is left to the number
            // parsers.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = "option " + a + " needs a value";
                return false;
            }
            // Moves the outer loop's index on, so the value is not read again as an option.
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--developer") {
            o.developer = true;
        } else if (a == "--kit") {
            o.kit = true;
        } else if (a == "--data") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--prefs") {
            if (!value(o.prefsPath)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
            // Run writes a picture only in its headless branch, so asking for one implies that
            // mode.
            o.headless = true;
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            if (!ParseSize(v, o.width, o.height)) {
                error = "--size needs a width and a height in pixels, such as 1024x768, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            unsigned s;
            if (!value(v)) return std::nullopt;
            if (!ParseUnsigned(v, s)) {
                error = "--seed needs a whole number, not \"" + v + "\"";
                return std::nullopt;
            }
            // Seed 0 is a real choice, distinct from no seed, for which Run draws a random one.
            o.seed = s;
        } else if (a == "--seconds" || a == "--at") {
            double d;
            if (!value(v)) return std::nullopt;
            if (!ParseDouble(v, d)) {
                error = a + " needs a number of seconds, not \"" + v + "\"";
                return std::nullopt;
            }
            if (a == "--seconds")
                o.seconds = d;
            else
                o.screenshotAt = d;
        } else {
            error = "unknown option \"" + a + "\" (try --help)";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace app
