#pragma once

#include "ppp/editor/section_dialog.h"

class TeDBEditData;
class TeDBExZeroPesquisa;

// Items 16 and 18 are the same dialog over different tables: a period and
// the professional, legally qualified, who answered for it.
class ProfessionalPeriodDialog : public SectionDialog {
    Q_OBJECT
public:
    TeDBEditData* dtInicial() const { return dtInicial_; }
    TeDBEditData* dtFinal() const { return dtFinal_; }
    TeDBExZeroPesquisa* profissional() const { return profissional_; }

protected:
    ProfessionalPeriodDialog(PppEditorData& data, Section section, const QString& caption, const QString& codeField,
                             const QString& lookupSql, QWidget* parent);

private:
    TeDBEditData* dtInicial_;
    TeDBEditData* dtFinal_;
    TeDBExZeroPesquisa* profissional_;
};
