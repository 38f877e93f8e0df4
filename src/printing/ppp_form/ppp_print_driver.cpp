/*
 * Runs one print of the PPP form. It checks the request's part, emission date and codes, reads the
 * PPPs through PppPrintData on the data module's transaction, and builds the form. The output then
 * sends the form out, and the emission dates written after printing are committed; every other way
 * out rolls back. issue builds the same form for one PPP without writing anything, and
 * pppFormIssuer wraps it for finalization. pppFileName proposes a name for a saved copy from the
 * selection, the part and the model.
 */
#include "printing/ppp_form/ppp_print_driver.h"

#include "controls/control_messages.h"
#include "data/date_entry.h"
#include "data/fb/transaction.h"
#include "data/prompts.h"
#include "data/sDM.h"
#include "printing/ppp_form/issued_print.h"
#include "printing/ppp_form/ppp_print_data.h"
#include "printing/ppp_form/ppp_print_texts.h"
#include "printing/ppp_form/ppp_variant.h"
#include "printing/ppp_form/sImpPPP1Nova.h"
#include "printing/report/page_archive.h"
#include "printing/report/pdf_output.h"
#include "printing/report/report_generator.h"
#include "printing/typed_code.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

using Field = PppPrintResult::Field;
using Status = PppPrintResult::Status;

// The PPP code is zero-padded to six digits in base 10, so 123 becomes 000123. Runs of whitespace
// inside the worker's name are collapsed, an empty master gives an empty name, and trimmed removes
// any whitespace left at either end. A part letter other than A, E or M, including the null QChar,
// adds nothing.
QString pppFileName(const PppSelection& selection, const report::Rows& master, QChar PPPemPartes,
                    PppFormModel model) {
    QString name;
    if (selection.kind == PppSelection::Kind::Codigo) {
        const QString nome = master.isEmpty() ? QString() : master.value(0, QStringLiteral("NOME")).toString();
        name = pppprint::kArquivoPPP.arg(selection.codigo, 6, 10, QChar(u'0')).arg(nome.simplified()).trimmed();
    } else if (selection.setorInicial == selection.setorFinal) {
        name = pppprint::kArquivoSetor.arg(selection.setorInicial);
    } else {
        name = pppprint::kArquivoSetores.arg(selection.setorInicial).arg(selection.setorFinal);
    }
    switch (PPPemPartes.unicode()) {
    case u'A': name += QStringLiteral(" - ") + pppprint::kArquivoAdministrativo; break;
    case u'E': name += QStringLiteral(" - ") + pppprint::kArquivoEngenheiro; break;
    case u'M': name += QStringLiteral(" - ") + pppprint::kArquivoMedico; break;
    default: break;
    }
    if (model == PppFormModel::Anterior) name += QStringLiteral(" - ") + pppprint::kArquivoModeloAnterior;
    return name;
}

PppPrintDriver::PppPrintDriver(TfrmDM& dm, Prompts& prompts, QChar PPPemPartes, PppFormModel model)
    : dm_(dm), prompts_(prompts), PPPemPartes_(PPPemPartes), model_(model) {}

// Shows the message as an error or as information and returns Refused with the field to focus.
// ppps and pages stay 0.
PppPrintResult PppPrintDriver::refuse(const QString& message, bool asError, Field focus) {
    prompts_.message(asError ? MessageKind::Error : MessageKind::Information, message);
    return {Status::Refused, focus};
}

// In Por Setor mode, request.codigo is the initial sector. Both ends must be non-blank after
// trimming before either is converted.
std::optional<PppSelection> PppPrintDriver::selection(const PppPrintRequest& request, bool printButton,
                                                      PppPrintResult& refusal) {
    if (request.mode == PppPrintRequest::Mode::Individual) {
        if (request.codigo.trimmed().isEmpty()) {
            refusal = refuse(pppprint::kInformeCodigo, false, Field::Codigo);
            return std::nullopt;
        }
        return PppSelection::porCodigo(typedCode(request.codigo, QStringLiteral("O código do PPP")));
    }
    if (request.codigo.trimmed().isEmpty() || request.setorFinal.trimmed().isEmpty()) {
        refusal = refuse(pppprint::kInformeSetores, printButton, Field::SetorFinal);
        return std::nullopt;
    }
    return PppSelection::porSetores(typedCode(request.codigo, QStringLiteral("O setor inicial")),
                                    typedCode(request.setorFinal, QStringLiteral("O setor final")));
}

// The checks that need no database run first: the part against the model, then the date (blank,
// invalid, after today), then the codes. The date is checked again once the master rows are read,
// because only those rows bring the workers' admission dates.
PppPrintResult PppPrintDriver::run(const PppPrintRequest& request, bool printButton, const Output& output) {
    if (!PppVariant::partOfModel(PPPemPartes_, model_)) return refuse(pppprint::kMedicoSoModeloAnterior, true, Field::None);
    const DateEntry emissao = readDateEntry(request.emissao);
    if (emissao.kind == DateEntry::Blank) return refuse(pppprint::kInformeEmissao, false, Field::Emissao);
    if (emissao.kind == DateEntry::Invalid) {
        prompts_.message(MessageKind::Warning, controlmsg::dataInvalida(request.emissao));
        return {Status::Refused, Field::Emissao};
    }
    // A date after today is refused before any read. Here emissionRefusal, given no rows, only
    // words the message.
    if (emissao.date > QDate::currentDate())
        return refuse(emissionRefusal(emissao.date, QDate::currentDate(), {}), false, Field::Emissao);
    PppPrintResult refusal;
    const std::optional<PppSelection> selected = selection(request, printButton, refusal);
    if (!selected) return refusal;

    // Every path out of the try ends with a rollback or a commit on this shared transaction, so no
    // emission date is left pending in it.
    fb::Transaction& transaction = dm_.IBTransaction1();
    try {
        PppPrintData data(transaction);
        data.select(*selected);
        if (data.master().isEmpty()) {
            transaction.rollbackRetaining();
            prompts_.message(MessageKind::Warning, pppprint::kNenhumPPP);
            return {Status::Refused, Field::Codigo};
        }
        if (const QString refused = emissionRefusal(emissao.date, QDate::currentDate(), data.master());
            !refused.isEmpty()) {
            transaction.rollbackRetaining();
            return refuse(refused, false, Field::Emissao);
        }
        if (confirmSelection && !confirmSelection(*selected)) {
            transaction.rollbackRetaining();
            return {Status::Cancelled};
        }

        // afterPrint is set before output runs. The dates it writes therefore fall inside the
        // transaction that the later commit keeps, or that a cancel rolls back.
        TfrmImpPPP1Nova form(data, model_, PPPemPartes_, emissao.date.toString(QStringLiteral("dd/MM/yyyy")),
                             dm_.programFolder());
        // Only pages that go out (printed, or saved as PDF) are issued; a
        // preview closed without either writes nothing.
        form.RLReport1().afterPrint = [&] { data.writeEmissionDate(emissao.date); };
        form.RLReport1().fileName = pppFileName(*selected, data.master(), PPPemPartes_, model_);
        printFinalizedAsIssued(form.RLReport1(), data.master(), transaction);
        const std::optional<int> pages = output(form.RLReport1());
        // A nullopt from the output means the printer dialog was cancelled, and anything already
        // written is rolled back.
        if (!pages) {
            transaction.rollbackRetaining();
            return {Status::Cancelled};
        }
        transaction.commitRetaining();
        // ppps counts every selected PPP, that is, the master rows.
        return {Status::Done, Field::None, data.master().count(), *pages};
    } catch (...) {
        // The rollback is skipped when the transaction is no longer active, and the exception goes
        // on unchanged.
        if (transaction.isActive()) transaction.rollbackRetaining();
        throw;
    }
}

// Unlike run, this checks neither the date nor the part and neither commits nor rolls back. An
// unknown code throws kNenhumPPP as a runtime_error.
IssuedForm PppPrintDriver::issue(int codigo, const QDate& emissao) {
    PppPrintData data(dm_.IBTransaction1());
    data.select(PppSelection::porCodigo(codigo));
    if (data.master().isEmpty()) throw std::runtime_error(pppprint::kNenhumPPP.toStdString());
    TfrmImpPPP1Nova form(data, model_, PPPemPartes_, emissao.toString(QStringLiteral("dd/MM/yyyy")),
                         dm_.programFolder());
    // The pages are generated once and feed both the PDF and the archive, so both hold the same
    // layout.
    const std::vector<report::Page> pages = report::generatePages(form.RLReport1());
    // The PDF as a file would hold it, made from the same pages.
    const QTemporaryDir folder;
    if (!folder.isValid()) throw std::runtime_error("Não foi possível criar uma pasta temporária para o PDF.");
    const QString path = folder.filePath(QStringLiteral("documento.pdf"));
    report::writePdf(pages, path, form.RLReport1().jobTitle);
    QFile pdf(path);
    if (!pdf.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Não foi possível ler o PDF emitido: %1").arg(pdf.errorString()).toStdString());
    return {pdf.readAll(), report::archivePages(pages)};
}

// The lambda holds dm by reference, so dm must outlive the issuer. An unrecognised modelo falls
// back to the model in force, and the null part gives the complete form.
FormIssuer pppFormIssuer(TfrmDM& dm) {
    // `modelo` is what the document records: the command line's word for it.
    return [&dm](int codigo, const QDate& emissao, const QString& modelo) {
        const PppFormModel model = formModelFromOption(modelo).value_or(PppFormModel::Vigente2022);
        return PppPrintDriver(dm, dm.prompts(), {}, model).issue(codigo, emissao);
    };
}
