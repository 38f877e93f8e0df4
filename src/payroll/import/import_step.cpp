/*
 * Holds what every import step shares: reading the company row and the ini file before a run,
 * TableStep's record-by-record loop with its error handling, the report lines, and how an
 * exception becomes the text the results show. processNext calls the subclass's importRecord and,
 * on failure, describeRecord. Errors that would hit every record are rethrown to stop the step,
 * while the rest are counted and listed. A step that wrote a table ends through
 * resynchroniseAndCommit, which moves the generator and commits in the data module's one
 * transaction.
 */
#include "payroll/import/import_step.h"

#include "data/fb/db_error.h"
#include "data/fb/transaction.h"
#include "data/ini_file.h"
#include "data/key_violation_messages.h"
#include "data/ppp_settings.h"
#include "data/prompts.h"
#include "data/refusal_messages.h"
#include "data/sDM.h"
#include "payroll/import/import_texts.h"
#include "payroll/payroll_error.h"
#include "payroll/payroll_paths.h"

namespace payroll {

namespace {
// Passed as evento to errorText, marking the error as one from a row being written.
const QString kPost = QStringLiteral("post");
}  // namespace

QString ImportSettings::functionsFolder() const {
    // trimmed() lets a padded "Sim" count; either FIRMA0 or the payroll's flag is enough to use
    // the shared folder.
    const bool shared = firma0.trimmed() == QLatin1String("Sim") || sharedFunctions;
    return shared ? sharedFunctionsFolder(payrollPath) : payrollPath;
}

ImportSettings readImportSettings(TfrmDM& dm, Prompts& prompts) {
    ImportSettings settings;
    const QVariantMap empresa = dm.ibqEmpresa();
    settings.firma0 = empresa.value(QStringLiteral("FIRMA0")).toString();
    // Only an INTEGRADO_FO of "S" (spaces ignored) goes on; any other value, a null included,
    // tells the user and returns with an empty payrollPath.
    if (empresa.value(QStringLiteral("INTEGRADO_FO")).toString().trimmed() != QLatin1String("S")) {
        prompts.message(MessageKind::Information, import_texts::kNaoCompartilhada);
        return settings;
    }
    const QString caminhoFo = empresa.value(QStringLiteral("CAMINHO_FO")).toString();
    if (caminhoFo.trimmed().isEmpty()) {
        prompts.message(MessageKind::Information, import_texts::kCaminhoNaoInformadoEmpresa);
        return settings;
    }
    const IniFile ini(dm.pppIniPath());
    // The two parts are joined with no separator: FIRMA from the ini, then CAMINHO_FO exactly as
    // stored, untrimmed.
    settings.payrollPath = ini.value(kSectionImportacao, kKeyFirma) + caminhoFo;
    settings.dadosCompartilhado = ini.value(kSectionImportacao, kKeyDadosCompartilhado);
    return settings;
}

std::optional<bool> payrollSharesFunctions(DbfTable& dados) {
    requireFields(dados, kDadosFields);
    dados.first();
    while (!dados.eof() && dados.isDeleted()) dados.next();
    // No record left after the deleted ones, or one with a blank CODIGO, gives nullopt.
    if (dados.eof() || dados.text(QStringLiteral("CODIGO")).trimmed().isEmpty()) return std::nullopt;
    // Only "S" counts as shared; any other value, blank included, gives false.
    return dados.text(QStringLiteral("ARQ_FUN")).trimmed() == QLatin1String("S");
}

// Every step writes through this one transaction, so a single commit or rollback covers all a step
// did.
fb::Transaction& ImportStep::transaction() const { return context_.dm.IBTransaction1(); }

void ImportStep::addFailure(const QString& description, const QString& error) const {
    // For example, a description ending "Código:5" and an error "X" become that description, a
    // line break, and "ERRO: X".
    report().entries.push_back({ImportEntry::Kind::Failure, description + QStringLiteral("\rERRO: ") + error});
}

void ImportStep::addWarning(const QString& text) const {
    report().entries.push_back({ImportEntry::Kind::Warning, text});
}

void ImportStep::noteCodePage(const DbfTable& table) const {
    // A table whose notice is empty adds no line.
    if (const QString notice = codePageNotice(table); !notice.isEmpty()) addWarning(notice);
}

bool ImportStep::reportNoPayrollPath() const {
    context_.prompts.message(MessageKind::Information, import_texts::kCaminhoNaoInformadoConfiguracao);
    report().outcome = StepOutcome::NothingToDo;
    // The same message is stored as the error, so summaryText shows it in parentheses after "nada
    // importado".
    report().error = import_texts::kCaminhoNaoInformadoConfiguracao;
    return false;
}

void ImportStep::resynchroniseAndCommit(ImportedTable table) const {
    // SET GENERATOR is undone with the transaction it runs in: a user who
    // may not alter the generator sees the step refused whole, never the
    // rows written with a generator left behind them.
    AtualizaGen(transaction(), table);
    // commitRetaining commits the step's work while keeping the transaction open for the next
    // step.
    transaction().commitRetaining();
}

bool TableStep::processNext() {
    // Hitting the end of the table stops the loop without counting a record.
    if (table_->eof()) return false;
    // Counted before the record is handled, so progress moves for deleted and failed records as
    // well as imported ones.
    ++done_;
    if (table_->isDeleted()) {
        report().skip(SkipReason::ApagadoNaFolha);
    } else {
        // A refusal of this record's insert leaves nothing of that insert
        // behind (the server undoes a failed statement whole), so the next
        // record starts clean.
        try {
            importRecord();
        } catch (const fb::DbError& e) {
            // An error that stops the step propagates with the table still on this record; the
            // counts are left untouched.
            if (stopsTheStep(e)) throw;
            ++report().failed;
            // describeRecord runs while the table still sits on the failed record, because next()
            // comes only afterwards.
            addFailure(describeRecord(), errorText(e, kPost));
        } catch (const fb::EncodingError& e) {
            ++report().failed;
            addFailure(describeRecord(), errorText(e, kPost));
        } catch (const PayrollTableError& e) {
            ++report().failed;
            addFailure(describeRecord(), errorText(e, kPost));
        }
    }
    // A handled failure still moves on, so a bad record is listed once and never retried.
    table_->next();
    return true;
}

QString TableStep::recordLabel(const char* codeField, const char* nameField) const {
    // The two-argument arg fills %1 and %2 in one pass, so a code that itself contains "%2" is not
    // substituted again.
    return QStringLiteral("Código:%1 - %2")
        .arg(table_->text(QLatin1String(codeField)), table_->text(QLatin1String(nameField)));
}

bool stopsTheStep(const std::exception& error) {
    const auto* db = dynamic_cast<const fb::DbError*>(&error);
    // Any exception that is not an fb::DbError never stops the step.
    return db && (db->isConnectionFailure() || db->isDiskFailure() || db->isTransactionLost());
}

QString errorText(const std::exception& error, const QString& evento) {
    // A payroll table error shows its own message alone, with no details added.
    if (const auto* payrollError = dynamic_cast<const PayrollTableError*>(&error)) return payrollError->message();
    const QString text = QString::fromUtf8(error.what()).trimmed();
    if (const auto* db = dynamic_cast<const fb::DbError*>(&error); db && stopsTheStep(error)) {
        // Checked in order: a connection failure, then a disk failure, else a lost transaction;
        // the Portuguese reason comes first and the server's text follows as details.
        const QString& why = db->isConnectionFailure() ? import_texts::kConexaoPerdida
                             : db->isDiskFailure()     ? import_texts::kErroDeDisco
                                                       : import_texts::kTransacaoPerdida;
        return why + QStringLiteral("\rDetalhes: ") + text;
    }
    // An explanation looked up from the text and the event follows the server's text on a new
    // line.
    const std::optional<QString> explanation = explanationFor(text, evento);
    if (explanation) return text + u'\r' + *explanation;
    // Any other refusal of the engine (a lock conflict, a full disk) in
    // Portuguese, its own words as the details.
    if (dynamic_cast<const fb::DbError*>(&error))
        return refusalExplanation(text) + QStringLiteral("\rDetalhes: ") + text;
    // Any other exception shows its what() text, trimmed, with nothing added.
    return text;
}

}  // namespace payroll
