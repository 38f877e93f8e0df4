#pragma once

#include "ppp/editor/section_dialog.h"

class ExposureFields;
class TeDBEditData;

// Item 15: an exposure of the worker to a risk factor, over a period. The
// exposure fields are those of the function registry's default exposures,
// with the same instructions and the same rule on the CA number.
class TfrmMovExp : public SectionDialog {
    Q_OBJECT
public:
    TfrmMovExp(PppEditorData& data, QWidget* parent = nullptr);

    TeDBEditData* dtInicial() const { return dtInicial_; }
    TeDBEditData* dtFinal() const { return dtFinal_; }
    ExposureFields* fields() const { return fields_; }

private:
    TeDBEditData* dtInicial_;
    TeDBEditData* dtFinal_;
    ExposureFields* fields_;
};
