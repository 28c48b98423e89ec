// The turn log: a dock with a read-only list, one line per turn, newest last
// and kept in view.
#pragma once

#include <QDockWidget>
#include <QStringList>

class QListWidget;

namespace ardovance::ui {

class TurnLogDock : public QDockWidget {
  Q_OBJECT

 public:
  explicit TurnLogDock(QWidget* parent = nullptr);

  void addLine(const QString& line);
  void clear();
  QStringList lines() const;
  QListWidget* list() const { return m_list; }

 private:
  QListWidget* m_list;
};

}  // namespace ardovance::ui
