#include "ppp/finalization/ppp_finalization.h"

#include "data/dataset/dataset.h"
#include "data/prompts.h"
#include "data/sDM.h"
#include "ppp/ppp_editor_data.h"

const QString PppFinalization::kInformeCodigo = QStringLiteral("Informe o código do PPP");
const QString PppFinalization::kNaoCadastrado = QStringLiteral("PPP não cadastrado");
const QString PppFinalization::kFinalizado = QStringLiteral("PPP finalizado com sucesso!");
const QString PppFinalization::kLiberado = QStringLiteral("PPP liberado com sucesso!");

PppFinalization::PppFinalization(TfrmDM& dm, Prompts& prompts) : dm_(dm), prompts_(prompts) {}

bool PppFinalization::confirma(const QString& codigo, Acao acao) {
    const QString code = codigo.trimmed();
    if (code.isEmpty()) {
        prompts_.message(MessageKind::Information, kInformeCodigo);
        return false;
    }
    DatasetStatements statements = movStatements();
    statements.select = QStringLiteral("select * from MOV \nwhere codigo = :cod\norder by codigo");
    Dataset mov;
    mov.setStatements(statements);
    mov.setTransaction(&dm_.IBTransaction1());
    mov.setParameter(QStringLiteral("cod"), code);
    mov.open();
    if (mov.isEmpty()) {
        prompts_.message(MessageKind::Information, kNaoCadastrado);
        return false;
    }
    mov.edit();
    mov.setValue(QStringLiteral("STATUS"), acao == Acao::Finalizar ? QStringLiteral("B") : QStringLiteral("L"));
    mov.post();
    dm_.IBTransaction1().commitRetaining();
    prompts_.message(MessageKind::Information, acao == Acao::Finalizar ? kFinalizado : kLiberado);
    return true;
}
