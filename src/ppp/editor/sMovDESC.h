#pragma once

#include "ppp/editor/section_dialog.h"

class TeDBEditData;
class TeDBExZeroPesquisa;

// Item 13: a function period (sector and function over a period). A new
// period offers to bring the function's registered exposures into the PPP
// (PppEditorData::writeSectionRow).
class TfrmMovDESC : public SectionDialog {
    Q_OBJECT
public:
    TfrmMovDESC(PppEditorData& data, QWidget* parent = nullptr);

    TeDBEditData* dtInicial() const { return dtInicial_; }
    TeDBEditData* dtFinal() const { return dtFinal_; }
    TeDBExZeroPesquisa* setor() const { return setor_; }
    TeDBExZeroPesquisa* funcao() const { return funcao_; }

private:
    TeDBEditData* dtInicial_;
    TeDBEditData* dtFinal_;
    TeDBExZeroPesquisa* setor_;
    TeDBExZeroPesquisa* funcao_;
};
