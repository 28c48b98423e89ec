#include "ui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace ardovance::ui {

bool Translations::install(const QLocale& locale) {
  remove();
  if (m_game.load(locale, QStringLiteral("ardovance"), QStringLiteral("_"),
                  QStringLiteral(":/i18n"))) {
    m_gameInstalled = QCoreApplication::installTranslator(&m_game);
  }
  // Qt's buttons follow only where the game itself is translated, so a
  // window never mixes two languages of ours and Qt's.
  if (m_gameInstalled && m_qt.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    m_qtInstalled = QCoreApplication::installTranslator(&m_qt);
  }
  return m_gameInstalled;
}

void Translations::remove() {
  if (m_qtInstalled) QCoreApplication::removeTranslator(&m_qt);
  if (m_gameInstalled) QCoreApplication::removeTranslator(&m_game);
  m_qtInstalled = false;
  m_gameInstalled = false;
}

}  // namespace ardovance::ui
