#pragma once

#include "ppp/ppp_form_model.h"
#include "printing/report/report.h"

#include <QChar>
#include <QImage>
#include <QString>

class PppPrintData;

// The printed PPP form: an A4 report over the PPPs the print dialog has
// selected, one PPP after another, each starting on a new page, on the model
// in force or the previous one. The model, the variant and the logo are
// applied once, when the form is created.
class TfrmImpPPP1Nova {
public:
    static const QString kJobTitle;  // "Impressão de PPP"

    // `PPPemPartes`: a null character for the complete form, 'A', 'E' or
    // 'M' for a part ('M' only on the previous model). `emissao` is the
    // emission date as printed (dd/mm/yyyy). The logo is looked for in
    // `programFolder`.
    TfrmImpPPP1Nova(PppPrintData& data, PppFormModel model, QChar PPPemPartes, const QString& emissao,
                    const QString& programFolder);

    report::Report& RLReport1() { return RLReport1_; }

    // The company's logo: the first of logo.bmp, logo.jpg, logo.jpeg,
    // logo.ico, logo.emf and logo.wmf in `folder` that can be read. A file
    // that cannot be read (a format the program does not draw) counts as
    // absent. A null image when there is none.
    static QImage logo(const QString& folder);

private:
    report::Report RLReport1_;
};
