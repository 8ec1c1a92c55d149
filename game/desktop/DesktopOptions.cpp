/*
 * Turns the command line into a DesktopOptions value, or into one error text. Parse steps an
 * ArgumentCursor over the arguments, and each option that takes a value pulls it from the same
 * cursor, so a value is not looked at again as an option. Numbers and sizes go through the two
 * local helpers, which accept a text only as a whole. The first mistake ends the parse with
 * nothing returned; rules between options are checked after the last argument.
 */
#include "game/desktop/DesktopOptions.h"

#include <charconv>

#include "game/foundation/ArgumentCursor.h"

namespace {

// Succeeds only when the number uses up the whole text: "12px" stops at 'p', so ptr is not end,
// and an empty text, a leading space or a '+' is refused by from_chars itself. `value` may have
// been written even when the result is false, as 12 is for "12px".
bool ParseInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// "WxH" with both sides from 1 to 16384 pixels.
bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first 'x': "1280x720" gives "1280" and "720", while "10x20x30" leaves "20x30"
    // for the height, which ParseInt refuses.
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    // Parsed into locals so that the caller's width and height change only when both sides are
    // valid.
    int w = 0, h = 0;
    if (!ParseInt(text.substr(0, x), w) || !ParseInt(text.substr(x + 1), h)) return false;
    if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
    width = w;
    height = h;
    return true;
}

}  // namespace

const char* DesktopOptions::Usage() {
    return "usage: zorv [--data-dir DIR] [--content-dir DIR] [--size WxH] [--fullscreen] [--autopilot] [--ads-test]\n"
           "            [--name NAME]\n"
           "       zorv --screenshot FILE.png [--frames N] [--size WxH] [--autopilot] [--data-dir DIR]\n"
           "  --data-dir DIR       the folder of the settings store (default: the user's data folder)\n"
           "  --content-dir DIR    the content folder (default: $ZORV_CONTENT_DIR, else the one beside the\n"
           "                       program: ../share/zorv)\n"
           "  --size WxH           window or image size in pixels (default 1280x720)\n"
           "  --fullscreen         start in fullscreen (F11 switches)\n"
           "  --autopilot          touch to play at once and let the autopilot play the level\n"
           "  --name NAME          answer the first start's name prompt with NAME\n"
           "  --ads-test           developer keys for test advertisements: F1 interstitial, F2 rewarded\n"
           "                       video, F12 app-open; 1 banner, 2 medium rectangle, 3 collapsible\n"
           "                       banner (each key shows or hides)\n"
           "  --screenshot FILE    draw N frames offscreen in steps of 1/60 s, write the last as PNG\n"
           "  --frames N           frames to draw for --screenshot (default 1)\n"
           "keys: W A S D / arrows move, mouse looks, Space jumps, Space or Enter touches to play,\n"
           "      Enter confirms the name prompt, P pauses, Escape frees the mouse (or closes an advertisement), F11 "
           "fullscreen";
}

std::optional<DesktopOptions> DesktopOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    // Starts from the defaults in the header. A repeated option overwrites the earlier one, so of
    // two --size values the last counts.
    DesktopOptions o;
    bool framesGiven = false;
    ArgumentCursor cursor(args, error);
    while (cursor.Next()) {
        // Still names the option after a value is taken, because the cursor keeps the option's
        // index apart from its reading position.
        const std::string& a = cursor.Option();
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad argument later in the line still gives an error
            // instead of the help.
            o.help = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--autopilot") {
            o.autopilot = true;
        } else if (a == "--ads-test") {
            o.adsTest = true;
        } else if (a == "--name") {
            const std::string* v = cursor.NonEmpty("a name");
            if (!v) return std::nullopt;
            o.playerName = *v;
        } else if (a == "--data-dir" || a == "--content-dir") {
            const std::string* v = cursor.NonEmpty("a folder");
            if (!v) return std::nullopt;
            (a == "--data-dir" ? o.dataDir : o.contentDir) = *v;
        } else if (a == "--screenshot") {
            const std::string* v = cursor.NonEmpty("a file name");
            if (!v) return std::nullopt;
            o.screenshot = *v;
        } else if (a == "--frames") {
            // An empty value needs no refusal here as it does for names and folders: ParseInt
            // fails on it and the message below quotes it.
            const std::string* v = cursor.Value("a number of frames");
            if (!v) return std::nullopt;
            if (!ParseInt(*v, o.frames) || o.frames < 1) {
                error = "--frames needs a whole number of at least 1, not '" + *v + "'";
                return std::nullopt;
            }
            framesGiven = true;
        } else if (a == "--size") {
            const std::string* v = cursor.Value("a size WxH");
            if (!v) return std::nullopt;
            if (!ParseSize(*v, o.width, o.height)) {
                error = "--size needs WxH in pixels (1 to 16384 each), not '" + *v + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // Checked after the loop so that the two options may come in either order. The flag is needed
    // because an explicit "--frames 1" leaves the same value as the default.
    if (framesGiven && o.screenshot.empty()) {
        error = "--frames goes with --screenshot";
        return std::nullopt;
    }
    return o;
}
