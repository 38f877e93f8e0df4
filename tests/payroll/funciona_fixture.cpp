#include "funciona_fixture.h"

#include "dbf_fixture.h"

#include <QByteArray>
#include <deque>

namespace funciona_fixture {

void writeFunciona(const QString& folder, const std::vector<Employee>& employees) {
    const std::vector<dbf_fixture::Field> fields = {
        {"CODIGO_FUN", 'N', 6},  {"NOME_FUN", 'C', 40},   {"END_FUN", 'C', 40},    {"BAIRRO_FUN", 'C', 20},
        {"CIDADE_FUN", 'C', 20}, {"CEP_FUN", 'C', 9},     {"ESTADO_FUN", 'C', 2},  {"CART_FUN", 'C', 7},
        {"SERIE_FUN", 'C', 5},   {"UF_CART_FU", 'C', 2},  {"NO_PIS_FUN", 'C', 14}, {"DT_ADM_FUN", 'D', 8},
        {"DT_DEM_FUN", 'D', 8},  {"DT_NAS_FUN", 'D', 8},  {"SEXO_FUN", 'N', 1},    {"SECAO_FUN", 'N', 4},
        {"FUNCAO_FUN", 'N', 4},  {"SITUAC_FUN", 'C', 1},
    };
    // The rows point into these bytes until the table is written.
    std::deque<QByteArray> bytes;
    const auto stored = [&bytes](const QString& text) {
        bytes.push_back(text.toLatin1());
        return bytes.back().constData();
    };
    const auto number = [&](int value) { return stored(value == 0 ? QString() : QString::number(value)); };

    std::vector<dbf_fixture::Row> rows;
    for (const Employee& e : employees)
        rows.push_back({number(e.codigo), stored(e.nome), stored(e.endereco), stored(e.bairro), stored(e.cidade),
                        stored(e.cep), stored(e.estado), stored(e.carteira), stored(e.serie), stored(e.ufCarteira),
                        stored(e.pis), stored(e.admissao), stored(e.demissao), stored(e.nascimento),
                        number(e.sexo), number(e.secao), number(e.funcao), stored(e.situacao)});
    dbf_fixture::writeTable(folder + QStringLiteral("/FUNCIONA.DBF"), fields, rows);
}

}  // namespace funciona_fixture
