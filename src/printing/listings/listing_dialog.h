#pragma once

#include "printing/listings/listing.h"
#include "printing/listings/lookup_code_box.h"

#include <QDialog>
#include <memory>
#include <vector>

class ChoiceGroup;
class QGridLayout;
class QPushButton;
class QVBoxLayout;

// The frame the listing dialogs share: their fields on a grid, captions on
// the left, and the buttons "Im&primir", "&Visualiza" and "&Fechar" (also
// Esc). A button makes the dialog's listing from what the fields hold and
// runs it: a refusal sends the focus to its field; a failure goes on to the
// program's error display; a cancelled printer dialog ends quietly. The
// dialog stays open for the next listing.
class ListingDialog : public QDialog {
    Q_OBJECT
public:
    ~ListingDialog() override;

    QPushButton* imprimir() const { return imprimir_; }
    QPushButton* visualiza() const { return visualiza_; }
    QPushButton* fechar() const { return fechar_; }

    // Where the pages go; the preview window and the printer, unless replaced.
    ListingOutput previewOutput;
    ListingOutput printOutput;
    // How the lookups of the code boxes are shown; exec() unless replaced.
    void setLookupRunner(const LookupRunner& run);

protected:
    ListingDialog(TfrmDM& dm, const QString& caption, QWidget* parent);

    // A row of the grid: `caption` (with its mnemonic leading to `field`) and `field`.
    void addRow(const QString& caption, QWidget* field);
    // A field across the grid, without a caption of its own.
    void addWide(QWidget* field);
    LookupCodeBox* addCodeBox(const QString& caption, LookupCodeBox::Table table);
    ChoiceGroup* addChoices(const QString& caption, const QStringList& choices);
    // "Ordenar relatório por " ("Código", "Alfabética") beside "Tipo do
    // relatório" ("Analítico", "Sintético"); their choices in the order of
    // ListingOrder and ListingType.
    struct OrderAndType {
        ChoiceGroup* ordem;
        ChoiceGroup* tipo;
    };
    OrderAndType addOrderAndType();
    // Ends the dialog's building: the buttons and the screen's preparation.
    void finish(QSize designed);

    // The listing the fields describe now.
    virtual std::unique_ptr<Listing> listing() const = 0;
    // Where a refusal sends the focus.
    virtual QWidget* fieldFor(ListingField field) const = 0;

    TfrmDM& dm_;

private:
    void run(bool printButton);

    QGridLayout* fields_;
    QVBoxLayout* layout_;
    std::vector<LookupCodeBox*> codeBoxes_;
    QPushButton* imprimir_;
    QPushButton* visualiza_;
    QPushButton* fechar_;
};
