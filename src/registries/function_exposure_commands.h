#pragma once

#include <QString>
#include <functional>

class Dataset;
class Prompts;

enum class ExposureOperation { Incluir, Alterar, Deletar };
// Where a command came from: the keyboard does nothing outside an edit of the
// function; the pop-up menu and a double click say why nothing happens.
enum class CommandOrigin { Menu, Keyboard };

// The commands on a function's default exposures (the grid's pop-up menu
// "Incluir", "Alterar", "Deletar", the keys Insert, Enter and Delete, a double
// click). Exposures are changed only while their function is being included
// or altered, inside the same unsaved unit of work, so cancelling the
// function undoes them too.
//
// The exposure dialog is reached through `runDialog`, so the screen shows
// the real one modally and tests can drive it as they like.
class FunctionExposureCommands {
public:
    static const QString kNaoEmEdicao;  // "O cadastro não está no modo de edição"

    // Shows the exposure dialog over the exposure already put in its state
    // (appended, in edit, or unchanged for a delete) and returns whether the
    // user confirmed a delete.
    using DialogRunner = std::function<bool(bool deleting)>;

    FunctionExposureCommands(Dataset& funcoes, Dataset& exposicoes, Prompts& prompts, DialogRunner runDialog);

    void setDialogRunner(DialogRunner runDialog) { runDialog_ = std::move(runDialog); }
    void run(ExposureOperation operation, CommandOrigin origin);

private:
    void deleteConfirmed(const QVariant& key);
    void reopenExposures();

    Dataset& funcoes_;
    Dataset& exposicoes_;
    Prompts& prompts_;
    DialogRunner runDialog_;
};
