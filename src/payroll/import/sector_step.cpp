#include "payroll/import/import_step.h"

#include "controls/cpf_cnpj.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "payroll/import/import_texts.h"
#include "payroll/import/text_columns.h"

namespace payroll {

namespace {

// SECAO, in code order, into SETOR: the payroll's sector codes become the
// sectors' codes.
class SectorStep final : public TableStep {
public:
    using TableStep::TableStep;

    bool begin() override {
        if (context_.settings.payrollPath.isEmpty()) return reportNoPayrollPath();
        // The payroll table first: when it cannot be read, the sectors stay.
        table_.emplace(context_.settings.payrollPath, QStringLiteral("SECAO"));
        table_->openIndexes({QStringLiteral("FOCODSEC")});
        requireFields(*table_, kSecaoFields);
        noteCodePage(*table_);
        columns_.emplace(transaction(), QStringLiteral("SETOR"));
        // PPPs that still use a sector make the server refuse this; the step
        // then ends with every sector as it was.
        transaction().executeImmediate(QStringLiteral("delete from SETOR"));
        insert_.emplace(transaction(),
                        QStringLiteral("insert into SETOR (CODIGO, NOME, CPF_CNPJ) values (:CODIGO, :NOME, :CPF_CNPJ)"));
        return true;
    }

    void finish() override { resynchroniseAndCommit(ImportedTable::Setor); }

private:
    void importRecord() override {
        const std::optional<PayrollSector> sector = readSector(*table_);
        if (!sector) {
            report().skip(SkipReason::SemCodigo);
            return;
        }
        const QString record = recordLabel("CODIGO_SEC", "DESC_SEC");
        insert_->setParameter(QStringLiteral("CODIGO"), sector->codigo);
        insert_->setParameter(QStringLiteral("NOME"), columns_->fit(QStringLiteral("NOME"), sector->nome, &report(), record));
        insert_->setParameter(QStringLiteral("CPF_CNPJ"),
                              columns_->fit(QStringLiteral("CPF_CNPJ"), sector->cpfCnpj, &report(), record));
        insert_->execute();
        ++report().imported;
    }

    QString describeRecord() const override {
        return import_texts::kNaoFoiPossivelGravar + table_->text(QStringLiteral("CODIGO_SEC")) +
               QStringLiteral("\rNome:") + table_->text(QStringLiteral("DESC_SEC"));
    }

    std::optional<TextColumns> columns_;
    std::optional<fb::Statement> insert_;
};

}  // namespace

std::unique_ptr<ImportStep> makeSectorStep(StepContext context) { return std::make_unique<SectorStep>(context); }

}  // namespace payroll
