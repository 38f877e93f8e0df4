#include "payroll/import/import_step.h"

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "payroll/import/import_texts.h"
#include "payroll/import/text_columns.h"

#include <QSet>

namespace payroll {

namespace {

// FUNCAO.DBF, in record order, into FUNCAO. The functions come from the
// shared folder FIRMA0 when the company says so or the payroll's company
// settings did in this opening.
class FunctionStep final : public TableStep {
public:
    using TableStep::TableStep;

    bool begin() override {
        const ImportSettings& settings = context_.settings;
        if (settings.payrollPath.isEmpty() && settings.dadosCompartilhado.isEmpty()) return reportNoPayrollPath();
        table_.emplace(settings.functionsFolder(), QStringLiteral("FUNCAO.DBF"));
        requireFields(*table_, kFuncaoFields);
        readCboCodes();
        columns_.emplace(transaction(), QStringLiteral("FUNCAO"));
        // Their default exposures go with them (trigger FUNCAO_BD); PPPs that
        // still use a function make the server refuse, and nothing is deleted.
        transaction().executeImmediate(QStringLiteral("delete from FUNCAO"));
        insert_.emplace(transaction(),
                        QStringLiteral("insert into FUNCAO (CODIGO, NOME, CBO) values (:CODIGO, :NOME, :CBO)"));
        return true;
    }

    void finish() override { resynchroniseAndCommit(ImportedTable::Funcao); }

private:
    void readCboCodes() {
        fb::Statement cbo(transaction(), QStringLiteral("select * from CBO order by codigo"));
        cbo.execute();
        while (cbo.fetch()) cboCodes_.insert(cbo.value(QStringLiteral("CODIGO")).toString().trimmed());
    }

    // A CBO code the CBO table lacks would be refused by FK_FUNCAO_CBO, so
    // the function is imported without it, and the user is told.
    QVariant cbo(const QString& code, const QString& record) {
        if (code.isEmpty()) return {};
        if (cboCodes_.contains(code)) return code;
        addWarning(QStringLiteral("%1\rCBO %2 não existe na tabela de CBO; a função foi gravada sem CBO.")
                       .arg(record, code));
        return {};
    }

    void importRecord() override {
        const std::optional<PayrollFunction> function = readFunction(*table_);
        if (!function) {
            report().skip(SkipReason::SemCodigo);
            return;
        }
        const QString record = recordLabel("COD_FUNC", "DESC_FUNC");
        insert_->setParameter(QStringLiteral("CODIGO"), function->codigo);
        insert_->setParameter(QStringLiteral("NOME"), columns_->fit(QStringLiteral("NOME"), function->nome, &report(), record));
        insert_->setParameter(QStringLiteral("CBO"), cbo(function->cbo, record));
        insert_->execute();
        ++report().imported;
    }

    QString describeRecord() const override {
        return import_texts::kNaoFoiPossivelGravar + table_->text(QStringLiteral("COD_FUNC")) +
               QStringLiteral("\rNome:") + table_->text(QStringLiteral("DESC_FUNC")) + QStringLiteral("\rCBO:") +
               table_->text(QStringLiteral("CBO_FUNC"));
    }

    QSet<QString> cboCodes_;
    std::optional<TextColumns> columns_;
    std::optional<fb::Statement> insert_;
};

}  // namespace

std::unique_ptr<ImportStep> makeFunctionStep(StepContext context) { return std::make_unique<FunctionStep>(context); }

}  // namespace payroll
