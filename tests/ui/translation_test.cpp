// The window in German and in English, read back from real widgets: the menu
// bar and its items, the ribbon and the player panel, the New Game dialog
// opened by its key, and a refusal of the rules in a real message box. The
// German catalogue is the one embedded in the program; with none installed
// the window speaks English whatever the machine's locale.
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

#include "engine/decision_aids.h"
#include "engine/messages.h"
#include "scratch_settings.h"
#include "ui/ribbon.h"
#include "ui/translations.h"
#include "window_fixture.h"

namespace ardovance::ui::testing {

namespace {

using namespace std::chrono_literals;

struct MenuText {
  const char* action;
  const char* german;
  const char* english;
};

const MenuText menuTexts[] = {
    {"newSameOptions", "Neues Spiel, &gleiche Optionen", "New Game, S&ame Options"},
    {"newNewOptions", "Neues Spiel, &neue Optionen", "New Game, &New Options"},
    {"openGame", "Gespeichertes Spiel ö&ffnen", "&Open Saved Game"},
    {"saveGame", "Spiel &speichern", "&Save Game"},
    {"exitGame", "&Beenden", "&Exit"},
    {"showOptions", "Spiel&optionen zeigen..", "Show Play &Options.."},
    {"buySellShares", "Aktien &kaufen/verkaufen\tAlt+B", "&Buy/Sell Shares\tAlt+B"},
    {"discardChit", "Plättchen a&bwerfen\tAlt+D", "&Discard Chit\tAlt+D"},
    {"placeChit", "Plättchen &legen\tAlt+P", "&Place A Chit\tAlt+P"},
    {"sellAllShares", "&Alle Aktien verkaufen", "Sell &All Shares"},
    {"endTurn", "Zug b&eenden\tAlt+E", "&End Turn\tAlt+E"},
    {"showDiscards", "Abgeworfene Plättchen &sichtbar", "&Show Discarded Pieces"},
    {"about", "&Über...", "&About..."},
    {"hint", "&Hinweis", "&Hint"},
    {"pace0", "&Sofort", "&Instant"},
    {"undo", "&Rückgängig", "&Undo"},
};

struct Expected {
  QStringList menuBar;
  QStringList ribbon;  // End, Discard, Buy/Sell
  QStringList panel;
  QString newGameTitle;
  QString firstPlayer;
  QString humanKind;
  QString computers;
  QString refusal;
  QString refusalCaption;
};

const Expected german{
    {"&Spiel", "&Optionen", "&Ansicht", "&Zug", "Netzwe&rk", "I&nfo..", "&Hilfe"},
    // Each keeps its Alt letter underlined, after the word where the word lacks it.
    {"&Ende", "Abwerfen (&D)", "Kauf/Verk. (&B)"},
    {"'Neu' wählen", "zum Spielen"},
    "Neues Spiel",
    "Erster Spieler:",
    "Mensch",
    "Computerspieler",
    "Der Computer denkt nach!",
    "Unzulässiger Befehl",
};

const Expected english{
    {"&Game", "&Options", "&View", "&Turn", "Netwo&rk", "I&nfo..", "&Help"},
    {"&End", "&Disc.", "&Buy/Sell"},
    {"Select 'New'", "To Play"},
    "New Game",
    "First Player:",
    "Human",
    "Computer Players",
    "Computer is Thinking!",
    "Illegal Command",
};

// Hands the next modal dialog to `read`, then presses `key` in it.
void answerNextModal(const std::function<void(QWidget*)>& read, Qt::Key key, bool& answered) {
  answered = false;
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, read, key, &answered] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isActiveWindow()) return;
    timer->stop();
    timer->deleteLater();
    read(modal);
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : modal, key);
    answered = true;
  });
  timer->start(10);
}

// A window with the real dialogs, as the program makes it.
std::unique_ptr<MainWindow> realWindow() {
  auto window = std::make_unique<MainWindow>(nullptr, Preferences::Storage::Memory);
  window->setClientSize(QSize(1000, 800));
  window->show();
  QApplication::setActiveWindow(window.get());
  window->settle();
  return window;
}

}  // namespace

class TranslationTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init();
  void cleanup();
  void windowTexts_data();
  void windowTexts();
  void refusalOfTheRules_data();
  void refusalOfTheRules();
  void catalogueOfALocale_data();
  void catalogueOfALocale();

 private:
  void useLanguage(bool inGerman);
  Translations m_translations;
};

void TranslationTest::init() { m_translations.remove(); }
void TranslationTest::cleanup() { m_translations.remove(); }

void TranslationTest::useLanguage(bool inGerman) {
  if (inGerman) QVERIFY(m_translations.install(QLocale(QLocale::German, QLocale::Germany)));
}

void TranslationTest::windowTexts_data() {
  QTest::addColumn<bool>("inGerman");
  QTest::newRow("German") << true;
  QTest::newRow("English") << false;
}

// The menus, the painted ribbon and panel, and the New Game dialog that Ctrl+N
// opens: in German with the catalogue, in English without it.
void TranslationTest::windowTexts() {
  QFETCH(bool, inGerman);
  useLanguage(inGerman);
  const Expected& expected = inGerman ? german : english;
  const std::unique_ptr<MainWindow> window = realWindow();

  QStringList bar;
  for (const QAction* action : window->menuBar()->actions()) bar << action->text();
  QCOMPARE(bar, expected.menuBar);
  for (const MenuText& row : menuTexts) {
    auto* item = window->findChild<QAction*>(QLatin1String(row.action));
    QVERIFY2(item != nullptr, row.action);
    QCOMPARE(item->text(), QString::fromUtf8(inGerman ? row.german : row.english));
  }
  Ribbon* ribbon = window->board()->ribbon();
  const Ribbon::Button buttons[] = {Ribbon::End, Ribbon::Discard, Ribbon::BuySell};
  for (int i = 0; i < 3; ++i) QCOMPARE(ribbon->button(buttons[i])->text(), expected.ribbon[i]);
  QCOMPARE(window->board()->playerPanelLines(), expected.panel);

  QString title;
  QString firstPlayer;
  QString humanKind;
  QString computers;
  bool answered = false;
  answerNextModal(
      [&](QWidget* dialog) {
        title = dialog->windowTitle();
        if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("playerLabel1"))) {
          firstPlayer = label->text();
        }
        if (auto* kind = dialog->findChild<QRadioButton*>(QStringLiteral("human1"))) {
          humanKind = kind->text();
        }
        if (auto* box = dialog->findChild<QGroupBox*>(QStringLiteral("computerPlayers"))) {
          computers = box->title();
        }
      },
      Qt::Key_Escape, answered);
  QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
  QTRY_VERIFY(answered);
  QCOMPARE(title, expected.newGameTitle);
  QCOMPARE(firstPlayer, expected.firstPlayer);
  QCOMPARE(humanKind, expected.humanKind);
  QCOMPARE(computers, expected.computers);
  QVERIFY(window->state().noGame);  // cancelled: still no game
}

void TranslationTest::refusalOfTheRules_data() { windowTexts_data(); }

// A click on End while the computer waits to move meets the rules' refusal,
// in a real message box in the window's language.
void TranslationTest::refusalOfTheRules() {
  QFETCH(bool, inGerman);
  useLanguage(inGerman);
  const Expected& expected = inGerman ? german : english;
  QTemporaryDir dir;
  FixtureGame fixture({smart("Cy"), smart("Di")}, GameOptions{}, 4);
  const QString path = fixture.save(dir, QStringLiteral("computers.ard"));
  const std::unique_ptr<MainWindow> window = realWindow();
  window->setComputerPace(ComputerPace::OneSecond);
  window->link().session().setComputerPause(1h);
  QVERIFY(window->openFile(path));
  QTRY_VERIFY(window->pausing());

  QString text;
  QString caption;
  bool answered = false;
  answerNextModal(
      [&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
          text = box->text();
          caption = box->windowTitle();
        }
      },
      Qt::Key_Return, answered);
  QTest::mouseClick(window->board()->ribbon()->button(Ribbon::End), Qt::LeftButton);
  QTRY_VERIFY(answered);
  QCOMPARE(text, expected.refusal);
  QCOMPARE(caption, expected.refusalCaption);
  QVERIFY(window->pausing());
}

// The catalogue a locale finds: German for any German locale, the system's
// included (this test runs with LANGUAGE=de), and none for English or C.
// The rules' fixed texts and those with places follow it, and go back to
// English once it is removed.
void TranslationTest::catalogueOfALocale_data() {
  QTest::addColumn<QLocale>("locale");
  QTest::addColumn<bool>("found");
  QTest::newRow("system") << QLocale() << true;
  QTest::newRow("de_AT") << QLocale(QLocale::German, QLocale::Austria) << true;
  QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << false;
  QTest::newRow("C") << QLocale::c() << false;
}

void TranslationTest::catalogueOfALocale() {
  QFETCH(QLocale, locale);
  QFETCH(bool, found);
  const QString englishTier = QStringLiteral("Tier 1: starts at $");
  QCOMPARE(m_translations.install(locale), found);
  QCOMPARE(QCoreApplication::translate(engineMessageContext, EngineMessage::illegalCommand),
           found ? german.refusalCaption : english.refusalCaption);
  // The rules' texts with places, as the decision aids build them.
  // German writes its money with a decimal comma and the sign after it.
  const QString tier = QString::fromStdString(companyTierText(1));
  QVERIFY2(found ? QRegularExpression(QStringLiteral("^Stufe 1: beginnt bei \\d+,\\d\\d \\$ "))
                       .match(tier)
                       .hasMatch()
                 : tier.startsWith(englishTier),
           qPrintable(tier));
  m_translations.remove();
  QCOMPARE(QCoreApplication::translate(engineMessageContext, EngineMessage::illegalCommand),
           english.refusalCaption);
  QVERIFY(QString::fromStdString(companyTierText(1)).startsWith(englishTier));
}

}  // namespace ardovance::ui::testing

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const ardovance::ui::testing::ScratchSettings settings;
  ardovance::ui::testing::TranslationTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "translation_test.moc"
