/*
 * Helpers and fixture steps for the payroll synchronisation tests: proposal and change-line
 * lookups, the two payroll months the tests compare, and the opening and teardown of the
 * synchronisation. A test calls importMonthOne first, then writes month two, then opens the
 * synchronisation. Because openSync builds it from the fixture's dm and prompts, TearDown drops it
 * before the base fixture tears them down.
 */
#include "payroll_sync_fixture.h"

// Returns the first proposal matching both kind and payroll code, as a pointer into
// sync.proposals(), so a test can tick or untick it in place.
payroll::Proposal* findProposal(payroll::PayrollSync& sync, payroll::ProposalKind kind, int code) {
    for (payroll::Proposal& p : sync.proposals())
        if (p.kind == kind && p.code == code) return &p;
    return nullptr;
}

QString afterOf(const payroll::Proposal& p, const char* label) {
    for (const payroll::ValueChange& c : p.changes)
        if (c.label == QString::fromUtf8(label)) return c.after;
    return QStringLiteral("(ausente)");
}

void PayrollSyncTest::TearDown() {
    // The synchronisation goes first, while the base fixture's data module it was built on still
    // exists.
    sync.reset();
    PayrollImportTest::TearDown();
}

void PayrollSyncTest::importMonthOne() {
    addSectors({1, 2});
    addFunction(10, 2);
    addFunction(11, 1);
    // Month one: five employees, all in function 10 and none given a sector, so each gets the
    // import's placement and function 10's two default exposures.
    payroll_tables::writeFunciona(firma1, {{.codigo = "1", .nome = "ANA", .funcao = "10"},
                                           {.codigo = "2", .nome = "BRUNO", .funcao = "10"},
                                           {.codigo = "3", .nome = "CARLA", .funcao = "10"},
                                           {.codigo = "4", .nome = "DAVI", .funcao = "10"},
                                           {.codigo = "5", .nome = "EVA", .funcao = "10"}});
    runImport({false, false, true, true});
    import.reset();
}

void PayrollSyncTest::writeMonthTwo(const MonthTwo& month) {
    payroll_tables::writeSecao(firma1, {{"1", "SETOR 1", ""}, {"2", "ESCRITÓRIO", ""}, {"3", "PORTARIA", ""}});
    payroll_tables::writeFuncao(firma1, {{"10", "FUNCAO 10", ""}, {"11", "SOLDADOR", ""}, {"12", "VIGIA", "517330"}});
    payroll_tables::writeFunciona(
        firma1,
        {{.codigo = "1", .nome = "ANA PAULA", .funcao = "10", .carteira = "7654321"},
         {.codigo = "2", .nome = "BRUNO", .funcao = "10", .situacao = "D", .demissao = "20260310"},
         {.codigo = "3", .nome = "CARLA", .funcao = month.carlaFunction},
         {.codigo = "5", .nome = "EVA MARIA", .funcao = "10"},
         {.codigo = "6", .nome = "FABIO", .secao = month.fabioSector, .funcao = "12", .admissao = "20260302"},
         {.codigo = "7", .nome = "GIL", .funcao = "10", .situacao = "D", .demissao = "20260227"}});
}

payroll::PayrollSync& PayrollSyncTest::openSync() {
    // The old synchronisation is destroyed before the new one is built, so two never exist at
    // once.
    sync.reset();
    sync = std::make_unique<payroll::PayrollSync>(*dm, prompts);
    return *sync;
}

int PayrollSyncTest::pppOf(int payrollCode) const {
    // The payroll code is left-padded to five digits, as MOV keeps it in COD_FUNC_FO; for example,
    // 4 becomes "00004". A missing row converts to 0.
    return committed(QStringLiteral("select CODIGO from MOV where COD_FUNC_FO = :CODE"),
                     QStringLiteral("%1").arg(payrollCode, 5, 10, QLatin1Char('0')))
        .toInt();
}
