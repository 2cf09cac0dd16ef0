// Plugs the autopilot into the program: `zoyakitchen --autoplay` (headless or in a window,
// as a demo) plays with it; --autoplay-choice picks the home menu's button.
#include <CLI/CLI.hpp>

#include "app/App.h"
#include "tools/autopilot/Autopilot.h"

namespace zk {
namespace {

AutopilotOptions g_options;

const bool kRegistered = [] {
  AppHooks& hooks = AppHooks::instance();
  hooks.addOptions.push_back([](CLI::App& cli) {
    cli.add_option("--autoplay-choice", g_options.choice,
                   "Which menu button the autopilot takes: morning, evening or continue (default morning)");
    cli.add_option("--autoplay-give-up", g_options.giveUpSeconds,
                   "Game seconds without progress before the autopilot gives up (default 60)");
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
