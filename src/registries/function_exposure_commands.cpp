#include "registries/function_exposure_commands.h"

#include "data/dataset/dataset.h"
#include "data/prompts.h"

#include <stdexcept>

const QString FunctionExposureCommands::kNaoEmEdicao = QStringLiteral("O cadastro não está no modo de edição");

FunctionExposureCommands::FunctionExposureCommands(Dataset& funcoes, Dataset& exposicoes, Prompts& prompts,
                                                   DialogRunner runDialog)
    : funcoes_(funcoes), exposicoes_(exposicoes), prompts_(prompts), runDialog_(std::move(runDialog)) {}

void FunctionExposureCommands::run(ExposureOperation operation, CommandOrigin origin) {
    if (!funcoes_.isOpen() || !funcoes_.isEditing()) {
        if (origin == CommandOrigin::Menu) prompts_.message(MessageKind::Information, kNaoEmEdicao);
        return;
    }
    if (!runDialog_) throw std::logic_error("exposure commands without a dialog");
    const bool deleting = operation == ExposureOperation::Deletar;
    switch (operation) {
    case ExposureOperation::Alterar:
        if (exposicoes_.isEmpty()) return;
        exposicoes_.edit();
        break;
    case ExposureOperation::Incluir:
        exposicoes_.append();
        break;
    case ExposureOperation::Deletar:
        break;
    }

    // Whatever happened in the dialog or the delete, the grid shows the
    // exposures as they now are in the transaction.
    try {
        const bool confirmed = runDialog_(deleting);
        if (deleting && confirmed && exposicoes_.row() >= 0) deleteConfirmed(exposicoes_.value("CODIGO"));
    } catch (...) {
        reopenExposures();
        throw;
    }
    reopenExposures();
}

// The rows are read again first: the exposure is deleted by its code, as it
// is now, and not at all when it is gone.
void FunctionExposureCommands::deleteConfirmed(const QVariant& key) {
    exposicoes_.refresh();
    if (exposicoes_.locate(QStringLiteral("CODIGO"), key)) exposicoes_.remove();
    exposicoes_.refresh();
}

void FunctionExposureCommands::reopenExposures() {
    exposicoes_.close();
    exposicoes_.open();
}
