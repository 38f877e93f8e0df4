#pragma once

#include "ppp/editor/section_dialog.h"

#include <array>

class DbCheckBox;
class DbLineEdit;
class DbTextEdit;
class QLabel;
class TEDbComboBox;
class TeDBEditData;
class TeDBExZeroPesquisa;

// Item 17: a medical examination, with the result indications (17.5) and
// what the S-2220 event adds to it: the procedure of eSocial Table 27, the
// date and result of the ASO and the doctor who signed it.
class TfrmMovExa : public SectionDialog {
    Q_OBJECT
public:
    static const QString kIndicacao;  // "17.5-Indicação de Resultados"

    TfrmMovExa(PppEditorData& data, QWidget* parent = nullptr);

    TeDBEditData* dataExame() const { return dataExame_; }
    TEDbComboBox* tipo() const { return tipo_; }
    DbLineEdit* natureza() const { return natureza_; }
    TEDbComboBox* exame() const { return exame_; }
    DbTextEdit* descricao() const { return descricao_; }
    QLabel* descricaoLabel() const { return descricaoLabel_; }
    // "Normal", "Alterado", "Estável", "Agravamento", "Ocupacional", "Não
    // Ocupacional", in the order of kExamFlags.
    DbCheckBox* resultado(int index) const { return resultados_.at(size_t(index)); }
    TeDBExZeroPesquisa* procedimento() const { return procedimento_; }
    TeDBEditData* dataAso() const { return dataAso_; }
    TEDbComboBox* resultadoAso() const { return resultadoAso_; }
    TeDBExZeroPesquisa* medicoAso() const { return medicoAso_; }

private:
    TeDBEditData* dataExame_;
    TEDbComboBox* tipo_;
    DbLineEdit* natureza_;
    TEDbComboBox* exame_;
    DbTextEdit* descricao_;
    QLabel* descricaoLabel_;
    std::array<DbCheckBox*, 6> resultados_{};
    TeDBExZeroPesquisa* procedimento_;
    TeDBEditData* dataAso_;
    TEDbComboBox* resultadoAso_;
    TeDBExZeroPesquisa* medicoAso_;
};
