// The graph window read back by pixel probes. Probes name points in the
// chart's own space: 5000 x 5000 with the origin at the bottom left.
#include "ui/graph_window.h"

#include <QAccessible>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <map>

#include "info_tests.h"
#include "ui/artwork.h"
#include "ui/contrast.h"

using namespace ardovance;
using ardovance::ui::Artwork;
using ardovance::ui::contrastRatio;
using ardovance::ui::GraphMode;
using ardovance::ui::GraphWindow;
using ardovance::ui::GraphWindowHost;

namespace {

GameState playersHolding(int playerCount) {
  GameState s;
  s.noGame = false;
  s.playerCount = playerCount;
  for (int p = 1; p <= maxPlayers; ++p) s.players[p].name = "Player" + std::to_string(p);
  return s;
}

// Imperial: 10 held by player 1 and 30 by player 2; Cube held by nobody;
// American: 5 held by player 3.
GameState mixedHoldings() {
  GameState s = playersHolding(3);
  s.players[1].shares[1] = 10;
  s.players[2].shares[1] = 30;
  s.players[3].shares[3] = 5;
  return s;
}

struct Chart {
  QImage image;

  QPoint device(double x, double y) const {
    return QPoint(int(x * image.width() / 5000.0),
                  int(image.height() - y * image.height() / 5000.0));
  }
  QRgb at(double x, double y) const { return image.pixel(device(x, y)); }
  // Device pixels of a logical rectangle given by left, top, right, bottom.
  QRect area(double left, double top, double right, double bottom) const {
    return QRect(device(left, top), device(right, bottom) - QPoint(1, 1));
  }
};

Chart grabChart(GraphWindow& window) {
  return Chart{window.chart()->grab().toImage().convertToFormat(QImage::Format_RGB32)};
}

// Whether a pixel is `ink` drawn over white, at least half covered, as
// smoothed text leaves it.
bool isInk(QRgb pixel, const QColor& ink) {
  const int channels[3][2] = {
      {qRed(pixel), ink.red()}, {qGreen(pixel), ink.green()}, {qBlue(pixel), ink.blue()}};
  double coverage = -1;
  for (const auto& [seen, wanted] : channels) {
    if (wanted < 200) {
      const double a = (255.0 - seen) / (255.0 - wanted);
      coverage = std::max(coverage, a);
    }
  }
  if (coverage < 0.5) return false;
  for (const auto& [seen, wanted] : channels) {
    const double expected = 255 - coverage * (255 - wanted);
    if (std::abs(seen - expected) > 40) return false;
  }
  return true;
}

bool isDark(QRgb pixel) { return qGray(pixel) < 128; }
bool isWhite(QRgb pixel) { return qRed(pixel) > 240 && qGreen(pixel) > 240 && qBlue(pixel) > 240; }

template <typename Test>
int countPixels(const Chart& chart, const QRect& area, Test test) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (test(chart.image.pixel(x, y))) ++count;
    }
  }
  return count;
}

// Whether a black line crosses the point, allowing for rounding.
bool lineNear(const Chart& chart, double x, double y) {
  const QPoint p = chart.device(x, y);
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      if (chart.image.rect().contains(p + QPoint(dx, dy)) &&
          chart.image.pixel(p + QPoint(dx, dy)) == qRgb(0, 0, 0)) {
        return true;
      }
    }
  }
  return false;
}

bool exactly(QRgb pixel, const QColor& colour) { return pixel == colour.rgb(); }

// Mean device x of a player's legend ink, in logical units, and its extent.
struct Ink {
  int count = 0;
  double centre = 0;
  double left = 1e9;
  double right = -1e9;
};

Ink legendInk(const Chart& chart, int player) {
  const QRect box = chart.area(150, 500, 4850, 100);
  Ink ink;
  double sum = 0;
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) {
      if (!isInk(chart.image.pixel(x, y), GraphWindow::playerColour(player))) continue;
      const double logical = (x + 0.5) * 5000.0 / chart.image.width();
      ++ink.count;
      sum += logical;
      ink.left = std::min(ink.left, logical);
      ink.right = std::max(ink.right, logical);
    }
  }
  if (ink.count > 0) ink.centre = sum / ink.count;
  return ink;
}

// The most frequent colour of an area: the background its text sits on.
QRgb commonest(const Chart& chart, const QRect& area) {
  std::map<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) ++counts[chart.image.pixel(x, y)];
  }
  return std::max_element(counts.begin(), counts.end(),
                          [](const auto& a, const auto& b) { return a.second < b.second; })
      ->first;
}

// The best contrast any pixel of an area makes with the area's background:
// that of its text's fully covered pixels.
double textContrast(const Chart& chart, const QRect& area) {
  const QColor background = QColor(commonest(chart, area));
  double best = 1;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      best = std::max(best, contrastRatio(QColor(chart.image.pixel(x, y)), background));
    }
  }
  return best;
}

// Picks a mode from the Options menu with the mouse, as a user would.
void chooseMode(GraphWindow& window, const char* name) {
  QMenuBar* bar = window.menuBar();
  QMenu* options = bar->findChild<QMenu*>();
  QVERIFY(options);
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(options->menuAction()).center());
  QTRY_VERIFY(options->isVisible());
  QAction* item = window.findChild<QAction*>(QString::fromLatin1(name));
  QVERIFY(item);
  QTest::mouseClick(options, Qt::LeftButton, {}, options->actionGeometry(item).center());
  QTRY_VERIFY(!options->isVisible());
}

bool checked(GraphWindow& window, const char* name) {
  auto* action = window.findChild<QAction*>(QString::fromLatin1(name));
  return action && action->isChecked();
}

GraphWindow* openGraph(GraphWindowHost& host, const GameState& state, QSize size = {900, 700}) {
  host.showOrRaise(state);
  GraphWindow* window = host.window();
  if (!window) return nullptr;
  window->resize(size);
  if (!QTest::qWaitForWindowActive(window)) return nullptr;
  QApplication::processEvents();
  return window;
}

}  // namespace

void GraphWindowTest::opensAsItsOwnWindow() {
  GraphWindowHost host;
  QVERIFY(!host.isOpen());
  host.showOrRaise(playersHolding(2));
  GraphWindow* window = host.window();
  QVERIFY(window);
  QVERIFY(QTest::qWaitForWindowExposed(window));
  QVERIFY(window->isWindow());
  QCOMPARE(window->parentWidget(), nullptr);
  QCOMPARE(window->windowTitle(), QStringLiteral("Shares Held, by Company"));
  QCOMPARE(window->pos(), QPoint(50, 50));
  QCOMPARE(window->size(), QSize(500, 375));
  // The shares icon, not the program's.
  const QImage icon = window->windowIcon().pixmap(32).toImage();
  QVERIFY(!icon.isNull());
  QCOMPARE(icon, Artwork::sharesIcon().pixmap(32).toImage());
  QVERIFY(icon != Artwork::appIcon().pixmap(32).toImage());
  QMenu* options = window->menuBar()->findChild<QMenu*>();
  QVERIFY(options);
  QCOMPARE(options->title(), QStringLiteral("&Options"));
  QStringList items;
  for (QAction* action : options->actions()) items << action->text();
  QCOMPARE(items, (QStringList{"&Percentages", "&Totals"}));
  QVERIFY(!checked(*window, "percentagesItem"));
  QVERIFY(checked(*window, "totalsItem"));

  // The menu is reached from the keyboard too.
  QTest::keyClick(window, Qt::Key_O, Qt::AltModifier);
  QTRY_VERIFY(options->isVisible());
  QTest::keyClick(options, Qt::Key_P);
  QTRY_VERIFY(!options->isVisible());
  QCOMPARE(host.mode(), GraphMode::Percentages);
  QVERIFY(checked(*window, "percentagesItem"));
  QVERIFY(!checked(*window, "totalsItem"));

  // A second Show Graph brings the same window forward.
  host.showOrRaise(playersHolding(2));
  QCOMPARE(host.window(), window);
  const QWidgetList windows = QApplication::topLevelWidgets();
  QCOMPARE(std::count_if(windows.begin(), windows.end(),
                         [](QWidget* w) { return qobject_cast<GraphWindow*>(w) != nullptr; }),
           1);
}

void GraphWindowTest::noSharesShowFrameAndLegendOnly() {
  GraphWindowHost host;
  GraphWindow* window = openGraph(host, playersHolding(3));
  QVERIFY(window);
  const Chart chart = grabChart(*window);

  // Full-scale, half-scale, base line and axis.
  QVERIFY(lineNear(chart, 2500, 4750));
  QVERIFY(lineNear(chart, 2500, 2875));
  QVERIFY(lineNear(chart, 2500, 1000));
  QVERIFY(lineNear(chart, 450, 3500));
  QVERIFY(lineNear(chart, 150, 300));   // legend box, left edge
  QVERIFY(lineNear(chart, 4850, 300));  // and right edge
  QVERIFY(!lineNear(chart, 2500, 3800));

  // No bars, no company labels, no scale label.
  const QRect bars = chart.area(560, 4700, 4480, 1020);
  for (int p = 1; p <= maxPlayers; ++p) {
    const QColor colour = GraphWindow::playerColour(p);
    QCOMPARE(countPixels(chart, bars, [&](QRgb px) { return exactly(px, colour); }), 0);
  }
  QCOMPARE(countPixels(chart, chart.area(520, 980, 4600, 520), isDark), 0);
  QCOMPARE(countPixels(chart, chart.area(20, 4740, 430, 4250), isDark), 0);

  // The legend names the three players in their colours, and nobody else.
  for (int p = 1; p <= 3; ++p)
    QVERIFY2(legendInk(chart, p).count > 0, qPrintable(QString::number(p)));
  for (int p = 4; p <= 6; ++p) QCOMPARE(legendInk(chart, p).count, 0);
}

void GraphWindowTest::percentagesLeaveAnUnheldCompanyEmpty() {
  GraphWindowHost host;
  GraphWindow* window = openGraph(host, mixedHoldings());
  QVERIFY(window);
  chooseMode(*window, "percentagesItem");
  QCOMPARE(host.mode(), GraphMode::Percentages);
  QVERIFY(checked(*window, "percentagesItem"));
  QVERIFY(!checked(*window, "totalsItem"));
  QTest::qWait(20);
  const Chart chart = grabChart(*window);

  const QColor blue = GraphWindow::playerColour(1);
  const QColor green = GraphWindow::playerColour(2);
  const QColor red = GraphWindow::playerColour(3);
  // Imperial: a quarter blue at the bottom, the rest green to the top.
  const double imperial = 550 + 225;
  QVERIFY(exactly(chart.at(imperial, 1200), blue));
  QVERIFY(exactly(chart.at(imperial, 1800), blue));
  QVERIFY(exactly(chart.at(imperial, 2100), green));
  QVERIFY(exactly(chart.at(imperial, 4700), green));
  // Cube, held by nobody: no bar at all.
  const double cube = 1050 + 225;
  QCOMPARE(countPixels(chart, chart.area(cube - 200, 4700, cube + 200, 1020),
                       [](QRgb px) { return !isWhite(px); }),
           countPixels(chart, chart.area(cube - 200, 2900, cube + 200, 2850),
                       [](QRgb px) { return !isWhite(px); }));
  // American, held by one player: full height in that player's colour.
  const double american = 1550 + 225;
  QVERIFY(exactly(chart.at(american, 1100), red));
  QVERIFY(exactly(chart.at(american, 4700), red));
  // Every company is labelled, the unheld one too, and the scale is shown.
  for (int i = 0; i < companyCount; ++i) {
    const double x = 550 + 500 * i;
    QVERIFY2(countPixels(chart, chart.area(x, 950, x + 450, 520), isDark) > 0,
             qPrintable(GraphWindow::companyLabel(i + 1)));
  }
  QVERIFY(countPixels(chart, chart.area(20, 4740, 430, 4250), isDark) > 0);
}

void GraphWindowTest::totalsScaleToTheMostHeldCompany() {
  GraphWindowHost host;
  GraphWindow* window = openGraph(host, mixedHoldings());
  QVERIFY(window);
  QCOMPARE(host.mode(), GraphMode::Totals);
  const Chart chart = grabChart(*window);

  const QColor green = GraphWindow::playerColour(2);
  const QColor red = GraphWindow::playerColour(3);
  // Imperial, 40 shares, is the largest: it reaches the full-scale line.
  QVERIFY(exactly(chart.at(775, 4700), green));
  // American's 5 shares are an eighth of the bar: up to 1000 + 3750 / 8.
  QVERIFY(exactly(chart.at(1775, 1300), red));
  QVERIFY(isWhite(chart.at(1775, 1700)));
  // Cube, held by nobody, shows nothing above the base line.
  QVERIFY(isWhite(chart.at(1275, 1200)));
  QVERIFY(isWhite(chart.at(1275, 4700)));

  // The scale label is the largest total: it differs from the Percentages
  // label, and changes when the largest total changes.
  const QRect scale = chart.area(20, 4740, 430, 4250);
  const QImage totals40 = chart.image.copy(scale);
  QVERIFY(countPixels(chart, scale, isDark) > 0);
  chooseMode(*window, "percentagesItem");
  QTest::qWait(20);
  QVERIFY(grabChart(*window).image.copy(scale) != totals40);
  chooseMode(*window, "totalsItem");
  QTest::qWait(20);
  QCOMPARE(grabChart(*window).image.copy(scale), totals40);
  GameState more = mixedHoldings();
  more.players[1].shares[1] = 20;
  host.refresh(more);
  QTest::qWait(20);
  QVERIFY(grabChart(*window).image.copy(scale) != totals40);
}

void GraphWindowTest::legendSlotsDivideTheBox_data() {
  QTest::addColumn<int>("players");
  QTest::newRow("one player") << 1;
  QTest::newRow("six players") << 6;
}

void GraphWindowTest::legendSlotsDivideTheBox() {
  QFETCH(int, players);
  GameState s = playersHolding(players);
  // A name far wider than a sixth of the box.
  s.players[1].name = "Player With A Much Longer Name";
  GraphWindowHost host;
  // The ink is found over the white box: no backings.
  host.setMarksShown(false);
  GraphWindow* window = openGraph(host, s, {1000, 700});
  QVERIFY(window);
  const Chart chart = grabChart(*window);

  // Slots are whole characters wide, so together they fall short of the box
  // by less than a character each.
  std::vector<Ink> inks;
  for (int p = 1; p <= players; ++p) {
    inks.push_back(legendInk(chart, p));
    QVERIFY2(inks.back().count > 0, qPrintable(QString::number(p)));
  }
  const double share = 4500.0 / players;
  const double slot = players == 1 ? 2 * (inks[0].centre - 250)
                                   : (inks.back().centre - inks.front().centre) / (players - 1);
  QVERIFY2(slot > share * 0.8 && slot < share + 30, qPrintable(QString::number(slot)));
  for (int p = 1; p <= players; ++p) {
    // Each name is centred in its own slot and stays inside it.
    const Ink& ink = inks[p - 1];
    const double slotLeft = 250 + (p - 1) * slot;
    QVERIFY2(std::abs(ink.centre - (slotLeft + slot / 2)) < 30,
             qPrintable(QStringLiteral("player %1 centred at %2, slot %3 wide")
                            .arg(p)
                            .arg(ink.centre)
                            .arg(slot)));
    QVERIFY(ink.left >= slotLeft - 20);
    QVERIFY(ink.right <= slotLeft + slot + 20);
  }
  const Ink& first = inks.front();
  if (players == 1) {
    // The long name fits whole: far wider than a sixth of the box.
    QVERIFY(first.right - first.left > 4500.0 / 6 * 1.5);
  } else {
    // Cut to its sixth.
    QVERIFY(first.right - first.left <= slot + 20);
  }
}

void GraphWindowTest::modeIsKeptAfterClosingAndReopening() {
  GraphWindowHost host;
  GraphWindow* window = openGraph(host, mixedHoldings());
  QVERIFY(window);
  chooseMode(*window, "percentagesItem");
  QVERIFY(window->close());
  QTRY_VERIFY(!host.isOpen());
  QCOMPARE(host.mode(), GraphMode::Percentages);

  window = openGraph(host, mixedHoldings());
  QVERIFY(window);
  QVERIFY(checked(*window, "percentagesItem"));
  QVERIFY(!checked(*window, "totalsItem"));
  // Drawn as percentages: American's few shares fill the whole bar.
  QVERIFY(exactly(grabChart(*window).at(1775, 4700), GraphWindow::playerColour(3)));

  chooseMode(*window, "totalsItem");
  QVERIFY(window->close());
  QTRY_VERIFY(!host.isOpen());
  window = openGraph(host, mixedHoldings());
  QVERIFY(window);
  QVERIFY(!checked(*window, "percentagesItem"));
  QVERIFY(checked(*window, "totalsItem"));
  QVERIFY(isWhite(grabChart(*window).at(1775, 4700)));
}

void GraphWindowTest::refreshFollowsTheGameOnlyWhileOpen() {
  GraphWindowHost host;
  host.refresh(mixedHoldings());
  QVERIFY(!host.isOpen());

  GraphWindow* window = openGraph(host, playersHolding(3));
  QVERIFY(window);
  QVERIFY(isWhite(grabChart(*window).at(775, 4700)));
  host.refresh(mixedHoldings());
  QTest::qWait(20);
  QVERIFY(exactly(grabChart(*window).at(775, 4700), GraphWindow::playerColour(2)));
  QCOMPARE(window->data().playerCount, 3);
  QCOMPARE(window->data().shares[2][1], 30);
}

// Every text and line of the chart reads on a dark background: the scale,
// the company labels and the axes in the palette's text colour, and each
// player's name in the player's colour on whatever lies behind it.
// Each name's colour against the commonest colour inside its own ink's
// bounds: its backing where it has one, else the legend box.
void namesReadOnTheLegend(const Chart& chart, int players) {
  const QRect box = chart.area(150, 500, 4850, 100);
  for (int j = 1; j <= players; ++j) {
    const QColor colour = GraphWindow::playerColour(j);
    auto near = [&](QRgb pixel) {
      return std::abs(qRed(pixel) - colour.red()) < 24 &&
             std::abs(qGreen(pixel) - colour.green()) < 24 &&
             std::abs(qBlue(pixel) - colour.blue()) < 24;
    };
    QRect bounds;
    for (int y = box.top() + 2; y <= box.bottom() - 2; ++y) {
      for (int x = box.left() + 2; x <= box.right() - 2; ++x) {
        if (near(chart.image.pixel(x, y))) bounds |= QRect(x, y, 1, 1);
      }
    }
    QVERIFY2(!bounds.isEmpty(), qPrintable(QStringLiteral("no ink of player %1").arg(j)));
    const double contrast = contrastRatio(colour, QColor(commonest(chart, bounds)));
    QVERIFY2(contrast >= ardovance::ui::legibleContrast,
             qPrintable(QStringLiteral("player %1: %2").arg(j).arg(contrast)));
  }
}

void GraphWindowTest::legibleUnderADarkPalette() {
  GameState s = playersHolding(6);
  for (int j = 1; j <= 6; ++j) {
    for (int k = 1; k <= companyCount; ++k) s.players[j].shares[k] = j + k;
  }
  GraphWindowHost host;
  host.showOrRaise(s);
  GraphWindow* window = host.window();
  QVERIFY(window);
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
  dark.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
  dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
  dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
  window->setPalette(dark);
  window->resize(900, 700);
  QVERIFY(QTest::qWaitForWindowExposed(window));
  const Chart chart = grabChart(*window);
  const double readable = ardovance::ui::legibleContrast;

  const QColor background = QColor(commonest(chart, chart.image.rect()));
  QVERIFY(contrastRatio(background, Qt::black) < readable);
  QVERIFY2(textContrast(chart, chart.area(50, 4750, 450, 4250)) >= readable, "scale");
  for (int i = 1; i <= companyCount; ++i) {
    const double x = 550 + 500 * (i - 1);
    QVERIFY2(textContrast(chart, chart.area(x, 950, x + 450, 100)) >= readable,
             qPrintable(GraphWindow::companyLabel(i)));
  }
  const QPoint axis = chart.device(450, 3000);
  QVERIFY(textContrast(chart, QRect(axis - QPoint(3, 3), QSize(7, 7))) >= 3);

  namesReadOnTheLegend(chart, 6);
}

// Under the light palette the rules' colours stay; a name that does not read
// on the white legend gets a backing, and the bars of like colours (player 1
// blue, player 6 dark blue) differ by their hatching. Turned off, neither.
void GraphWindowTest::legibleAndDistinctUnderTheLightPalette() {
  GameState s = playersHolding(6);
  for (int j = 1; j <= 6; ++j) {
    for (int k = 1; k <= companyCount; ++k) s.players[j].shares[k] = 10;
  }
  GraphWindowHost host;
  host.showOrRaise(s);
  GraphWindow* window = host.window();
  QVERIFY(window);
  window->resize(900, 700);
  QVERIFY(QTest::qWaitForWindowExposed(window));
  Chart chart = grabChart(*window);
  namesReadOnTheLegend(chart, 6);
  if (QTest::currentTestFailed()) return;
  // Inside each bar segment, the pixels that are not its player's colour.
  auto foreign = [&](const Chart& shot, int player) {
    const double segment = (4750.0 - 1000.0) / 6;
    const QRect bar = shot.area(550 + 40, 1000 + segment * player - 40, 1000 - 40,
                                1000 + segment * (player - 1) + 40);
    int other = 0;
    for (int y = bar.top(); y <= bar.bottom(); ++y) {
      for (int x = bar.left(); x <= bar.right(); ++x) {
        other += shot.image.pixel(x, y) != GraphWindow::playerColour(player).rgb();
      }
    }
    return double(other) / (bar.width() * bar.height());
  };
  QCOMPARE(foreign(chart, 1), 0.0);
  QVERIFY2(foreign(chart, 6) > 0.1, qPrintable(QString::number(foreign(chart, 6))));
  QCOMPARE(QColor(chart.image.pixel(chart.device(600, 1000 + 3750.0 / 6 * 5.5))),
           GraphWindow::playerColour(6));

  host.setMarksShown(false);
  chart = grabChart(*window);
  QCOMPARE(foreign(chart, 6), 0.0);
}

// A screen reader finds the chart by Tab, named for what it shows, and reads
// every bar's figures in the mode shown; Escape closes the window.
void GraphWindowTest::chartReadsItsFiguresAndEscapeCloses() {
  GraphWindowHost host;
  GraphWindow* window = openGraph(host, mixedHoldings());
  QVERIFY(window);
  QVERIFY(window->chart()->focusPolicy() & Qt::TabFocus);
  QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(window->chart());
  QVERIFY(chart);
  QCOMPARE(chart->role(), QAccessible::Chart);
  const QString imperial = GraphWindow::companyLabel(1);
  const QString american = GraphWindow::companyLabel(3);
  struct Case {
    const char* item;
    QString name;
    QStringList figures;
  };
  const Case cases[] = {
      {"totalsItem",
       "Shares held, by company, in totals",
       {imperial + ": Player1 10, Player2 30", GraphWindow::companyLabel(2) + ": none held",
        american + ": Player3 5"}},
      {"percentagesItem",
       "Shares held, by company, in percentages",
       {imperial + ": Player1 25%, Player2 75%", american + ": Player3 100%"}},
  };
  for (const Case& c : cases) {
    chooseMode(*window, c.item);
    QCOMPARE(chart->text(QAccessible::Name), c.name);
    const QString figures = chart->text(QAccessible::Description);
    for (const QString& bar : c.figures) QVERIFY2(figures.contains(bar), qPrintable(figures));
  }

  window->chart()->setFocus();
  QTRY_VERIFY(window->chart()->hasFocus());
  QTest::keyClick(window->chart(), Qt::Key_Escape);
  QTRY_VERIFY(!host.isOpen());
}
