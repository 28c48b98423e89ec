// ardovance-server: hosts tables of the game for guests over WebSockets.
// It prints each person's join code once and keeps every table in the data
// folder, so a server started again with it brings them all back.
#include <CLI/CLI.hpp>
#include <QCoreApplication>
#include <QDir>
#include <cctype>
#include <charconv>
#include <iostream>

#include "cli/arguments.h"
#include "persistence.h"
#include "savegame/saved_game.h"
#include "server.h"

using namespace ardovance;
using namespace ardovance::server;

namespace {

// For arguments that cannot be used, including a saved game or certificate that cannot be read.
constexpr int exitBadArguments = 2;
// For failures once the arguments are accepted, and for an exception that reaches main.
constexpr int exitCannotServe = 1;

int bad(const std::string& why) {
  std::cerr << "ardovance-server: " << why << '\n';
  return exitBadArguments;
}

// "Ann:person,Bob:person,Eve:expert": the command line's roster, with a
// person for its human; the rest of its words are the command line's own.
std::optional<Roster> tableRoster(const std::string& text, std::string& error) {
  std::string lines;
  std::size_t start = 0;
  // One pass per comma-separated item; the last item, which has no comma after it, ends the loop.
  // The seat number serves only the error text.
  for (int seat = 1;; ++seat) {
    const std::size_t comma = text.find(',', start);
    // Without a further comma the count is npos, which takes the rest of the text.
    std::string item = text.substr(start, comma == std::string::npos ? comma : comma - start);
    // The last colon splits name from kind, so in "A:B:person" the kind is "person" and the rest
    // stays with the name. An item without a colon passes unchanged to parseRoster.
    const std::size_t colon = item.rfind(':');
    if (colon != std::string::npos) {
      const std::string kind = item.substr(colon + 1);
      std::string word;
      for (const char ch : kind) {
        if (ch != ' ' && ch != '\t')
          word += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      }
      // The kind is parsed as typed; the lowercase copy without blanks serves only the comparison
      // with "person".
      const std::optional<RosterLine> known = cli::parseKind(kind);
      // This test must come first: "Ann: Person" becomes "Ann:human" here, while a kind that
      // parses as human is refused below, so "person" is the one word for a guest's seat.
      if (word == "person") {
        item = item.substr(0, colon + 1) + "human";
      } else if (!known || known->kind == PlayerKind::Human) {
        error = "seat " + std::to_string(seat) + " has kind '" + kind +
                "'; use person, dumb, smart, expert, expert-quick, expert1 or none";
        return std::nullopt;
      }
    }
    lines += (lines.empty() ? "" : ",") + item;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return cli::parseRoster(lines, error);
}

// Checks nearly all arguments and reads the saved games before anything is created, then makes the
// data folder, listens, restores the old tables, opens the new ones and enters the event loop. A
// bad argument therefore ends the program before the folder or the port is touched.
int run(int argc, char** argv) {
  CLI::App app{"Hosts tables of Ardovance for guests that join over WebSockets."};
  app.footer(
      "Exit status: 0 done; 1 the server could not listen or keep its tables; 2 bad "
      "arguments.");
  app.set_version_flag("--version", std::string("ardovance-server ") + ARDOVANCE_VERSION,
                       "Print the version and exit");
  int port = 22155;
  std::string dataDir;
  // The loopback address by default, so guests on other machines can connect only if --listen
  // names another address.
  std::string listen = "127.0.0.1";
  std::vector<std::string> tableRosters;
  std::vector<std::string> loads;
  std::string announce;
  int grace = 60;
  std::string standIn = "smart";
  std::string certificateFile;
  std::string keyFile;
  std::vector<std::string> origins;
  std::string seedText;
  cli::OptionArgs options;
  app.add_option("--port", port, "The port to listen on; 0 for any free one")
      ->check(CLI::Range(0, 65535));
  app.add_option("--data", dataDir, "The folder where every table is kept")->required();
  app.add_option("--listen", listen, "The address to listen on (default 127.0.0.1)");
  app.add_option("--table", tableRosters,
                 "Open a table with these seats, Name:kind separated by commas; kind is "
                 "person, dumb, smart, expert or expert-quick");
  options.addTo(app);
  app.add_option("--load", loads, "Open a table from this saved game")->type_name("FILE");
  app.add_option("--announce", announce,
                 "Once listening, write the address, tables and codes to this JSON file");
  app.add_option("--grace", grace, "Seconds a seat is kept for a guest whose line dropped")
      ->check(CLI::Range(0, 86400));
  app.add_option("--stand-in", standIn,
                 "The computer that plays a seat whose guest is away past the grace time: dumb, "
                 "smart (the default), expert or expert-quick");
  app.add_option("--cert", certificateFile,
                 "Speak TLS (wss) with this PEM certificate (chain); needs --key")
      ->type_name("FILE");
  app.add_option("--key", keyFile, "The PEM private key of --cert, unencrypted")->type_name("FILE");
  app.add_option("--allow-origin", origins,
                 "A browser page's origin that may connect, such as https://example.org; "
                 "repeatable, * for any. Connections without an Origin header (not from a "
                 "browser) always may; browser pages of other origins are refused")
      ->type_name("ORIGIN");
  app.add_option("--seed", seedText, "Seed the new tables' random source, to replay a game");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 also throws for --help and --version; exit prints their text and gives 0. Its various
    // codes for real errors are all folded into 2.
    const int status = app.exit(e);
    return status == 0 ? 0 : exitBadArguments;
  }

  std::optional<std::uint64_t> seed;
  if (!seedText.empty()) {
    std::uint64_t value = 0;
    const char* end = seedText.data() + seedText.size();
    const auto [stop, ec] = std::from_chars(seedText.data(), end, value);
    // The whole text must be one unsigned 64-bit number: "12x" stops before its end, and "-1" or a
    // value too large sets ec. An empty --seed counts as none given.
    if (ec != std::errc() || stop != end) return bad("--seed: not a number: " + seedText);
    seed = value;
  }
  ServerConfig config;
  // Only a literal IPv4 or IPv6 address parses; a host name is not looked up.
  if (!config.address.setAddress(QString::fromStdString(listen))) {
    return bad("--listen: not an address: " + listen);
  }
  // The range check on --port keeps the value within 16 bits, so the cast loses nothing.
  config.port = static_cast<quint16>(port);
  config.dataDir = dataDir;
  config.graceSeconds = grace;
  const std::optional<RosterLine> standInKind = cli::parseKind(standIn);
  if (!standInKind || !isComputerKind(standInKind->kind)) {
    return bad("--stand-in: '" + standIn + "' is not a computer; use dumb, smart or expert");
  }
  config.standIn = *standInKind;
  config.allowedOrigins = origins;

  std::vector<TableSetup> setups;
  // Every new table gets the same options, laid over the default GameOptions, and the same seed if
  // one was given.
  for (const std::string& text : tableRosters) {
    std::string error;
    const std::optional<Roster> roster = tableRoster(text, error);
    if (!roster) return bad("--table: " + error);
    TableSetup setup;
    setup.roster = *roster;
    setup.options = options.wanted(GameOptions{});
    setup.seed = seed;
    setups.push_back(std::move(setup));
  }
  for (const std::string& path : loads) {
    std::string error;
    // The file is read here, under a size limit, but its content is only handed on; openTable gets
    // it later. The setup carries no roster or options from the command line.
    std::optional<std::string> text = readSmallFile(path, savedGameByteLimit, error);
    if (!text) return bad("--load: " + path + ": " + error);
    TableSetup setup;
    setup.savedGame = std::move(*text);
    setup.seed = seed;
    setups.push_back(std::move(setup));
  }

  QCoreApplication application(argc, argv);
  // True when exactly one of the two is given; both or neither pass.
  if (certificateFile.empty() != keyFile.empty()) {
    return bad(certificateFile.empty() ? "--key needs --cert" : "--cert needs --key");
  }
  // Without a certificate config.tls keeps its default.
  if (!certificateFile.empty()) {
    std::string why;
    config.tls = tlsConfiguration(certificateFile, keyFile, why);
    if (!config.tls) return bad("--cert/--key: " + why);
  }
  // mkpath also makes missing parent folders and succeeds if the folder is already there.
  if (!QDir().mkpath(QString::fromStdString(dataDir))) {
    std::cerr << "ardovance-server: --data: cannot make the folder " << dataDir << '\n';
    return exitCannotServe;
  }
  Server server(config);
  std::string error;
  // Listening comes before any table is restored or opened, so a port already in use ends the
  // program before that work is done.
  if (!server.listen(error)) {
    std::cerr << "ardovance-server: cannot listen on " << listen << ":" << port << ": " << error
              << '\n';
    return exitCannotServe;
  }
  std::vector<std::string> errors;
  const int restored = server.restoreTables(errors);
  // A restore error is only reported and the server goes on, whereas a new table that fails to
  // open below ends the program.
  for (const std::string& why : errors) std::cerr << "ardovance-server: " << why << '\n';
  for (TableSetup& setup : setups) {
    // The setup is moved from, so its entry in setups must not be used again. Tables opened before
    // a failing one have already had their codes printed.
    Table* table = server.openTable(std::move(setup), error);
    if (!table) {
      std::cerr << "ardovance-server: a table could not be opened: " << error << '\n';
      return exitCannotServe;
    }
    for (const auto& [seat, code] : table->newCodes()) {
      std::cout << "table " << table->id() << " seat " << seat << ": " << code << '\n';
    }
    std::cout << "table " << table->id() << " spectators: " << table->watchCode() << '\n';
  }
  // std::endl flushes, so a program reading this output through a pipe gets the codes and this
  // line before the event loop blocks.
  std::cout << "listening on " << server.url() << " with " << server.tables().size() << " tables ("
            << restored << " brought back)" << std::endl;
  if (!announce.empty()) {
    // Written after every table has been opened, so a script can wait for this file. If it cannot
    // be written the server stops instead of running unannounced.
    if (!writeWhole(announce, dump(server.announcement()) + "\n", error)) {
      std::cerr << "ardovance-server: --announce: " << error << '\n';
      return exitCannotServe;
    }
  }
  // Blocks until the application quits. The server and application are locals of this function, so
  // both live as long as the loop, and the server is destroyed before the application.
  return QCoreApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  try {
    // An exception thrown during setup ends up in the handler below as one line on stderr and exit
    // status 1.
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "ardovance-server: " << e.what() << '\n';
  }
  return exitCannotServe;
}
