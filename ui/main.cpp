#include <QApplication>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "ui/artwork.h"
#include "ui/command_line.h"
#include "ui/main_window.h"
#include "ui/preferences.h"
#include "ui/qt_dialog_service.h"
#include "ui/translations.h"

namespace {

constexpr int usageError = 2;
constexpr int runError = 1;

void print(std::FILE* stream, const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stream);
}

}  // namespace

int main(int argc, char* argv[]) {
  using namespace ardovance::ui;
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  QString error;
  const std::optional<CommandLine> line = parseCommandLine(arguments, error);
  if (!line) {
    print(stderr, QStringLiteral("ardovance: %1\nTry 'ardovance --help'.\n").arg(error));
    return usageError;
  }
  if (line->help) {
    print(stdout, helpText());
    return 0;
  }
  if (line->version) {
    print(stdout, QStringLiteral("ardovance %1\n").arg(QStringLiteral(ARDOVANCE_VERSION)));
    return 0;
  }
  // A screenshot needs no display.
  const bool screenshot = !line->screenshot.isEmpty();
  if (screenshot && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
      !line->qtArguments.contains(QStringLiteral("-platform"))) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }

  QApplication app(argc, argv);
  // The preferences and the data folder are filed under these names.
  QApplication::setOrganizationName(QLatin1String(organisationName));
  QApplication::setApplicationName(QLatin1String(applicationName));
  QApplication::setApplicationVersion(QStringLiteral(ARDOVANCE_VERSION));
  QApplication::setWindowIcon(ardovance::ui::Artwork::appIcon());
  // The system's language (LANGUAGE, LC_ALL, LANG) where the game has it.
  Translations translations;
  translations.install(QLocale());

  // Nobody answers a message box on the offscreen platform: print it.
  const bool unattended =
      screenshot && QGuiApplication::platformName() == QStringLiteral("offscreen");
  // A screenshot draws the defaults: it neither reads nor changes the
  // user's preferences, window size and recent files among them.
  MainWindow window(unattended ? std::make_unique<UnattendedDialogService>(nullptr) : nullptr,
                    screenshot ? Preferences::Storage::Memory : Preferences::Storage::Settings);
  if (line->size.isValid()) window.setClientSize(line->size);
  window.show();
  window.settle();  // the start-up step
  bool loaded = true;
  if (!line->file.isEmpty()) loaded = window.openFile(line->file);

  if (screenshot) {
    const QPixmap picture = window.screenshot();
    if (!picture.save(line->screenshot, "PNG")) {
      print(stderr, QStringLiteral("ardovance: cannot write %1\n").arg(line->screenshot));
      return runError;
    }
    return loaded ? 0 : runError;
  }
  return QApplication::exec();
}
