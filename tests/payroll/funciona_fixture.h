#pragma once

#include <QString>
#include <vector>

// The payroll's employee table (FUNCIONA.DBF) given by numbers and texts,
// with nothing filled in that a test does not name; written by
// payroll_tables.
namespace funciona_fixture {

struct Employee {
    int codigo = 0;
    QString nome{};
    QString admissao{};  // stored form "YYYYMMDD"; empty is a blank date
    int secao = 1;       // 0 writes a blank field
    int funcao = 1;
    int sexo = 1;
    QString demissao{};
    QString nascimento{};
    QString endereco{};
    QString bairro{};
    QString cidade{};
    QString cep{};
    QString estado{};
    QString carteira{};
    QString serie{};
    QString ufCarteira{};
    QString pis{};
    QString situacao{};
};

// Writes `employees`, in this record order, to `folder`/FUNCIONA.DBF. Text
// is stored in ISO8859_1, as the payroll program stores it.
void writeFunciona(const QString& folder, const std::vector<Employee>& employees);

}  // namespace funciona_fixture
