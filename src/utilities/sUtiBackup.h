#pragma once

#include <QDialog>

class PathField;
class QProgressBar;
class QPushButton;
class TfrmDM;

// "Backup - Cria Cópia de segurança": the company database into a ZIP
// archive in a folder the user chooses (DatabaseBackup does the work).
class TfrmUtiBackup : public QDialog {
    Q_OBJECT
public:
    static const QString kCaption;  // "Backup - Cria Cópia de segurança"

    TfrmUtiBackup(TfrmDM& dm, QWidget* parent = nullptr);

    PathField* edtBackUP() const { return edtBackUP_; }
    QPushButton* btn2() const { return btn2_; }  // "&Confirma"
    QPushButton* btn1() const { return btn1_; }  // "&Fechar"

    void BackupExecute();

private:
    TfrmDM& dm_;
    PathField* edtBackUP_;
    QProgressBar* progress_;
    QPushButton* btn2_;
    QPushButton* btn1_;
};
