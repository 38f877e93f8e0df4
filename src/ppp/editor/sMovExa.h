#pragma once

#include "ppp/editor/section_dialog.h"

class DbLineEdit;
class DbTextEdit;
class QLabel;
class TEDbComboBox;
class TeDBEditData;

// Item 17: a medical examination. The result indications (17.5) exist in
// the table but are not shown: every value the system writes is "F".
class TfrmMovExa : public SectionDialog {
    Q_OBJECT
public:
    TfrmMovExa(PppEditorData& data, QWidget* parent = nullptr);

    TeDBEditData* dataExame() const { return dataExame_; }
    TEDbComboBox* tipo() const { return tipo_; }
    DbLineEdit* natureza() const { return natureza_; }
    TEDbComboBox* exame() const { return exame_; }
    DbTextEdit* descricao() const { return descricao_; }
    QLabel* descricaoLabel() const { return descricaoLabel_; }

private:
    TeDBEditData* dataExame_;
    TEDbComboBox* tipo_;
    DbLineEdit* natureza_;
    TEDbComboBox* exame_;
    DbTextEdit* descricao_;
    QLabel* descricaoLabel_;
};
