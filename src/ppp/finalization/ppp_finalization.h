#pragma once

#include "data/issued_documents.h"
#include "ppp/ppp_form_model.h"

#include <QDate>
#include <QString>
#include <vector>

class Prompts;
class TfrmDM;
struct PppSelection;

// Finalizes a PPP ("B": nothing alters it any more) or releases it again
// ("L"). Finalizing issues it: the form is laid out on its emission date and
// stored as issued (its PDF, its SHA-256 and its pages, in MOV_DOCUMENTO),
// with the emission date written into the PPP, all in one unit of work on
// the shared transaction, committed at once. From then on printing it gives
// that document. Releasing keeps the stored documents; finalizing again
// after changes stores a new one.
class PppFinalization {
public:
    enum class Acao { Finalizar, Liberar };

    static const QString kInformeCodigo;  // "Informe o código do PPP"
    static const QString kNaoCadastrado;  // "PPP não cadastrado"
    static const QString kFinalizado;     // "PPP finalizado com sucesso!"
    static const QString kLiberado;       // "PPP liberado com sucesso!"

    // `issuer` lays the form out (pppFormIssuer, of the print layer).
    PppFinalization(TfrmDM& dm, Prompts& prompts, FormIssuer issuer);

    // What became of one PPP.
    struct Outcome {
        enum class Kind { Finalizado, JaFinalizado, Recusado };
        int codigo = 0;
        QString nome;
        Kind kind = Kind::Recusado;
        QString text;  // what is said of it
        std::optional<IssuedDocument> document;  // the one stored, or kept
    };

    // The screen's Confirma: one PPP by its code as typed. The emission date
    // as typed: blank takes the PPP's own (the day it was printed) or, when
    // it has none, today. Says how it ended; false, after saying why, when
    // nothing was changed. A refusal of the database goes on as it came.
    bool confirma(const QString& codigo, Acao acao, const QString& emissao = {},
                  PppFormModel modelo = PppFormModel::Vigente2022);

    // vxppp-cli finalizar: every PPP of the selection, each its own unit of
    // work, in code order. A PPP already finalized keeps its document; one
    // that fails is rolled back and the others go on.
    std::vector<Outcome> finalizaSelecao(const PppSelection& selection, const QString& emissao,
                                         PppFormModel modelo = PppFormModel::Vigente2022);

private:
    Outcome finaliza(int codigo, const std::optional<QDate>& emissao, PppFormModel modelo);
    void libera(int codigo);

    TfrmDM& dm_;
    Prompts& prompts_;
    FormIssuer issuer_;
};
