/*
 * Turns the program's arguments into a CommandLine and supplies the help text. parseCommandLine
 * goes through the words once from left to right, each step taking one word or an option with its
 * value, and gives up at the first mistake with a message in `error`. The flags for help and
 * version are merely recorded, so a mistake after them still fails the whole line. The help text
 * and the range check use the same size limits.
 */
#include "ui/command_line.h"

#include <QRegularExpression>

namespace ardovance::ui {

namespace {

std::optional<QSize> parseSize(const QString& text) {
  // Five digits at most keep toInt from overflowing. Signs, spaces and a missing side do not
  // match, while a size such as 0x0 does and is left to the caller's range check.
  static const QRegularExpression pattern(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$"));
  const QRegularExpressionMatch match = pattern.match(text);
  if (!match.hasMatch()) return std::nullopt;
  return QSize(match.captured(1).toInt(), match.captured(2).toInt());
}

}  // namespace

QString helpText() {
  // Each arg() fills the lowest marker still open, so the four calls must stay in the order of %1
  // to %4.
  return QStringLiteral(
             "Usage: ardovance [FILE] [--size WxH] [--screenshot PNG]\n"
             "The Ardovance board game window.\n"
             "\n"
             "  FILE              open this saved game (*.ard) at start\n"
             "  --size WxH        make the client area below the menu bar W by H pixels\n"
             "                    (from %1x%2 to %3x%4)\n"
             "  --screenshot PNG  draw the window after start-up and the load, write the\n"
             "                    client area to PNG and exit\n"
             "  --version         print the version and exit\n"
             "  --help            print this text and exit\n")
      .arg(smallestClient.width())
      .arg(smallestClient.height())
      .arg(largestClient.width())
      .arg(largestClient.height());
}

std::optional<CommandLine> parseCommandLine(const QStringList& arguments, QString& error) {
  CommandLine line;
  for (int i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    // Options that take a value accept it joined by '=' or as the next word.
    QString name = argument;
    std::optional<QString> value;
    const int equals = argument.indexOf(QLatin1Char('='));
    // "--size=1000x800" splits at position 6 into "--size" and "1000x800". Words without the two
    // dashes stay whole, so a file name may contain '='.
    if (argument.startsWith(QStringLiteral("--")) && equals > 0) {
      name = argument.left(equals);
      value = argument.mid(equals + 1);
    }
    // May step `i` past the next word, so it is called at most once for an option. A joined value
    // wins even when empty, and the next word is then left alone.
    auto takeValue = [&]() -> std::optional<QString> {
      if (value) return value;
      if (i + 1 >= arguments.size()) return std::nullopt;
      return arguments[++i];
    };
    static const QStringList qtOptions = {
        QStringLiteral("-platform"),        QStringLiteral("-style"),
        QStringLiteral("-display"),         QStringLiteral("-plugin"),
        QStringLiteral("-qwindowgeometry"), QStringLiteral("-qwindowtitle"),
        QStringLiteral("-platformtheme")};
    // Compares the whole word, so the value has to follow as a separate one, and both are kept in
    // order for Qt. As the last word, such an option falls through and is reported as unknown.
    if (qtOptions.contains(argument) && i + 1 < arguments.size()) {
      line.qtArguments << argument << arguments[++i];
    } else if (name == QStringLiteral("--help") || name == QStringLiteral("-h")) {
      line.help = true;
    } else if (name == QStringLiteral("--version")) {
      line.version = true;
    } else if (name == QStringLiteral("--size")) {
      const std::optional<QString> text = takeValue();
      const std::optional<QSize> size = text ? parseSize(*text) : std::nullopt;
      if (!size) {
        error = QStringLiteral("--size needs WIDTHxHEIGHT in pixels, for example 1000x800");
        return std::nullopt;
      }
      // A well-formed size outside the limits gets its own message, which repeats the size and
      // names the range.
      if (size->width() < smallestClient.width() || size->height() < smallestClient.height() ||
          size->width() > largestClient.width() || size->height() > largestClient.height()) {
        error = QStringLiteral("--size %1x%2 is out of range: from %3x%4 to %5x%6")
                    .arg(size->width())
                    .arg(size->height())
                    .arg(smallestClient.width())
                    .arg(smallestClient.height())
                    .arg(largestClient.width())
                    .arg(largestClient.height());
        return std::nullopt;
      }
      line.size = *size;
    } else if (name == QStringLiteral("--screenshot")) {
      const std::optional<QString> text = takeValue();
      if (!text || text->isEmpty()) {
        error = QStringLiteral("--screenshot needs the name of the PNG file to write");
        return std::nullopt;
      }
      line.screenshot = *text;
    } else if (argument.startsWith(QLatin1Char('-')) && argument != QStringLiteral("-")) {
      // A lone "-" does not come here but counts as a file name.
      error = QStringLiteral("unknown option %1").arg(argument);
      return std::nullopt;
    } else if (line.file.isEmpty()) {
      line.file = argument;
    } else {
      error = QStringLiteral("only one saved game can be opened, not %1 and %2")
                  .arg(line.file, argument);
      return std::nullopt;
    }
  }
  return line;
}

}  // namespace ardovance::ui
