// How the window looks to someone who cannot rely on fine shades: the focus
// mark on the board, the hand and the ribbon, the first control of a dialog,
// and the board under a dark desktop palette.
#include <QApplication>
#include <QCryptographicHash>
#include <QPushButton>
#include <QStyleOption>
#include <QtTest>

#include "scratch_settings.h"
#include "ui/board_access.h"
#include "ui/contrast.h"
#include "ui/dialogs/options_dialog.h"
#include "ui/ribbon.h"
#include "window_fixture.h"

namespace ardovance::ui::testing {

namespace {

// A game well under way with a person to move: open companies, empty,
// unincorporated and company squares side by side.
QString midGame(const QTemporaryDir& dir) {
  FixtureGame fixture({smart("Cpu1"), smart("Cpu2"), dumb("Cpu3")}, GameOptions{}, 11);
  fixture.playTurns(60);
  fixture.humanToMove();
  return fixture.save(dir, QStringLiteral("mid.ard"));
}

QString checksum(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  QCryptographicHash hash(QCryptographicHash::Sha1);
  for (int y = 0; y < rgb.height(); ++y) {
    hash.addData(
        QByteArrayView(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 4));
  }
  return QString::fromLatin1(hash.result().toHex());
}

QImage viewShot(const Harness& harness) {
  return harness.board()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A dark desktop palette of the kind a dark theme sets.
QPalette darkPalette() {
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(45, 45, 48));
  dark.setColor(QPalette::WindowText, QColor(220, 220, 220));
  dark.setColor(QPalette::Base, QColor(30, 30, 30));
  dark.setColor(QPalette::AlternateBase, QColor(50, 50, 50));
  dark.setColor(QPalette::Text, QColor(220, 220, 220));
  dark.setColor(QPalette::Button, QColor(60, 60, 64));
  dark.setColor(QPalette::ButtonText, QColor(220, 220, 220));
  dark.setColor(QPalette::Light, QColor(90, 90, 95));
  dark.setColor(QPalette::Midlight, QColor(75, 75, 80));
  dark.setColor(QPalette::Mid, QColor(35, 35, 38));
  dark.setColor(QPalette::Dark, QColor(20, 20, 22));
  dark.setColor(QPalette::Shadow, QColor(0, 0, 0));
  dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
  dark.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
  return dark;
}

// The application's palette for the length of a test, put back after.
struct PaletteScope {
  QPalette saved = QApplication::palette();
  explicit PaletteScope(const QPalette& palette) { QApplication::setPalette(palette); }
  ~PaletteScope() { QApplication::setPalette(saved); }
};

// Tab pressed until `widget` has the focus, a dozen times at most.
bool tabTo(QWidget* widget) {
  for (int i = 0; i < 12; ++i) {
    QWidget* from = QApplication::focusWidget();
    if (from == widget) return true;
    if (from == nullptr) return false;
    QTest::keyClick(from, Qt::Key_Tab);
  }
  return QApplication::focusWidget() == widget;
}

double bestContrast(const std::vector<QRgb>& band, QRgb against) {
  double best = 1;
  for (const QRgb pixel : band)
    best = std::max(best, contrastRatio(QColor(pixel), QColor(against)));
  return best;
}

// The focus mark drawn at the edge of `rect` in `after` (and absent from
// `before`), crossed at several points of each side: the band of changed
// pixels from the edge inwards must hold a colour 3:1 from the pixel just
// outside it and one 3:1 from the pixel just inside it. Empty when it does.
QString markFaults(const QImage& before, const QImage& after, const QRect& rect) {
  QStringList faults;
  const int depth = std::max(2, std::min(rect.width(), rect.height()) / 4);
  struct Side {
    QPoint edge;   // the first point of the crossing, on the rect's edge
    QPoint step;   // inwards
    QPoint along;  // to the next crossing
    int length;
    const char* name;
  };
  const std::vector<Side> sides = {{rect.topLeft(), {1, 0}, {0, 1}, rect.height(), "left"},
                                   {rect.topRight(), {-1, 0}, {0, 1}, rect.height(), "right"},
                                   {rect.topLeft(), {0, 1}, {1, 0}, rect.width(), "top"},
                                   {rect.bottomLeft(), {0, -1}, {1, 0}, rect.width(), "bottom"}};
  const QRect image = after.rect();
  for (const Side& side : sides) {
    // Every crossing away from the corners, where the bands of two sides meet.
    for (int at = depth; at < side.length - depth; ++at) {
      const QPoint start = side.edge + side.along * at;
      std::vector<QRgb> band;
      // The mark: from the edge to the last changed pixel (a band may match
      // what it covers).
      int last = -1;
      for (int i = 0; i < depth; ++i) {
        const QPoint p = start + side.step * i;
        const bool changed = after.pixel(p) != before.pixel(p);
        if (changed) last = i;
      }
      if (last < 0) {
        faults << QStringLiteral("%1 side at %2: no mark").arg(QLatin1String(side.name)).arg(at);
        continue;
      }
      for (int i = 0; i <= last; ++i) band.push_back(after.pixel(start + side.step * i));
      const QPoint inside = start + side.step * (last + 1);
      const QPoint outside = start - side.step;
      const double in = bestContrast(band, after.pixel(inside));
      const double out = image.contains(outside) ? bestContrast(band, after.pixel(outside)) : 21;
      if (in < 3 || out < 3) {
        faults << QStringLiteral("%1 side at %2: %3 inside, %4 outside")
                      .arg(QLatin1String(side.name))
                      .arg(at)
                      .arg(in, 0, 'f', 2)
                      .arg(out, 0, 'f', 2);
      }
    }
  }
  return faults.join(QLatin1Char('\n'));
}

// The pixel of `rect` that reads best against `background`: the text's ink.
double inkContrast(const QImage& shot, const QRect& rect, const QColor& background) {
  double best = 1;
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x) {
      best = std::max(best, contrastRatio(QColor(shot.pixel(x, y)), background));
    }
  }
  return best;
}

bool allOf(const QImage& shot, const QRect& rect, QRgb colour) {
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x) {
      if (shot.pixel(x, y) != colour) return false;
    }
  }
  return true;
}

// A square of the board holding `wanted` (a company, empty or unincorporated).
std::optional<QPoint> squareOf(const GameState& s, bool (*wanted)(int code)) {
  for (int row = 0; row < s.options.rowCount; ++row) {
    for (int column = 0; column < s.options.columnCount; ++column) {
      if (wanted(s.code(column, row))) return QPoint(column, row);
    }
  }
  return std::nullopt;
}

// The mid-game open with no marks of new squares and no focus anywhere, so
// that the view shows only what every player sees.
bool openWithoutMarks(Harness& harness, const QTemporaryDir& dir) {
  harness.window->setMarksShown(false);
  if (!harness.open(midGame(dir))) return false;
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  harness.settle();
  QCoreApplication::processEvents();  // what the window shows follows
  return true;
}

}  // namespace

class LookTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void lightPaletteDrawsAsBefore();
  void focusMarkStandsOut_data();
  void focusMarkStandsOut();
  void firstTabShowsTheFocus();
  void dialogOpensWithItsFocusShown();
  void darkPaletteDrawsTheSurroundings();
};

void LookTest::lightPaletteDrawsAsBefore() {
  QTemporaryDir dir;
  Harness harness(QSize(800, 600));
  QVERIFY(openWithoutMarks(harness, dir));
  const QImage shot = viewShot(harness);
  QCOMPARE(checksum(shot), QStringLiteral("3f216383bbb8c4cdacac24d20e495aae76386416"));
}

void LookTest::focusMarkStandsOut_data() {
  QTest::addColumn<QString>("where");
  QTest::newRow("company square") << QStringLiteral("company");
  QTest::newRow("empty square") << QStringLiteral("empty");
  QTest::newRow("unincorporated square") << QStringLiteral("unincorporated");
  QTest::newRow("last square beside the panel") << QStringLiteral("corner");
  QTest::newRow("chit") << QStringLiteral("chit");
  QTest::newRow("End button") << QStringLiteral("button0");
  QTest::newRow("Buy/Sell button") << QStringLiteral("button2");
}

void LookTest::focusMarkStandsOut() {
  QFETCH(QString, where);
  QTemporaryDir dir;
  Harness harness;
  harness.window->setMarksShown(false);
  QVERIFY(harness.open(midGame(dir)));
  // Laid out as it stays: the rectangles are read once the window settled.
  harness.settle();
  QCoreApplication::processEvents();  // what the window shows follows
  BoardView* view = harness.board();
  const GameState& s = harness.state();
  QWidget* target = view->grid();
  QRect rect;
  std::optional<QPoint> square;
  if (where == QStringLiteral("company")) {
    square = squareOf(s, [](int code) { return isCompany(code); });
  } else if (where == QStringLiteral("empty")) {
    square = squareOf(s, [](int code) { return code == emptySquare; });
  } else if (where == QStringLiteral("unincorporated")) {
    square = squareOf(s, [](int code) { return code == unincorporated; });
  } else if (where == QStringLiteral("corner")) {
    square = QPoint(s.options.columnCount - 1, s.options.rowCount - 1);
  } else if (where == QStringLiteral("chit")) {
    target = view->hand();
    rect = harness.layout().handChitRect(1);
  } else {
    const auto which = static_cast<Ribbon::Button>(where.back().digitValue());
    target = view->ribbon()->button(which);
    rect = view->ribbon()->focusMarkRect(which).translated(view->ribbon()->pos());
  }
  if (square) {
    view->grid()->setCursor(square->x(), square->y());
    rect = harness.layout().squareRect(square->x(), square->y());
  }
  QVERIFY(!rect.isEmpty());
  // Reached by Tab, as a keyboard user does; then Tab on, to see the square
  // or button again without its mark.
  harness.settle();
  QCoreApplication::processEvents();  // what the window shows follows
  QVERIFY(QApplication::focusWidget() != nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QVERIFY(tabTo(target));
  harness.settle();
  QCoreApplication::processEvents();  // what the window shows follows
  const QImage after = viewShot(harness);
  QTest::keyClick(target, Qt::Key_Tab);
  harness.settle();
  QCoreApplication::processEvents();  // what the window shows follows
  QVERIFY(!target->hasFocus());
  const QImage before = viewShot(harness);
  QCOMPARE(markFaults(before, after, rect), QString());
}

// The window as it opens: the first Tab lands on a part of ours, and its
// mark is drawn at once.
void LookTest::firstTabShowsTheFocus() {
  QTemporaryDir dir;
  Harness harness;
  harness.window->setMarksShown(false);
  QVERIFY(harness.open(midGame(dir)));
  harness.settle();
  QCoreApplication::processEvents();  // what the window shows follows
  BoardView* view = harness.board();
  const QImage before = viewShot(harness);
  QWidget* from = QApplication::focusWidget();
  QTest::keyClick(from != nullptr ? from : harness.window.get(), Qt::Key_Tab);
  harness.settle();
  QCoreApplication::processEvents();  // what the window shows follows
  QWidget* focused = QApplication::focusWidget();
  QVERIFY(focused != nullptr);
  QRect rect;
  if (focused == view->grid()) {
    rect = harness.layout().squareRect(view->grid()->cursorColumn(), view->grid()->cursorRow());
  } else if (focused == view->hand()) {
    rect = harness.layout().handChitRect(view->hand()->focusedSlot());
  } else {
    QVERIFY2(focused->parentWidget() == view->ribbon(), focused->metaObject()->className());
    for (int i = 0; i < Ribbon::buttonCount; ++i) {
      const auto which = static_cast<Ribbon::Button>(i);
      if (view->ribbon()->button(which) == focused) {
        rect = view->ribbon()->focusMarkRect(which).translated(view->ribbon()->pos());
      }
    }
  }
  QCOMPARE(markFaults(before, viewShot(harness), rect), QString());
}

// The style draws the focus frame of the control a dialog opens on from
// the start, not only after a key.
void LookTest::dialogOpensWithItsFocusShown() {
  Harness harness;
  bool seen = false;
  QString fault;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      fault = QStringLiteral("no dialog");
      return;
    }
    // The offscreen platform activates no window by itself.
    QApplication::setActiveWindow(dialog);
    QTRY_VERIFY(dialog->focusWidget() != nullptr && dialog->focusWidget()->hasFocus());
    QStyleOption option;
    option.initFrom(dialog->focusWidget());
    seen = option.state.testFlag(QStyle::State_HasFocus) &&
           option.state.testFlag(QStyle::State_KeyboardFocusChange);
    dialog->reject();
  });
  bool closed = false;
  openOptionsDialog(harness.window.get(), GameOptions{}, {},
                    [&closed](const std::optional<GameOptions>&) { closed = true; });
  QTRY_VERIFY(closed);
  QCOMPARE(fault, QString());
  QVERIFY(seen);
}

void LookTest::darkPaletteDrawsTheSurroundings() {
  QTemporaryDir dir;
  Harness harness(QSize(800, 600));
  QVERIFY(openWithoutMarks(harness, dir));
  const QImage light = viewShot(harness);
  const QRgb grey = BoardView::panelColour().rgb();
  const Layout& layout = harness.layout();
  BoardView* view = harness.board();
  // The strip of background between the board and the hand, and the ribbon's
  // face beside its first button.
  const QRect gap(layout.boardRect().left(), layout.boardRect().bottom() + 1, 4, 2);
  const QRect ribbon = view->ribbon()->geometry();
  const QRect ribbonFace(ribbon.left() + 2, ribbon.top() + 2, 4, 4);
  QVERIFY(allOf(light, gap, grey));
  QVERIFY(allOf(light, ribbonFace, grey));

  // Set while the window is open: it follows at once.
  {
    const PaletteScope scope(darkPalette());
    harness.settle();
    QCoreApplication::processEvents();  // what the window shows follows
    const QImage dark = viewShot(harness);
    const QColor window = darkPalette().color(QPalette::Window);
    QVERIFY(allOf(dark, gap, window.rgb()));
    QVERIFY(allOf(dark, ribbonFace, window.rgb()));
    // Every text on the background: the company panel's title and lines,
    // and the ribbon's labels on their buttons.
    std::vector<std::pair<QString, QRect>> texts = {
        {QStringLiteral("title"), layout.companyTitleRect()}};
    for (int company = 1; company <= companyCount; ++company) {
      if (harness.state().companies[company].open()) {
        texts.push_back(
            {QStringLiteral("company %1").arg(company), layout.companyTextRect(company)});
      }
    }
    for (const auto& [name, rect] : texts) {
      const QRect clipped = rect.intersected(dark.rect());
      QVERIFY2(inkContrast(dark, clipped, window) >= legibleContrast, qPrintable(name));
    }
    for (int i = 0; i < Ribbon::buttonCount; ++i) {
      QPushButton* button = view->ribbon()->button(static_cast<Ribbon::Button>(i));
      const QRect face =
          QRect(button->mapTo(view, QPoint(0, 0)), button->size()).adjusted(3, 3, -3, -3);
      const QColor behind(dark.pixel(face.topLeft()));
      QVERIFY2(contrastRatio(behind, window) < 3, "the buttons follow the palette too");
      QVERIFY2(inkContrast(dark, face, behind) >= legibleContrast, qPrintable(button->text()));
    }
  }
  // And back to light: as it was.
  harness.settle();
  QCoreApplication::processEvents();  // what the window shows follows
  QCOMPARE(viewShot(harness), light);
}

}  // namespace ardovance::ui::testing

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const ardovance::ui::testing::ScratchSettings settings;
  ardovance::ui::testing::LookTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "look_test.moc"
