#pragma once

#include <QString>

namespace fb {
class DbError;
}

// What the user is told, in Portuguese, of the two failures that come from
// sharing a company database on a server: a row that another workstation is
// altering (its transaction holds it), and a server that went away or cannot
// be reached. Empty for every other error.
QString sharedDatabaseMessage(const fb::DbError& error);

inline const QString kMsgRegistroEmUso =
    QStringLiteral("Este registro está sendo alterado em outra estação. Tente novamente.");
inline const QString kMsgConexaoPerdida = QStringLiteral(
    "A conexão com o servidor do banco de dados foi perdida, ou o servidor não está ativo. "
    "O que ainda não tinha sido gravado não foi salvo.\rQuando o servidor voltar, feche a tela e abra-a de novo.");
