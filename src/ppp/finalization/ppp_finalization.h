#pragma once

#include <QString>

class Prompts;
class TfrmDM;

// Finalizes a PPP ("B": the editor no longer alters it) or releases it
// again ("L"), one PPP per confirmation, committed at once on the shared
// transaction.
class PppFinalization {
public:
    enum class Acao { Finalizar, Liberar };

    static const QString kInformeCodigo;  // "Informe o código do PPP"
    static const QString kNaoCadastrado;  // "PPP não cadastrado"
    static const QString kFinalizado;     // "PPP finalizado com sucesso!"
    static const QString kLiberado;       // "PPP liberado com sucesso!"

    PppFinalization(TfrmDM& dm, Prompts& prompts);

    // Sets the status of the PPP with code `codigo` (as typed) and says so;
    // false, after saying why, when there is no code or no such PPP. A
    // refusal of the database goes on to the caller as it came.
    bool confirma(const QString& codigo, Acao acao);

private:
    TfrmDM& dm_;
    Prompts& prompts_;
};
