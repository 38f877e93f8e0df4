#pragma once

#include <QDialog>

class PathField;
class QProgressBar;
class QPushButton;
class TfrmDM;

// "Restaura cópia de segurança": a backup archive unpacked into a folder
// the user chooses (DatabaseRestore does the work). The open company's
// database is replaced only after the user confirms it: the window closes
// the connection for the restore and opens it again afterwards; should the
// connection still be closed when the window closes, it is opened again.
class TfrmUtiRestore : public QDialog {
    Q_OBJECT
public:
    static const QString kCaption;  // "Restaura cópia de segurança"

    TfrmUtiRestore(TfrmDM& dm, QWidget* parent = nullptr);

    PathField* Edit2() const { return Edit2_; }
    PathField* edtLocalRestauracao() const { return edtLocalRestauracao_; }
    QPushButton* eBitBtnRestore() const { return eBitBtnRestore_; }  // "&Confirma"
    QPushButton* eBitBtnFechar() const { return eBitBtnFechar_; }    // "&Fechar"

    // Errors reading the archive or writing an entry go on to the
    // application-wide error display.
    void RestoreExecute();

    void done(int result) override;

private:
    TfrmDM& dm_;
    PathField* Edit2_;
    PathField* edtLocalRestauracao_;
    QProgressBar* progress_;
    QPushButton* eBitBtnRestore_;
    QPushButton* eBitBtnFechar_;
};
