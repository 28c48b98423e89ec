// What the window remembers, kept in this program's scratch settings: the
// pace, the log and the marks shown, the geometry, the last folder, and the
// recent files with Open Recent.
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QSettings>
#include <QTimer>

#include "dialog_test_support.h"
#include "follow_tests.h"
#include "ui/qt_dialog_service.h"
#include "ui/turn_log_dock.h"
#include "window_fixture.h"

namespace ardovance::ui::testing {

namespace {

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& text = "x") {
  const QString path = dir.filePath(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.write(text);
  return Preferences::listedPath(path);
}

// The file the service's dialog answers, asked as the window asks it.
std::optional<std::string> chosenFile(QtDialogService& service, FileDialogMode mode) {
  using Path = std::optional<std::string>;
  return ui::test::answerOf<Path>(
      [&](ui::Reply<Path> reply) { service.chooseFile(mode, "*.ard", std::move(reply)); });
}

QString humansGame(const QTemporaryDir& dir, const QString& name) {
  FixtureGame fixture({human("Ann"), human("Bob")}, GameOptions{}, 3);
  return Preferences::listedPath(fixture.save(dir, name));
}

QString cpuGame(const QTemporaryDir& dir, const QString& name) {
  FixtureGame fixture({smart("Cpu"), human("Ann")}, GameOptions{}, 9);
  return Preferences::listedPath(fixture.save(dir, name));
}

// Answers the next file dialog from the event loop while it lives: notes
// the folder the dialog opened in, puts `name` in its file name field and
// clicks its Open or Save button. (Typed keys would race the field's
// completer, which fills in from a thread.) A dialog still open a few
// seconds later is cancelled, so a failing check ends the test instead of
// leaving it waiting.
class FileDialogAnswer : public QObject {
 public:
  explicit FileDialogAnswer(QString name) : m_name(std::move(name)) {
    connect(&m_timer, &QTimer::timeout, this, &FileDialogAnswer::poll);
    m_timer.start(10);
  }
  QString openedIn;

 private:
  void poll() {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (m_answered) {
      if (!m_dialog) {
        m_timer.stop();
      } else if (m_clock.elapsed() > 5000) {
        m_dialog->reject();
      }
      return;
    }
    if (!dialog) return;
    m_answered = true;
    m_dialog = dialog;
    m_clock.start();
    openedIn = dialog->directory().absolutePath();
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QAbstractButton* accept = nullptr;
    for (QAbstractButton* button : buttons ? buttons->buttons() : QList<QAbstractButton*>{}) {
      if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) accept = button;
    }
    if (!edit || !accept) {
      dialog->reject();
      return;
    }
    edit->setText(m_name);
    QTest::mouseClick(accept, Qt::LeftButton);
  }

  QString m_name;
  QTimer m_timer;
  QElapsedTimer m_clock;
  bool m_answered = false;
  QPointer<QFileDialog> m_dialog;
};

QStringList recentTexts(const Harness& harness) {
  QStringList texts;
  for (const QAction* action : harness.window->menus()->recentMenu()->actions()) {
    texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
  }
  return texts;
}

}  // namespace

void PreferencesTest::recentFilesOrderAndLimit() {
  QTemporaryDir dir;
  Preferences preferences(Preferences::Storage::Memory);
  QStringList paths;
  for (int i = 0; i < 10; ++i) {
    paths << writeFile(dir, QStringLiteral("game%1.ard").arg(i));
    preferences.addRecentFile(paths.last());
  }
  // The eight most recent, the newest first.
  QStringList expected;
  for (int i = 9; i >= 2; --i) expected << paths[i];
  QCOMPARE(preferences.recentFiles(), expected);

  // Opened again, a file moves to the front once; so does the same file by
  // another spelling of its path.
  preferences.addRecentFile(paths[5]);
  preferences.addRecentFile(dir.path() + QStringLiteral("/./game5.ard"));
  QCOMPARE(preferences.recentFiles().size(), 8);
  QCOMPARE(preferences.recentFiles().first(), paths[5]);
  QCOMPARE(preferences.recentFiles().count(paths[5]), 1);

  preferences.removeRecentFile(paths[9]);
  QVERIFY(!preferences.recentFiles().contains(paths[9]));
  QVERIFY(QFile::remove(paths[8]));
  QVERIFY(preferences.dropMissingRecentFiles());
  QVERIFY(!preferences.recentFiles().contains(paths[8]));
  QVERIFY(!preferences.dropMissingRecentFiles());
  QCOMPARE(preferences.recentFiles().size(), 6);
  preferences.clearRecentFiles();
  QVERIFY(preferences.recentFiles().isEmpty());
}

// Values edited by hand or left by another version: whatever is stored,
// the preferences read back sound, and a window starts with them.
void PreferencesTest::storedValuesReadBackSound() {
  QTemporaryDir dir;
  const std::pair<QVariant, ComputerPace> paces[] = {
      {QStringLiteral("fast"), defaultPace},
      {0, ComputerPace::Instant},
      {250, ComputerPace::QuarterSecond},
      {300, defaultPace},
      {QStringLiteral("1000"), ComputerPace::OneSecond},
      {-1, defaultPace}};
  for (const auto& [stored, pace] : paces) {
    const std::unique_ptr<QSettings> settings = Preferences::openSettings();
    settings->clear();
    settings->setValue(QStringLiteral("view/pauseMs"), stored);
    settings->sync();
    QCOMPARE(Preferences(Preferences::Storage::Settings).pace(), pace);
  }

  const QString a = writeFile(dir, QStringLiteral("a.ard"));
  QStringList stored = {a, QString(), a};
  QStringList expected = {a};
  for (int i = 0; i < 10; ++i) {
    stored << dir.filePath(QStringLiteral("more%1.ard").arg(i));
    if (expected.size() < Preferences::maxRecentFiles) expected << stored.last();
  }
  {
    const std::unique_ptr<QSettings> settings = Preferences::openSettings();
    settings->clear();
    settings->setValue(QStringLiteral("files/recent"), stored);
    settings->setValue(QStringLiteral("window/geometry"), QByteArray("not a geometry"));
    settings->setValue(QStringLiteral("window/state"), QByteArray("nor a state"));
  }
  QCOMPARE(Preferences(Preferences::Storage::Settings).recentFiles(), expected);

  // Only the files that exist make the menu.
  MainWindow window(std::make_unique<ScriptedDialogs>(), Preferences::Storage::Settings);
  window.show();
  QCOMPARE(window.recentFiles(), QStringList{a});
  QVERIFY(window.width() >= Layout::minimumWindowSize.width());
  QVERIFY(window.height() >= Layout::minimumWindowSize.height());
  QVERIFY(window.board()->width() > 0);
}

// Earlier versions kept the settings under a doubled name: the first start
// takes them over, once, and leaves that file as it was.
void PreferencesTest::earlierSettingsAreTakenOverOnce() {
  Preferences::openSettings()->clear();
  QTemporaryDir dir;
  const QString game = writeFile(dir, QStringLiteral("a.ard"));
  const QString name = QLatin1String(earlierName);
  {
    QSettings earlier(name, name);
    earlier.setValue(QStringLiteral("view/pauseMs"), 1000);
    earlier.setValue(QStringLiteral("files/recent"), QStringList{game});
  }
  {
    Preferences taken(Preferences::Storage::Settings);
    QCOMPARE(taken.pace(), ComputerPace::OneSecond);
    QCOMPARE(taken.recentFiles(), QStringList{Preferences::listedPath(game)});
    taken.setPace(ComputerPace::Instant);
  }
  QCOMPARE(Preferences(Preferences::Storage::Settings).pace(), ComputerPace::Instant);
  QCOMPARE(QSettings(name, name).value(QStringLiteral("view/pauseMs")).toInt(), 1000);
  // One folder named for the game, once.
  QVERIFY2(
      Preferences::openSettings()->fileName().endsWith(QStringLiteral("/ardovance/ardovance.conf")),
      qPrintable(Preferences::openSettings()->fileName()));
  QSettings(name, name).clear();
  Preferences::openSettings()->clear();
}

void PreferencesTest::settingsRoundTrip() {
  Preferences::openSettings()->clear();
  QTemporaryDir dir;
  const QString game = humansGame(dir, QStringLiteral("humans.ard"));
  QRect geometry;
  {
    Harness first(QSize(700, 560), Preferences::Storage::Settings);
    QVERIFY(first.item(&Actions::turnLog)->isChecked());
    QVERIFY(first.window->turnLog()->isVisible());
    QVERIFY(first.item(&Actions::markNewSquares)->isChecked());
    first.window->actions()->pace(ComputerPace::OneSecond)->trigger();
    first.item(&Actions::markNewSquares)->trigger();
    // The log hidden from the menu and shown again, then closed by the
    // dock's own button: the menu follows.
    first.item(&Actions::turnLog)->trigger();
    QVERIFY(!first.window->turnLog()->isVisible());
    first.item(&Actions::turnLog)->trigger();
    QVERIFY(first.window->turnLog()->isVisible());
    auto* closeButton = first.window->turnLog()->findChild<QAbstractButton*>(
        QStringLiteral("qt_dockwidget_closebutton"));
    QVERIFY(closeButton);
    QTest::mouseClick(closeButton, Qt::LeftButton);
    QTRY_VERIFY(!first.window->turnLog()->isVisible());
    QVERIFY(!first.item(&Actions::turnLog)->isChecked());
    QVERIFY(first.open(game));
    first.window->resize(760, 640);
    geometry = first.window->geometry();
    first.dialogs->yesNoAnswers = {true};
    QVERIFY(first.window->close());
  }
  MainWindow second(std::make_unique<ScriptedDialogs>(), Preferences::Storage::Settings);
  second.show();
  QCoreApplication::processEvents();
  QCOMPARE(second.computerPace(), ComputerPace::OneSecond);
  QVERIFY(second.actions()->pace(ComputerPace::OneSecond)->isChecked());
  QCOMPARE(pauseOf(second.computerPace()), std::chrono::milliseconds(1000));
  QVERIFY(!second.turnLog()->isVisible());
  QVERIFY(!second.actions()->turnLog->isChecked());
  QVERIFY(!second.marksShown());
  QVERIFY(!second.actions()->markNewSquares->isChecked());
  QCOMPARE(second.recentFiles(), QStringList{game});
  QCOMPARE(second.geometry(), geometry);
  // A size asked for (the --size option) wins over the remembered one.
  second.setClientSize(QSize(640, 480));
  QCOMPARE(second.board()->size(), QSize(640, 480));
}

void PreferencesTest::fileDialogStartsInTheLastFolder() {
  QTemporaryDir dir;
  QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("games")));
  QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("other")));
  const QString games = QDir(dir.filePath(QStringLiteral("games"))).absolutePath();
  const QString other = QDir(dir.filePath(QStringLiteral("other"))).absolutePath();
  QVERIFY(!writeFile(dir, QStringLiteral("games/one.ard")).isEmpty());
  Preferences preferences(Preferences::Storage::Memory);
  preferences.setLastFolder(games);
  QWidget parent;
  QtDialogService service(&parent, &preferences);

  {
    FileDialogAnswer answer(QStringLiteral("one.ard"));
    const auto opened = chosenFile(service, FileDialogMode::Open);
    QCOMPARE(answer.openedIn, games);
    QVERIFY(opened.has_value());
    QCOMPARE(QString::fromStdString(*opened), games + QStringLiteral("/one.ard"));
  }
  {
    // Saving elsewhere moves the folder remembered there.
    FileDialogAnswer answer(other + QStringLiteral("/two.ard"));
    const auto saved = chosenFile(service, FileDialogMode::Save);
    QCOMPARE(answer.openedIn, games);
    QVERIFY(saved.has_value());
    QCOMPARE(preferences.lastFolder(), other);
  }
  {
    // A folder that is gone is not asked for; the choice made is remembered.
    QVERIFY(QDir(other).removeRecursively());
    FileDialogAnswer answer(games + QStringLiteral("/one.ard"));
    QVERIFY(chosenFile(service, FileDialogMode::Open).has_value());
    QVERIFY(answer.openedIn != other);
    QCOMPARE(preferences.lastFolder(), games);
  }
}

void PreferencesTest::openRecentMenu() {
  QTemporaryDir dir;
  Harness harness;
  Menus* menus = harness.window->menus();
  QMenu* recent = menus->recentMenu();
  QVERIFY(!recent->menuAction()->isEnabled());
  // Right after Open Saved Game; the rest of the Game menu as it was.
  QStringList game;
  for (const QAction* action : menus->gameMenu()->actions()) {
    game << (action->isSeparator() ? QStringLiteral("-") : action->text());
  }
  QCOMPARE(game, QStringList({"New Game, S&ame Options", "New Game, &New Options", "-",
                              "&Open Saved Game", "Open &Recent", "&Save Game", "-", "&Exit"}));

  const QString first = humansGame(dir, QStringLiteral("first.ard"));
  const QString second = humansGame(dir, QStringLiteral("A&B.ard"));
  QVERIFY(harness.open(first));
  QVERIFY(harness.open(second));
  QVERIFY(recent->menuAction()->isEnabled());
  QCOMPARE(recentTexts(harness), QStringList({"&1 A&&B.ard", "&2 first.ard", "-", "&Clear List"}));
  QCOMPARE(recent->actions()[0]->toolTip(), second);
  QCOMPARE(recent->actions()[1]->statusTip(), first);

  // The menu is built again as it opens, without the files that are gone.
  QVERIFY(QFile::remove(first));
  QMenuBar* bar = harness.window->menuBar();
  QTest::mouseClick(bar, Qt::LeftButton, {},
                    bar->actionGeometry(menus->gameMenu()->menuAction()).center());
  QTRY_VERIFY(menus->gameMenu()->isVisible());
  QCOMPARE(recentTexts(harness), QStringList({"&1 A&&B.ard", "-", "&Clear List"}));
  menus->gameMenu()->close();

  harness.window->actions()->clearRecent->trigger();
  QVERIFY(harness.window->recentFiles().isEmpty());
  QVERIFY(!recent->menuAction()->isEnabled());
}

// The same confirmation as Open, the same reader; what loads goes first,
// what fails to load leaves the list; saves join it; a failed open of a file
// not listed adds nothing.
void PreferencesTest::openRecentBehavesAsOpen() {
  QTemporaryDir dir;
  const QString humans = humansGame(dir, QStringLiteral("humans.ard"));
  const QString cpu = cpuGame(dir, QStringLiteral("cpu.ard"));
  Harness harness;
  harness.holdTurns();  // the computer's turn stays queued
  QVERIFY(harness.open(cpu));
  QVERIFY(harness.open(humans));
  QCOMPARE(harness.window->recentFiles(), QStringList({humans, cpu}));
  const std::uint32_t serial = harness.window->currentSerial();

  harness.dialogs->messages.clear();
  harness.dialogs->yesNoAnswers = {false};
  harness.window->actions()->recent(1)->trigger();
  QCOMPARE(harness.dialogs->messages.size(), std::size_t{1});
  QCOMPARE(harness.dialogs->messages[0].text,
           std::string("This will abort current game.  Continue?"));
  QCOMPARE(harness.dialogs->messages[0].caption, std::string("Open A Game"));
  QCOMPARE(harness.window->currentSerial(), serial);
  QCOMPARE(harness.window->recentFiles(), QStringList({humans, cpu}));

  harness.dialogs->yesNoAnswers = {true};
  harness.window->actions()->recent(1)->trigger();
  QCOMPARE(harness.state().current().name, std::string("Cpu"));
  QCOMPARE(harness.window->recentFiles(), QStringList({cpu, humans}));
  harness.releaseTurns();

  // A listed file that no longer holds a game: the reader says so and the
  // file leaves the list.
  QVERIFY(!writeFile(dir, QStringLiteral("humans.ard"), "12345\r\n").isEmpty());
  harness.dialogs->messages.clear();
  harness.dialogs->yesNoAnswers = {true};
  harness.window->actions()->recent(1)->trigger();
  QVERIFY(harness.dialogs->shown("This is not an Ardovance game."));
  QCOMPARE(harness.window->recentFiles(), QStringList({cpu}));

  const QString saved = Preferences::listedPath(dir.filePath(QStringLiteral("saved.ard")));
  harness.dialogs->fileAnswers = {saved.toStdString()};
  harness.key(Qt::Key_S, Qt::ControlModifier);
  QCOMPARE(harness.window->recentFiles(), QStringList({saved, cpu}));

  // The command line's file goes through openFile: a failure adds nothing.
  QVERIFY(!harness.open(dir.filePath(QStringLiteral("humans.ard"))));
  QVERIFY(!harness.open(dir.filePath(QStringLiteral("missing.ard"))));
  QCOMPARE(harness.window->recentFiles(), QStringList({saved, cpu}));
}

// A file gone since the menu was built: a clear message, no question about
// the game in progress, which goes on, and the file leaves the list.
void PreferencesTest::openRecentMissingFile() {
  QTemporaryDir dir;
  const QString gone = humansGame(dir, QStringLiteral("gone.ard"));
  const QString kept = humansGame(dir, QStringLiteral("kept.ard"));
  Harness harness;
  QVERIFY(harness.open(gone));
  QVERIFY(harness.open(kept));
  const std::string before = savedGameText(harness.state());
  QVERIFY(QFile::remove(gone));
  harness.dialogs->messages.clear();
  harness.window->actions()->recent(1)->trigger();
  QCOMPARE(harness.dialogs->messages.size(), std::size_t{1});
  const auto& message = harness.dialogs->messages[0];
  QCOMPARE(message.caption, std::string("Open Recent"));
  QCOMPARE(message.text, "The saved game " + gone.toStdString() +
                             " cannot be found.\rIt has been removed from the list.");
  QCOMPARE(message.icon, MessageIcon::Warning);
  QVERIFY(!harness.state().noGame);
  QCOMPARE(savedGameText(harness.state()), before);
  QCOMPARE(harness.window->recentFiles(), QStringList{kept});
  QCOMPARE(recentTexts(harness), QStringList({"&1 kept.ard", "-", "&Clear List"}));
}

// After every turn the game in progress is in the data folder's autosave;
// the next start offers it by its players and turn, and Yes continues it as
// an untitled game. A game the player ends is not offered.
void PreferencesTest::autosaveOffersTheGameInProgress() {
  QTemporaryDir dir;
  const QString autosave = dir.filePath(QStringLiteral("data/autosave.ard"));
  FixtureGame fixture({human("Ann"), smart("Eve"), smart("Sam")}, GameOptions{}, 5);
  fixture.game.state.chitsHidden = false;
  const QString mine = fixture.save(dir, QStringLiteral("mine.ard"));
  const QByteArray myFile = [&] {
    QFile file(mine);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }();
  std::string inProgress;
  {
    Harness first;
    first.window->setAutosavePath(autosave);
    QVERIFY(!first.window->offerAutosave());
    QVERIFY(first.dialogs->messages.empty());
    QVERIFY(first.open(mine));
    const GameState& s = first.state();
    first.window->actions()->pace(ComputerPace::QuarterSecond)->trigger();
    first.doubleClick(first.layout().handChitRect(placeableSlot(s)).center());
    const int turn = s.turnsPlayed;
    first.key(Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(!s.current().isComputer && s.turnsPlayed == turn + 3, 10000);
    first.settle();
    QFile file(autosave);
    QVERIFY(file.open(QIODevice::ReadOnly));
    inProgress = file.readAll().toStdString();
    QCOMPARE(inProgress, savedGameText(s));
    // The player's own file is left as it was.
    QFile own(mine);
    QVERIFY(own.open(QIODevice::ReadOnly));
    QCOMPARE(own.readAll(), myFile);
  }
  // A window that ends normally takes its autosave with it; one that did not
  // (a crash) leaves it, as here.
  QVERIFY(!QFile::exists(autosave));
  {
    QFile left(autosave);
    QVERIFY(left.open(QIODevice::WriteOnly));
    left.write(QByteArray::fromStdString(inProgress));
  }
  {
    Harness second;
    second.window->setAutosavePath(autosave);
    second.dialogs->yesNoAnswers = {true};
    QVERIFY(second.window->offerAutosave());
    QCOMPARE(second.dialogs->messages.size(), std::size_t{1});
    QCOMPARE(second.dialogs->messages[0].text, "Continue the game of Ann, Eve and Sam from turn " +
                                                   std::to_string(second.state().turnsPlayed + 1) +
                                                   "?");
    QCOMPARE(savedGameText(second.state()), inProgress);
    QCOMPARE(second.window->filePath(), QString());
    // Ended by the player during a computer's pause: nothing is left to offer.
    second.window->link().session().setComputerPause(std::chrono::hours(1));
    second.doubleClick(second.layout().handChitRect(placeableSlot(second.state())).center());
    second.key(Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(second.window->pausing());
    second.dialogs->yesNoAnswers = {true};
    second.key(Qt::Key_Q, Qt::ControlModifier);
    QTRY_VERIFY(second.state().noGame);
    second.settle();
    QVERIFY(!QFile::exists(autosave));
  }
  Harness third;
  third.window->setAutosavePath(autosave);
  QVERIFY(!third.window->offerAutosave());
  QVERIFY(third.dialogs->messages.empty());
}

}  // namespace ardovance::ui::testing
