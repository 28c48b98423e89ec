#include "ui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include "engine/messages.h"
#include "engine/money.h"
#include "ui/dialogs/shown_numbers.h"

namespace ardovance::ui {

namespace {

// The rules' texts with places (the hint, the decision aids) in the window's
// language.
std::string windowLanguage(const char* text) {
  return QCoreApplication::translate(engineMessageContext, text).toStdString();
}

// The rules' texts with a count, in the plural forms of the window's language.
std::string windowCount(const char* text, std::int64_t count) {
  return QCoreApplication::translate(engineMessageContext, text, nullptr, static_cast<int>(count))
      .toStdString();
}

}  // namespace

bool Translations::install(const QLocale& locale) {
  remove();
  if (m_game.load(locale, QStringLiteral("ardovance"), QStringLiteral("_"),
                  QStringLiteral(":/i18n"))) {
    m_gameInstalled = QCoreApplication::installTranslator(&m_game);
  }
  // Qt's own texts (the standard buttons) follow only a language the game
  // speaks, so the window never mixes two.
  if (m_gameInstalled && m_qt.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    m_qtInstalled = QCoreApplication::installTranslator(&m_qt);
  }
  if (m_gameInstalled) {
    setTextTranslator(&windowLanguage);
    setCountTranslator(&windowCount);
    // The window's numbers follow its language, also in the rules' texts:
    // the conventions of the locale's own region where it speaks the
    // catalogue's language (de_AT, de_CH), else the catalogue's. A region's
    // own, never the system's numeric settings, which may be another
    // language's (LANGUAGE=de under LANG=en_US).
    const QLocale catalogue(m_game.language());
    setShownNumbersLocale(
        QLocale(locale.language() == catalogue.language() ? locale.name() : catalogue.name()));
    setMoneyFormatter(&moneyForRules);
  }
  return m_gameInstalled;
}

void Translations::remove() {
  if (m_gameInstalled) {
    setTextTranslator(nullptr);
    setCountTranslator(nullptr);
    setMoneyFormatter(nullptr);
    setShownNumbersLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  }
  if (m_qtInstalled) QCoreApplication::removeTranslator(&m_qt);
  if (m_gameInstalled) QCoreApplication::removeTranslator(&m_game);
  m_qtInstalled = false;
  m_gameInstalled = false;
}

}  // namespace ardovance::ui
