// A yes/no outcome for the simulated services: either a rate drawn from a seeded generator
// or, when a pattern such as "1101" is set, that pattern repeated, so tests can script the
// exact order of successes and failures.
#pragma once

#include <cstddef>
#include <random>
#include <string>

namespace zk {

class SimulatedChance {
 public:
  SimulatedChance() = default;
  SimulatedChance(double rate, std::string pattern) : rate(rate), pattern(std::move(pattern)) {}

  double rate = 1.0;     // chance of "yes" when no pattern is set
  std::string pattern;   // '1' = yes, '0' = no, used in turn and repeated

  bool next(std::mt19937& rng) {
    if (!pattern.empty()) return pattern[used_++ % pattern.size()] == '1';
    if (rate >= 1.0) return true;
    if (rate <= 0.0) return false;
    return std::uniform_real_distribution<double>(0.0, 1.0)(rng) < rate;
  }
  void restart() { used_ = 0; }

 private:
  std::size_t used_ = 0;
};

}  // namespace zk
