#pragma once

#include <QString>
#include <functional>

// How a screen names a column of a table ("Descrição" for SETOR.NOME); empty
// when it shows none.
using ColumnLabels = std::function<QString(const QString& table, const QString& column)>;

// The Portuguese for a refusal of the database server, read from the
// server's own (English) message: a required field left empty, a value a
// field does not take, a text longer than its field, a key that already
// exists, a code that is not registered, a record still in use, a record
// locked by another workstation, a database out of use or in use by another
// program, a full disk, a missing database file, a lost connection; anything
// else is said in general words. Fields are named by `labelOf` where the screen
// knows them, by the column's caption otherwise. The server's text itself goes with it as
// the details.
QString refusalExplanation(const QString& serverMessage, const ColumnLabels& labelOf = {});

// The two refusals that come from sharing a company database: a row another
// workstation is altering, and a server that went away or cannot be reached
// (reopening the screen attaches again once it is back).
inline const QString kMsgRegistroEmUso =
    QStringLiteral("Este registro está sendo alterado em outra estação. Tente novamente.");
// The database as a whole: taken out of use (a restore is putting a copy in
// its place), or held by another program.
inline const QString kMsgBancoForaDeUso = QStringLiteral(
    "O banco de dados está fora de uso: uma restauração de cópia de segurança (ou outra manutenção) está em "
    "andamento. Tente novamente em instantes.");
inline const QString kMsgBancoEmUso = QStringLiteral(
    "O banco de dados está em uso por outro programa ou estação, e a operação precisa dele livre. Feche o sistema "
    "nas outras estações e tente novamente.");
inline const QString kMsgConexaoPerdida = QStringLiteral(
    "A conexão com o servidor do banco de dados foi perdida, ou o servidor não está ativo. "
    "O que ainda não tinha sido gravado não foi salvo.\rQuando o servidor voltar, feche a tela e abra-a de novo.");
