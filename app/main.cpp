// The game executable: parses options, sets up the engine and runs the frame loop, in a
// window or headless.
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/options.hpp"
#include "app/startup.hpp"

int main(int argc, char** argv) {
    app::ConfigureAllocator();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::ParseOptions(args, error);
    if (!options) {
        std::cerr << "earlymaths: " << error << "\n";
        return 2;
    }
    if (options->help) {
        std::cout << app::Usage();
        return 0;
    }
    return app::Run(*options);
}
