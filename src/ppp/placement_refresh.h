#pragma once

#include <QString>

class PppEditorData;

// "Atualizar este período com o cadastro": the placement chosen in item 13
// takes what its sector and function hold in the registries now, a closed
// period too (a rename reaches only the open ones by itself). Only while the
// PPP is being included or altered, after a question that shows what
// changes (default "Não"); it is saved or undone with the PPP. False when
// nothing was changed.
bool atualizaPeriodoComCadastro(PppEditorData& data);

namespace placementrefresh {
inline const QString kAcao = QStringLiteral("Atualizar este período com o cadastro");
inline const QString kJaAtualizado = QStringLiteral("Este período já tem os dados do cadastro.");
inline const QString kSemPeriodo = QStringLiteral("Escolha em 13 o período a atualizar.");
}  // namespace placementrefresh
