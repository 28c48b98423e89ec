/*
 * Formats money and counts with one shared locale, which a lock guards because several threads
 * read it. Readers take a copy under the lock and format after releasing it.
 */
#include "ui/dialogs/shown_numbers.h"

#include <QReadWriteLock>

namespace ardovance::ui {

namespace {

// Read by the rules' texts on the search threads too.
QReadWriteLock localeLock;

// Hands out a reference to the shared object, so callers must hold localeLock while they use it.
QLocale& numbersLocale() {
  static QLocale locale = [] {
    QLocale english(QLocale::English, QLocale::UnitedStates);
    english.setNumberOptions(QLocale::OmitGroupSeparator);
    return english;
  }();
  return locale;
}

}  // namespace

void setShownNumbersLocale(const QLocale& locale) {
  QLocale chosen = locale;
  chosen.setNumberOptions(QLocale::OmitGroupSeparator);
  const QWriteLocker hold(&localeLock);
  numbersLocale() = chosen;
}

QLocale shownNumbersLocale() {
  const QReadLocker hold(&localeLock);
  return numbersLocale();
}

QString moneyShown(double value, int minWidth) {
  return shownNumbersLocale().toString(value, 'f', 2).rightJustified(minWidth, QLatin1Char(' '));
}

QString countShown(std::int64_t value) {
  // The cast picks one toString overload on platforms where std::int64_t is long.
  return shownNumbersLocale().toString(static_cast<qlonglong>(value));
}

std::string moneyForRules(double value, int minWidth) {
  return moneyShown(value, minWidth).toStdString();
}

}  // namespace ardovance::ui
