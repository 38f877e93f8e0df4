#include "app/company_first_start.h"

#include "controls/cpf_cnpj.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/ini_file.h"
#include "data/ppp_settings.h"
#include "data/prompts.h"
#include "data/sDM.h"
#include "payroll/dbf_table.h"
#include "payroll/payroll_paths.h"

#include <QDir>
#include <QRegularExpression>
#include <optional>
#include <stdexcept>

namespace {

// The payroll keeps wider fields than EMPRESA has columns (a name of 60
// characters, a street of 80). The values are cut to the column widths: a
// first start must not fail on a long payroll value, and the user can
// complete the text in the company data afterwards.
QString cut(const QString& value, int width) { return value.left(width); }

const QString kSemFolha = QStringLiteral(
    "Esta empresa não tem folha de pagamento integrada: %1.\rOs dados da empresa foram gravados com o nome e o "
    "CPF/CNPJ recebidos. Para ler os dados da folha de pagamento, informe em Utilitários › Dados da Empresa que a "
    "folha é integrada e o diretório onde estão os dados dela.");
const QString kNenhumaFolhaConfigurada = QStringLiteral("nenhuma pasta de folha de pagamento está configurada");
const QString kFolhaNaoEncontrada = QStringLiteral("os dados da folha não foram encontrados em %1");

// The payroll company table of a first start, when there is one: a payroll
// that is not set, or has no such company, is no error. Why there is none
// goes to `missing`.
std::optional<payroll::DbfTable> openDados(const QString& baseFolder, const QString& folder, QString& missing) {
    if (baseFolder.trimmed().isEmpty()) {
        missing = kNenhumaFolhaConfigurada;
        return std::nullopt;
    }
    try {
        return payroll::DbfTable(folder, QStringLiteral("DADOS"));
    } catch (const payroll::PayrollTableError& e) {
        if (e.kind() != payroll::PayrollTableError::Kind::NotFound) throw;
        missing = kFolhaNaoEncontrada.arg(QDir::toNativeSeparators(folder));
        return std::nullopt;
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

    QString missing;
    const std::optional<payroll::DbfTable> dados =
        openDados(payrollBaseFolder, payrollCompanyFolder(payrollBaseFolder, firma), missing);
    const auto fromDados = [&dados](const char* field, int width) {
        return dados ? QVariant(cut(dados->text(QString::fromLatin1(field)), width)) : QVariant();
    };

    fb::Statement insert(dm.IBTransaction1(),
                         QStringLiteral("insert into EMPRESA (NOME, CPF_CNPJ, CNAE, TRABALHO_COORDENADOR, ENDERECO, "
                                        "BAIRRO, CIDADE, CEP, ESTADO, INTEGRADO_FO, CAMINHO_FO, FIRMA0, "
                                        "NIT_COORDENADOR) values (:NOME, :CPF_CNPJ, :CNAE, :TRABALHO_COORDENADOR, "
                                        ":ENDERECO, :BAIRRO, :CIDADE, :CEP, :ESTADO, :INTEGRADO_FO, :CAMINHO_FO, "
                                        ":FIRMA0, :NIT_COORDENADOR)"));
    insert.setParameter(QStringLiteral("NOME"), cut(nome, 50));
    insert.setParameter(QStringLiteral("CPF_CNPJ"), cut(documentText(cpfCnpj), 18));
    insert.setParameter(QStringLiteral("CNAE"), fromDados("CNAE", 10));
    insert.setParameter(QStringLiteral("TRABALHO_COORDENADOR"), fromDados("RESPONS", 50));
    insert.setParameter(QStringLiteral("ENDERECO"), fromDados("end", 65));
    insert.setParameter(QStringLiteral("BAIRRO"), fromDados("bairro", 30));
    insert.setParameter(QStringLiteral("CIDADE"), fromDados("cidade", 30));
    insert.setParameter(QStringLiteral("CEP"), fromDados("cep", 9));
    insert.setParameter(QStringLiteral("ESTADO"), fromDados("uf", 2));
    // Without a payroll the company is not integrated with one until the
    // user says so; the folder name stays ready for that day.
    insert.setParameter(QStringLiteral("INTEGRADO_FO"), dados ? QStringLiteral("S") : QStringLiteral("N"));
    insert.setParameter(QStringLiteral("CAMINHO_FO"), caminhoFo);
    insert.setParameter(QStringLiteral("FIRMA0"), QVariant());
    insert.setParameter(QStringLiteral("NIT_COORDENADOR"), QVariant());
    insert.execute();

    dm.IBTransaction1().commitRetaining();
    // Said once: the row is stored, and the next start has nothing to add.
    if (!dados) dm.prompts().message(MessageKind::Information, kSemFolha.arg(missing));
}

bool addCompanyRowWhenMissing(TfrmDM& dm, const QString& firma, const QString& cpfCnpj, const QString& nome) {
    if (!dm.ibqEmpresa().isEmpty()) return false;
    const IniFile ini(dm.pppIniPath());
    addCompanyRowOnFirstStart(dm, firma, cpfCnpj, nome, ini.value(kSectionImportacao, kKeyFirma));
    return true;
}
