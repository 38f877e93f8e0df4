/*
 * Turns a step's StepReport into the one Portuguese line the results show. counted and
 * skipReasonText build the count phrases, stepName names the step, skippedText adds the breakdown
 * by reason, and summaryText picks the wording from the outcome. StepReport::skip raises the total
 * and the per-reason count together, so the reasons add up to skipped when skip is the only way
 * skips are counted.
 */
#include "payroll/import/import_report.h"

#include <QStringList>

namespace payroll {

QString counted(int count, const char* singular, const char* plural) {
    // Only a count of exactly 1 takes the singular; 0 takes the plural, so counted(0, "importado",
    // "importados") gives "0 importados".
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromUtf8(count == 1 ? singular : plural));
}

QString skipReasonText(SkipReason reason, int count) {
    const bool one = count == 1;
    switch (reason) {
    case SkipReason::Demitido:
        return QStringLiteral("%1 %2").arg(count).arg(one ? QStringLiteral("demitido") : QStringLiteral("demitidos"));
    // The wording is the same for one or many, so the count only enters as the number.
    case SkipReason::SemCodigo: return QStringLiteral("%1 sem código").arg(count);
    case SkipReason::ApagadoNaFolha:
        return QStringLiteral("%1 %2").arg(count).arg(one ? QStringLiteral("apagado na folha")
                                                          : QStringLiteral("apagados na folha"));
    }
    // Reached only by a value outside the enum, which yields an empty text.
    return {};
}

QString stepName(ImportStepKind step) {
    switch (step) {
    case ImportStepKind::Empresa: return QStringLiteral("Empresa");
    case ImportStepKind::Setor: return QStringLiteral("Setores");
    case ImportStepKind::Funcao: return QStringLiteral("Funções");
    case ImportStepKind::Funcionario: return QStringLiteral("Funcionários");
    }
    // Reached only by a value outside the enum, which yields an empty name.
    return {};
}

void StepReport::skip(SkipReason reason) {
    ++skipped;
    // operator[] inserts a reason at 0 on its first skip, so skippedBy holds only reasons that
    // actually occurred.
    ++skippedBy[reason];
}

QString skippedText(const StepReport& report) {
    QString text = counted(report.skipped, "ignorado", "ignorados");
    QStringList reasons;
    // std::map iterates in key order, so reasons print as Demitido, SemCodigo, ApagadoNaFolha,
    // whatever order they were met in.
    for (const auto& [reason, count] : report.skippedBy) reasons << skipReasonText(reason, count);
    // With no skips the map is empty and the text stays "0 ignorados", with no colon.
    if (!reasons.isEmpty()) text += QStringLiteral(": ") + reasons.join(QStringLiteral(", "));
    return text;
}

QString summaryText(const StepReport& report) {
    // What was passed over goes last: its reasons follow it.
    const QString counts = counted(report.imported, "importado", "importados") + QStringLiteral(", ") +
                           counted(report.failed, "com erro", "com erro") + QStringLiteral(", ") +
                           skippedText(report);
    const QString name = stepName(report.step) + QStringLiteral(": ");
    // Only Running and Completed show the counts; NothingToDo and Declined show report.error
    // instead, and Cancelled and Failed drop the counts because the rollback left nothing of the
    // step written.
    switch (report.outcome) {
    case StepOutcome::Running: return name + QStringLiteral("em andamento, ") + counts;
    case StepOutcome::Completed: return name + counts;
    // For example, "Setores: nada importado (" followed by the stored message and ")".
    case StepOutcome::NothingToDo: return name + QStringLiteral("nada importado (") + report.error + u')';
    case StepOutcome::Declined: return name + QStringLiteral("não importado. ") + report.error;
    case StepOutcome::Cancelled:
        return name + QStringLiteral("cancelado; nada desta etapa foi gravado.");
    case StepOutcome::Failed:
        // The error text goes on the next line, since '\r' is the program's line break.
        return name + QStringLiteral("interrompido por erro; nada desta etapa foi gravado.\r") + report.error;
    }
    return name;
}

}  // namespace payroll
