// The help window and its pages: opened from the game's window by F1 and by
// the Help menu, its links followed with real clicks and keys, and every page
// walked so that a broken link, a missing picture or a menu item the help
// leaves out fails here rather than in front of a player.
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QTimer>
#include <QToolBar>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "engine/prices.h"
#include "scratch_settings.h"
#include "ui/dialogs/new_game_dialog.h"
#include "ui/dialogs/options_dialog.h"
#include "ui/help_window.h"
#include "window_fixture.h"

using namespace ardovance;
using namespace ardovance::ui;
using namespace ardovance::ui::testing;

namespace {

const QString helpFolder = QStringLiteral(":/help");

QUrl pageUrl(const QString& name) { return QUrl(QStringLiteral("qrc:/help/") + name); }

// The resource path of a qrc: address, for QFile and QImage.
QString resourcePath(const QUrl& url) { return QLatin1Char(':') + url.path(); }

QStringList helpPages() {
  return QDir(helpFolder).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

std::unique_ptr<QTextDocument> loadPage(const QString& name) {
  QFile file(helpFolder + QLatin1Char('/') + name);
  if (!file.open(QIODevice::ReadOnly)) return nullptr;
  auto document = std::make_unique<QTextDocument>();
  document->setHtml(QString::fromUtf8(file.readAll()));
  return document;
}

// Calls `visit` with every text fragment of the document, in order.
void forEachFragment(const QTextDocument& document,
                     const std::function<void(const QTextFragment&)>& visit) {
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      if (it.fragment().isValid()) visit(it.fragment());
    }
  }
}

std::set<QString> anchorNames(const QTextDocument& document) {
  std::set<QString> names;
  forEachFragment(document, [&](const QTextFragment& fragment) {
    for (const QString& name : fragment.charFormat().anchorNames()) names.insert(name);
  });
  return names;
}

QStringList linksOf(const QTextDocument& document) {
  QStringList links;
  forEachFragment(document, [&](const QTextFragment& fragment) {
    const QString href = fragment.charFormat().anchorHref();
    if (!href.isEmpty() && !links.contains(href)) links << href;
  });
  return links;
}

QString firstHeading(const QTextDocument& document) {
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().headingLevel() == 1) return block.text().simplified();
  }
  return {};
}

bool isExternal(const QUrl& url) {
  return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

// A menu item as the player reads it: the text without its mnemonic mark,
// and the keys shown beside it.
struct MenuEntry {
  QString menu;  // the bar's title above it; the item's own text for an item on the bar
  QString text;
  QString keys;
};

QString withoutMnemonic(QString text) { return text.remove(QLatin1Char('&')); }

MenuEntry entryOf(const QString& menu, const QAction* action) {
  const QStringList parts = action->text().split(QLatin1Char('\t'));
  QString keys = parts.size() > 1 ? parts[1] : QString();
  if (keys.isEmpty()) keys = action->shortcut().toString(QKeySequence::PortableText);
  return {withoutMnemonic(menu), withoutMnemonic(parts[0]), keys};
}

// Every item of the menus on the bar now. A submenu counts by its title: its
// items may change with use (the recently used files).
QList<MenuEntry> shownMenuEntries(QMenuBar* bar) {
  QList<MenuEntry> entries;
  for (const QAction* top : bar->actions()) {
    const QMenu* menu = top->menu();
    if (!menu) {
      entries << entryOf(top->text(), top);
      continue;
    }
    for (const QAction* action : menu->actions()) {
      if (!action->isSeparator()) entries << entryOf(top->text(), action);
    }
  }
  return entries;
}

// A row of a table of the help: the page section it is in (the anchor of
// the section heading), the heading just above its table, its first two cells.
struct HelpRow {
  QString section;
  QString heading;
  QStringList names;  // the first cell; "A / B" names two texts of one thing
  QString second;     // the keys of a menu item, the default of an option
};

QString cellText(QTextTable* table, int row, int column) {
  const QTextTableCell cell = table->cellAt(row, column);
  QTextCursor cursor = cell.firstCursorPosition();
  cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
  return cursor.selectedText().simplified();
}

QList<HelpRow> tableRows(const QTextDocument& document) {
  QList<HelpRow> rows;
  QString section;
  QString heading;
  for (auto it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
    if (auto* table = qobject_cast<QTextTable*>(it.currentFrame())) {
      for (int row = 1; row < table->rows(); ++row) {
        rows << HelpRow{section, heading, cellText(table, row, 0).split(QStringLiteral(" / ")),
                        cellText(table, row, 1)};
      }
      continue;
    }
    const QTextBlock block = it.currentBlock();
    const int level = block.blockFormat().headingLevel();
    if (level == 2) {
      section.clear();
      for (auto f = block.begin(); !f.atEnd() && section.isEmpty(); ++f) {
        const QStringList names = f.fragment().charFormat().anchorNames();
        if (!names.isEmpty()) section = names.first();
      }
      heading.clear();
    } else if (level == 3) {
      heading = block.text().simplified();
    }
  }
  return rows;
}

// The entries the help's section `section` leaves out or lists with other keys.
QStringList missingEntries(const QList<MenuEntry>& entries, const QList<HelpRow>& rows,
                           const QString& section) {
  QStringList missing;
  for (const MenuEntry& entry : entries) {
    const bool listed = std::any_of(rows.begin(), rows.end(), [&](const HelpRow& row) {
      return row.section == section && row.heading == entry.menu &&
             row.names.contains(entry.text) && row.second == entry.keys;
    });
    if (!listed) {
      missing << QStringLiteral("%1 > %2 [%3]").arg(entry.menu, entry.text, entry.keys);
    }
  }
  return missing;
}

// The plain text of a page's section: from the level-2 heading whose anchor
// is `section` up to the next level-2 heading; empty when there is none.
QString sectionText(const QTextDocument& document, const QString& section) {
  QString text;
  bool inside = false;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().headingLevel() == 2) {
      bool named = false;
      for (auto f = block.begin(); !f.atEnd(); ++f) {
        named = named || f.fragment().charFormat().anchorNames().contains(section);
      }
      if (inside && !named) break;
      inside = named;
    }
    if (inside) text += block.text() + QLatin1Char('\n');
  }
  return text.simplified();
}

// The help window once it is the active window.
HelpWindow* activeHelp(Harness& harness) {
  HelpWindow* help = harness.window->help().window();
  if (!help || !QTest::qWaitForWindowExposed(help)) return nullptr;
  return help;
}

int helpWindowCount() {
  int count = 0;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    count += qobject_cast<HelpWindow*>(widget) != nullptr && widget->isVisible();
  }
  return count;
}

// The viewport point of the middle of the first link to `href`, scrolled into view.
QPoint linkPoint(QTextBrowser* browser, const QString& href) {
  int position = -1;
  forEachFragment(*browser->document(), [&](const QTextFragment& fragment) {
    if (position < 0 && fragment.charFormat().anchorHref() == href) {
      position = fragment.position() + fragment.length() / 2;
    }
  });
  if (position < 0) return {-1, -1};
  QTextCursor cursor(browser->document());
  cursor.setPosition(position);
  browser->setTextCursor(cursor);
  browser->ensureCursorVisible();
  return browser->cursorRect(cursor).center();
}

void clickLink(QTextBrowser* browser, const QString& href) {
  const QPoint point = linkPoint(browser, href);
  QVERIFY2(point.x() >= 0, qPrintable(href));
  QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, point);
}

void clickHelpItem(Harness& harness) {
  QAction* item = harness.item(&Actions::help);
  QVERIFY(item);
  QMenu* menu = nullptr;
  for (QObject* object : item->associatedObjects()) {
    if (auto* m = qobject_cast<QMenu*>(object)) menu = m;
  }
  QVERIFY(menu);
  QMenuBar* bar = harness.window->menuBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
  QTRY_VERIFY(menu->isVisible());
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

}  // namespace

class HelpTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void opensOnTheContents_data();
  void opensOnTheContents();
  void secondRequestRaisesTheSameWindow();
  void closingTheHelpLeavesTheGame();
  void linksBackForwardAndHome();
  void otherAddressesAreNotFollowed();
  void everyLinkReachesAPageAndAnchor();
  void everyPictureLoads();
  void everyMenuItemIsListedWithItsKeys();
  void everyOptionIsListedWithItsDefault();
  void priceTableShowsWhatPlayPays();
  void everyKindOfPlayerIsDescribed();
  void theAidsAreExplainedWhereAPlayerLooks_data();
  void theAidsAreExplainedWhereAPlayerLooks();
  void closingTheGameEndsTheProgramWhileHelpIsOpen();
};

void HelpTest::opensOnTheContents_data() {
  QTest::addColumn<bool>("byKey");
  QTest::newRow("F1") << true;
  QTest::newRow("Help menu item") << false;
}

void HelpTest::opensOnTheContents() {
  QFETCH(bool, byKey);
  Harness harness;
  QVERIFY(!harness.window->help().isOpen());
  if (byKey) {
    QTest::keyClick(harness.window.get(), Qt::Key_F1);
  } else {
    clickHelpItem(harness);
  }
  HelpWindow* help = activeHelp(harness);
  QVERIFY(help);
  QVERIFY(help->isWindow());
  QVERIFY(!help->isModal());
  QCOMPARE(help->browser()->source(), HelpWindow::contentsPage());
  QCOMPARE(help->browser()->documentTitle(), QStringLiteral("Ardovance Help"));
  QCOMPARE(firstHeading(*help->browser()->document()), QStringLiteral("Ardovance Help"));
  QTRY_COMPARE(QApplication::activeWindow(), help);
  // Not a dialog over the game: the game's window still takes input.
  QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void HelpTest::secondRequestRaisesTheSameWindow() {
  Harness harness;
  QTest::keyClick(harness.window.get(), Qt::Key_F1);
  HelpWindow* help = activeHelp(harness);
  QVERIFY(help);
  help->browser()->setSource(pageUrl(QStringLiteral("rules.html")));
  help->showMinimized();

  harness.window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(harness.window.get()));
  QTest::keyClick(harness.window.get(), Qt::Key_F1);
  QTRY_COMPARE(QApplication::activeWindow(), help);
  QCOMPARE(harness.window->help().window(), help);
  QCOMPARE(helpWindowCount(), 1);
  QVERIFY(!help->isMinimized());
  // Brought forward as it was, on the page being read.
  QCOMPARE(help->browser()->source(), pageUrl(QStringLiteral("rules.html")));
}

void HelpTest::closingTheHelpLeavesTheGame() {
  Harness harness;
  FixtureGame fixture({human("Ann"), human("Ben")}, GameOptions{}, 5);
  QTemporaryDir dir;
  QVERIFY(harness.open(fixture.save(dir, QStringLiteral("game.ard"))));
  const QString before = QString::fromStdString(savedGameText(harness.state()));

  QTest::keyClick(harness.window.get(), Qt::Key_F1);
  QPointer<HelpWindow> help = activeHelp(harness);
  QVERIFY(help);
  QTest::keyClick(help.data(), Qt::Key_Escape);
  QTRY_VERIFY(help.isNull());
  QVERIFY(!harness.window->help().isOpen());
  QVERIFY(harness.window->isVisible());
  QCOMPARE(harness.dialogs->messages.size(), std::size_t{0});
  QCOMPARE(QString::fromStdString(savedGameText(harness.state())), before);

  // A fresh window, on the contents again.
  harness.window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(harness.window.get()));
  QTest::keyClick(harness.window.get(), Qt::Key_F1);
  HelpWindow* again = activeHelp(harness);
  QVERIFY(again);
  QCOMPARE(again->browser()->source(), HelpWindow::contentsPage());
}

void HelpTest::linksBackForwardAndHome() {
  Harness harness;
  QTest::keyClick(harness.window.get(), Qt::Key_F1);
  HelpWindow* help = activeHelp(harness);
  QVERIFY(help);
  QTextBrowser* browser = help->browser();
  QVERIFY(!help->backAction()->isEnabled());

  // Another page, at an anchor far down it.
  clickLink(browser, QStringLiteral("play.html#newgame"));
  QTRY_COMPARE(browser->source(), pageUrl(QStringLiteral("play.html#newgame")));
  QVERIFY(browser->verticalScrollBar()->value() > 0);
  QVERIFY(help->backAction()->isEnabled());

  // An anchor of the same page.
  clickLink(browser, QStringLiteral("#trading"));
  QTRY_COMPARE(browser->source(), pageUrl(QStringLiteral("play.html#trading")));

  QTest::keyClick(help, Qt::Key_Left, Qt::AltModifier);
  QCOMPARE(browser->source(), pageUrl(QStringLiteral("play.html#newgame")));
  QTest::keyClick(help, Qt::Key_Left, Qt::AltModifier);
  QCOMPARE(browser->source(), HelpWindow::contentsPage());
  QVERIFY(!help->backAction()->isEnabled());
  QTest::keyClick(help, Qt::Key_Right, Qt::AltModifier);
  QCOMPARE(browser->source(), pageUrl(QStringLiteral("play.html#newgame")));

  // The toolbar's buttons do the same as the keys.
  auto* tools = help->findChild<QToolBar*>(QStringLiteral("navigation"));
  QVERIFY(tools);
  QTest::mouseClick(tools->widgetForAction(help->forwardAction()), Qt::LeftButton);
  QCOMPARE(browser->source(), pageUrl(QStringLiteral("play.html#trading")));
  QVERIFY(!help->forwardAction()->isEnabled());
  QTest::mouseClick(tools->widgetForAction(help->homeAction()), Qt::LeftButton);
  QCOMPARE(browser->source(), HelpWindow::contentsPage());
  QTest::mouseClick(tools->widgetForAction(help->backAction()), Qt::LeftButton);
  QCOMPARE(browser->source(), pageUrl(QStringLiteral("play.html#trading")));
  QTest::keyClick(help, Qt::Key_Home, Qt::AltModifier);
  QCOMPARE(browser->source(), HelpWindow::contentsPage());

  // From the keyboard alone: Tab reaches the first link, Return follows it.
  browser->setFocus();
  QTest::keyClick(browser, Qt::Key_Tab);
  QTest::keyClick(browser, Qt::Key_Return);
  QTRY_COMPARE(browser->source(), pageUrl(QStringLiteral("play.html")));
}

void HelpTest::otherAddressesAreNotFollowed() {
  HelpWindow help;
  help.show();
  QVERIFY(QTest::qWaitForWindowExposed(&help));
  QTextBrowser* browser = help.browser();
  const QString page = QStringLiteral("<p><a href=\"https://example.org/x\">away</a></p>");
  browser->setHtml(page);
  clickLink(browser, QStringLiteral("https://example.org/x"));
  QCOMPARE(browser->source(), HelpWindow::contentsPage());
  QCOMPARE(browser->toPlainText(), QStringLiteral("away"));
  QVERIFY(!help.backAction()->isEnabled());
  QVERIFY(help.statusBar()->currentMessage().contains(QStringLiteral("https://example.org/x")));
}

void HelpTest::everyLinkReachesAPageAndAnchor() {
  const QStringList pages = helpPages();
  QVERIFY(pages.contains(QStringLiteral("index.html")));
  QStringList broken;
  std::set<QString> linkedPages = {QStringLiteral("index.html")};
  for (const QString& page : pages) {
    const auto document = loadPage(page);
    QVERIFY(document);
    for (const QString& href : linksOf(*document)) {
      const QUrl target = pageUrl(page).resolved(QUrl(href));
      if (isExternal(target)) continue;
      const QString path = resourcePath(target);
      const auto targetDocument = target.scheme() == QLatin1String("qrc") && QFile::exists(path)
                                      ? loadPage(QFileInfo(path).fileName())
                                      : nullptr;
      if (!targetDocument) {
        broken << page + QStringLiteral(": ") + href;
        continue;
      }
      linkedPages.insert(QFileInfo(path).fileName());
      if (target.hasFragment() && !anchorNames(*targetDocument).count(target.fragment())) {
        broken << page + QStringLiteral(": ") + href + QStringLiteral(" (no such anchor)");
      }
    }
  }
  QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QStringLiteral("; "))));
  // No page is out of reach of the others.
  for (const QString& page : pages) QVERIFY2(linkedPages.count(page), qPrintable(page));
}

void HelpTest::everyPictureLoads() {
  int pictures = 0;
  for (const QString& page : helpPages()) {
    const auto document = loadPage(page);
    QVERIFY(document);
    QStringList bad;
    forEachFragment(*document, [&](const QTextFragment& fragment) {
      const QTextImageFormat format = fragment.charFormat().toImageFormat();
      if (!format.isValid()) return;
      ++pictures;
      const QUrl url = pageUrl(page).resolved(QUrl(format.name()));
      const QImage image(resourcePath(url));
      if (image.isNull()) {
        bad << format.name();
      } else if (url.path().endsWith(QLatin1String(".png")) && format.width() > 0 &&
                 QSize(qRound(format.width()), qRound(format.height())) != image.size()) {
        // A screenshot shown at another size than it was taken is blurred.
        bad << format.name() + QStringLiteral(" (size)");
      }
    });
    QVERIFY2(bad.isEmpty(), qPrintable(page + QStringLiteral(": ") + bad.join(QLatin1Char(' '))));
  }
  QVERIFY(pictures > 0);
}

void HelpTest::everyMenuItemIsListedWithItsKeys() {
  Harness harness;
  const auto document = loadPage(QStringLiteral("menus.html"));
  QVERIFY(document);
  const QList<HelpRow> rows = tableRows(*document);
  QMenuBar* bar = harness.window->menuBar();

  const QList<MenuEntry> mainEntries = shownMenuEntries(bar);
  QVERIFY(!mainEntries.isEmpty());
  QStringList missing = missingEntries(mainEntries, rows, QStringLiteral("main"));
  QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral("; "))));

  // The menus of a computer's turn, applied by the window's own Menus.
  GameState computerToMove = harness.state();
  computerToMove.noGame = false;
  computerToMove.current().isComputer = true;
  harness.window->menus()->apply(computerToMove, false);
  QVERIFY(harness.window->menus()->computerMenuShown());
  const QList<MenuEntry> computerEntries = shownMenuEntries(bar);
  QVERIFY(!computerEntries.isEmpty());
  missing = missingEntries(computerEntries, rows, QStringLiteral("computer"));
  QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral("; "))));
}

// The Options dialog's own texts and the values it opens with by default.
void HelpTest::everyOptionIsListedWithItsDefault() {
  const auto document = loadPage(QStringLiteral("options.html"));
  QVERIFY(document);
  const QList<HelpRow> rows = tableRows(*document);
  OptionsDialog dialog{GameOptions{}};
  const auto* grid = dialog.findChild<QGridLayout*>();
  QVERIFY(grid);
  // The number box on the same line of the grid as `widget`, if any.
  auto numberBeside = [&](QWidget* widget) -> QString {
    const int index = grid->indexOf(widget);
    if (index < 0) return {};
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    const QLayoutItem* item = grid->itemAtPosition(row, column + 1);
    const auto* box = item ? qobject_cast<QLineEdit*>(item->widget()) : nullptr;
    return box ? box->text() : QString();
  };
  QList<QPair<QString, QString>> settings;  // text, default as the help words it
  for (QLabel* label : dialog.findChildren<QLabel*>()) {
    settings.append({label->text(), numberBeside(label)});
  }
  for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
    QString shown = box->isChecked() ? QStringLiteral("ticked") : QStringLiteral("not ticked");
    const QString number = numberBeside(box);
    if (!number.isEmpty()) shown += QStringLiteral(", ") + number;
    settings.append({withoutMnemonic(box->text()), shown});
  }
  QVERIFY(!settings.isEmpty());
  QStringList missing;
  for (const auto& [text, shown] : settings) {
    const bool listed = std::any_of(rows.begin(), rows.end(), [&](const HelpRow& row) {
      return row.section == QLatin1String("options") && row.names.contains(text) &&
             row.second == shown;
    });
    if (!listed) missing << text + QStringLiteral(" [") + shown + QLatin1Char(']');
  }
  QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral("; "))));
}

// The rules page's table of prices, dividends and bonuses by size, against
// the engine's own figures: each shown with at least two decimals (money is
// paid to the cent and beyond) and equal to the engine's value rounded to
// the decimals shown.
void HelpTest::priceTableShowsWhatPlayPays() {
  const auto document = loadPage(QStringLiteral("rules.html"));
  QVERIFY(document);
  // The table of the section on growth and prices.
  QTextTable* table = nullptr;
  bool inGrowth = false;
  for (auto it = document->rootFrame()->begin(); !it.atEnd() && !table; ++it) {
    if (auto* frame = qobject_cast<QTextTable*>(it.currentFrame())) {
      if (inGrowth) table = frame;
      continue;
    }
    const QTextBlock block = it.currentBlock();
    if (block.blockFormat().headingLevel() != 2) continue;
    inGrowth = false;
    for (auto f = block.begin(); !f.atEnd(); ++f) {
      inGrowth =
          inGrowth || f.fragment().charFormat().anchorNames().contains(QStringLiteral("growth"));
    }
  }
  QVERIFY(table);
  QCOMPARE(table->columns(), 10);
  QVERIFY(table->rows() > 3);
  const int tierCompanies[] = {1, 3, 6};  // one company of each tier
  QStringList wrong;
  for (int row = 2; row < table->rows(); ++row) {
    const int size = cellText(table, row, 0).section(QLatin1Char(' '), 0, 0).toInt();
    QVERIFY(size >= 2);
    for (int tier = 0; tier < 3; ++tier) {
      GameState state;
      state.companies[tierCompanies[tier]].price = priceForSize(tierCompanies[tier], size);
      const double figures[] = {priceForSize(tierCompanies[tier], size),
                                dividendForSize(tierCompanies[tier], size),
                                mergerBonus(state, tierCompanies[tier])};
      for (int i = 0; i < 3; ++i) {
        const QString shown = cellText(table, row, 1 + 3 * tier + i);
        const qsizetype point = shown.indexOf(QLatin1Char('.'));
        const qsizetype decimals = point < 0 ? 0 : shown.size() - point - 1;
        bool ok = false;
        const double value = shown.toDouble(&ok);
        if (!ok || decimals < 2 ||
            std::abs(value - figures[i]) > 0.5 * std::pow(10.0, -decimals) + 1e-9) {
          wrong << QStringLiteral("size %1 tier %2 column %3: %4 for %5")
                       .arg(size)
                       .arg(tier + 1)
                       .arg(i + 1)
                       .arg(shown)
                       .arg(figures[i], 0, 'f', 4);
        }
      }
    }
  }
  QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

// Last: it runs the application's own loop until the program would end.
void HelpTest::closingTheGameEndsTheProgramWhileHelpIsOpen() {
  Harness harness;
  QTest::keyClick(harness.window.get(), Qt::Key_F1);
  HelpWindow* help = activeHelp(harness);
  QVERIFY(help);
  QTimer::singleShot(0, harness.window.get(), &QWidget::close);
  // Should the program not end, the loop stops with a failure instead of hanging.
  QTimer stuck;
  stuck.setSingleShot(true);
  QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  stuck.start(10000);
  QCOMPARE(QApplication::exec(), 0);
}

// Every kind the New Game window offers is named where the window is told
// of, and has a section of its own among the computer players.
void HelpTest::everyKindOfPlayerIsDescribed() {
  const auto options = loadPage(QStringLiteral("options.html"));
  const auto computers = loadPage(QStringLiteral("computers.html"));
  QVERIFY(options && computers);
  const QString newGame = sectionText(*options, QStringLiteral("players"));
  QVERIFY(!newGame.isEmpty());
  NewGameDialog dialog{Roster{}};
  QStringList kinds;
  for (const QRadioButton* button : dialog.findChildren<QRadioButton*>()) {
    const QString kind = withoutMnemonic(button->text());
    if (!kinds.contains(kind)) kinds << kind;
  }
  QVERIFY(kinds.contains(QStringLiteral("Expert")));
  QStringList missing;
  for (const QString& kind : kinds) {
    if (!newGame.contains(kind)) missing << QStringLiteral("New Game: ") + kind;
  }
  for (const QString& kind :
       {QStringLiteral("Dumb"), QStringLiteral("Smart"), QStringLiteral("Expert")}) {
    const QString text = sectionText(*computers, kind.toLower());
    if (!text.contains(kind)) missing << QStringLiteral("computers.html#") + kind.toLower();
  }
  QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral("; "))));
  // The Expert's strength and its moment of thought are what a player asks about.
  const QString expert = sectionText(*computers, QStringLiteral("expert"));
  QVERIFY(expert.contains(QStringLiteral("Smart")));
  QVERIFY(expert.contains(QStringLiteral("%")));
  QVERIFY(expert.contains(QStringLiteral("moment")));
}

// How to play has a section on what helps a player, naming each aid by its
// menu item, with a link from the contents.
void HelpTest::theAidsAreExplainedWhereAPlayerLooks_data() {
  QTest::addColumn<QString>("item");
  QTest::newRow("Hint") << QStringLiteral("Hint");
  QTest::newRow("Play the Hint") << QStringLiteral("Play the Hint");
  QTest::newRow("Undo") << QStringLiteral("Undo");
  QTest::newRow("Standings") << QStringLiteral("Standings");
  QTest::newRow("Statistics") << QStringLiteral("Statistics");
  QTest::newRow("Decision Aids") << QStringLiteral("Decision Aids");
}

void HelpTest::theAidsAreExplainedWhereAPlayerLooks() {
  QFETCH(QString, item);
  const auto play = loadPage(QStringLiteral("play.html"));
  const auto contents = loadPage(QStringLiteral("index.html"));
  QVERIFY(play && contents);
  QVERIFY(linksOf(*contents).contains(QStringLiteral("play.html#aids")));
  const QString aids = sectionText(*play, QStringLiteral("aids"));
  QVERIFY2(aids.contains(item), qPrintable(item));
}

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const ScratchSettings settings;
  HelpTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "help_test.moc"
