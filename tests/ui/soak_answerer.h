// Answers every modal dialog of the window as a careless person would: a few
// random clicks and keys inside it, then OK, Cancel, Escape or Return. Every
// choice comes from the soak's own random stream, so a seed answers the same
// way again. Dialogs are found as the application's active modal widget and
// answered with real events, from a timer that runs in their own event loop.
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <string>

#include "engine/game_state.h"
#include "engine/random.h"

class QDialog;
class QFileDialog;
class QMessageBox;

namespace ardovance::ui::testing {

class CarelessAnswerer : public QObject {
 public:
  CarelessAnswerer(Random& random, const GameState& state);

  // Files an Open dialog may choose; a missing name is sometimes typed too.
  QStringList openCandidates;
  // Where Save dialogs save: a few names, so files are replaced now and then.
  QStringList saveCandidates;
  // A dialog that no answer closes.
  std::function<void(const std::string&)> onStuck;
  // A short note of each answer, for the soak's trail.
  std::function<void(const QString&)> onAnswer;

 private:
  void poll();
  void act(QWidget* modal);
  void answerMessageBox(QMessageBox* box);
  void answerFileDialog(QFileDialog* files, int attempt);
  void answerDialog(QDialog* dialog, int attempt);
  void fiddle(QDialog* dialog);
  QString carelessText(QDialog* dialog, const QString& before);
  bool chance(int percent) { return m_random.below(100) < percent; }

  Random& m_random;
  const GameState& m_state;
  QTimer m_timer;
};

}  // namespace ardovance::ui::testing
