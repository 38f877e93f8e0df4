/*
 * Writes the payroll program's DBF tables into a folder, so the import tests can read real files.
 * Each write function collects its records into a Rows object, and Rows then passes a field list
 * of name, type and width to dbf_fixture::writeTable. Values are converted from UTF-8 to Latin-1
 * before they are stored. The position of each value in a record must match the position of its
 * field in the field list.
 */
#include "payroll_tables.h"

#include "dbf_fixture.h"

#include <QDir>

namespace payroll_tables {

namespace {

using dbf_fixture::Field;

// Rows of stored values, kept alive while the writer reads them.
class Rows {
public:
    // Each value is converted to Latin-1 when it is added, so "FUNCIONÁRIOS" is stored with its
    // accented letter as a single byte.
    void add(std::initializer_list<std::string> utf8Values) {
        std::vector<std::string> row;
        for (const std::string& v : utf8Values) row.push_back(QString::fromStdString(v).toLatin1().toStdString());
        storage_.push_back(std::move(row));
    }

    // The rows built here hold c_str() pointers into storage_. They remain valid only because
    // storage_ is not changed between building them and the writeTable call.
    void write(const QString& folder, const char* fileName, const std::vector<Field>& fields,
               const std::vector<int>& deleted) const {
        std::vector<dbf_fixture::Row> rows;
        for (const auto& stored : storage_) {
            dbf_fixture::Row row;
            for (const std::string& v : stored) row.push_back(v.c_str());
            rows.push_back(std::move(row));
        }
        // Creates the folder and any missing parents, so a test can name a nested company folder
        // that does not exist yet.
        QDir().mkpath(folder);
        dbf_fixture::writeTable(folder + u'/' + QLatin1String(fileName), fields, rows, deleted);
    }

private:
    // Owns the converted strings; each inner vector is one record, in field order.
    std::vector<std::vector<std::string>> storage_;
};

}  // namespace

// Writes one record from the Dados defaults or overrides. The `deleted` list is empty, so this
// record is never marked deleted.
void writeDados(const QString& folder, const Dados& d) {
    Rows rows;
    rows.add({d.codigo, d.arqFun, d.end, d.bairro, d.cidade, d.cep, d.uf, d.cnae, d.respons});
    rows.write(folder, "DADOS.DBF",
               {{"CODIGO", 'C', 5}, {"ARQ_FUN", 'C', 1}, {"end", 'C', 80}, {"bairro", 'C', 40}, {"cidade", 'C', 40},
                {"cep", 'C', 9}, {"uf", 'C', 2}, {"CNAE", 'C', 10}, {"RESPONS", 'C', 60}},
               {});
}

void writeSecao(const QString& folder, const std::vector<Secao>& secoes, const std::vector<int>& deleted) {
    Rows rows;
    // The three values go to CODIGO_SEC, DESC_SEC and cont_SEC in that order. The code is stored
    // in a numeric field of width 4.
    for (const Secao& s : secoes) rows.add({s.codigo, s.nome, s.cont});
    rows.write(folder, "SECAO.DBF", {{"CODIGO_SEC", 'N', 4}, {"DESC_SEC", 'C', 60}, {"cont_SEC", 'C', 20}}, deleted);
}

void writeFuncao(const QString& folder, const std::vector<Funcao>& funcoes, const std::vector<int>& deleted) {
    Rows rows;
    for (const Funcao& f : funcoes) rows.add({f.codigo, f.nome, f.cbo});
    rows.write(folder, "FUNCAO.DBF", {{"COD_FUNC", 'N', 4}, {"DESC_FUNC", 'C', 40}, {"CBO_FUNC", 'N', 6}}, deleted);
}

void writeFunciona(const QString& folder, const std::vector<Funciona>& funcionarios, const std::vector<int>& deleted) {
    Rows rows;
    // The value list follows the field order below, not the member order of Funciona. For example,
    // secao and funcao come after sexo, to fill SECAO_FUN and FUNCAO_FUN.
    for (const Funciona& f : funcionarios)
        rows.add({f.codigo, f.nome, f.endereco, f.bairro, f.cidade, f.cep, f.estado, f.carteira, f.serie, f.ufCarteira,
                  f.pis, f.admissao, f.demissao, f.nascimento, f.sexo, f.secao, f.funcao, f.situacao});
    // The three 'D' fields have width 8 and take dates as "YYYYMMDD". An empty demissao leaves
    // DT_DEM_FUN blank.
    rows.write(folder, "FUNCIONA.DBF",
               {{"CODIGO_FUN", 'N', 6},
                {"NOME_FUN", 'C', 60},
                {"END_FUN", 'C', 40},
                {"BAIRRO_FUN", 'C', 20},
                {"CIDADE_FUN", 'C', 20},
                {"CEP_FUN", 'C', 9},
                {"ESTADO_FUN", 'C', 2},
                {"CART_FUN", 'C', 11},
                {"SERIE_FUN", 'C', 5},
                {"UF_CART_FU", 'C', 2},
                {"NO_PIS_FUN", 'C', 14},
                {"DT_ADM_FUN", 'D', 8},
                {"DT_DEM_FUN", 'D', 8},
                {"DT_NAS_FUN", 'D', 8},
                {"SEXO_FUN", 'N', 1},
                {"SECAO_FUN", 'N', 4},
                {"FUNCAO_FUN", 'N', 4},
                {"SITUAC_FUN", 'C', 1}},
               deleted);
}

}  // namespace payroll_tables
