// The About box: the program's name and version.
#pragma once

#include <QDialog>
#include <QString>

#include "ui/dialogs/open_modal.h"

namespace ardovance::ui {

class AboutDialog : public QDialog {
  Q_OBJECT

 public:
  AboutDialog(const QString& version, QWidget* parent = nullptr);
};

// Opens the dialog modal to `parent`'s window and returns at once; `reply`
// when it is closed.
void openAboutDialog(QWidget* parent, const QString& version, Reply<> reply);

}  // namespace ardovance::ui
