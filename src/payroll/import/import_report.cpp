#include "payroll/import/import_report.h"

namespace payroll {

namespace {

// "1 importado", "2 importados": the counts read as a sentence.
QString counted(int count, const char* singular, const char* plural) {
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromUtf8(count == 1 ? singular : plural));
}

}  // namespace

QString stepName(ImportStepKind step) {
    switch (step) {
    case ImportStepKind::Empresa: return QStringLiteral("Empresa");
    case ImportStepKind::Setor: return QStringLiteral("Setores");
    case ImportStepKind::Funcao: return QStringLiteral("Funções");
    case ImportStepKind::Funcionario: return QStringLiteral("Funcionários");
    }
    return {};
}

QString summaryText(const StepReport& report) {
    const QString counts = counted(report.imported, "importado", "importados") + QStringLiteral(", ") +
                           counted(report.skipped, "ignorado", "ignorados") + QStringLiteral(", ") +
                           counted(report.failed, "com erro", "com erro");
    const QString name = stepName(report.step) + QStringLiteral(": ");
    switch (report.outcome) {
    case StepOutcome::Running: return name + QStringLiteral("em andamento, ") + counts;
    case StepOutcome::Completed: return name + counts;
    case StepOutcome::NothingToDo: return name + QStringLiteral("nada importado (") + report.error + u')';
    case StepOutcome::Declined: return name + QStringLiteral("não importado. ") + report.error;
    case StepOutcome::Cancelled:
        return name + QStringLiteral("cancelado; nada desta etapa foi gravado.");
    case StepOutcome::Failed:
        return name + QStringLiteral("interrompido por erro; nada desta etapa foi gravado.\r") + report.error;
    }
    return name;
}

}  // namespace payroll
