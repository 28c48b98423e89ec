// Every window test program keeps its settings in a folder of its own that is
// removed when the program ends, so no test reads or changes the user's
// preferences. Made first thing in main(), before any window.
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "ui/preferences.h"

namespace ardovance::ui::testing {

class ScratchSettings {
 public:
  ScratchSettings() {
    // The data folder too (the record of finished games), so that no run
    // reads what another program or an earlier run left there.
    for (const char* name : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"}) {
      qputenv(name, QFile::encodeName(m_folder.path() + QLatin1Char('/') + QLatin1String(name)));
    }
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
      QSettings::setPath(format, QSettings::UserScope, m_folder.path());
      QSettings::setPath(format, QSettings::SystemScope, m_folder.path());
    }
    QCoreApplication::setOrganizationName(QLatin1String(organisationName));
    QCoreApplication::setApplicationName(QLatin1String(applicationName));
  }
  QString folder() const { return m_folder.path(); }

 private:
  QTemporaryDir m_folder;
};

}  // namespace ardovance::ui::testing
