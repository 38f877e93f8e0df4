#pragma once

#include <QString>
#include <string>
#include <vector>

// The payroll program's tables with the fields the import reads, written
// through shapelib as the payroll writes them. Values are given as stored
// (numbers as digits, dates "YYYYMMDD", "" for a blank field) in UTF-8 and
// stored in ISO8859_1. `deleted` lists 0-based records marked deleted.
namespace payroll_tables {

struct Dados {
    std::string codigo = "1";
    std::string arqFun = "N";
    std::string end = "RUA DOS INCONFIDENTES, 1200";
    std::string bairro = "FUNCIONÁRIOS";
    std::string cidade = "BELO HORIZONTE";
    std::string cep = "30140-120";
    std::string uf = "MG";
    std::string cnae = "1091-1/01";
    std::string respons = "MARIA DA CONCEIÇÃO";
};

struct Secao {
    std::string codigo;
    std::string nome;
    std::string cont;
};

struct Funcao {
    std::string codigo;
    std::string nome;
    std::string cbo;
};

struct Funciona {
    std::string codigo{};
    std::string nome{};
    std::string secao = "1";
    std::string funcao = "1";
    std::string situacao = "A";
    std::string sexo = "1";
    std::string admissao = "20200102";
    std::string demissao{};
    std::string nascimento = "19800515";
    std::string endereco = "RUA DA BAHIA, 15";
    std::string bairro = "CENTRO";
    std::string cidade = "BELO HORIZONTE";
    std::string cep = "30160-010";
    std::string estado = "MG";
    std::string carteira = "1234567";
    std::string serie = "0012";
    std::string ufCarteira = "MG";
    std::string pis = "120.12345.67-8";
};

void writeDados(const QString& folder, const Dados& dados);
void writeSecao(const QString& folder, const std::vector<Secao>& rows, const std::vector<int>& deleted = {});
void writeFuncao(const QString& folder, const std::vector<Funcao>& rows, const std::vector<int>& deleted = {});
void writeFunciona(const QString& folder, const std::vector<Funciona>& rows, const std::vector<int>& deleted = {});

}  // namespace payroll_tables
