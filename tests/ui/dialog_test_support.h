// Helpers shared by the dialog tests: find a control by its name, type into a
// box with real key events, record the messages a dialog shows, and answer a
// modal dialog from the event loop so no test waits for a person.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <functional>
#include <optional>
#include <vector>

#include "ui/dialogs/dialog_message.h"

namespace ardovance::ui::test {

// The control of this object name; the test aborts when it is missing.
template <class T>
T* control(const QWidget* dialog, const QString& name) {
  T* found = dialog->findChild<T*>(name);
  if (found == nullptr) qFatal("no control %s of the expected kind", qPrintable(name));
  return found;
}

// The name of a row's control: "name" and 2 give "name2".
inline QString named(const char* name, int row) {
  return QLatin1String(name) + QString::number(row);
}

// Replaces a box's text the way a person does: select all, then type.
inline void typeInto(QLineEdit* box, const QString& text) {
  box->setFocus();
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_Delete);
  for (const QChar c : text) {
    if (c.unicode() < 128) {
      QTest::keyClick(box, c.toLatin1());
    } else {  // a key of a keyboard layout that types the character itself
      QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
}

struct MessageLog {
  std::vector<DialogMessage> messages;

  MessageCallback callback() {
    return [this](const DialogMessage& message) { messages.push_back(message); };
  }
  QStringList texts() const {
    QStringList all;
    for (const DialogMessage& m : messages) all << QString::fromStdString(m.text);
    return all;
  }
};

// The answer of a dialog asked without waiting, once it has replied: `ask`
// opens it with the reply it is given, and the test's event loop runs until
// then, so that `whenModalOpens` answers it as a person would.
template <class T>
T answerOf(const std::function<void(Reply<T>)>& ask) {
  std::optional<T> answer;
  ask([&answer](T given) { answer = std::move(given); });
  if (!QTest::qWaitFor([&answer] { return answer.has_value(); }, 50000)) {
    qFatal("the dialog never replied");
  }
  return std::move(*answer);
}

// Runs `answer` on the modal dialog once it is open (polling the event loop).
inline void whenModalOpens(std::function<void(QWidget*)> answer) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isActiveWindow() || QApplication::focusWidget() == nullptr) {
      return;
    }
    timer->stop();
    timer->deleteLater();
    answer(modal);
  });
  timer->start();
}

}  // namespace ardovance::ui::test
