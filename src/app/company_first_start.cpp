#include "app/company_first_start.h"

#include "controls/cpf_cnpj.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/ini_file.h"
#include "data/ppp_settings.h"
#include "data/sDM.h"
#include "payroll/dbf_table.h"
#include "payroll/payroll_paths.h"

#include <QRegularExpression>
#include <stdexcept>

namespace {

// The payroll keeps wider fields than EMPRESA has columns (a name of 60
// characters, a street of 80). The values are cut to the column widths: a
// first start must not fail on a long payroll value, and the user can
// complete the text in the company data afterwards.
QString cut(const QString& value, int width) { return value.left(width); }

const QString kInformeAPastaDaFolha = QStringLiteral(
    "Informe a pasta da folha na chave FIRMA da seção [IMPORTACAO] do VxPPP.ini ou nos Dados da Empresa.");

payroll::DbfTable openDados(const QString& folder) {
    try {
        return payroll::DbfTable(folder, QStringLiteral("DADOS"));
    } catch (const payroll::PayrollTableError& e) {
        // A new user's first start: say where the payroll folder is set.
        if (e.kind() != payroll::PayrollTableError::Kind::NotFound) throw;
        throw payroll::PayrollTableError(e.message() + QStringLiteral(". ") + kInformeAPastaDaFolha, e.kind());
    }
}

}  // namespace

int payrollCompanyNumber(const QString& firma) {
    const QString digits = firma.trimmed();
    static const QRegularExpression onlyDigits(QStringLiteral("^[0-9]+$"));
    bool ok = onlyDigits.match(digits).hasMatch();
    const int number = ok ? digits.toInt(&ok) : 0;
    if (!ok)
        throw std::invalid_argument(
            QStringLiteral("O número da firma \"%1\" não é um número válido").arg(firma).toStdString());
    return number;
}

QString payrollCompanyFolderName(const QString& firma) {
    return QStringLiteral("firma") + QString::number(payrollCompanyNumber(firma));
}

QString payrollCompanyFolder(const QString& firmaIniValue, const QString& firma) {
    // payrollPath collapses the doubled separator when FIRMA already ends with one.
    return payroll::payrollPath(firmaIniValue + u'\\' + payrollCompanyFolderName(firma));
}

void addCompanyRowOnFirstStart(TfrmDM& dm, const QString& firma, const QString& cpfCnpj, const QString& nome,
                               const QString& payrollBaseFolder) {
    const QString caminhoFo = payrollCompanyFolderName(firma);

    const payroll::DbfTable dados = openDados(payrollCompanyFolder(payrollBaseFolder, firma));

    fb::Statement insert(dm.IBTransaction1(),
                         QStringLiteral("insert into EMPRESA (NOME, CPF_CNPJ, CNAE, TRABALHO_COORDENADOR, ENDERECO, "
                                        "BAIRRO, CIDADE, CEP, ESTADO, INTEGRADO_FO, CAMINHO_FO, FIRMA0, "
                                        "NIT_COORDENADOR) values (:NOME, :CPF_CNPJ, :CNAE, :TRABALHO_COORDENADOR, "
                                        ":ENDERECO, :BAIRRO, :CIDADE, :CEP, :ESTADO, :INTEGRADO_FO, :CAMINHO_FO, "
                                        ":FIRMA0, :NIT_COORDENADOR)"));
    insert.setParameter(QStringLiteral("NOME"), cut(nome, 50));
    insert.setParameter(QStringLiteral("CPF_CNPJ"), cut(documentText(cpfCnpj), 18));
    insert.setParameter(QStringLiteral("CNAE"), cut(dados.text(QStringLiteral("CNAE")), 10));
    insert.setParameter(QStringLiteral("TRABALHO_COORDENADOR"), cut(dados.text(QStringLiteral("RESPONS")), 50));
    insert.setParameter(QStringLiteral("ENDERECO"), cut(dados.text(QStringLiteral("end")), 65));
    insert.setParameter(QStringLiteral("BAIRRO"), cut(dados.text(QStringLiteral("bairro")), 30));
    insert.setParameter(QStringLiteral("CIDADE"), cut(dados.text(QStringLiteral("cidade")), 30));
    insert.setParameter(QStringLiteral("CEP"), cut(dados.text(QStringLiteral("cep")), 9));
    insert.setParameter(QStringLiteral("ESTADO"), cut(dados.text(QStringLiteral("uf")), 2));
    insert.setParameter(QStringLiteral("INTEGRADO_FO"), QStringLiteral("S"));
    insert.setParameter(QStringLiteral("CAMINHO_FO"), caminhoFo);
    insert.setParameter(QStringLiteral("FIRMA0"), QVariant());
    insert.setParameter(QStringLiteral("NIT_COORDENADOR"), QVariant());
    insert.execute();

    dm.IBTransaction1().commitRetaining();
}

bool addCompanyRowWhenMissing(TfrmDM& dm, const QString& firma, const QString& cpfCnpj, const QString& nome) {
    if (!dm.ibqEmpresa().isEmpty()) return false;
    const IniFile ini(dm.pppIniPath());
    addCompanyRowOnFirstStart(dm, firma, cpfCnpj, nome, ini.value(kSectionImportacao, kKeyFirma));
    return true;
}
