// The window's language: the game's catalogue for a locale, embedded in the
// program, and Qt's own (the standard buttons) where the system has it. The
// rules, the command line and the saved files stay in English.
#pragma once

#include <QLocale>
#include <QTranslator>

namespace ardovance::ui {

class Translations {
 public:
  Translations() = default;
  ~Translations() { remove(); }
  Translations(const Translations&) = delete;
  Translations& operator=(const Translations&) = delete;

  // Installs the catalogues of `locale` into the application; returns whether
  // the game has one for it (English needs none).
  bool install(const QLocale& locale);
  void remove();

 private:
  QTranslator m_game;
  QTranslator m_qt;
  bool m_gameInstalled = false;
  bool m_qtInstalled = false;
};

}  // namespace ardovance::ui
