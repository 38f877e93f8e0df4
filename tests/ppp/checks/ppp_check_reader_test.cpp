// Reading PPPs for the check: one query per table for the whole selection,
// rows matched to their PPP, blank rows left out, registry values joined.
#include "company_db.h"

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "ppp/checks/ppp_check_reader.h"
#include "ppp/checks/ppp_check_rules.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// Each test gets the CompanyDbTest database, a connection from connect() and one transaction.
// SetUp fills the registries and three PPPs, 500, 501 and 502, plus two rows whose cod_mov 999 has
// no master.
class PppCheckReaderTest : public CompanyDbTest {
protected:
    void SetUp() override {
        CompanyDbTest::SetUp();
        // The transaction is made from *connection, so TearDown resets it before the connection.
        connection = std::make_unique<fb::Connection>(connect());
        tx = std::make_unique<fb::Transaction>(*connection);
        // Sector 1 and function 1 carry a CNPJ and a CBO; sector 2 and function 2 carry none. That
        // is why PPP 500's two placements read so differently.
        run({"insert into empresa (codigo, nome, cpf_cnpj) values (1, 'ACME', '86.420.975/0001-94')",
             "insert into setor (codigo, nome, cpf_cnpj) values (1, 'SOLDA', '11.222.333/0001-81')",
             "insert into setor (codigo, nome) values (2, 'PINTURA')",
             "insert into setor (codigo, nome) values (3, 'ALMOXARIFADO')",
             "insert into funcao (codigo, nome, cbo) values (1, 'SOLDADOR', '010105')",
             "insert into funcao (codigo, nome) values (2, 'AJUDANTE')",
             "insert into responsavel (codigo, nome, nit) values (1, 'ENG PAULA', '47564696060')",
             "insert into medico (codigo, nome, nit) values (1, 'DR CARLOS', '39825979191')",
             // 500: a row in every section, in its current sector 1.
             "insert into mov (codigo, cod_empresa, nome, nti, dt_nascimento, sexo, dt_adm, dt_demissao, "
             "responsavel, responsavel_nit, setor_atual, status) values (500, 1, 'JOSE', '12345678900', "
             "'1985-07-15', 'M', '2010-03-01', '2020-06-30', 'MARIA', '75594709000', 1, 'L')",
             "insert into mov_cat (codigo, cod_mov, dt_emissao, numero) values (1, 500, '2015-01-02', '1234567890123')",
             "insert into mov_desc (codigo, cod_mov, dt_inicial, dt_final, cod_setor, cod_funcao) "
             "values (11, 500, '2013-01-01', null, 2, 2)",
             "insert into mov_desc (codigo, cod_mov, dt_inicial, dt_final, cod_setor, cod_funcao) "
             "values (10, 500, '2010-03-01', '2012-12-31', 1, 1)",
             "insert into mov_exposicao (codigo, cod_mov, dt_inicial, tipo, fator_risco, epi_eficaz, ca_epi, "
             "c15_9_a, c15_9_b, c15_9_d) values (20, 500, '2010-03-01', 'F', 'RUIDO', 'S', '123', 'S', 'N', 'S')",
             "insert into mov_exame (codigo, cod_mov, data, tipo, exame) values (51, 500, '2015-03-01', 'P', 'S')",
             "insert into mov_exame (codigo, cod_mov, data, tipo, exame) values (50, 500, '2010-03-01', 'A', 'R')",
             "insert into mov_responsavel (codigo, cod_mov, dt_inicial, cod_responsavel) values (30, 500, '2010-03-01', 1)",
             "insert into mov_medico (codigo, cod_mov, dt_inicial, dt_final, cod_medico) "
             "values (40, 500, '2010-03-01', '2020-06-30', 1)",
             // 501: one placement and the blank rows of an import, in sector 2, two of them with
             // the end date an earlier version's dismissal gave them.
             "insert into mov (codigo, cod_empresa, nome, setor_atual, status) values (501, 1, 'ANA', 2, 'L')",
             "insert into mov_desc (codigo, cod_mov, dt_inicial, cod_setor, cod_funcao) values (12, 501, '2019-01-01', 3, 1)",
             "insert into mov_cat (cod_mov) values (501)",
             "insert into mov_exposicao (cod_mov, dt_final) values (501, '2023-12-31')",
             "insert into mov_responsavel (cod_mov) values (501)",
             "insert into mov_exame (cod_mov) values (501)",
             "insert into mov_medico (cod_mov, dt_final) values (501, '2023-12-31')",
             // 502: nothing but its master, in sector 3, of a company without CNPJ.
             "insert into empresa (codigo, nome) values (2, 'FILIAL')",
             "insert into mov (codigo, cod_empresa, nome, setor_atual, status) values (502, 2, 'RUI', 3, 'L')",
             // Rows whose PPP is gone.
             "insert into mov_desc (cod_mov, dt_inicial, cod_setor, cod_funcao) values (999, '2019-01-01', 1, 1)",
             "insert into mov_exposicao (cod_mov, dt_inicial, fator_risco) values (999, '2019-01-01', 'CALOR')"});
    }

    void TearDown() override {
        tx.reset();
        connection.reset();
    }

    void run(std::initializer_list<const char*> statements) {
        // Every statement runs in the same transaction. commitRetaining commits them and keeps the
        // transaction open for the test's own reads and writes.
        for (const char* sql : statements) tx->executeImmediate(sql);
        tx->commitRetaining();
    }

    // Lists the master codes in the order the reader returned them, so a test can compare both
    // which PPPs were read and their order.
    static QList<int> codes(const std::vector<PppRecord>& records) {
        QList<int> out;
        for (const PppRecord& r : records) out << r.master.codigo;
        return out;
    }

    std::unique_ptr<fb::Connection> connection;
    std::unique_ptr<fb::Transaction> tx;
};

// The readers are called with *tx, so they see what SetUp committed there.
TEST_F(PppCheckReaderTest, ReadsEachPppWithItsSectionsAndWhatTheRegistriesSay) {
    const std::vector<PppRecord> all = readPppRecords(*tx, PppSelection::todos());
    ASSERT_EQ(codes(all), (QList<int>{500, 501, 502}));

    const PppRecord& jose = all[0];
    const PppMasterItems& m = jose.master;
    EXPECT_EQ(m.nome, "JOSE");
    EXPECT_EQ(m.nit, "12345678900");
    EXPECT_EQ(m.nascimento, QDate(1985, 7, 15));
    EXPECT_EQ(m.sexo, "M");
    EXPECT_EQ(m.admissao, QDate(2010, 3, 1));
    EXPECT_EQ(m.demissao, QDate(2020, 6, 30));
    EXPECT_EQ(m.representante, "MARIA");
    EXPECT_EQ(m.representanteNit, "75594709000");
    EXPECT_EQ(m.empresaCpfCnpj, "86.420.975/0001-94");

    ASSERT_EQ(jose.cats.size(), 1u);
    // The CAT number comes back without the padding of its fixed-width column.
    EXPECT_EQ(jose.cats[0].numero, "1234567890123") << "the CHAR(16) padding is trimmed";
    ASSERT_EQ(jose.placements.size(), 2u);
    const PlacementRow& first = jose.placements[0];
    // Placement 10 was inserted after 11 but starts earlier, so the assertion shows the sort is by
    // start date, not by insertion.
    EXPECT_EQ(first.codigo, 10) << "placements in order of start date";
    EXPECT_EQ(first.fim, QDate(2012, 12, 31));
    EXPECT_EQ(first.setorNome, "SOLDA");
    EXPECT_EQ(first.setorCpfCnpj, "11.222.333/0001-81");
    EXPECT_EQ(first.funcaoNome, "SOLDADOR");
    EXPECT_EQ(first.cbo, "010105");
    // cboNaTabela is true for the CBO inserted in SetUp's funcao table.
    EXPECT_TRUE(first.cboNaTabela);
    const PlacementRow& second = jose.placements[1];
    EXPECT_FALSE(second.fim.isValid());
    // Sector 2 and function 2 have no CNPJ or CBO, so those fields read as null QStrings and
    // cboNaTabela is false.
    EXPECT_EQ(second.setorCpfCnpj, QString());
    EXPECT_EQ(second.cbo, QString());
    EXPECT_FALSE(second.cboNaTabela);
    ASSERT_EQ(jose.exposures.size(), 1u);
    EXPECT_EQ(jose.exposures[0].fatorRisco, "RUIDO");
    EXPECT_EQ(jose.exposures[0].epiEficaz, "S");
    EXPECT_EQ(jose.exposures[0].caEpi, "123");
    // Only the first, second and fourth 15.9 answers were inserted; the third and fifth come back
    // as empty strings, not as a shorter array.
    EXPECT_EQ(jose.exposures[0].respostas159, (std::array<QString, 5>{"S", "N", "", "S", ""}));
    ASSERT_EQ(jose.exames.size(), 2u);
    // Exam 50 was inserted after 51 but has the earlier date, so exams, like placements, come back
    // sorted by date.
    EXPECT_EQ(jose.exames[0].codigo, 50) << "exams in order of date";
    EXPECT_EQ(jose.exames[0].data, QDate(2010, 3, 1));
    EXPECT_EQ(jose.exames[1].tipo, "P");
    ASSERT_EQ(jose.responsaveis.size(), 1u);
    EXPECT_EQ(jose.responsaveis[0].nome, "ENG PAULA");
    EXPECT_EQ(jose.responsaveis[0].nit, "47564696060");
    ASSERT_EQ(jose.medicos.size(), 1u);
    EXPECT_EQ(jose.medicos[0].codProfissional, 1);
    EXPECT_EQ(jose.medicos[0].nome, "DR CARLOS");
    // The doctor's end date is read from dt_final as given.
    EXPECT_EQ(jose.medicos[0].fim, QDate(2020, 6, 30));

    // PPP 501's blank rows have no codigo, and three of them have not even a start date, yet two
    // carry a dt_final. They are all left out, so a stray end date does not make a row.
    const PppRecord& ana = all[1];
    EXPECT_EQ(ana.placements.size(), 1u);
    EXPECT_TRUE(ana.cats.empty() && ana.exposures.empty() && ana.responsaveis.empty() && ana.exames.empty() &&
                ana.medicos.empty())
        << "blank rows carry nothing to check";
    // A null birth date in the master reads as an invalid QDate.
    EXPECT_FALSE(ana.master.nascimento.isValid());

    const PppRecord& rui = all[2];
    // The company of PPP 502 was inserted without cpf_cnpj, which reads as an empty QString.
    EXPECT_EQ(rui.master.empresaCpfCnpj, QString());
    EXPECT_TRUE(rui.placements.empty());
}

// porSetores compares the master's setor_atual, both ends inclusive. A range given backwards
// selects nothing; it is not swapped.
TEST_F(PppCheckReaderTest, SelectsByCodeOrByTheCurrentSector) {
    const struct {
        const char* name;
        PppSelection selection;
        QList<int> codes;
    } cases[] = {
        {"one PPP", PppSelection::porCodigo(501), {501}},
        {"unknown code", PppSelection::porCodigo(999), {}},
        {"sectors 1 to 2", PppSelection::porSetores(1, 2), {500, 501}},
        {"sectors 2 to 3", PppSelection::porSetores(2, 3), {501, 502}},
        {"one sector", PppSelection::porSetores(3, 3), {502}},
        {"range given backwards", PppSelection::porSetores(3, 1), {}},
        {"all", PppSelection::todos(), {500, 501, 502}},
    };
    for (const auto& c : cases) {
        const std::vector<PppRecord> records = readPppRecords(*tx, c.selection);
        EXPECT_EQ(codes(records), c.codes) << c.name;
        // For each selection, every record must carry exactly its own placements, never rows of a
        // PPP outside the selection.
        for (const PppRecord& r : records)
            EXPECT_EQ(r.placements.size(), r.master.codigo == 500 ? 2u : r.master.codigo == 501 ? 1u : 0u) << c.name;
    }
}

// readPppSections fills the sections of records the caller builds. With only codigo set, the
// master can come from the screen, not the database.
TEST_F(PppCheckReaderTest, ReadsTheSectionsOfAMasterNotYetSaved) {
    // As in the PPP editor during an include: the master is only on screen,
    // its section rows are in the editor's transaction, not yet committed.
    tx->executeImmediate("insert into mov_desc (codigo, cod_mov, dt_inicial, cod_setor, cod_funcao) "
                         "values (50, 600, '2021-01-01', 1, 1)");
    std::vector<PppRecord> records(1);
    records[0].master.codigo = 600;
    // The row was written with executeImmediate and never committed. The reader sees it only
    // because it reads through the same transaction.
    readPppSections(*tx, PppSelection::porCodigo(600), records);
    ASSERT_EQ(records[0].placements.size(), 1u);
    EXPECT_EQ(records[0].placements[0].codigo, 50);
    // readPppRecords starts from the mov table, so code 600, which has sections but no master row,
    // gives no record.
    EXPECT_TRUE(readPppRecords(*tx, PppSelection::porCodigo(600)).empty()) << "no master row to read";
}

}  // namespace

// What the eSocial rules look at comes from the database: the worker's CPF
// and registration, the company's SST start, each exposure's event columns,
// the professionals' CPF and council number and the exam's ASO data with
// its doctor's CRM.
TEST_F(PppCheckReaderTest, ReadsTheEsocialDataOfThePppAndItsRegistries) {
    // Company 1's SST start makes the events due from 2022. PPP 500's exams are replaced by two
    // with eSocial columns, and clearing its dismissal keeps everything in force.
    run({"update empresa set dt_inicio_sst = '2022-01-01' where codigo = 1",
         "delete from mov_exame where cod_mov = 500",
         "update mov set cpf = '52998224725', matricula = '500', dt_demissao = null where codigo = 500",
         "update responsavel set cpf = '01234567890', nr_oc = '123456' where codigo = 1",
         "update medico set cpf = '52998224725', nr_crm = '45678' where codigo = 1",
         "insert into procedimento (codigo, nome) values ('0281', 'AUDIOMETRIA')",
         "update mov_exposicao set cod_agnoc = '02.01.001', tp_aval = '1', int_conc = 87.5, un_med = 4, "
         "tec_medicao = 'NHO 01', utiliz_epi = '2' where codigo = 20",
         "insert into mov_exame (codigo, cod_mov, data, cod_procedimento, dt_aso, cod_medico_aso, normal, alterado, "
         "estavel, agravamento, ocupacional, n_ocupacional) values (51, 500, '2023-02-10', '0281', '2023-02-11', 1, "
         "'F', 'T', 'F', 'F', 'F', 'F')",
         "insert into mov_exame (codigo, cod_mov, data, normal, alterado, estavel, agravamento, ocupacional, "
         "n_ocupacional) values (50, 500, '2022-05-03', 'F', 'F', 'F', 'F', 'T', 'F')"});
    const std::vector<PppRecord> all = readPppRecords(*tx, PppSelection::porCodigo(500));
    ASSERT_EQ(all.size(), 1u);
    const PppRecord& jose = all[0];
    EXPECT_EQ(jose.master.cpf, "52998224725");
    EXPECT_EQ(jose.master.matricula, "500");
    EXPECT_EQ(jose.master.inicioSst, QDate(2022, 1, 1));

    ASSERT_EQ(jose.exposures.size(), 1u);
    const ExposureRow& e = jose.exposures[0];
    EXPECT_EQ(e.codAgnoc, "02.01.001");
    EXPECT_EQ(e.tpAval, "1");
    EXPECT_TRUE(e.temIntensidade);
    // No limit was written in the update, so temLimite reads false.
    EXPECT_FALSE(e.temLimite);
    EXPECT_TRUE(e.temUnidade);
    EXPECT_EQ(e.tecMedicao, "NHO 01");
    EXPECT_EQ(e.utilizEpi, "2");

    ASSERT_EQ(jose.responsaveis.size(), 1u);
    EXPECT_EQ(jose.responsaveis[0].cpf, "01234567890");
    EXPECT_EQ(jose.responsaveis[0].numeroConselho, "123456");
    // The doctor's nr_crm fills both this row's numeroConselho and the exam's medicoAsoCrm.
    EXPECT_EQ(jose.medicos[0].numeroConselho, "45678");

    ASSERT_EQ(jose.exames.size(), 2u);
    EXPECT_EQ(jose.exames[0].codigo, 50) << "exams in order of date";
    EXPECT_FALSE(jose.exames[0].resultadoIndicado) << "\"Ocupacional\" is no result the event has a code for";
    // Exam 50 has no cod_medico_aso, which reads as 0.
    EXPECT_EQ(jose.exames[0].codMedicoAso, 0);
    const ExamRow& audio = jose.exames[1];
    EXPECT_EQ(audio.codProcedimento, "0281");
    EXPECT_EQ(audio.dataAso, QDate(2023, 2, 11));
    EXPECT_EQ(audio.codMedicoAso, 1);
    EXPECT_EQ(audio.medicoAsoNome, "DR CARLOS");
    EXPECT_EQ(audio.medicoAsoCrm, "45678");
    // The audiometry carries its procedure, ASO date, doctor and a result, so it gives no S-2220
    // finding.
    EXPECT_TRUE(audio.resultadoIndicado);

    // The two exams on or after the start: one lacks what the S-2220 needs.
    const std::vector<PppFinding> findings = checkPpp(jose, PppFormModel::Vigente2022);
    // Exposure, responsible and audiometry are complete, so only exam 50 of 03/05/2022 is
    // reported, three times: no procedure, no ASO date, no doctor, in that order.
    QStringList esocial;
    for (const PppFinding& f : findings)
        if (f.text.startsWith(u"eSocial")) esocial << f.text;
    EXPECT_EQ(esocial, (QStringList{"eSocial (S-2220): o exame de 03/05/2022 não tem o procedimento da Tabela 27.",
                                    "eSocial (S-2220): o exame de 03/05/2022 não tem a data do ASO.",
                                    "eSocial (S-2220): o exame de 03/05/2022 não tem o médico que assinou o ASO."}))
        << esocial.join(u'\n').toStdString();
}
