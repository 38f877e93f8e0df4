/*
 * Writes a sample company and PPPs straight into a company database through the caller's
 * transaction and leaves the commit to the caller. addRegistries has to run first, because PPPs
 * refer to company 1, sectors and functions 1 to 3, responsible professional 1 and doctor 1. Each
 * PPP is a MOV row whose generated CODIGO is returned and then used as COD_MOV in its section
 * rows. addFilledPpp fills every section, while addBarePpp adds only a placement. The local exec
 * helper binds a list of values to parameters named P1, P2 and so on, in order.
 */
#include "ppp_sample_data.h"

#include "data/fb/statement.h"
#include "data/fb/transaction.h"

#include <QDate>
#include <QVariantList>

namespace sample {

namespace {

// values[0] goes to :P1, values[1] to :P2 and so on, so the SQL must name its parameters in list
// order; an empty list runs the statement with no bindings.
void exec(fb::Transaction& t, const QString& sql, const QVariantList& values = {}) {
    fb::Statement s(t, sql);
    for (int i = 0; i < values.size(); ++i) s.setParameter(QStringLiteral("P%1").arg(i + 1), values[i]);
    s.execute();
}

// Every PPP gets the same worker data: status 'L', admission 10/03/2008, birth 23/11/1979. Only
// the name, the current sector and the observation come from the caller.
int insertPpp(fb::Transaction& t, const QString& nome, int setorAtual, const QString& obs) {
    fb::Statement s(t, QStringLiteral(
                           "insert into MOV (COD_EMPRESA, STATUS, NOME, NTI, DT_ADM, DT_NASCIMENTO, SEXO, "
                           "NUM_CARTEIRA, SER_CARTEIRA, EST_CARTEIRA, SETOR_ATUAL, BR_PDH, REG_REVEZAMENTO, OBS, "
                           "RESPONSAVEL, RESPONSAVEL_NIT) values (1, 'L', :NOME, '123.45678.90-1', :ADM, :NASC, 'M', "
                           "'1234567', '0012', 'MG', :SETOR, 'NA ', '12x36', :OBS, 'ROBERTO ALVES DE SOUZA', "
                           "'10987654321') returning CODIGO"));
    s.setParameter(QStringLiteral("NOME"), nome);
    s.setParameter(QStringLiteral("ADM"), QDate(2008, 3, 10));
    s.setParameter(QStringLiteral("NASC"), QDate(1979, 11, 23));
    // The current sector is stored as given and is not checked against the placements added later.
    s.setParameter(QStringLiteral("SETOR"), setorAtual);
    // An empty observation is stored as NULL, not as an empty string.
    s.setParameter(QStringLiteral("OBS"), obs.isEmpty() ? QVariant() : QVariant(obs));
    s.execute();
    // The returning clause hands back the generated CODIGO, which callers use as COD_MOV.
    return s.value(QStringLiteral("CODIGO")).toInt();
}

// `to` is a QVariant so a null end date can be passed, giving an open placement.
void addPlacement(fb::Transaction& t, int ppp, const QDate& from, const QVariant& to, int setor, int funcao) {
    exec(t,
         QStringLiteral("insert into MOV_DESC (COD_MOV, DT_INICIAL, DT_FINAL, COD_SETOR, COD_FUNCAO) "
                        "values (:P1, :P2, :P3, :P4, :P5)"),
         {ppp, from, to, setor, funcao});
}

}  // namespace

// Codes are fixed (1, and i + 1 in the loops), so PPP rows can refer to them by number.
void addRegistries(fb::Transaction& t) {
    t.executeImmediate(QStringLiteral(
        "insert into EMPRESA (CODIGO, NOME, CPF_CNPJ, CNAE, TRABALHO_COORDENADOR, NIT_COORDENADOR) values "
        "(1, 'METALÚRGICA SANTA RITA LTDA', '12.345.678/0001-95', '2599-3/99', 'ROBERTO ALVES DE SOUZA', "
        "'10987654321')"));
    const char* sectors[] = {"PRODUÇÃO", "MANUTENÇÃO INDUSTRIAL", "ALMOXARIFADO"};
    // Sector i + 1 takes the i-th name, so the three sectors get codes 1 to 3 in array order.
    for (int i = 0; i < 3; ++i)
        exec(t, QStringLiteral("insert into SETOR (CODIGO, NOME, CPF_CNPJ) values (:P1, :P2, '12.345.678/0001-95')"),
             {i + 1, QString::fromUtf8(sectors[i])});
    // Function 1's requirements text is long enough to wrap over several lines on the form.
    struct Funcao {
        const char* nome;
        const char* cargo;
        const char* cbo;
        const char* gfip;
        const char* requisitos;
    } functions[] = {
        {"OPERADOR DE PRENSA EXCÊNTRICA", "OPERADOR DE MÁQUINAS", "784205", "01",
         "Opera prensas excêntricas de 60 a 150 toneladas na estampagem de peças de chapa de aço, "
         "alimentando a máquina manualmente e retirando as peças estampadas; confere as medidas das peças "
         "com paquímetro e calibradores; troca e ajusta ferramentas sob orientação do líder; mantém o posto "
         "de trabalho limpo e organizado e comunica ao líder qualquer anormalidade no equipamento."},
        {"SOLDADOR MIG", "SOLDADOR", "724315", "04",
         "Solda estruturas metálicas pelo processo MIG/MAG, preparando as juntas, regulando o equipamento "
         "e inspecionando visualmente os cordões de solda."},
        {"ALMOXARIFE", "AUXILIAR DE ALMOXARIFADO", "414105", "01",
         "Recebe, confere, armazena e distribui materiais; registra as entradas e saídas no sistema."},
    };
    for (int i = 0; i < 3; ++i) {
        const Funcao& f = functions[i];
        exec(t,
             QStringLiteral("insert into FUNCAO (CODIGO, NOME, CARGO, CBO, COD_GFIP, REQUISITOS_ATIVIDADE) "
                            "values (:P1, :P2, :P3, :P4, :P5, :P6)"),
             {i + 1, QString::fromUtf8(f.nome), QString::fromUtf8(f.cargo), QString::fromLatin1(f.cbo),
              QString::fromLatin1(f.gfip), QString::fromUtf8(f.requisitos)});
    }
    // Responsible professional 1 and doctor 1, with status 'A', are the codes the PPP section rows
    // refer to.
    t.executeImmediate(QStringLiteral("insert into RESPONSAVEL (CODIGO, NOME, STATUS, CONSELHO_CLASSE, NIT) values "
                                      "(1, 'CARLOS EDUARDO MENDES', 'A', 'CREA-4567', '12345678901')"));
    t.executeImmediate(QStringLiteral("insert into MEDICO (CODIGO, NOME, STATUS, COSELHO_CLASSE, NIT) values "
                                      "(1, 'DRA. HELENA CASTRO LIMA', 'A', 'CRM 23456', '10293847561')"));
}

// Two placements: sector 1/function 1 from 10/03/2008 to 30/04/2012, then sector 2/function 2 open
// from 01/05/2012. Beside them come one CAT, three exposures, one responsible professional, two
// exams and one doctor.
int addFilledPpp(fb::Transaction& t, const QString& nome, int setorAtual) {
    const int ppp = insertPpp(t, nome, setorAtual,
                              QStringLiteral("Trabalhador transferido para a manutenção industrial em 2012 após "
                                             "reestruturação da linha de estampagem."));
    exec(t, QStringLiteral("insert into MOV_CAT (COD_MOV, DT_EMISSAO, NUMERO) values (:P1, :P2, :P3)"),
         {ppp, QDate(2010, 6, 14), QStringLiteral("2010123456789")});
    addPlacement(t, ppp, QDate(2008, 3, 10), QDate(2012, 4, 30), 1, 1);
    addPlacement(t, ppp, QDate(2012, 5, 1), QVariant(), 2, 2);
    // One statement text for all three exposures; the five C15_9 flags are fixed in the SQL as S,
    // S, S, N, S, and values fill :P1 to :P10.
    const QString exposure = QStringLiteral(
        "insert into MOV_EXPOSICAO (COD_MOV, DT_INICIAL, DT_FINAL, TIPO, FATOR_RISCO, INTESID_CONCENT, "
        "TECNICA_UTILIZADA, EPC_EFICAZ, EPI_EFICAZ, CA_EPI, C15_9_A, C15_9_B, C15_9_C, C15_9_D, C15_9_E) "
        "values (:P1, :P2, :P3, :P4, :P5, :P6, :P7, :P8, :P9, :P10, 'S', 'S', 'S', 'N', 'S')");
    exec(t, exposure,
         {ppp, QDate(2008, 3, 10), QDate(2012, 4, 30), QStringLiteral("F"), QStringLiteral("RUÍDO CONTÍNUO"),
          QStringLiteral("91 dB(A)"), QStringLiteral("DOSIMETRIA - NHO 01"), QStringLiteral("A"),
          QStringLiteral("S"), QStringLiteral("12345")});
    exec(t, exposure,
         {ppp, QDate(2012, 5, 1), QVariant(), QStringLiteral("Q"), QStringLiteral("FUMOS METÁLICOS"),
          QStringLiteral("0,8 mg/m³"), QStringLiteral("AMOSTRAGEM NIOSH 7300"), QStringLiteral("N"),
          QStringLiteral("S"), QStringLiteral("23456")});
    // The third exposure leaves EPC_EFICAZ null.
    exec(t, exposure,
         {ppp, QDate(2012, 5, 1), QVariant(), QStringLiteral("F"), QStringLiteral("RADIAÇÃO NÃO IONIZANTE"),
          QStringLiteral("QUALITATIVO"), QStringLiteral("AVALIAÇÃO QUALITATIVA"), QVariant(), QStringLiteral("S"),
          QStringLiteral("34567")});
    // The responsible professional and the doctor both start on the admission day.
    exec(t,
         QStringLiteral("insert into MOV_RESPONSAVEL (COD_MOV, DT_INICIAL, COD_RESPONSAVEL) values (:P1, :P2, 1)"),
         {ppp, QDate(2008, 3, 10)});
    const QString exam = QStringLiteral(
        "insert into MOV_EXAME (COD_MOV, DATA, TIPO, NATUREZA, EXAME) values (:P1, :P2, :P3, :P4, :P5)");
    // The first exam is dated five days before the admission.
    exec(t, exam, {ppp, QDate(2008, 3, 5), QStringLiteral("A"), QStringLiteral("AUDIOMETRIA TONAL"), QStringLiteral("R")});
    exec(t, exam, {ppp, QDate(2013, 3, 4), QStringLiteral("1"), QStringLiteral("AUDIOMETRIA TONAL"), QStringLiteral("S")});
    exec(t, QStringLiteral("insert into MOV_MEDICO (COD_MOV, DT_INICIAL, COD_MEDICO) values (:P1, :P2, 1)"),
         {ppp, QDate(2008, 3, 10)});
    return ppp;
}

// No observation (NULL), and one open placement from 05/01/2015 in sector 3, function 3, whatever
// setorAtual is.
int addBarePpp(fb::Transaction& t, const QString& nome, int setorAtual) {
    const int ppp = insertPpp(t, nome, setorAtual, QString());
    addPlacement(t, ppp, QDate(2015, 1, 5), QVariant(), 3, 3);
    return ppp;
}

}  // namespace sample
