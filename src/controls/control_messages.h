#pragma once

#include <QString>

// What the field controls and lookups say to the user, kept together so the
// screens and their tests refer to one text.
namespace controlmsg {

inline const QString kCodigoErrado = QStringLiteral("Código errado");
inline const QString kDataEmBranco = QStringLiteral("Não é permitida uma data em branco");
inline const QString kTabelaNaoEditada = QStringLiteral("A Tabela não está sendo editada");
inline const QString kPesquisaIndisponivel = QStringLiteral("Pesquisa não disponível");
inline const QString kItemNaoCadastrado = QStringLiteral("Este item não está cadastrado");
inline const QString kSemConexao = QStringLiteral("Banco de dados ou transação não informados");
inline const QString kCpfInvalido = QStringLiteral("CPF inválido: os dígitos verificadores não conferem.");

// A date that the calendar does not have (31/02/2024) or a half-typed one.
inline QString dataInvalida(const QString& typed) {
    return QStringLiteral("Data inválida: %1. Informe dia, mês e ano (dd/mm/aaaa).").arg(typed);
}

}  // namespace controlmsg
