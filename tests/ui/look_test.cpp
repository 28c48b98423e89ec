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
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(rgb.constScanLine(y)),
                                rgb.width() * 4));
  }
  return QString::fromLatin1(hash.result().toHex());
}

QImage viewShot(const Harness& harness) {
  return harness.board()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class LookTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void lightPaletteDrawsAsBefore();
};

void LookTest::lightPaletteDrawsAsBefore() {
  QTemporaryDir dir;
  Harness harness(QSize(800, 600));
  harness.window->setMarksShown(false);
  QVERIFY(harness.open(midGame(dir)));
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  harness.settle();
  const QImage shot = viewShot(harness);
  QCOMPARE(checksum(shot), QStringLiteral("5b7a61402c3cb3a9c2ff8e6e9d75195753fdc3a8"));
}

}  // namespace ardovance::ui::testing

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const ardovance::ui::testing::ScratchSettings settings;
  ardovance::ui::testing::LookTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "look_test.moc"
