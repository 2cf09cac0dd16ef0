// Plugs the autopilot into the program: `zoyakitchen --autoplay` (headless or in a window,
// as a demo) plays with it; --autoplay-choice picks the home menu's button.
#include <CLI/CLI.hpp>

#include "app/App.h"
#include "app/CommandLineChecks.h"
#include "tools/autopilot/Autopilot.h"

namespace zk {
namespace {

AutopilotOptions g_options;

const bool kRegistered = [] {
  AppHooks& hooks = AppHooks::instance();
  hooks.addOptions.push_back([](CLI::App& cli) {
    cli.add_option("--autoplay-choice", g_options.choice,
                   "Which menu button the autopilot takes: morning, evening or continue (default morning)")
        ->check(cli::oneOf({"morning", "evening", "continue"}));
    cli.add_option("--autoplay-give-up", g_options.giveUpSeconds,
                   "Game seconds without progress before the autopilot gives up (default 60)")
        ->check(cli::number(0.1, 86400));
  });
  hooks.autopilot = [](const AppOptions& o) -> std::unique_ptr<InputSource> {
    AutopilotOptions options = g_options;
    options.answerPrompts = o.headless;
    return std::make_unique<Autopilot>(options);
  };
  return true;
}();

}  // namespace
}  // namespace zk
