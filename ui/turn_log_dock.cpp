#include "ui/turn_log_dock.h"

#include <QListWidget>

namespace ardovance::ui {

namespace {

constexpr int linesShown = 5;

// A few lines high at first, so the board keeps most of the window; the
// user may drag the dock taller.
class LogList : public QListWidget {
 public:
  using QListWidget::QListWidget;
  QSize sizeHint() const override {
    return {QListWidget::sizeHint().width(),
            linesShown * fontMetrics().height() + 2 * frameWidth()};
  }
};

}  // namespace

TurnLogDock::TurnLogDock(QWidget* parent)
    : QDockWidget(tr("Turn Log"), parent), m_list(new LogList(this)) {
  // The name lets the window's saved layout find the dock again.
  setObjectName(QStringLiteral("turnLog"));
  m_list->setObjectName(QStringLiteral("turnLogLines"));
  m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  m_list->setUniformItemSizes(true);
  setWidget(m_list);
}

void TurnLogDock::addLine(const QString& line) {
  m_list->addItem(line);
  m_list->scrollToBottom();
}

void TurnLogDock::clear() { m_list->clear(); }

QStringList TurnLogDock::lines() const {
  QStringList all;
  all.reserve(m_list->count());
  for (int i = 0; i < m_list->count(); ++i) all << m_list->item(i)->text();
  return all;
}

}  // namespace ardovance::ui
