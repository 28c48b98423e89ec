/*
 * Builds a small modal box with the program's name and version over a single OK button, and sends
 * an empty reply once it is done.
 */
#include "ui/dialogs/about_dialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ardovance::ui {

AboutDialog::AboutDialog(const QString& version, QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("About..."));

  auto* box = new QGroupBox(this);
  box->setObjectName(QStringLiteral("nameBox"));
  auto* name = new QLabel(QStringLiteral("Ardovance"), box);
  name->setObjectName(QStringLiteral("nameLabel"));
  name->setAlignment(Qt::AlignCenter);
  auto* boxLayout = new QVBoxLayout(box);
  boxLayout->addWidget(name);

  auto* versionLabel = new QLabel(tr("Version %1").arg(version), this);
  versionLabel->setObjectName(QStringLiteral("versionLabel"));
  versionLabel->setAlignment(Qt::AlignCenter);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  // Not null, because the box was just built with Ok.
  QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
  ok->setObjectName(QStringLiteral("okButton"));
  ok->setDefault(true);
  // The button box only emits a signal when OK is pressed; without this connection the dialog
  // would stay open.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(box);
  layout->addWidget(versionLabel);
  layout->addStretch();
  layout->addWidget(buttons, 0, Qt::AlignHCenter);
}

// The version is formatted into a label during construction, so the reference need not outlive
// this call. The callback ignores the dialog and its int, so the reply is the same however the
// dialog ends.
void openAboutDialog(QWidget* parent, const QString& version, Reply<> reply) {
  openModal(new AboutDialog(version, parent),
            [reply = std::move(reply)](AboutDialog&, int) { sendReply(reply); });
}

}  // namespace ardovance::ui
