// The About box: the program's name and version.
#pragma once

#include <QDialog>
#include <QString>

namespace ardovance::ui {

class AboutDialog : public QDialog {
  Q_OBJECT

 public:
  AboutDialog(const QString& version, QWidget* parent = nullptr);
};

}  // namespace ardovance::ui
