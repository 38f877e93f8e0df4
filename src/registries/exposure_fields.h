#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <functional>

class Dataset;
class DbLineEdit;
class EsocialExposureGroup;
class Prompts;
class QFormLayout;
class QGroupBox;
class QPushButton;
class TEDbComboBox;

// The exposure fields "15.2-Tipo" to "15.9" of an exposure to a risk factor,
// bound to a dataset with the columns TIPO, FATOR_RISCO, INTESID_CONCENT,
// TECNICA_UTILIZADA, EPC_EFICAZ, EPI_EFICAZ, CA_EPI and C15_9_A … C15_9_E,
// and below them the group "eSocial" over the event's columns of the
// exposure (EsocialExposureGroup): the function's default exposures and the
// PPP's own exposures share them,
// with the filling instructions and the rule on the CA number, so both
// dialogs always behave alike.
//
// A dialog that needs more fields puts them in front of these with
// insertFieldRow(), which keeps the tab order in the order shown:
//
//   auto* fields = new ExposureFields(&exposicoes, dm.prompts(), companyName, this);
//   fields->insertFieldRow(0, "15.1-Data Inicial", new TeDBEditData(...));
//   fields->insertFieldRow(1, "15.1-Data Final", new TeDBEditData(...));
//
// Disabling the widget makes the whole field area read-only (the delete
// confirmation does that).
class ExposureFields : public QWidget {
    Q_OBJECT
public:
    // The company's own name, asked each time the CA rule runs (it may have
    // been changed in the company's data meanwhile).
    using CompanyName = std::function<QString()>;

    static const QString kLinkInstrucoes;    // "Instruções de preenchimento, clique aqui."
    static const QString kTituloInstrucao;   // "Instrução de Preenchimento"
    static const QString kTextoInstrucao;    // the five requirements A to E
    static const QString kGrupoRequisitos;   // "15.9 Atendimento aos requisitos …"

    ExposureFields(Dataset* dataset, Prompts& prompts, CompanyName companyName, QWidget* parent = nullptr);

    TEDbComboBox* tipo() const { return tipo_; }
    DbLineEdit* fatorRisco() const { return fatorRisco_; }
    DbLineEdit* intensidade() const { return intensidade_; }
    DbLineEdit* tecnica() const { return tecnica_; }
    TEDbComboBox* epcEficaz() const { return epcEficaz_; }
    TEDbComboBox* epiEficaz() const { return epiEficaz_; }
    DbLineEdit* caEpi() const { return caEpi_; }
    // "A." … "E." of 15.9, index 0 to 4.
    DbLineEdit* requisito(int index) const { return requisitos_.at(size_t(index)); }
    QGroupBox* requisitosGroup() const { return group_; }
    QPushButton* instructionLink() const { return link_; }
    EsocialExposureGroup* esocialGroup() const { return esocial_; }
    // The first field of the area, for a dialog that focuses it.
    QWidget* firstField() const;

    // Adds a labelled field at `row` of the form (0 puts it in front of
    // "15.2-Tipo"); the field becomes a child of this widget.
    void insertFieldRow(int row, const QString& label, QWidget* field);

    // What the instruction link shows.
    void showInstructions();
    // What leaving "15.8-CA EPI" does: for the company the rule is meant
    // for, sets the 15.9 flags from the CA number; nothing for the others.
    void applyCaRule();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void resetTabOrder();

    Dataset* dataset_;
    Prompts& prompts_;
    CompanyName companyName_;
    QFormLayout* form_;
    TEDbComboBox* tipo_;
    DbLineEdit* fatorRisco_;
    DbLineEdit* intensidade_;
    DbLineEdit* tecnica_;
    TEDbComboBox* epcEficaz_;
    TEDbComboBox* epiEficaz_;
    DbLineEdit* caEpi_;
    std::array<DbLineEdit*, 5> requisitos_{};
    QGroupBox* group_;
    QPushButton* link_;
    EsocialExposureGroup* esocial_;
};
