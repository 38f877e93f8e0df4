#include "payroll/import/import_step.h"

#include "data/fb/db_error.h"
#include "data/fb/transaction.h"
#include "data/key_violation_messages.h"
#include "data/prompts.h"
#include "data/refusal_messages.h"
#include "data/sDM.h"
#include "payroll/import/import_texts.h"
#include "payroll/payroll_error.h"

namespace payroll {

namespace {
const QString kPost = QStringLiteral("post");
}  // namespace

fb::Transaction& ImportStep::transaction() const { return context_.dm.IBTransaction1(); }

void ImportStep::addFailure(const QString& description, const QString& error) const {
    report().entries.push_back({ImportEntry::Kind::Failure, description + QStringLiteral("\rERRO: ") + error});
}

void ImportStep::addWarning(const QString& text) const {
    report().entries.push_back({ImportEntry::Kind::Warning, text});
}

bool ImportStep::reportNoPayrollPath() const {
    context_.prompts.message(MessageKind::Information, import_texts::kCaminhoNaoInformadoConfiguracao);
    report().outcome = StepOutcome::NothingToDo;
    report().error = import_texts::kCaminhoNaoInformadoConfiguracao;
    return false;
}

void ImportStep::commitAndResynchronise(ImportedTable table) const {
    transaction().commitRetaining();
    AtualizaGen(transaction(), table);
    transaction().commitRetaining();
}

bool TableStep::processNext() {
    if (table_->eof()) return false;
    ++done_;
    if (table_->isDeleted()) {
        ++report().skipped;
    } else {
        // A refusal of this record's insert leaves nothing of that insert
        // behind (the server undoes a failed statement whole), so the next
        // record starts clean. Anything else, a lost connection included,
        // would fail every record alike and ends the step at its commit.
        try {
            importRecord();
        } catch (const fb::DbError& e) {
            ++report().failed;
            addFailure(describeRecord(), errorText(e, kPost));
        } catch (const fb::EncodingError& e) {
            ++report().failed;
            addFailure(describeRecord(), errorText(e, kPost));
        } catch (const PayrollTableError& e) {
            ++report().failed;
            addFailure(describeRecord(), errorText(e, kPost));
        }
    }
    table_->next();
    return true;
}

QString TableStep::recordLabel(const char* codeField, const char* nameField) const {
    return QStringLiteral("Codigo:%1 - %2")
        .arg(table_->text(QLatin1String(codeField)), table_->text(QLatin1String(nameField)));
}

void TableStep::requireFields(std::initializer_list<const char*> fields) const {
    for (const char* field : fields) table_->fieldIndex(QLatin1String(field));
}

QString errorText(const std::exception& error, const QString& evento) {
    if (const auto* payrollError = dynamic_cast<const PayrollTableError*>(&error)) return payrollError->message();
    const QString text = QString::fromUtf8(error.what()).trimmed();
    const std::optional<QString> explanation = explanationFor(text, evento);
    if (explanation) return text + u'\r' + *explanation;
    // Any other refusal of the engine (a lock conflict, a full disk) in
    // Portuguese, its own words as the details.
    if (dynamic_cast<const fb::DbError*>(&error))
        return refusalExplanation(text) + QStringLiteral("\rDetalhes: ") + text;
    return text;
}

}  // namespace payroll
