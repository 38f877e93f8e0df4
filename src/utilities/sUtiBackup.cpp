/*
 * Builds the backup screen and runs the backup from it. The screen holds a folder field with a
 * picker, a note on the file name, a hidden progress bar, and the Confirma and Fechar buttons.
 * Confirma passes the folder to DatabaseBackup, and BusyWork keeps both buttons disabled and the
 * bar moving while it runs.
 */
#include "utilities/sUtiBackup.h"

#include "controls/path_field.h"
#include "data/sDM.h"
#include "utilities/backup/database_backup.h"
#include "utilities/busy_work.h"
#include "utilities/screen_parts.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

const QString TfrmUtiBackup::kCaption = QStringLiteral("Backup - Cria Cópia de segurança");

TfrmUtiBackup::TfrmUtiBackup(TfrmDM& dm, QWidget* parent) : QDialog(parent), dm_(dm) {
    setObjectName(QStringLiteral("frmUtiBackup"));
    setWindowTitle(kCaption);
    resize(kSmallUtilitySize);

    auto* layout = new QVBoxLayout(this);
    edtBackUP_ = new PathField(PathField::Kind::Folder, dm_.prompts(), this);
    edtBackUP_->setObjectName(QStringLiteral("edtBackUP"));
    edtBackUP_->pickerTitle = QStringLiteral("Diretório da cópia de segurança");
    edtBackUP_->startPath = QDir::homePath();
    addCaptionedField(layout, QStringLiteral("Diretório da cópia de segurança:"), edtBackUP_);
    QLabel* note = addNote(layout);
    layout->addStretch(1);
    progress_ = addHiddenProgressBar(layout);
    QHBoxLayout* buttons = addButtonRow(layout);
    btn2_ = addButton(buttons, QStringLiteral("&Confirma"), "btn2", QStyle::SP_DialogApplyButton);
    btn1_ = addButton(buttons, QStringLiteral("&Fechar"), "btn1", QStyle::SP_DialogCloseButton);
    // BusyWork disables both buttons during the work, so Confirma cannot start a second backup and
    // Fechar cannot close the window under it.
    connect(btn2_, &QPushButton::clicked, this, &TfrmUtiBackup::BackupExecute);
    connect(btn1_, &QPushButton::clicked, this, &QWidget::close);

    dm_.ConfiguraComponentesFormulario(this);
    note->setText(QStringLiteral("A cópia é gravada no diretório como bkp_VXPPP_nnnnn_ddmmaa_hhmmss.zip (número da "
                                 "empresa, data e hora da cópia), com o banco de dados da empresa compactado e "
                                 "conferido, num arquivo só dela. Ela pode ser feita com o sistema em uso."));
}

void TfrmUtiBackup::BackupExecute() {
    DatabaseBackup backup(dm_, dm_.prompts());
    DatabaseBackup::Outcome outcome;
    {
        // The block ends BusyWork before any focus change, so the buttons are enabled again and
        // the bar hidden first.
        const BusyWork busy({btn2_, btn1_}, progress_);
        // The backup's percentages move the bar through BusyWork.
        backup.progress = busy.progress();
        outcome = backup.BackupExecute(edtBackUP_->text());
    }
    // For a blank or missing folder the focus goes back to the field so the user can correct it;
    // any other outcome leaves the focus where it is.
    if (outcome == DatabaseBackup::Outcome::FolderBlank || outcome == DatabaseBackup::Outcome::FolderMissing)
        edtBackUP_->setFocus(Qt::OtherFocusReason);
}
