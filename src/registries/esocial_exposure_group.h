#pragma once

#include "controls/TeDBExZeroPesquisa.h"

#include <QGroupBox>

class Dataset;
class DbDecimalEdit;
class DbLineEdit;
class Prompts;
class QLineEdit;
class QPushButton;
class TEDbComboBox;

// The code of a harmful agent of eSocial Table 24, a lookup field over
// AGENTE_NOCIVO: digits are typed ("0201001" becomes "02.01.001" on leaving),
// the official name shows beside it, and F8 searches the table by the start
// of a code or by any part of a name, without regard to case or accents.
class AgenteNocivoField : public TeDBExZeroPesquisa {
    Q_OBJECT
public:
    static const QString kSql;  // "select CODIGO, NOME from AGENTE_NOCIVO"

    AgenteNocivoField(Prompts& prompts, Dataset* dataset, const QString& field, QWidget* parent = nullptr);

protected:
    void codeLeft() override;
};

// The group "eSocial" of an exposure, what the S-2240 event declares of it:
// the agent of Table 24 (with "09.01.001" a button away for an exposure to
// nothing harmful), its description, the assessment type, the intensity, the
// tolerance limit and the unit, the measuring technique (starting with
// 15.5's text) and the use of EPC and EPI. Bound to a dataset with the
// columns of esocial::exposureColumns() and TECNICA_UTILIZADA.
//
// The function's default exposures, the PPP's exposures (both through
// ExposureFields) and the bulk entry of exposures show the same group.
class EsocialExposureGroup : public QGroupBox {
    Q_OBJECT
public:
    static const QString kTitulo;         // "eSocial"
    static const QString kSemAgente;      // the button's caption

    EsocialExposureGroup(Dataset* dataset, Prompts& prompts, QWidget* parent = nullptr);

    AgenteNocivoField* agente() const { return agente_; }
    QLineEdit* agenteNome() const { return agenteNome_; }
    QPushButton* semAgenteButton() const { return semAgente_; }
    DbLineEdit* descricao() const { return descricao_; }
    TEDbComboBox* avaliacao() const { return avaliacao_; }
    DbDecimalEdit* intensidade() const { return intensidade_; }
    DbDecimalEdit* limite() const { return limite_; }
    TEDbComboBox* unidade() const { return unidade_; }
    DbLineEdit* tecnica() const { return tecnica_; }
    TEDbComboBox* utilizEpc() const { return utilizEpc_; }
    TEDbComboBox* utilizEpi() const { return utilizEpi_; }

    // The fields in the order Tab visits them.
    QList<QWidget*> tabChain() const;

    // What the button does: the agent becomes 09.01.001 and what the event
    // does not declare for it (description, assessment, EPC and EPI) is
    // emptied. Only while the exposure is being edited.
    void semAgenteNocivo();

private:
    Dataset* dataset_;
    AgenteNocivoField* agente_;
    QLineEdit* agenteNome_;
    QPushButton* semAgente_;
    DbLineEdit* descricao_;
    TEDbComboBox* avaliacao_;
    DbDecimalEdit* intensidade_;
    DbDecimalEdit* limite_;
    TEDbComboBox* unidade_;
    DbLineEdit* tecnica_;
    TEDbComboBox* utilizEpc_;
    TEDbComboBox* utilizEpi_;
};
