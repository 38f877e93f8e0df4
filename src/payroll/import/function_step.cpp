#include "payroll/import/import_step.h"

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "payroll/import/import_texts.h"
#include "payroll/import/text_columns.h"
#include "payroll/payroll_error.h"

#include <QSet>
#include <map>

namespace payroll {

namespace {

// FUNCAO.DBF, in record order, into FUNCAO. The functions come from the
// shared folder FIRMA0 when the company says so or the payroll's company
// settings did in this opening.
//
// The payroll knows a function's name and CBO only; what the user recorded
// of it here (its default exposures, the activity text of item 14, cargo
// and GFIP) is his work, so a function already registered is brought up to
// date, never deleted and written again, and one the payroll no longer has
// is kept.
class FunctionStep final : public TableStep {
public:
    using TableStep::TableStep;

    bool begin() override {
        const ImportSettings& settings = context_.settings;
        if (settings.payrollPath.isEmpty() && settings.dadosCompartilhado.isEmpty()) return reportNoPayrollPath();
        table_.emplace(settings.functionsFolder(), QStringLiteral("FUNCAO.DBF"));
        requireFields(*table_, kFuncaoFields);
        noteCodePage(*table_);
        readCboCodes();
        readRegistered();
        columns_.emplace(transaction(), QStringLiteral("FUNCAO"));
        insert_.emplace(transaction(),
                        QStringLiteral("insert into FUNCAO (CODIGO, NOME, CBO) values (:CODIGO, :NOME, :CBO)"));
        // A blank from the payroll keeps what is there.
        update_.emplace(transaction(), QStringLiteral("update FUNCAO set NOME = coalesce(:NOME, NOME), "
                                                      "CBO = coalesce(:CBO, CBO) where CODIGO = :CODIGO"));
        return true;
    }

    void finish() override {
        for (const auto& [code, nome] : registered_)
            if (!seen_.contains(code))
                addWarning(QStringLiteral("Função %1 - %2: não está mais na folha e foi mantida.").arg(code).arg(nome));
        resynchroniseAndCommit(ImportedTable::Funcao);
    }

private:
    void readCboCodes() {
        fb::Statement cbo(transaction(), QStringLiteral("select * from CBO order by codigo"));
        cbo.execute();
        while (cbo.fetch()) cboCodes_.insert(cbo.value(QStringLiteral("CODIGO")).toString().trimmed());
    }

    void readRegistered() {
        fb::Statement functions(transaction(), QStringLiteral("select CODIGO, NOME from FUNCAO"));
        functions.execute();
        while (functions.fetch()) registered_[functions.value(0).toInt()] = functions.value(1).toString().trimmed();
    }

    // A CBO code the CBO table lacks would be refused by FK_FUNCAO_CBO, so
    // the function is written without it, and the user is told.
    QVariant cbo(const QString& code, const QString& record, bool registered) {
        if (code.isEmpty()) return {};
        if (cboCodes_.contains(code)) return code;
        addWarning(registered ? QStringLiteral("%1\rCBO %2 não existe na tabela de CBO; a função manteve o CBO que tinha.")
                                    .arg(record, code)
                              : QStringLiteral("%1\rCBO %2 não existe na tabela de CBO; a função foi gravada sem CBO.")
                                    .arg(record, code));
        return {};
    }

    void importRecord() override {
        const std::optional<PayrollFunction> function = readFunction(*table_);
        if (!function) {
            report().skip(SkipReason::SemCodigo);
            return;
        }
        if (seen_.contains(function->codigo))
            throw PayrollTableError(
                QStringLiteral("O código %1 já apareceu em outro registro da tabela de funções; este não foi gravado.")
                    .arg(function->codigo));
        const QString record = recordLabel("COD_FUNC", "DESC_FUNC");
        const auto existing = registered_.find(function->codigo);
        const bool registered = existing != registered_.end();
        const QVariant nome = columns_->fit(QStringLiteral("NOME"), function->nome.trimmed(), &report(), record);
        if (registered && nome.isNull() && !existing->second.isEmpty())
            addWarning(QStringLiteral("%1\rNome em branco na folha; a função manteve \"%2\".").arg(record, existing->second));
        fb::Statement& write = registered ? *update_ : *insert_;
        write.setParameter(QStringLiteral("CODIGO"), function->codigo);
        write.setParameter(QStringLiteral("NOME"), nome);
        write.setParameter(QStringLiteral("CBO"), cbo(function->cbo, record, registered));
        write.execute();
        seen_.insert(function->codigo);
        ++report().imported;
    }

    QString describeRecord() const override {
        return import_texts::kNaoFoiPossivelGravar + table_->text(QStringLiteral("COD_FUNC")) +
               QStringLiteral("\rNome:") + table_->text(QStringLiteral("DESC_FUNC")) + QStringLiteral("\rCBO:") +
               table_->text(QStringLiteral("CBO_FUNC"));
    }

    QSet<QString> cboCodes_;
    std::map<int, QString> registered_;  // the functions there were, by code
    QSet<int> seen_;                     // the codes of this payroll
    std::optional<TextColumns> columns_;
    std::optional<fb::Statement> insert_;
    std::optional<fb::Statement> update_;
};

}  // namespace

std::unique_ptr<ImportStep> makeFunctionStep(StepContext context) { return std::make_unique<FunctionStep>(context); }

}  // namespace payroll
