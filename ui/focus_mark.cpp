#include "ui/focus_mark.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <algorithm>

namespace ardovance::ui {

void paintFocusMark(QPainter& painter, const QRect& rect, int leastWidth) {
  if (rect.width() < 4 || rect.height() < 4) return;
  const int side = std::min(rect.width(), rect.height());
  const int width = std::min(std::max(leastWidth, side / 16), side / 4);
  // Filled strips rather than a pen, so each band covers whole pixels.
  auto frame = [&](const QRect& outer, const QColor& colour) {
    painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), width), colour);
    painter.fillRect(QRect(outer.left(), outer.bottom() - width + 1, outer.width(), width), colour);
    painter.fillRect(QRect(outer.left(), outer.top(), width, outer.height()), colour);
    painter.fillRect(QRect(outer.right() - width + 1, outer.top(), width, outer.height()), colour);
  };
  frame(rect, Qt::white);
  frame(rect.adjusted(width, width, -width, -width), Qt::black);
}

namespace {

// The style draws a focus frame only in a window the keyboard has moved the
// focus in; a dialog opened by the mouse would show none until the first Tab.
class DialogFocusShower : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      if (auto* dialog = qobject_cast<QDialog*>(watched); dialog != nullptr && dialog->isWindow()) {
        dialog->setAttribute(Qt::WA_KeyboardFocusChange);
      }
    }
    return false;
  }
};

}  // namespace

void showFocusInDialogs() {
  static DialogFocusShower* const shower = [] {
    auto* filter = new DialogFocusShower(qApp);
    qApp->installEventFilter(filter);
    return filter;
  }();
  (void)shower;
}

}  // namespace ardovance::ui
