// mudtrack: reads the command line and runs the game.
#include <cstdio>
#include <exception>
#include <iostream>

#include "app/autopilot/autopilot.h"
#include "app/autopilot/autopilot_soak.h"
#include "app/autopilot/replay_player.h"
#include "app/driver/driver.h"
#include "app/program/command_line.h"
#include "app/program/game_app.h"
#include "frame/build_settings.h"
#include "gameplay/content/level_content_error.h"
#include "platform/render/no_display_error.h"
#include "platform/vehicle/vehicle_catalog.h"

namespace {
// A build settings or level content file that cannot be used stops the game before anything starts.
constexpr int kBadContent = 2;
}  // namespace

int main(int argc, char** argv) {
    app::CommandLine::Outcome outcome = app::CommandLine::parse(argc, argv);
    // No options means the game should not run: help and version text go to standard output, a bad
    // flag's line to standard error.
    if (!outcome.options) {
        std::fputs(outcome.out.c_str(), stdout);
        if (!outcome.error.empty()) std::fprintf(stderr, "%s\n", outcome.error.c_str());
        return outcome.exitStatus;
    }
    // The driver reads and writes through iostreams only; unsynchronised they are several times faster.
    std::ios::sync_with_stdio(false);
    try {
        // A soak is accepted only along with --autoplay, so both are set here; tested second, it
        // would run as a plain autopilot run.
        if (outcome.options->soakMinutes) return app::AutopilotSoak::run(*outcome.options, std::cout);
        if (outcome.options->autoplay) return app::Autopilot::run(*outcome.options, std::cout);
        if (outcome.options->replay) return app::ReplayPlayer::run(*outcome.options, std::cout);
        // Built inside the try because its constructor loads the settings, vehicles and levels,
        // and a bad file throws from there.
        app::GameApp game(*outcome.options);
        // run() boots the game itself, so only the driver's path calls boot() first.
        if (!outcome.options->drive) return game.run(std::cout);
        game.boot();
        return app::Driver(game).run(std::cin, std::cout);
    } catch (const engine::NoDisplayError& e) {
        std::fprintf(stderr, "mudtrack: no display (%s); run with --headless to play without a window\n", e.reason().c_str());
        return 1;
    } catch (const game::SettingsError& e) {
        std::fprintf(stderr, "mudtrack: %s\n", e.what());
        return kBadContent;
    } catch (const game::LevelContentError& e) {
        std::fprintf(stderr, "mudtrack: %s\n", e.what());
        return kBadContent;
    } catch (const engine::VehicleCatalogError& e) {
        std::fprintf(stderr, "mudtrack: %s\n", e.what());
        return kBadContent;
    } catch (const std::exception& e) {
        // With iostreams unsynchronised, std::cout may hold text in a buffer of its own; flushed
        // here, what the game already wrote comes out ahead of the error line.
        std::cout.flush();
        std::fprintf(stderr, "mudtrack: %s\n", e.what());
        return 1;
    }
}
