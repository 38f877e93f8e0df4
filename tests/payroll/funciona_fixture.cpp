/*
 * Turns each test Employee into a payroll_tables::Funciona row and hands the rows to
 * payroll_tables::writeFunciona in the same order. Numbers become decimal text, and zero becomes
 * an empty field. Texts are passed through toStdString. Any field a test leaves alone keeps the
 * Employee default, so secao, funcao and sexo write "1".
 */
#include "funciona_fixture.h"

#include "payroll_tables.h"

namespace funciona_fixture {

void writeFunciona(const QString& folder, const std::vector<Employee>& employees) {
    // Zero maps to an empty string, so a field set to 0 is written blank. For example, secao = 0
    // gives "" and secao = 12 gives "12".
    const auto number = [](int value) { return value == 0 ? std::string() : std::to_string(value); };
    std::vector<payroll_tables::Funciona> rows;
    for (const Employee& e : employees)
        rows.push_back({.codigo = number(e.codigo),
                        .nome = e.nome.toStdString(),
                        .secao = number(e.secao),
                        .funcao = number(e.funcao),
                        .situacao = e.situacao.toStdString(),
                        .sexo = number(e.sexo),
                        .admissao = e.admissao.toStdString(),
                        .demissao = e.demissao.toStdString(),
                        .nascimento = e.nascimento.toStdString(),
                        .endereco = e.endereco.toStdString(),
                        .bairro = e.bairro.toStdString(),
                        .cidade = e.cidade.toStdString(),
                        .cep = e.cep.toStdString(),
                        .estado = e.estado.toStdString(),
                        .carteira = e.carteira.toStdString(),
                        .serie = e.serie.toStdString(),
                        .ufCarteira = e.ufCarteira.toStdString(),
                        .pis = e.pis.toStdString()});
    payroll_tables::writeFunciona(folder, rows);
}

}  // namespace funciona_fixture
