#pragma once

#include <QDialog>
#include <QString>

class Dataset;
class ExposureFields;
class QPushButton;
class TfrmDM;

// The dialog "Exposição" over one default exposure of a function. The
// exposure is already in its state when the dialog opens: appended (Incluir),
// in edit (Alterar) or unchanged (Deletar, when `deleting`); the dialog
// writes or cancels it, or, for a delete, only says whether the user
// confirmed. Closing it any other way is Fechar.
class TfrmCadFuncExp : public QDialog {
    Q_OBJECT
public:
    static const QString kCaption;            // "Exposição"
    static const QString kConfirmaExclusao;   // "  *** Confirma a Exclusão deste registro? ***"

    TfrmCadFuncExp(TfrmDM& dm, Dataset& exposicoes, bool deleting, QWidget* parent = nullptr);

    // Whether a delete was confirmed.
    bool confirmed() const { return confirmed_; }

    ExposureFields* fields() const { return fields_; }
    QPushButton* btnConfirma() const { return btnConfirma_; }
    QPushButton* btnFechar() const { return btnFechar_; }

    void Confirma();
    void Fechar() { reject(); }
    void reject() override;

private:
    Dataset& exposicoes_;
    ExposureFields* fields_;
    QPushButton* btnConfirma_;
    QPushButton* btnFechar_;
    bool confirmed_ = false;
};
