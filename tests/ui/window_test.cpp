#include <QtTest>

#include "ui/main_window.h"

class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  void opensWithItsTitle() {
    ardovance::ui::MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), QStringLiteral("Ardovance"));
  }
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
