#include "soak_answerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <algorithm>

#include "dialog_test_support.h"
#include "ui/dialogs/blank_square_dialog.h"
#include "ui/dialogs/chit_chooser_dialog.h"
#include "ui/dialogs/new_game_dialog.h"

namespace ardovance::ui::testing {

namespace {

// A dialog gets this many answers; one still open after them is stuck.
constexpr int attemptLimit = 12;
constexpr const char* attemptsProperty = "soakAttempts";

QString plain(const QString& text) {
  QString result = text;
  result.remove(QLatin1Char('&'));
  return result.trimmed().toLower();
}

bool isOk(const QAbstractButton* button) {
  const QString text = plain(button->text());
  return text == QLatin1String("ok") || text == QLatin1String("close");
}

bool isCancel(const QAbstractButton* button) {
  return plain(button->text()) == QLatin1String("cancel");
}

template <class T>
QList<T*> usable(const QWidget* dialog) {
  QList<T*> found;
  for (T* widget : dialog->findChildren<T*>()) {
    if (widget->isVisible() && widget->isEnabled()) found << widget;
  }
  return found;
}

// Yes is chosen this often (in percent) for the questions that matter;
// closing the window or ending the game is rarer than going on.
int yesPercent(const QString& text) {
  const struct {
    const char* start;
    int percent;
  } table[] = {{"Are you sure you wish to end game?", 10},
               {"Do you wish to end the game?", 25},
               {"This will start a new game.", 75},
               {"This will abort current game.", 75},
               {"This player will be human", 60}};
  for (const auto& row : table) {
    if (text.startsWith(QLatin1String(row.start))) return row.percent;
  }
  return 60;
}

void click(QWidget* widget) {
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

}  // namespace

CarelessAnswerer::CarelessAnswerer(Random& random, const GameState& state)
    : m_random(random), m_state(state) {
  m_timer.setInterval(1);
  connect(&m_timer, &QTimer::timeout, this, &CarelessAnswerer::poll);
  m_timer.start();
}

// A timer never fires again while its own handler runs, so the answer runs
// from a timer of its own: a message box it raises is answered meanwhile.
void CarelessAnswerer::poll() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || !modal->isVisible()) return;
  if (modal->property("soakActing").toBool()) return;
  // The offscreen platform has no window manager to hand the focus back to a
  // dialog once a message over it has closed; a person would click it.
  if (!modal->isActiveWindow()) QApplication::setActiveWindow(modal);
  if (!modal->isActiveWindow()) return;
  modal->setProperty("soakActing", true);
  QTimer::singleShot(0, this, [this, target = QPointer<QWidget>(modal)] {
    if (target) act(target);
    if (target) target->setProperty("soakActing", false);
  });
}

void CarelessAnswerer::act(QWidget* modal) {
  if (!modal->isVisible()) return;
  const int attempt = modal->property(attemptsProperty).toInt() + 1;
  modal->setProperty(attemptsProperty, attempt);
  if (attempt > attemptLimit) {
    if (onStuck) {
      onStuck("the dialog \"" + modal->windowTitle().toStdString() + "\" (" +
              modal->metaObject()->className() + ") stays open after " +
              std::to_string(attemptLimit) + " answers");
    }
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    return;
  }
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    answerMessageBox(box);
  } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
    answerFileDialog(files, attempt);
  } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
    answerDialog(dialog, attempt);
  } else {
    QTest::keyClick(modal, Qt::Key_Escape);
  }
}

void CarelessAnswerer::answerMessageBox(QMessageBox* box) {
  const bool yesNo = box->button(QMessageBox::Yes) != nullptr;
  if (!yesNo) {
    if (onAnswer) onAnswer(QStringLiteral("OK to \"%1\"").arg(box->text().left(40)));
    switch (m_random.below(3)) {
      case 0:
        QTest::keyClick(box, Qt::Key_Return);
        break;
      case 1:
        QTest::keyClick(box, Qt::Key_Escape);
        break;
      default:
        click(box->buttons().constFirst());
        break;
    }
    return;
  }
  const bool yes = chance(yesPercent(box->text()));
  if (onAnswer) {
    onAnswer(QStringLiteral("%1 to \"%2\"").arg(yes ? "Yes" : "No", box->text().left(40)));
  }
  if (chance(50)) {
    click(box->button(yes ? QMessageBox::Yes : QMessageBox::No));
  } else if (yes) {
    box->button(QMessageBox::Yes)->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
  } else {
    QTest::keyClick(box, Qt::Key_Escape);
  }
}

void CarelessAnswerer::answerFileDialog(QFileDialog* files, int attempt) {
  auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  const bool saving = files->acceptMode() == QFileDialog::AcceptSave;
  const QStringList& candidates = saving ? saveCandidates : openCandidates;
  if (name == nullptr || attempt > 2 || candidates.isEmpty() || chance(15)) {
    if (onAnswer) onAnswer(QStringLiteral("cancel the file dialog"));
    QTest::keyClick(files, Qt::Key_Escape);
    return;
  }
  const QString path = candidates.at(m_random.below(static_cast<int>(candidates.size())));
  const QString folder = QFileInfo(path).absolutePath();
  // A name in the folder shown, or now and then the whole path of a file in
  // a folder that is not there (never a place outside the soak's own folder).
  const QString typed =
      chance(8) ? folder + QStringLiteral("/missing/lost.ard") : QFileInfo(path).fileName();
  if (onAnswer) onAnswer(QStringLiteral("%1 %2").arg(saving ? "save as" : "open", typed));
  files->setDirectory(folder);
  name->setFocus();
  name->setText(typed);
  QTest::keyClick(name, Qt::Key_Return);
}

void CarelessAnswerer::answerDialog(QDialog* dialog, int attempt) {
  // The chit chooser: a chit, or Cancel.
  if (auto* chooser = qobject_cast<ChitChooserDialog*>(dialog); chooser && chance(75)) {
    QList<QPushButton*> chits;
    for (QPushButton* button : usable<QPushButton>(chooser)) {
      if (!isCancel(button)) chits << button;
    }
    if (!chits.isEmpty()) {
      QPushButton* chit = chits.at(m_random.below(static_cast<int>(chits.size())));
      if (onAnswer) onAnswer(QStringLiteral("choose chit %1").arg(chit->text()));
      if (chance(60)) {
        click(chit);
      } else {
        chit->setFocus();
        QTest::keyClick(chit, Qt::Key_Space);
      }
      return;
    }
  }
  // More fiddling with the first answers; later ones just try to leave.
  const bool roster = qobject_cast<NewGameDialog*>(dialog) != nullptr;
  const int fiddles = attempt <= 2 ? m_random.below(roster ? 9 : 5) : 0;
  for (int i = 0; i < fiddles && dialog->isVisible(); ++i) fiddle(dialog);
  if (!dialog->isVisible()) return;

  QAbstractButton* ok = nullptr;
  QAbstractButton* cancel = nullptr;
  for (QAbstractButton* button : usable<QAbstractButton>(dialog)) {
    if (ok == nullptr && isOk(button)) ok = button;
    if (cancel == nullptr && isCancel(button)) cancel = button;
  }
  int way = m_random.below(100);
  if (attempt > 4) way = attempt > 7 ? 0 : 60;  // OK, or else Cancel
  if (way < 55 && ok != nullptr) {
    if (onAnswer) onAnswer(QStringLiteral("OK in %1").arg(dialog->windowTitle()));
    if (chance(70)) {
      click(ok);
    } else {
      ok->setFocus();
      QTest::keyClick(ok, Qt::Key_Space);
    }
  } else if (way < 80 && cancel != nullptr) {
    if (onAnswer) onAnswer(QStringLiteral("Cancel in %1").arg(dialog->windowTitle()));
    click(cancel);
  } else if (way < 90) {
    if (onAnswer) onAnswer(QStringLiteral("Escape in %1").arg(dialog->windowTitle()));
    QTest::keyClick(dialog, Qt::Key_Escape);
  } else {
    if (onAnswer) onAnswer(QStringLiteral("Return in %1").arg(dialog->windowTitle()));
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr && dialog->isAncestorOf(focus) ? focus : dialog,
                    Qt::Key_Return);
  }
}

// One careless change: a radio button or check box, text in a box, another
// entry of a list or a combo box, or a push button that is neither OK nor
// Cancel ("+" and "-" of the trade dialog).
void CarelessAnswerer::fiddle(QDialog* dialog) {
  QList<QAbstractButton*> buttons;
  for (QAbstractButton* button : usable<QAbstractButton>(dialog)) {
    if (!isOk(button) && !isCancel(button) && !qobject_cast<ChitChooserDialog*>(dialog)) {
      buttons << button;
    }
  }
  const QList<QLineEdit*> edits = usable<QLineEdit>(dialog);
  const QList<QComboBox*> combos = usable<QComboBox>(dialog);
  const QList<QListWidget*> lists = usable<QListWidget>(dialog);
  const int choices[] = {static_cast<int>(buttons.size()) * 2, static_cast<int>(edits.size()) * 3,
                         static_cast<int>(combos.size()) * 2, static_cast<int>(lists.size()) * 2};
  int total = 0;
  for (const int weight : choices) total += weight;
  if (total == 0) return;
  int pick = m_random.below(total);
  if ((pick -= choices[0]) < 0) {
    QAbstractButton* button = buttons.at(m_random.below(static_cast<int>(buttons.size())));
    if (chance(70)) {
      click(button);
    } else {
      button->setFocus();
      QTest::keyClick(button, Qt::Key_Space);
    }
  } else if ((pick -= choices[1]) < 0) {
    QLineEdit* edit = edits.at(m_random.below(static_cast<int>(edits.size())));
    ardovance::ui::test::typeInto(edit, carelessText(dialog, edit->text()));
  } else if ((pick -= choices[2]) < 0) {
    QComboBox* combo = combos.at(m_random.below(static_cast<int>(combos.size())));
    combo->setFocus();
    QTest::keyClick(combo, chance(50) ? Qt::Key_Down : Qt::Key_Up);
  } else {
    QListWidget* list = lists.at(m_random.below(static_cast<int>(lists.size())));
    if (list->count() > 0) {
      QListWidgetItem* item = list->item(m_random.below(list->count()));
      const QPoint at = list->visualItemRect(item).center();
      if (list->viewport()->rect().contains(at)) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
      } else {
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
      }
    }
  }
}

// What a person types over a box: mostly something sensible for what the box
// held (a number near the sizes the game uses, a name, a square), now and
// then garbage, nothing, or a number far too large.
QString CarelessAnswerer::carelessText(QDialog* dialog, const QString& before) {
  if (chance(12)) {
    static const char* const garbage[] = {"",   "abc", "-5",         "99999999999", " 7",
                                          "7x", "0",   "2147483648", "1e3",         "  "};
    return QLatin1String(garbage[m_random.below(std::size(garbage))]);
  }
  if (qobject_cast<BlankSquareDialog*>(dialog)) {
    // An open square most of the time, else any name on or off the board.
    if (chance(70)) {
      std::vector<std::pair<int, int>> open;
      for (int c = 0; c < m_state.options.columnCount; ++c) {
        for (int r = 0; r < m_state.options.rowCount; ++r) {
          if (m_state.pool.squareStatus[c][r] == squareOpen) open.emplace_back(c, r);
        }
      }
      if (!open.empty()) {
        const auto [c, r] = open[m_random.below(static_cast<int>(open.size()))];
        return QString(QLatin1Char(static_cast<char>((chance(80) ? 'A' : 'a') + c))) +
               QString::number(r + 1);
      }
    }
    return QString(QLatin1Char(static_cast<char>('A' + m_random.below(27)))) +
           QString::number(m_random.below(28));
  }
  bool number = false;
  const long long value = before.trimmed().toLongLong(&number);
  if (!number && !before.trimmed().isEmpty()) {
    static const char* const names[] = {"Ann", "Bob",    "Cy",  "Dee Dee", "Zoë",
                                        "李",  "O'Hara", "A&B", ""};
    if (chance(15)) return QString(m_random.below(40) + 1, QLatin1Char('W'));
    return QString::fromUtf8(names[m_random.below(std::size(names))]);
  }
  // Hand, board and share counts are small; cash and limits are large.
  if (value <= 30) {
    if (chance(40)) return QString::number(std::max<long long>(0, value + m_random.below(5) - 2));
    if (chance(60)) return QString::number(12 + m_random.below(6));
    return QString::number(m_random.below(31));
  }
  return QString::number(m_random.below(static_cast<int>(std::min<long long>(value * 3, 100000))));
}

}  // namespace ardovance::ui::testing
