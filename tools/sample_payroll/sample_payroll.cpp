// Writes a sample payroll for the demonstration company: the payroll
// program's tables DADOS, SECAO, FUNCAO.DBF and FUNCIONA.DBF in FOLDER/firma1,
// with a handful of sectors, twenty functions with real CBO codes and about
// three hundred employees, some of them dismissed. The same data every time.
//
//   sample_payroll FOLDER [--ini VxPPP.ini]
//
// With --ini, the ini's FIRMA (section IMPORTACAO) is pointed at FOLDER when
// it is empty, so the program reads the sample; a FIRMA already set is left
// as it is.

#include "data/ini_file.h"
#include "data/ppp_settings.h"
#include "payroll_tables.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

// A fixed sequence, so the sample is the same on every machine.
class Sequence {
public:
    int below(int n) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return int((state_ >> 33) % uint64_t(n));
    }
    template <class T>
    const T& pick(const std::vector<T>& items) { return items[size_t(below(int(items.size())))]; }

private:
    uint64_t state_ = 20240501;
};

struct Sector {
    const char* code;
    const char* name;
};
const std::vector<Sector> kSectors = {
    {"1", "ADMINISTRAÇÃO"}, {"2", "PRODUÇÃO"},  {"3", "MANUTENÇÃO"},
    {"4", "ALMOXARIFADO"},  {"5", "EXPEDIÇÃO"}, {"6", "CONTROLE DE QUALIDADE"},
};

struct Function {
    const char* code;
    const char* name;
    const char* cbo;
    int sector;  // where its workers are
};
const std::vector<Function> kFunctions = {
    {"1", "ASSISTENTE ADMINISTRATIVO", "411010", 1},  {"2", "AUXILIAR DE ESCRITÓRIO", "411005", 1},
    {"3", "AUXILIAR DE CONTABILIDADE", "413110", 1},  {"4", "RECEPCIONISTA", "422105", 1},
    {"5", "ADMINISTRADOR", "252105", 1},              {"6", "ALIMENTADOR DE LINHA DE PRODUÇÃO", "784205", 2},
    {"7", "MONTADOR DE MÁQUINAS", "725205", 2},       {"8", "SOLDADOR", "724315", 2},
    {"9", "PINTOR A PINCEL E ROLO", "723310", 2},     {"10", "ELETRICISTA DE MANUTENÇÃO", "951105", 3},
    {"11", "MECÂNICO DE MANUTENÇÃO", "914405", 3},     {"12", "ALMOXARIFE", "414105", 4},
    {"13", "REPOSITOR DE MERCADORIAS", "521125", 4},  {"14", "MOTORISTA DE CAMINHÃO", "782510", 5},
    {"15", "MOTORISTA DE CARRO DE PASSEIO", "782305", 5}, {"16", "FAXINEIRO", "514320", 1},
    {"17", "COZINHEIRO GERAL", "513205", 1},          {"18", "VIGILANTE", "517330", 1},
    {"19", "TÉCNICO EM ADMINISTRAÇÃO", "351305", 6},  {"20", "JARDINEIRO", "622010", 1},
};
// Most workers are on the shop floor.
const std::vector<int> kFunctionWeights = {4, 4, 2, 2, 1, 14, 10, 8, 5, 4, 4, 3, 4, 4, 2, 5, 2, 3, 4, 1};

const std::vector<std::string> kMen = {
    "JOÃO",    "JOSÉ",    "ANTÔNIO", "FRANCISCO", "LUÍS",   "SEBASTIÃO", "MÁRCIO",  "SÉRGIO",  "FÁBIO",
    "VINÍCIUS", "CÁSSIO", "ROGÉRIO", "OTÁVIO",    "JÚLIO",  "ANDRÉ",     "LÚCIO",   "GERALDO", "RAIMUNDO",
    "CLÁUDIO", "FLÁVIO",  "CAIO",    "THIAGO",    "RAFAEL", "GUSTAVO",   "LEONARDO", "CONRADO"};
const std::vector<std::string> kWomen = {
    "MARIA",    "ANA",    "MÁRCIA",  "CLÁUDIA", "FÁTIMA",  "LETÍCIA",  "LÚCIA",  "MÔNICA", "PATRÍCIA",
    "VITÓRIA",  "BÁRBARA", "CÉLIA",  "GLÓRIA",  "SÔNIA",   "JÚLIA",    "LÍVIA",  "DÉBORA", "BEATRIZ",
    "LUÍZA",    "FERNANDA", "JULIANA", "CAMILA", "ALINE",  "CONCEIÇÃO"};
const std::vector<std::string> kSurnames = {
    "SILVA",    "SOUZA",    "OLIVEIRA", "SANTOS",   "CONCEIÇÃO", "ARAÚJO",  "GONÇALVES", "SIMÕES",
    "MAGALHÃES", "BRANDÃO", "ASSUNÇÃO", "RIBEIRO",  "FERNANDES", "GOMES",   "GUIMARÃES", "LOPES",
    "MONTEIRO", "SAMPAIO",  "TEIXEIRA", "NOGUEIRA", "CALDEIRA",  "PEREIRA", "CARVALHO",  "ROCHA",
    "MENDONÇA", "FALCÃO",   "PEÇANHA",  "LEMOS",    "QUINTÃO",   "ANTUNES"};
// Some names carry a family name with its particle before the last one.
const std::vector<std::string> kMiddleNames = {"", "", "", "DA SILVA ", "DOS SANTOS ", "DE OLIVEIRA ",
                                               "DA CONCEIÇÃO ", "DE SOUZA ", "DAS NEVES "};

const std::vector<std::string> kStreets = {
    "RUA DOS GUAJAJARAS", "RUA SÃO PAULO",     "AV. AFONSO PENA",   "RUA DA BAHIA",       "RUA PIAUÍ",
    "RUA ESPÍRITO SANTO", "AV. JOÃO CÉSAR DE OLIVEIRA", "RUA PARÁ DE MINAS", "AV. AMAZONAS", "RUA GONÇALVES DIAS"};
const std::vector<std::string> kDistricts = {"CENTRO",      "FUNCIONÁRIOS", "SANTA EFIGÊNIA", "ELDORADO",
                                              "JARDIM AMÉRICA", "BARREIRO",  "CIDADE NOVA",    "SÃO JOÃO BATISTA"};
const std::vector<std::string> kCities = {"BELO HORIZONTE", "BELO HORIZONTE", "CONTAGEM", "BETIM", "NOVA LIMA"};

std::string digits(Sequence& s, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += char('0' + s.below(10));
    return out;
}

// PIS/NIT: ten digits and a check digit, weights 3 2 9 8 7 6 5 4 3 2, as
// "XXX.XXXXX.XX-X".
std::string pisNit(Sequence& s) {
    std::string base = "1" + digits(s, 9);
    static const int weights[] = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int sum = 0;
    for (int i = 0; i < 10; ++i) sum += (base[size_t(i)] - '0') * weights[i];
    int check = 11 - sum % 11;
    if (check >= 10) check = 0;
    return base.substr(0, 3) + "." + base.substr(3, 5) + "." + base.substr(8, 2) + "-" + char('0' + check);
}

std::string dbfDate(const QDate& date) { return date.toString(QStringLiteral("yyyyMMdd")).toStdString(); }

const Function& weightedFunction(Sequence& s) {
    int total = 0;
    for (int w : kFunctionWeights) total += w;
    int at = s.below(total);
    for (size_t i = 0; i < kFunctions.size(); ++i) {
        at -= kFunctionWeights[i];
        if (at < 0) return kFunctions[i];
    }
    return kFunctions.back();
}

payroll_tables::Funciona employee(Sequence& s, int code) {
    payroll_tables::Funciona f;
    const bool woman = s.below(100) < 38;
    f.codigo = std::to_string(code);
    const std::string middle = s.pick(kMiddleNames);
    f.nome = s.pick(woman ? kWomen : kMen) + " " + (middle.empty() ? s.pick(kSurnames) + " " : middle) +
             s.pick(kSurnames);
    f.sexo = woman ? "2" : "1";
    const Function& function = weightedFunction(s);
    f.funcao = function.code;
    f.secao = std::to_string(function.sector);
    const QDate admission = QDate(1996, 1, 2).addDays(s.below(28 * 365));
    f.admissao = dbfDate(admission);
    f.nascimento = dbfDate(admission.addYears(-(18 + s.below(35))).addDays(-s.below(365)));
    // About one in nine has left the company.
    if (s.below(9) == 0) {
        f.situacao = "D";
        f.demissao = dbfDate(std::min(admission.addDays(180 + s.below(8 * 365)), QDate(2024, 12, 20)));
    }
    f.endereco = s.pick(kStreets) + ", " + std::to_string(10 + s.below(2400));
    f.bairro = s.pick(kDistricts);
    f.cidade = s.pick(kCities);
    f.cep = "3" + digits(s, 4) + "-" + digits(s, 3);
    f.estado = "MG";
    // The digital work card is numbered by the CPF, longer than the
    // database keeps; a few such workers show how the import reports a cut.
    f.carteira = code % 97 == 0 ? digits(s, 11) : digits(s, 7);
    f.serie = "00" + digits(s, 2);
    f.ufCarteira = "MG";
    f.pis = pisNit(s);
    return f;
}

void writeSample(const QString& folder) {
    const QString firma1 = folder + QStringLiteral("/firma1");
    payroll_tables::Dados dados;
    dados.end = "AV. AMAZONAS, 5000";
    dados.bairro = "GAMELEIRA";
    dados.cep = "30510-000";
    dados.cnae = "2599-3/99";
    dados.respons = "MARIA DA CONCEIÇÃO SILVA";
    payroll_tables::writeDados(firma1, dados);

    std::vector<payroll_tables::Secao> sectors;
    for (const Sector& s : kSectors) sectors.push_back({s.code, s.name, "86.420.975/0001-94"});
    payroll_tables::writeSecao(firma1, sectors);

    std::vector<payroll_tables::Funcao> functions;
    for (const Function& f : kFunctions) functions.push_back({f.code, f.name, f.cbo});
    payroll_tables::writeFuncao(firma1, functions);

    Sequence sequence;
    std::vector<payroll_tables::Funciona> employees;
    // Codes as a payroll hands them out over the years, with a few gaps.
    for (int code = 1; employees.size() < 310; ++code)
        if (sequence.below(12) != 0) employees.push_back(employee(sequence, code));
    payroll_tables::writeFunciona(firma1, employees);
    std::printf("Folha de exemplo gravada em %s (%zu funcionários)\n", qPrintable(firma1), employees.size());
}

void pointIniAt(const QString& iniPath, const QString& folder) {
    IniFile ini(iniPath);
    if (!ini.value(kSectionImportacao, kKeyFirma).isEmpty()) return;
    ini.setValue(kSectionImportacao, kKeyFirma, folder + u'/');
    ini.save();
    std::printf("%s: FIRMA=%s/\n", qPrintable(iniPath), qPrintable(folder));
}

const char* const kUsage =
    "Uso: sample_payroll PASTA [--ini VxPPP.ini]\n"
    "Grava uma folha de pagamento de exemplo (DADOS, SECAO, FUNCAO.DBF e FUNCIONA.DBF)\n"
    "em PASTA/firma1. Com --ini, aponta FIRMA (seção IMPORTACAO) do VxPPP.ini para\n"
    "PASTA quando estiver vazio.\n";

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h")) ||
        arguments.contains(QStringLiteral("--ajuda"))) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const bool withIni = arguments.size() == 3 && arguments[1] == u"--ini";
    // A folder is never taken from something that looks like an option.
    if ((arguments.size() != 1 && !withIni) || arguments.value(0).startsWith(u'-')) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    try {
        const QString folder = QFileInfo(arguments[0]).absoluteFilePath();
        writeSample(folder);
        if (withIni) pointIniAt(arguments[2], folder);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
