// The long run of the play soak: seeded tables of humans and computers played
// to their end, every position checked, saved and read back. A failing seed
// is printed with the command that replays it alone.
//
//   ardovance-play-soak --games 10000 --seed 1 --threads 2
//
// It plays under the environment's locale, as the window does, so
// `LC_ALL=de_DE.UTF-8 ardovance-play-soak --comma-locale` saves and reads
// back every position under a decimal comma.
#include <CLI/CLI.hpp>
#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "support/soak_play.h"

namespace {

using namespace ardovance;

// The workers in main add to one shared instance, and only while holding the lock, so plain
// integers suffice.
struct Totals {
  long games = 0;
  long failed = 0;
  long steps = 0;
  long checks = 0;
  long blankLeftovers = 0;
  long touchingCompanies = 0;
  long blanksPlaced = 0;
  long computerTurns = 0;
};

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("Plays seeded tables of random legal play and checks every position");
  long games = 100;
  std::uint64_t firstSeed = 1;
  unsigned threads = 1;
  app.add_option("--games", games, "Tables to play")->check(CLI::PositiveNumber);
  app.add_option("--seed", firstSeed, "Seed of the first table; the others follow it");
  app.add_option("--threads", threads, "Tables played at once")->check(CLI::Range(1u, 64u));
  bool commaLocale = false;
  app.add_flag(
      "--comma-locale", commaLocale,
      "Require the environment's locale to write a decimal comma (exit 77 if it does not)");
  // The macro returns from main by itself on a bad option or a request for help, so nothing below
  // runs then.
  CLI11_PARSE(app, argc, argv);

  // The locale belongs to the whole process, so it is set before the worker threads start.
  std::setlocale(LC_ALL, "");
  // The string_view makes this a comparison of texts; two char pointers would be compared by
  // address.
  if (commaLocale && std::localeconv()->decimal_point != std::string_view(",")) {
    std::printf("skipped: the environment's locale has no decimal comma (is it installed?)\n");
    return 77;
  }

  const auto start = std::chrono::steady_clock::now();
  std::atomic<long> next{0};
  std::mutex lock;
  Totals totals;
  auto work = [&] {
    // The atomic counter gives each table to exactly one worker. With 3 games and 2 threads,
    // indices 0 to 2 are played, and the workers stop on drawing 3 and 4.
    for (long i = next++; i < games; i = next++) {
      // The seed depends on the index alone, so the same tables are played whatever the number of
      // threads.
      const std::uint64_t seed = firstSeed + static_cast<std::uint64_t>(i);
      const testing::Options options = testing::randomOptions(seed, testing::Seats::Anyone);
      const testing::SoakResult result = testing::SoakPlay(seed, options).run();
      // The lock is taken only after the table is played, so tables run side by side while the
      // sums and the failure reports stay whole.
      const std::lock_guard<std::mutex> hold(lock);
      ++totals.games;
      totals.steps += result.steps;
      totals.checks += result.checks;
      totals.blankLeftovers += result.blankLeftovers;
      totals.touchingCompanies += result.touchingCompanies;
      totals.blanksPlaced += result.blanksPlaced;
      totals.computerTurns += result.computerTurns;
      if (!result.fault.empty()) {
        ++totals.failed;
        // Index 0 plays the first seed itself, so this seed with one game repeats exactly this
        // table.
        std::printf("FAILED %s: %s\n  replay: %s --seed %llu --games 1\n",
                    testing::describe(options, seed).c_str(), result.fault.c_str(), argv[0],
                    static_cast<unsigned long long>(seed));
        // Flushed at once, so a failure is on record even if the long run is stopped.
        std::fflush(stdout);
      }
    }
  };
  std::vector<std::thread> pool;
  // The count starts at 1 because the main thread works too; with one thread the pool stays empty.
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  // The totals are read without the lock below, which is sound only once the workers have ended.
  for (std::thread& t : pool) t.join();

  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf(
      "played %ld tables (seeds %llu..%llu) in %.0f s: %ld failed; %ld steps, %ld positions "
      "checked and saved back, %ld blanks placed, %ld positions with blank leftovers (%ld with "
      "companies side by side), %ld computer turns\n",
      totals.games, static_cast<unsigned long long>(firstSeed),
      static_cast<unsigned long long>(firstSeed + games - 1), seconds, totals.failed, totals.steps,
      totals.checks, totals.blanksPlaced, totals.blankLeftovers, totals.touchingCompanies,
      totals.computerTurns);
  return totals.failed == 0 ? 0 : 1;
}
