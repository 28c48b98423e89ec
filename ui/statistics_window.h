// View > Statistics...: the record of finished games as two tables, by
// player name and by computer kind (games played, won and the best wealth),
// with a Clear button. A window of its own, not modal, refreshed each time
// it is shown; its columns and the window itself take the width their
// contents need, in every language.
#pragma once

#include <QDialog>
#include <functional>

#include "ui/game_record.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace ardovance::ui {

class StatisticsWindow : public QDialog {
  Q_OBJECT

 public:
  explicit StatisticsWindow(QWidget* parent = nullptr);

  void showRecord(const RecordSummary& record);
  // Games that ended while the record could not be written, and why.
  void showUnrecorded(int games, const QString& reason);
  QTableWidget* byName() const { return m_byName; }
  QTableWidget* byKind() const { return m_byKind; }
  QLabel* summary() const { return m_summary; }
  QLabel* unrecorded() const { return m_unrecorded; }
  QPushButton* clearButton() const { return m_clear; }

  // Clear pressed: the window asks its owner, which confirms and clears.
  std::function<void()> onClear;

 private:
  void fitColumns();

  QLabel* m_summary;
  QLabel* m_unrecorded;
  QTableWidget* m_byName;
  QTableWidget* m_byKind;
  QPushButton* m_clear;
  int m_unrecordedGames = 0;
};

}  // namespace ardovance::ui
