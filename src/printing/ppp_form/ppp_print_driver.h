#pragma once

#include "data/issued_documents.h"
#include "ppp/ppp_form_model.h"

#include <QChar>
#include <QString>
#include <functional>
#include <optional>

class Prompts;
class QDate;
class TfrmDM;
struct PppSelection;

namespace report {
class Report;
class Rows;
}

// What the print dialog asks for: one PPP by its code, or every PPP whose
// current sector lies in a range, with the emission date as typed.
struct PppPrintRequest {
    enum class Mode { Individual, PorSetor };
    Mode mode = Mode::Individual;
    QString codigo;      // the PPP code, or the initial sector
    QString setorFinal;  // "Por Setor" only
    QString emissao;     // dd/mm/yyyy; empty or the empty mask when not given
};

struct PppPrintResult {
    enum class Status {
        Done,       // the PPPs went out and their emission date was committed
        Refused,    // a message said what is missing; `focus` is where to go
        Cancelled,  // the printer dialog was cancelled: nothing written
    };
    enum class Field { None, Emissao, Codigo, SetorFinal };

    Status status = Status::Done;
    Field focus = Field::None;
    int ppps = 0;
    int pages = 0;
};

// What a saved copy of a print run is proposed to be called: "PPP 000123
// JOSÉ DA SILVA" for one PPP (`master` holds it), "PPPs setores 1 a 3" for a
// sector range, followed by " - Administrativo" and the like for a part, and
// by " - modelo anterior" on the previous model.
QString pppFileName(const PppSelection& selection, const report::Rows& master, QChar PPPemPartes,
                    PppFormModel model);

// Finalizing's way of issuing a PPP's form (PppFinalization): the complete
// form, through PppPrintDriver::issue.
FormIssuer pppFormIssuer(TfrmDM& dm);

// The print and preview buttons of the PPP print dialog, without the dialog:
// checks what was typed, selects the PPPs with their sections, lays the form
// out on the dialog's model and in its variant, hands it to an output,
// writes the emission date into every PPP printed (not finalized) and
// commits. The emission date can be neither after today nor before a printed
// worker's admission. A finalized PPP prints as it was issued
// (issued_print.h). Messages go through `prompts`. A failure (a code that is not a number, a database
// error, a file that cannot be written) rolls back, so no emission date is
// half written, and goes on to the caller to be shown.
class PppPrintDriver {
public:
    // Generates the form's pages and sends them out; the number of pages, or
    // nullopt when the user cancelled (the printer dialog).
    using Output = std::function<std::optional<int>(report::Report& form)>;

    // `PPPemPartes`: null for the complete form, 'A', 'E' or 'M'; the
    // physician's part 'M' only on the previous model (a run on the model
    // in force is refused with kMedicoSoModeloAnterior).
    PppPrintDriver(TfrmDM& dm, Prompts& prompts, QChar PPPemPartes, PppFormModel model);

    // `printButton`: "Im&primir" rather than "&Visualiza"; it changes only
    // the kind of one message box.
    PppPrintResult run(const PppPrintRequest& request, bool printButton, const Output& output);

    // The PPPs the request's codes name, checked as the buttons check them
    // (the emission date aside): nullopt after a message has said what is
    // missing, with `refusal` telling where the focus goes. Throws (in
    // Portuguese) for a code that is not a number.
    std::optional<PppSelection> selection(const PppPrintRequest& request, bool printButton, PppPrintResult& refusal);

    // Asked, when set, once the PPPs are found and before they go out; false
    // ends the run as a cancelled printer dialog does, writing nothing.
    std::function<bool(const PppSelection&)> confirmSelection;

    // PPP `codigo`'s form as it is issued on `emissao`, for its finalization
    // to keep: the PDF and the laid-out pages, made from the same pages the
    // print and the preview would show. Nothing is written; on the data
    // module's shared transaction.
    IssuedForm issue(int codigo, const QDate& emissao);

private:
    PppPrintResult refuse(const QString& message, bool asError, PppPrintResult::Field focus);

    TfrmDM& dm_;
    Prompts& prompts_;
    QChar PPPemPartes_;
    PppFormModel model_;
};
