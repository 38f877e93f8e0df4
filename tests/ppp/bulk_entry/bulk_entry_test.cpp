// The bulk-entry workers and their input checks on a real company database:
// what each entry changes, what it leaves alone, and that a failure keeps
// nothing of what the worker had written.
#include "bulk_entry_fixture.h"

#include "ppp/bulk_entry/bulk_entry.h"

namespace {

// Every failure message is checked to end with a carriage return followed by this text, so a
// refused worker always reports that nothing was kept.
const QString kNadaGravado = QStringLiteral("Nenhuma alteração foi gravada.");

// Builds the success text that the workers show. Parts are joined with a carriage return, not a
// newline, so done(3) gives "Processo terminado\rPPPs alterados: 3".
QString done(int ppps) { return QStringLiteral("Processo terminado\rPPPs alterados: %1").arg(ppps); }

class BulkEntryTest : public BulkEntryDbTest {
protected:
    // Each call builds a fresh BulkEntry over the fixture's dm and prompts. The prompts object
    // keeps recorded messages, questions and queued answers across calls, so the tests clear those
    // between runs.
    BulkEntry bulk() { return BulkEntry(*dm, prompts); }
};

// --- input checks ---------------------------------------------------------

TEST(BulkEntryInputs, EachTabAsksForItsMissingInputsInItsOwnOrder) {
    // d1 fills the current person's end date and d2 the new person's start date, in the dd/MM/yyyy
    // form that the entries take.
    const QString d1 = "30/06/2024", d2 = "01/07/2024";
    // A case with no expected field means missingInput found nothing missing, and then the message
    // is expected to be empty as well.
    const struct {
        const char* name;
        std::optional<MissingInput> missing;
        std::optional<BulkField> field;
        QString message;
    } cases[] = {
        {"no dates", missingInput(Professional::Medico, {0, "1", "2", "", "", ""}), BulkField::DataFinalAtual,
         "Informe o campo: Período Final do Médico Atual"},
        {"masked blank date is empty", missingInput(Professional::Medico, {0, "1", "2", "", "  /  /    ", d2}),
         BulkField::DataFinalAtual, "Informe o campo: Período Final do Médico Atual"},
        {"no start date", missingInput(Professional::Medico, {3, "", "", "2", d1, ""}), BulkField::DataInicialNovo,
         "Informe o campo: Período Inicial do Novo Médico"},
        {"by doctor the new one is row 2", missingInput(Professional::Medico, {0, "1", "", "2", d1, d2}),
         BulkField::Linha2, "Informe o campo: Novo Médico"},
        {"by sector the new one is row 3", missingInput(Professional::Medico, {1, "1", "2", "", d1, d2}),
         BulkField::Linha3, "Informe o campo: Novo Médico"},
        {"doctor complete, range not asked", missingInput(Professional::Medico, {2, "", "", "2", d1, d2}), std::nullopt,
         ""},
        {"responsible dates", missingInput(Professional::Responsavel, {3, "", "", "2", "", d2}),
         BulkField::DataFinalAtual, "Informe o campo: Período Final do Responsável Atual"},
        {"responsible new one", missingInput(Professional::Responsavel, {0, "1", "", "", d1, d2}), BulkField::Linha2,
         "Informe o campo: Novo Responsável"},
        {"representative name first", missingInput(RepresentativeEntry{3, "", "", "", " ", "", ""}), BulkField::NovoRepres,
         "Informe o campo: Novo Representante legal da empresa"},
        {"representative CPF, which the form in force prints",
         missingInput(RepresentativeEntry{3, "", "", "", "ANA", "1", ""}), BulkField::NovoCpf, "Informe o campo: CPF"},
        {"representative CPF with a wrong digit",
         missingInput(RepresentativeEntry{3, "", "", "", "ANA", "1", "11144477736"}), BulkField::NovoCpf,
         "CPF inválido: os dígitos verificadores não conferem."},
        {"representative NIT, which only the previous model prints, may stay empty",
         missingInput(RepresentativeEntry{3, "", "", "", "ANA", "", "11144477735"}), std::nullopt, ""},
        {"current representative", missingInput(RepresentativeEntry{0, "", "1", "2", "ANA", "1", "11144477735"}),
         BulkField::RepresAtual, "Informe o campo: Representante legal da empresa atual"},
        {"representative sector range", missingInput(RepresentativeEntry{1, "", "1", "", "ANA", "1", "11144477735"}),
         BulkField::Linha2, "Informe o campo: Setor Final"},
        {"representative PPP range", missingInput(RepresentativeEntry{2, "", "", "9", "ANA", "1", "11144477735"}),
         BulkField::Linha1, "Informe o campo: PPP Inicial"},
        {"representative for all", missingInput(RepresentativeEntry{3, "", "", "", "ANA", "1", "111.444.777-35"}),
         std::nullopt, ""},
        {"sector by sector", missingInput(CurrentSectorEntry{0, "", "", "3"}), BulkField::Linha1,
         "Informe o campo: Setor Atual"},
        {"sector new", missingInput(CurrentSectorEntry{0, "1", "", ""}), BulkField::Linha2, "Informe o campo: Novo Setor"},
        {"by PPP the new sector comes first", missingInput(CurrentSectorEntry{1, "", "", ""}), BulkField::Linha3,
         "Informe o campo: Novo Setor Atual"},
        {"then the last PPP", missingInput(CurrentSectorEntry{1, "", "", "3"}), BulkField::Linha2,
         "Informe o campo: PPP Final"},
        {"then the first PPP", missingInput(CurrentSectorEntry{1, "", "9", "3"}), BulkField::Linha1,
         "Informe o campo: PPP Inicial"},
        {"all PPPs", missingInput(CurrentSectorEntry{2, "", "", ""}), BulkField::Linha3, "Informe o campo: Novo Setor Atual"},
        {"exposures", missingInput(ExposureEntry{"", "F", "S", "S", "", "", "", ""}), BulkField::Funcao,
         "Informe a função"},
        {"exposures' start", missingInput(ExposureEntry{"1", "F", "S", "S", "", "", "", "", {}, "  /  /    "}),
         BulkField::InicioExposicao, "Informe o campo: 15.1-Data Inicial"},
    };
    // The order of the cases carries no meaning. Each case names its own tab and filter, and the
    // first number of an entry picks the filter: by current person or item, by sector range, by
    // PPP range, or all.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This ties the result to the expectation: a missing input must come with an expected
        // field, and a complete entry must come with none. The continue below therefore only skips
        // cases that are rightly complete.
        ASSERT_EQ(c.missing.has_value(), c.field.has_value());
        if (!c.missing) continue;
        EXPECT_EQ(c.missing->field, *c.field);
        EXPECT_EQ(c.missing->message, c.message);
    }
}

// The item strings are built by representanteItem and then parsed back. A null QVariant stands for
// an absent value and must come back as an empty string, not as text such as "null".
TEST(BulkEntryInputs, RepresentativeItemsGiveBackTheirNameNitAndCpf) {
    // The fourth case is a hand-typed item with extra spaces around each value, so parsing must
    // trim them. The empty item must give three empty strings.
    const struct {
        QString item, nome, nit, cpf;
    } cases[] = {
        {representanteItem("MARIA D'ÁVILA", "12345678901", "11144477735"), "MARIA D'ÁVILA", "12345678901",
         "11144477735"},
        {representanteItem("JOAO", QVariant(), "11144477735"), "JOAO", "", "11144477735"},
        {representanteItem(QVariant(), "12345678901", QVariant()), "", "12345678901", ""},
        {"Nome:  ANA  | NIT: 123 ", "ANA", "123", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item.toStdString());
        EXPECT_EQ(PegaNomeRepres(c.item), c.nome);
        EXPECT_EQ(PegaNITRepres(c.item), c.nit);
        EXPECT_EQ(PegaCPFRepres(c.item), c.cpf);
    }
}

// --- doctor and responsible -------------------------------------------------

// By the current person, for doctors and for responsible professionals
// alike: in each open PPP the person's open latest row is closed, and a PPP
// where the person appears gets the new person once.
TEST_F(BulkEntryTest, ByCurrentPersonTheLatestOpenRowIsClosedAndTheNewPersonAddedOnce) {
    // The doctor and responsible tabs share one rule. Only the table and the person column differ,
    // so one body runs for both, with a fresh company each time.
    const struct {
        const char* name;
        const char* table;
        const char* person;
        Professional who;
    } kinds[] = {{"doctors", "mov_medico", "cod_medico", Professional::Medico},
                 {"responsibles", "mov_responsavel", "cod_responsavel", Professional::Responsavel}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.name);
        // freshCompany gives each kind a clean database, so rows written for doctors cannot change
        // the counts checked for responsibles.
        freshCompany();
        ppp(10, 1);
        ppp(11, 1);
        // The "B" third argument marks PPP 12 as finalized, matching the "finalized: left alone"
        // row below.
        ppp(12, 1, "B");
        ppp(13, 1);
        // A null end date, passed as nullptr, makes an open row. The dates are quoted as ISO
        // literals, so the database reads them without any locale.
        const auto row = [&](int mov, int person, const char* inicio, const char* fim) {
            run(QStringLiteral("insert into %1 (cod_mov, %2, dt_inicial, dt_final) values (%3, %4, %5, %6)")
                    .arg(k.table, k.person)
                    .arg(mov)
                    .arg(person)
                    .arg(QString("'%1'").arg(inicio), fim ? QString("'%1'").arg(fim) : QString("null")));
        };
        row(10, 1, "2020-01-01", nullptr);       // the current person's one open row
        row(11, 1, "2018-01-01", "2019-12-31");  // the current person's history of two rows
        row(11, 1, "2020-01-01", nullptr);
        row(12, 1, "2020-01-01", nullptr);  // finalized: left alone
        row(13, 3, "2020-01-01", nullptr);  // another person: left alone
        ppp(14, 1);                          // the person's row beside the import's empty one
        row(14, 1, "2020-01-01", nullptr);
        // This row has only cod_mov set, which makes it the empty row that sits next to the
        // person's row in PPP 14.
        run(QStringLiteral("insert into %1 (cod_mov) values (14)").arg(k.table));

        // The filter is 0 (by current person), current person 1, new person 2, and the third line
        // is unused here. The current rows close on 30/06/2024, and the new person starts on
        // 01/07/2024.
        const ProfessionalEntry entry{0, "1", "2", "", "30/06/2024", "01/07/2024"};
        // Medicos and Responsaveis take the same entry type, so the choice of worker is the only
        // thing that differs between the two kinds.
        const auto result = k.who == Professional::Medico ? bulk().Medicos(entry) : bulk().Responsaveis(entry);
        ASSERT_TRUE(result);
        // Three PPPs change: 10, 11 and 14. PPP 12 is finalized, and PPP 13 belongs to person 3,
        // so neither counts.
        EXPECT_EQ(result->ppps, 3);
        EXPECT_EQ(messageTexts(), QStringList{done(3)});
        // A successful run shows exactly one Plain message, unlike the Error kind checked in the
        // failure test.
        EXPECT_EQ(prompts.messages.at(0).kind, MessageKind::Plain);

        const auto rows = [&](int mov) { return k.who == Professional::Medico ? doctors(mov) : responsibles(mov); };
        // Each row renders as person|start|end, with an empty end for an open row. PPP 10's open
        // row gets end 2024-06-30, and person 2 is added open from 2024-07-01.
        EXPECT_EQ(rows(10), QStringList({"1|2020-01-01|2024-06-30", "2|2024-07-01|"}));
        EXPECT_EQ(rows(11), QStringList({"1|2018-01-01|2019-12-31", "1|2020-01-01|2024-06-30", "2|2024-07-01|"}))
            << "one new row per PPP, not one per row of the current person";
        EXPECT_EQ(rows(12), QStringList({"1|2020-01-01|"}));
        EXPECT_EQ(rows(13), QStringList({"3|2020-01-01|"}));
        // In PPP 14 the empty row takes the new person instead of a third row being added. The PPP
        // still gets only one row for person 2.
        EXPECT_EQ(rows(14), QStringList({"1|2020-01-01|2024-06-30", "2|2024-07-01|"})) << "the empty row filled";
    }
}

// By sector range, PPP range or all: a PPP whose only row is incomplete gets
// that row filled in, a PPP without a row gets one, a PPP with an open row
// gets it closed and a new one; finalized PPPs are left alone.
TEST_F(BulkEntryTest, ByRangeIncompleteRowsAreFilledAndPppsWithoutARowGetOne) {
    // Each case lists the PPPs that must change. Every other PPP must keep its rows from before
    // exactly.
    const struct {
        const char* name;
        ProfessionalEntry entry;
        QStringList changed;  // of 20 to 24
    } cases[] = {
        {"sector range", {1, "1", "2", "2", "30/06/2024", "01/07/2024"}, {"20", "21", "24", "25"}},
        {"PPP range", {2, "21", "22", "2", "30/06/2024", "01/07/2024"}, {"21", "22"}},
        {"all", {3, "", "", "2", "30/06/2024", "01/07/2024"}, {"20", "21", "22", "24", "25"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshCompany();
        ppp(20, 1);
        ppp(21, 2);
        ppp(22, 3);
        ppp(23, 1, "B");
        ppp(24, 2);
        ppp(25, 1);
        // Each insert sets up one shape of row: a blank row, a blank row that has an end, an open
        // row with a doctor, a finalized PPP's blank row, and a row with no start.
        runAll({"insert into mov_medico (cod_mov) values (20)",  // the blank row of a new PPP
                // the blank row, to which an earlier version's dismissal gave an end
                "insert into mov_medico (cod_mov, dt_final) values (25, '2023-12-31')",
                "insert into mov_medico (cod_mov, cod_medico, dt_inicial) values (22, 1, '2020-01-01')",
                "insert into mov_medico (cod_mov) values (23)",
                // no start date: not the latest of its PPP, so phase 1 leaves it open
                "insert into mov_medico (cod_mov, cod_medico, dt_final) values (24, 3, '2019-12-31')"});
        const std::map<QString, QStringList> before{
            {"20", {"||"}}, {"21", {}}, {"22", {"1|2020-01-01|"}}, {"23", {"||"}}, {"24", {"3||2019-12-31"}},
            {"25", {"||2023-12-31"}}};
        // These are the rows expected after a run, for PPPs that are selected. PPP 24's incomplete
        // row is filled with doctor 2 and start 2024-07-01 but keeps its 2019-12-31 end. PPP 25's
        // blank row loses its end and becomes open.
        const std::map<QString, QStringList> after{{"20", {"2|2024-07-01|"}},
                                                   {"21", {"2|2024-07-01|"}},
                                                   {"22", {"1|2020-01-01|2024-06-30", "2|2024-07-01|"}},
                                                   {"23", {"||"}},
                                                   {"24", {"2|2024-07-01|2019-12-31"}},
                                                   {"25", {"2|2024-07-01|"}}};

        const auto result = bulk().Medicos(c.entry);
        ASSERT_TRUE(result);
        // The count the worker reports must equal the number of PPPs that really changed in the
        // database.
        EXPECT_EQ(result->ppps, c.changed.size());
        // A PPP outside the case's selection is compared with its rows from before. Any write into
        // a PPP that was not selected therefore fails this check.
        for (const auto& [mov, rows] : before)
            EXPECT_EQ(doctors(mov.toInt()), c.changed.contains(mov) ? after.at(mov) : rows)
                << "PPP " << mov.toStdString();
    }
}

// --- legal representative and current sector --------------------------------

TEST_F(BulkEntryTest, RepresentativeIsReplacedInTheOpenPppsTheFilterSelects) {
    ppp(30, 1);
    ppp(31, 1);
    ppp(32, 1, "B");
    ppp(33, 2);
    // These values are restored after every case, so each filter starts from the same four PPPs.
    // PPP 31 has MARIA's name with no NIT, which sets it apart from PPP 30.
    const auto reset = [&] {
        run("update mov set responsavel = 'MARIA D''ÁVILA', responsavel_nit = '11122233344', responsavel_cpf = null "
            "where codigo in (30, 32)");
        run("update mov set responsavel = 'MARIA D''ÁVILA', responsavel_nit = null, responsavel_cpf = null "
            "where codigo = 31");
        run("update mov set responsavel = 'JOAO', responsavel_nit = '55566677788', responsavel_cpf = '52998224725' "
            "where codigo = 33");
    };
    reset();
    const QString maria = representanteItem("MARIA D'ÁVILA", "11122233344", QVariant());
    const QString mariaSemNit = representanteItem("MARIA D'ÁVILA", QVariant(), QVariant());
    const QString joao = representanteItem("JOAO", "55566677788", "52998224725");
    // The list of current representatives holds three distinct items, in this order: JOAO, then
    // MARIA without a NIT, then MARIA with a NIT.
    EXPECT_EQ(bulk().representantesAtuais(), QStringList({joao, mariaSemNit, maria}));

    const auto representatives = [&] {
        return rowsOf("select codigo, responsavel, responsavel_nit, responsavel_cpf from mov "
                      "where codigo between 30 and 33 order by codigo");
    };
    // The first column of each row is the PPP code. The loop below reads it back with section to
    // decide which rows should change.
    const QStringList original = representatives();
    const struct {
        const char* name;
        RepresentativeEntry entry;
        QStringList changed;
    } cases[] = {
        {"by name, NIT and CPF", {0, maria, "", "", "PEDRO", "99988877766", "11144477735"}, {"30"}},
        {"an item without NIT or CPF names the PPPs without them", {0, mariaSemNit, "", "", "PEDRO", "99988877766",
                                                                    "11144477735"},
         {"31"}},
        {"by the CPF as well", {0, joao, "", "", "PEDRO", "99988877766", "11144477735"}, {"33"}},
        {"by sector", {1, "", "2", "3", "PEDRO", "99988877766", "11144477735"}, {"33"}},
        {"by PPP", {2, "", "31", "32", "PEDRO", "99988877766", "11144477735"}, {"31"}},
        {"all, without a NIT", {3, "", "", "", "PEDRO", "", "111.444.777-35"}, {"30", "31", "33"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages are cleared so that the check below sees only this run's single success
        // message.
        prompts.messages.clear();
        const auto result = bulk().Representantes(c.entry);
        ASSERT_TRUE(result);
        EXPECT_EQ(messageTexts(), QStringList{done(int(c.changed.size()))});
        QStringList expected;
        for (const QString& row : original) {
            const QString code = row.section(u'|', 0, 0);
            // A changed row becomes the code plus PEDRO, the typed NIT and the CPF in digits.
            // Every other row must equal its original.
            expected << (c.changed.contains(code) ? code + "|PEDRO|" + c.entry.novoNit + "|11144477735" : row);
        }
        EXPECT_EQ(representatives(), expected);
        // The reset undoes the worker's writes, so the next case again has MARIA and JOAO to
        // select from.
        reset();
    }
}

// Only mov.setor_atual is read before and after each run. The mov_desc placement row for PPP 40
// checks that the placement history keeps its sector.
TEST_F(BulkEntryTest, CurrentSectorChangesOnlyOpenPppsAndNotTheirHistory) {
    ppp(40, 1);
    ppp(41, 1, "B");
    ppp(42, 2);
    ppp(43, 3);
    run("insert into mov_desc (cod_mov, dt_inicial, cod_setor, cod_funcao) values (40, '2020-01-01', 1, 1)");
    const auto sectors = [&] {
        return rowsOf("select setor_atual from mov where codigo between 40 and 43 order by codigo");
    };
    const struct {
        const char* name;
        CurrentSectorEntry entry;
        QStringList after;
    } cases[] = {
        {"by sector", {0, "1", "3", ""}, {"3", "1", "2", "3"}},
        {"by PPP", {1, "42", "43", "1"}, {"1", "1", "1", "1"}},
        {"all", {2, "", "", "2"}, {"2", "1", "2", "2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Before each case the sectors are reset to 42 in 2, 43 in 3 and the rest in 1, so the
        // expected lists all start from 1, 1, 2, 3.
        run("update mov set setor_atual = case codigo when 42 then 2 when 43 then 3 else 1 end");
        ASSERT_TRUE(bulk().SetorAtual(c.entry));
        EXPECT_EQ(sectors(), c.after);
    }
    // After three runs that changed the current sector, the placement row written for PPP 40 still
    // has sector 1.
    EXPECT_EQ(rowsOf("select cod_setor from mov_desc where cod_mov = 40"), QStringList{"1"});
}

// --- exposures ----------------------------------------------------------------

// Who holds the function now gets the exposure, open, from the date typed
// or from the placement's start where that comes later; a finalized PPP is
// never written, and running the entry again writes nothing.
TEST_F(BulkEntryTest, ExposuresGoToOpenPlacementsFromTheStartDateOnceAndNeverIntoFinalizedPpps) {
    // Of these five PPPs, only 50 and 54 hold function 1 in an open placement now. Those are the
    // two the confirmation counts.
    ppp(50, 1);       // in the function since 2020: from the date typed
    ppp(51, 1, "B");  // finalized
    ppp(52, 1);       // in another function
    ppp(53, 1);       // left the function in 2019
    ppp(54, 1);       // in the function since after the date typed
    runAll(
        {"insert into mov_desc (cod_mov, dt_inicial, dt_final, cod_setor, cod_funcao) "
         "values (50, '2019-01-01', '2019-12-31', 1, 1)",
         "insert into mov_desc (cod_mov, dt_inicial, cod_setor, cod_funcao) values (50, '2020-01-01', 1, 1)",
         "insert into mov_desc (cod_mov, dt_inicial, cod_setor, cod_funcao) values (51, '2021-03-01', 1, 1)",
         "insert into mov_desc (cod_mov, dt_inicial, cod_setor, cod_funcao) values (52, '2021-03-01', 1, 2)",
         "insert into mov_desc (cod_mov, dt_inicial, dt_final, cod_setor, cod_funcao) "
         "values (53, '2018-01-01', '2019-06-30', 1, 1)",
         "insert into mov_desc (cod_mov, dt_inicial, cod_setor, cod_funcao) values (54, '2024-08-01', 1, 1)"});
    // The fields are function 1, type F, the EPC and EPI answers S and N, the risk RUIDO,
    // intensity, technique and the CA number.
    ExposureEntry entry{"1", "F", "S", "N", "RUIDO", "85 dB(A)", "DOSIMETRIA", "12345"};
    entry.inicio = "01/07/2024";
    // The lowercase "s" is expected stored as "S", and the empty fifth answer as empty, as the
    // expected rows below show.
    entry.requisitos = {"S", "s", "N", "S", ""};
    entry.esocial = {{"COD_AGNOC", "02.01.001"}, {"TP_AVAL", "1"}};
    const QString exposures =
        "select cod_mov, dt_inicial, dt_final, tipo, fator_risco, intesid_concent, tecnica_utilizada, epc_eficaz, "
        "epi_eficaz, ca_epi, c15_9_a, c15_9_b, c15_9_c, c15_9_d, c15_9_e, cod_agnoc, tp_aval from mov_exposicao "
        "order by cod_mov, dt_inicial";

    // Asked first, "Não" by default: nothing is written.
    prompts.answers = {false};
    // The queued answer false stands for choosing No. The worker then returns nothing and writes
    // no row.
    EXPECT_FALSE(bulk().Exposicoes(entry));
    EXPECT_EQ(prompts.questionsAsked,
              QStringList{"Serão alterados 2 PPPs; 1 finalizados serão ignorados. Confirma?"});
    // The question is asked with No as its default, so simply confirming the dialog does not
    // write.
    EXPECT_EQ(prompts.questionDefaults, std::vector<DefaultAnswer>{DefaultAnswer::No});
    EXPECT_TRUE(rowsOf(exposures).isEmpty());

    prompts.answers = {true};
    const auto result = bulk().Exposicoes(entry);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->ppps, 2);
    EXPECT_EQ(result->finalizados, 1);
    ASSERT_EQ(prompts.messages.size(), 1u);
    // The success message adds the finalized count to the usual done text, again joined with
    // carriage returns.
    EXPECT_EQ(prompts.messages[0].text, "Processo terminado\rPPPs alterados: 2\rFinalizados, não alterados: 1");
    // The details list, under their own headings, the PPPs whose start was moved to the
    // placement's start and the finalized ones left alone, each with a zero-padded code.
    EXPECT_EQ(prompts.messages[0].details,
              "Começam no início da lotação na função:\r  000054 PPP 54: a partir de 01/08/2024, início da lotação\r"
              "Finalizados, não alterados:\r  000051 PPP 51");
    // PPP 50 starts on the typed date, since its placement began in 2020. PPP 54 starts on
    // 2024-08-01 because its placement began after 01/07/2024. Both have an empty end and carry
    // the eSocial values.
    const QStringList once{"50|2024-07-01||F|RUIDO|85 dB(A)|DOSIMETRIA|S|N|12345|S|S|N|S||02.01.001|1",
                           "54|2024-08-01||F|RUIDO|85 dB(A)|DOSIMETRIA|S|N|12345|S|S|N|S||02.01.001|1"};
    EXPECT_EQ(rowsOf(exposures), once);

    // Again: every PPP already has the same exposure open.
    prompts.messages.clear();
    prompts.questionsAsked.clear();
    const auto again = bulk().Exposicoes(entry);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->ppps, 0);
    // When no PPP would change, the worker skips the confirmation and goes straight to its
    // message.
    EXPECT_TRUE(prompts.questionsAsked.isEmpty()) << "nothing to confirm";
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].details.contains("Já têm esta exposição em aberto, não alterados:\r  000050 PPP 50\r"
                                                     "  000054 PPP 54"))
        << prompts.messages[0].details.toStdString();
    // The second run leaves exactly the same two rows, so a repeated entry never duplicates an
    // exposure.
    EXPECT_EQ(rowsOf(exposures), once);

    // Another risk is another exposure.
    entry.fatorRisco = "CALOR";
    prompts.answers = {true};
    ASSERT_TRUE(bulk().Exposicoes(entry));
    EXPECT_EQ(rowsOf("select count(*) from mov_exposicao where fator_risco = 'CALOR'"), QStringList{"2"});
    EXPECT_EQ(rowsOf("select count(*) from mov_exposicao where cod_mov = 51"), QStringList{"0"});
}

// --- failures -------------------------------------------------------------------

// A refusal in the middle of a worker takes back what it had already
// written, phase 1 of the doctor entry included, and says so.
TEST_F(BulkEntryTest, AFailureKeepsNothingOfTheWorkerAndShowsTheError) {
    // PPP 60 gets a doctor row, an exposure and a placement, so that every worker tried below has
    // something it could touch before it fails.
    ppp(60, 1);
    ppp(61, 2);
    ppp(62, 1);
    run("insert into mov_medico (cod_mov, cod_medico, dt_inicial) values (60, 1, '2020-01-01')");
    run("insert into mov_exposicao (cod_mov, tipo) values (60, 'Q')");
    run("insert into mov_desc (cod_mov, dt_inicial, cod_setor, cod_funcao) values (60, '2020-01-01', 1, 1)");
    // The snapshot joins three tables, so any row a failing worker left behind in any of them
    // shows up as a difference.
    const auto snapshot = [&] {
        return rowsOf("select cod_mov, cod_medico, dt_inicial, dt_final from mov_medico order by codigo") +
               rowsOf("select codigo, setor_atual, responsavel from mov order by codigo") +
               rowsOf("select cod_mov, tipo, fator_risco from mov_exposicao order by codigo");
    };
    const QStringList before = snapshot();
    const struct {
        const char* name;
        // Each case calls one worker. An empty optional is what marks the failure.
        std::function<std::optional<BulkResult>()> run;
        const char* error;
    } cases[] = {
        // Phase 1 has closed PPP 60's row when the new doctor is refused.
        {"doctor that does not exist",
         [&] {
             // Filter 3 (all) with the unknown doctor 99 closes PPP 60's open row first. The later
             // insert is then refused by the foreign key, and that closed row must also be undone.
             return bulk().Medicos({3, "", "", "99", "30/06/2024", "01/07/2024"});
         },
         "FK_MOV_MEDICO"},
        {"sector that does not exist",
         [&] {
             return bulk().SetorAtual({2, "", "", "99"});
         },
         "FK_MOV_SETOR"},
        {"type not chosen",
         [&] {
             return bulk().Exposicoes({"1", std::nullopt, "S", "S", "", "", "", "", {}, "01/07/2024"});
         },
         "Nenhuma opção escolhida em: 15.2-Tipo"},
        {"representative too long",
         [&] {
             // A 51-character name is refused. The expected error text is empty, so only the error
             // kind, the closing text and the unchanged snapshot are checked here.
             return bulk().Representantes({3, "", "", "", QString(51, u'X'), "1"});
         },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.messages.clear();
        EXPECT_FALSE(c.run());
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].kind, MessageKind::Error);
        // An empty error string is contained in any text, so the representative case passes this
        // line whatever the database reports.
        EXPECT_TRUE(prompts.messages[0].text.contains(QString::fromUtf8(c.error)))
            << prompts.messages[0].text.toStdString();
        EXPECT_TRUE(prompts.messages[0].text.endsWith("\r" + kNadaGravado));
        // A failed run must not also report success, even after part of its work had gone through.
        EXPECT_FALSE(prompts.messages[0].text.contains("Processo terminado"));
        EXPECT_EQ(snapshot(), before);
    }

    // The shared transaction goes on: the next entry is kept.
    prompts.messages.clear();
    // This is the same entry as the first failure but with the existing doctor 2. PPP 60's row
    // closes on 2024-06-30 and doctor 2 starts on 2024-07-01, which shows that the earlier
    // rollbacks left the database usable.
    ASSERT_TRUE(bulk().Medicos({3, "", "", "2", "30/06/2024", "01/07/2024"}));
    EXPECT_EQ(doctors(60), QStringList({"1|2020-01-01|2024-06-30", "2|2024-07-01|"}));
}

}  // namespace
