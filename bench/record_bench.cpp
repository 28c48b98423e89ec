// What a game over costs the record of finished games with 1,000 and with
// 200,000 games on it: adding one game, a transaction written through to the
// disk as the window does it, with the 99th percentile of its time and the
// memory the process gains meanwhile; and the counts Statistics shows. The
// records are built in a scratch folder under the current one, so that the
// disk is a real one and not a memory file system.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "ui/game_record.h"

namespace ardovance::bench {
namespace {

std::unique_ptr<QTemporaryDir> scratch;

ui::RecordedGame sampleGame(int index) {
  ui::RecordedGame game;
  game.date = QDateTime::currentDateTimeUtc();
  const PlayerKind kinds[] = {PlayerKind::Human, PlayerKind::Dumb, PlayerKind::Smart,
                              PlayerKind::Expert};
  for (int seat = 0; seat < 4; ++seat) {
    game.players.push_back({QStringLiteral("Player %1").arg((index * 7 + seat * 13) % 50),
                            kinds[(index + seat) % 4], seat + 1,
                            2500.0 + static_cast<double>((index * 31 + seat * 17) % 9000)});
  }
  return game;
}

// A record of `games` games, built once per run in batches of one
// transaction each.
QString recordOf(int games) {
  static std::map<int, QString> built;
  if (const auto found = built.find(games); found != built.end()) return found->second;
  if (!scratch)
    scratch = std::make_unique<QTemporaryDir>(QDir::currentPath() + "/record-bench-XXXXXX");
  const QString path = scratch->filePath(QStringLiteral("record-%1.sqlite").arg(games));
  ui::GameRecord record(path);
  constexpr int batch = 10000;
  for (int first = 0; first < games; first += batch) {
    std::vector<ui::RecordedGame> some;
    for (int i = first; i < std::min(games, first + batch); ++i) some.push_back(sampleGame(i));
    if (const QString error = record.append(some); !error.isEmpty()) {
      std::fprintf(stderr, "record_bench: %s\n", qPrintable(error));
      return {};
    }
  }
  built[games] = path;
  return path;
}

// The process's resident memory, in KiB.
long residentKiB() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? fields[1].toLong() * 4 : 0;
}

void addGame(benchmark::State& state) {
  const int games = static_cast<int>(state.range(0));
  const QString path = recordOf(games);
  if (path.isEmpty()) {
    state.SkipWithError("the record could not be built");
    return;
  }
  const long before = residentKiB();
  ui::GameRecord record(path);
  std::vector<double> times;
  int index = games;
  for (auto _ : state) {
    const ui::RecordedGame game = sampleGame(index++);
    const auto start = std::chrono::steady_clock::now();
    const QString error = record.append({game});
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (!error.isEmpty()) {
      state.SkipWithError(qPrintable(error));
      break;
    }
    state.SetIterationTime(took.count());
    times.push_back(took.count() * 1000.0);
  }
  if (times.empty()) return;
  std::sort(times.begin(), times.end());
  const auto at = [&](double share) {
    return times[std::min(times.size() - 1, static_cast<std::size_t>(share * times.size()))];
  };
  state.counters["games"] = games;
  state.counters["median_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  state.counters["max_ms"] = times.back();
  state.counters["rss_MiB"] = static_cast<double>(residentKiB()) / 1024.0;
  state.counters["rss_growth_KiB"] = static_cast<double>(residentKiB() - before);
}
// Enough games for a 99th percentile that is not the slowest one.
BENCHMARK(addGame)->Arg(1000)->Arg(200000)->Iterations(300)->UseManualTime()->Unit(
    benchmark::kMillisecond);

void statistics(benchmark::State& state) {
  const int games = static_cast<int>(state.range(0));
  const QString path = recordOf(games);
  if (path.isEmpty()) {
    state.SkipWithError("the record could not be built");
    return;
  }
  const long before = residentKiB();
  ui::GameRecord record(path);
  for (auto _ : state) {
    QString error;
    const std::optional<ui::RecordSummary> summary = record.summary(error);
    if (!summary) {
      state.SkipWithError(qPrintable(error));
      break;
    }
    benchmark::DoNotOptimize(summary->games);
  }
  state.counters["games"] = games;
  state.counters["rss_growth_KiB"] = static_cast<double>(residentKiB() - before);
}
BENCHMARK(statistics)->Arg(1000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ardovance::bench

int main(int argc, char** argv) {
  // Qt SQL finds its drivers through the application object.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ardovance::bench::scratch.reset();
  return 0;
}
