// The options of the window program: a saved game to open, the client size,
// a screenshot to write, --version and --help.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace ardovance::ui {

struct CommandLine {
  QString file;        // empty: start on the empty board
  QSize size;          // invalid: the default geometry
  QString screenshot;  // empty: run the window
  bool help = false;
  bool version = false;
  QStringList qtArguments;  // -platform and the like, passed on to Qt
};

// The smallest and largest client areas --size accepts.
constexpr QSize smallestClient{250, 250};
constexpr QSize largestClient{8192, 8192};

// Reads the arguments (argv[0] first). On a mistake returns nothing and sets
// `error` to a message that names it.
std::optional<CommandLine> parseCommandLine(const QStringList& arguments, QString& error);
QString helpText();

}  // namespace ardovance::ui
