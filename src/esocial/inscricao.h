#pragma once

#include <QString>
#include <optional>

namespace esocial {

// A registration number as eSocial's tpInsc/nrInsc pairs give it (Table 05):
// 1 CNPJ, 2 CPF, 3 CAEPF, 4 CNO.
struct Inscricao {
    int tipo = 0;
    QString numero;
    bool operator==(const Inscricao&) const = default;
};

// The characters of a stored CPF/CNPJ/CNO/CAEPF without its punctuation and
// blanks, letters in upper case: a CNPJ may carry letters in its first
// twelve places.
QString documentCharacters(const QString& text);

// The employer of ideEmpregador: a CNPJ gives type 1 and its first eight
// characters (the company's root), a CPF type 2 and its eleven digits.
// nullopt for anything else.
std::optional<Inscricao> employerInscricao(const QString& cpfCnpj);

// The same document whole (the CNPJ's fourteen characters): the batches'
// transmitter.
std::optional<Inscricao> fullInscricao(const QString& cpfCnpj);

// A workplace of infoAmb from a sector's CPF_CNPJ: CNPJ (1), CAEPF (3, told
// from a CNPJ by its mask 999.999.999/999-99) or CNO (4, twelve digits).
// nullopt for an empty text or one that is none of them.
std::optional<Inscricao> workplaceInscricao(const QString& cpfCnpj);

// The eleven digits of a CPF with valid check digits; empty otherwise.
QString cpfDigits(const QString& text);

}  // namespace esocial
