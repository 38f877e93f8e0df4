#include "utilities/sUtiRestore.h"

#include "controls/path_field.h"
#include "data/sDM.h"
#include "utilities/backup/backup_paths.h"
#include "utilities/backup/database_restore.h"
#include "utilities/busy_work.h"
#include "utilities/screen_parts.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

const QString TfrmUtiRestore::kCaption = QStringLiteral("Restaura cópia de segurança");

TfrmUtiRestore::TfrmUtiRestore(TfrmDM& dm, QWidget* parent) : QDialog(parent), dm_(dm) {
    setObjectName(QStringLiteral("frmUtiRestore"));
    setWindowTitle(kCaption);
    resize(kSmallUtilitySize);

    auto* layout = new QVBoxLayout(this);
    Edit2_ = new PathField(PathField::Kind::OpenFile, dm_.prompts(), this);
    Edit2_->setObjectName(QStringLiteral("Edit2"));
    Edit2_->pickerTitle = QStringLiteral("Arquivo de Retorno");
    Edit2_->filter = QStringLiteral(".zip (*.zip)");
    Edit2_->startPath = QDir::rootPath();
    Edit2_->afterPick = withZipExtension;
    addCaptionedField(layout, QStringLiteral("Diretório/Nome da cópia de segurança:"), Edit2_);

    edtLocalRestauracao_ = new PathField(PathField::Kind::Folder, dm_.prompts(), this);
    edtLocalRestauracao_->setObjectName(QStringLiteral("edtLocalRestauracao"));
    edtLocalRestauracao_->pickerTitle = QStringLiteral("Diretório de restauração");
    edtLocalRestauracao_->startPath = QDir::homePath();
    // The folder the company databases live in, where a restore usually
    // goes; a database on a server is out of a local restore's reach.
    if (const DatabaseLocation open = databaseLocation(dm_.databaseName()); open.isLocal() && !open.path.isEmpty()) {
        const QString folder = QDir::toNativeSeparators(QFileInfo(open.path).absolutePath() + u'/');
        edtLocalRestauracao_->setText(folder);
        edtLocalRestauracao_->startPath = folder;
    }
    addCaptionedField(layout, QStringLiteral("Diretório de restauração:"), edtLocalRestauracao_);
    QLabel* note = addNote(layout);
    layout->addStretch(1);
    progress_ = addHiddenProgressBar(layout);
    QHBoxLayout* buttons = addButtonRow(layout);
    eBitBtnRestore_ = addButton(buttons, QStringLiteral("&Confirma"), "eBitBtnRestore", QStyle::SP_DialogApplyButton);
    eBitBtnFechar_ = addButton(buttons, QStringLiteral("&Fechar"), "eBitBtnFechar", QStyle::SP_DialogCloseButton);
    connect(eBitBtnRestore_, &QPushButton::clicked, this, &TfrmUtiRestore::RestoreExecute);
    connect(eBitBtnFechar_, &QPushButton::clicked, this, &QWidget::close);

    dm_.ConfiguraComponentesFormulario(this);
    note->setText(QStringLiteral("O banco de dados da cópia é gravado no diretório escolhido, no lugar do de mesmo "
                                 "nome, somente se a cópia inteira estiver perfeita e depois de confirmado. O banco "
                                 "de dados de outra empresa que a cópia contenha só é restaurado se for pedido. Para "
                                 "restaurar o da empresa aberta, o sistema o fecha durante a restauração e o abre de "
                                 "novo em seguida."));
}

void TfrmUtiRestore::RestoreExecute() {
    // The open company's file may be replaced once the program lets go of
    // it; a database on a server is out of a local restore's reach anyway.
    const DatabaseLocation open = databaseLocation(dm_.databaseName());
    DatabaseRestore::OpenDatabase openDatabase;
    if (open.isLocal() && dm_.isConnected())
        openDatabase = {open.path, [this] { dm_.closeConnection(); }};
    DatabaseRestore restore(dm_.prompts(), {dm_.vgbusuarioBD, dm_.vgbSenhaBD}, openDatabase);
    DatabaseRestore::Outcome outcome;
    // Whatever the outcome, the company is open again afterwards: on the
    // restored database, or on the old one that a failed restore put back.
    try {
        const BusyWork busy({eBitBtnRestore_, eBitBtnFechar_}, progress_);
        restore.progress = busy.progress();
        outcome = restore.RestoreExecute(Edit2_->text(), edtLocalRestauracao_->text());
    } catch (...) {
        try {
            if (!dm_.isConnected()) dm_.openConnection();
        } catch (...) {
            // The restore's own error is the one to show; the window opens
            // the company again when it closes.
        }
        throw;
    }
    if (!dm_.isConnected()) dm_.openConnection();
    switch (outcome) {
    case DatabaseRestore::Outcome::ArchiveBlank:
    case DatabaseRestore::Outcome::ArchiveMissing: Edit2_->setFocus(Qt::OtherFocusReason); break;
    case DatabaseRestore::Outcome::FolderBlank:
    case DatabaseRestore::Outcome::FolderMissing:
    case DatabaseRestore::Outcome::Refused:
    case DatabaseRestore::Outcome::Cancelled: edtLocalRestauracao_->setFocus(Qt::OtherFocusReason); break;
    case DatabaseRestore::Outcome::Done: break;
    }
}

void TfrmUtiRestore::done(int result) {
    QDialog::done(result);
    if (!dm_.isConnected()) dm_.openConnection();
}
