#include "data/schema_upgrade.h"

#include "data/fb/connection.h"
#include "data/fb/db_error.h"
#include "data/fb/script_runner.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/schema_scripts.h"

#include <QSet>

namespace {

struct NewTable {
    const char* name;
    const char* ddl;
};

// The eSocial tables. Names and columns are fixed: other tools read them.
constexpr NewTable kTables[] = {
    {"AGENTE_NOCIVO",
     "CREATE TABLE AGENTE_NOCIVO (CODIGO CHAR(9) NOT NULL, NOME VARCHAR(254) COLLATE PT_PT, GRUPO CHAR(2), "
     "CONSTRAINT PK_AGENTE_NOCIVO PRIMARY KEY (CODIGO))"},
    {"PROCEDIMENTO",
     "CREATE TABLE PROCEDIMENTO (CODIGO CHAR(4) NOT NULL, NOME VARCHAR(254) COLLATE PT_PT, "
     "CONSTRAINT PK_PROCEDIMENTO PRIMARY KEY (CODIGO))"},
    {"ESOCIAL_EVENTO",
     "CREATE TABLE ESOCIAL_EVENTO (ID CHAR(36) NOT NULL, TIPO VARCHAR(6), COD_MOV INTEGER, DT_REFERENCIA DATE, "
     "DT_GERACAO TIMESTAMP, IND_RETIF CHAR(1), RECIBO VARCHAR(40), ARQUIVO VARCHAR(254), CONTEUDO CHAR(64), "
     "XML BLOB SUB_TYPE 1 SEGMENT SIZE 1024, CONSTRAINT PK_ESOCIAL_EVENTO PRIMARY KEY (ID))"},
};

struct NewColumn {
    const char* table;
    const char* column;
    const char* type;
};

// Nullable, at the end of their tables, so every statement the program had
// before reads and writes those tables as it did.
constexpr NewColumn kColumns[] = {
    {"EMPRESA", "DT_INICIO_SST", "DATE"},
    {"MOV", "CPF", "VARCHAR(11)"},
    {"MOV", "MATRICULA", "VARCHAR(30)"},
    {"FUNCAO_EXPOSICAO", "COD_AGNOC", "CHAR(9)"},
    {"FUNCAO_EXPOSICAO", "DSC_AGNOC", "VARCHAR(100) COLLATE PT_PT"},
    {"FUNCAO_EXPOSICAO", "TP_AVAL", "CHAR(1)"},
    {"FUNCAO_EXPOSICAO", "INT_CONC", "NUMERIC(10,4)"},
    {"FUNCAO_EXPOSICAO", "LIM_TOL", "NUMERIC(10,4)"},
    {"FUNCAO_EXPOSICAO", "UN_MED", "SMALLINT"},
    {"FUNCAO_EXPOSICAO", "TEC_MEDICAO", "VARCHAR(40) COLLATE PT_PT"},
    {"FUNCAO_EXPOSICAO", "UTILIZ_EPC", "CHAR(1)"},
    {"FUNCAO_EXPOSICAO", "UTILIZ_EPI", "CHAR(1)"},
    {"MOV_EXPOSICAO", "COD_AGNOC", "CHAR(9)"},
    {"MOV_EXPOSICAO", "DSC_AGNOC", "VARCHAR(100) COLLATE PT_PT"},
    {"MOV_EXPOSICAO", "TP_AVAL", "CHAR(1)"},
    {"MOV_EXPOSICAO", "INT_CONC", "NUMERIC(10,4)"},
    {"MOV_EXPOSICAO", "LIM_TOL", "NUMERIC(10,4)"},
    {"MOV_EXPOSICAO", "UN_MED", "SMALLINT"},
    {"MOV_EXPOSICAO", "TEC_MEDICAO", "VARCHAR(40) COLLATE PT_PT"},
    {"MOV_EXPOSICAO", "UTILIZ_EPC", "CHAR(1)"},
    {"MOV_EXPOSICAO", "UTILIZ_EPI", "CHAR(1)"},
    {"RESPONSAVEL", "CPF", "VARCHAR(11)"},
    {"RESPONSAVEL", "IDE_OC", "CHAR(1)"},
    {"RESPONSAVEL", "DSC_OC", "VARCHAR(20) COLLATE PT_PT"},
    {"RESPONSAVEL", "NR_OC", "VARCHAR(14)"},
    {"RESPONSAVEL", "UF_OC", "CHAR(2)"},
    {"MEDICO", "CPF", "VARCHAR(11)"},
    {"MEDICO", "NR_CRM", "VARCHAR(10)"},
    {"MEDICO", "UF_CRM", "CHAR(2)"},
    {"MOV_EXAME", "COD_PROCEDIMENTO", "CHAR(4)"},
    {"MOV_EXAME", "DT_ASO", "DATE"},
    {"MOV_EXAME", "RES_ASO", "CHAR(1)"},
    {"MOV_EXAME", "COD_MEDICO_ASO", "INTEGER"},
    // The legal representative's CPF (digits only), item 18.1 of the form in
    // force: the company's, and the one each PPP carries.
    {"EMPRESA", "CPF_REPRESENTANTE", "VARCHAR(11)"},
    {"MOV", "RESPONSAVEL_CPF", "VARCHAR(11)"},
};

struct NewIndex {
    const char* name;
    const char* table;
    const char* column;
};

// The detail indexes as the creation script declares them, and the event
// log's index on its PPP.
constexpr NewIndex kIndexes[] = {
    {"IDX_FUNCAO_EXPOSICAO_COD_FUNCAO", "FUNCAO_EXPOSICAO", "COD_FUNCAO"},
    {"IDX_MOV_CAT_COD_MOV", "MOV_CAT", "COD_MOV"},
    {"IDX_MOV_DESC_COD_MOV", "MOV_DESC", "COD_MOV"},
    {"IDX_MOV_EXAME_COD_MOV", "MOV_EXAME", "COD_MOV"},
    {"IDX_MOV_EXPOSICAO_COD_MOV", "MOV_EXPOSICAO", "COD_MOV"},
    {"IDX_MOV_MEDICO_COD_MOV", "MOV_MEDICO", "COD_MOV"},
    {"IDX_MOV_RESPONSAVEL_COD_MOV", "MOV_RESPONSAVEL", "COD_MOV"},
    {"IDX_ESOCIAL_EVENTO_COD_MOV", "ESOCIAL_EVENTO", "COD_MOV"},
};

struct NewForeignKey {
    const char* name;
    const char* table;
    const char* column;
    const char* referenced;
};

constexpr NewForeignKey kForeignKeys[] = {
    {"FK_FUNCAO_EXPOSICAO_AGNOC", "FUNCAO_EXPOSICAO", "COD_AGNOC", "AGENTE_NOCIVO"},
    {"FK_MOV_EXPOSICAO_AGNOC", "MOV_EXPOSICAO", "COD_AGNOC", "AGENTE_NOCIVO"},
    {"FK_MOV_EXAME_PROCEDIMENTO", "MOV_EXAME", "COD_PROCEDIMENTO", "PROCEDIMENTO"},
    {"FK_MOV_EXAME_MEDICO_ASO", "MOV_EXAME", "COD_MEDICO_ASO", "MEDICO"},
};

QString latin1(const char* text) { return QString::fromLatin1(text); }
QString columnKey(const char* table, const char* column) { return latin1(table) + u'.' + latin1(column); }

// What the database has, read from its system tables in three statements.
struct SchemaState {
    QSet<QString> tables;
    QSet<QString> columns;           // TABLE.COLUMN
    QSet<QString> constraints;       // by name
    QSet<QString> indexedColumns;    // TABLE.COLUMN that begins some index
};

QSet<QString> readSet(fb::Transaction& t, const QString& sql) {
    fb::Statement q(t, sql);
    q.execute();
    QSet<QString> out;
    while (q.fetch()) out.insert(q.value(0).toString().trimmed());
    return out;
}

SchemaState readState(fb::Transaction& t) {
    SchemaState s;
    s.tables = readSet(t, QStringLiteral("select rdb$relation_name from rdb$relations "
                                         "where coalesce(rdb$system_flag, 0) = 0"));
    s.columns = readSet(t, QStringLiteral("select trim(rdb$relation_name) || '.' || trim(rdb$field_name) "
                                          "from rdb$relation_fields where coalesce(rdb$system_flag, 0) = 0"));
    s.constraints = readSet(t, QStringLiteral("select rdb$constraint_name from rdb$relation_constraints"));
    s.indexedColumns = readSet(t, QStringLiteral("select trim(i.rdb$relation_name) || '.' || trim(s.rdb$field_name) "
                                                 "from rdb$indices i join rdb$index_segments s "
                                                 "on s.rdb$index_name = i.rdb$index_name "
                                                 "where s.rdb$field_position = 0"));
    return s;
}

// One change, one unit of work. A refusal (the table in use elsewhere:
// "object in use") leaves the database as it was; the next opening retries.
bool apply(fb::Transaction& t, const QString& ddl) {
    try {
        t.executeImmediate(ddl);
        t.commitRetaining();
        return true;
    } catch (const fb::DbError&) {
        t.rollbackRetaining();
        return false;
    }
}

// Table 24 goes in whole or not at all, when the table is still empty.
void seedAgentesNocivos(fb::Transaction& t) {
    fb::Statement count(t, QStringLiteral("select count(*) from AGENTE_NOCIVO"));
    count.execute();
    count.fetch();
    const bool empty = count.value(0).toInt() == 0;
    count.closeCursor();
    if (!empty) return;
    try {
        for (const QString& statement : fb::splitScript(agenteNocivoSeedScript())) t.executeImmediate(statement);
        t.commitRetaining();
    } catch (const fb::DbError&) {
        t.rollbackRetaining();
    }
}

void addWhatIsMissing(fb::Transaction& t) {
    SchemaState s = readState(t);
    for (const NewTable& table : kTables)
        if (!s.tables.contains(latin1(table.name)) && apply(t, latin1(table.ddl))) s.tables.insert(latin1(table.name));
    for (const NewColumn& c : kColumns) {
        const QString key = columnKey(c.table, c.column);
        if (s.columns.contains(key) || !s.tables.contains(latin1(c.table))) continue;
        if (apply(t, QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(latin1(c.table), latin1(c.column), latin1(c.type))))
            s.columns.insert(key);
    }
    // Any index that begins with the column serves, whatever its name.
    for (const NewIndex& index : kIndexes) {
        const QString key = columnKey(index.table, index.column);
        if (s.indexedColumns.contains(key) || !s.tables.contains(latin1(index.table))) continue;
        if (apply(t, QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                         .arg(latin1(index.name), latin1(index.table), latin1(index.column))))
            s.indexedColumns.insert(key);
    }
    for (const NewForeignKey& fk : kForeignKeys) {
        if (s.constraints.contains(latin1(fk.name)) || !s.columns.contains(columnKey(fk.table, fk.column)) ||
            !s.tables.contains(latin1(fk.referenced)))
            continue;
        apply(t, QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 FOREIGN KEY (%3) REFERENCES %4 (CODIGO)")
                     .arg(latin1(fk.table), latin1(fk.name), latin1(fk.column), latin1(fk.referenced)));
    }
    if (s.tables.contains(QStringLiteral("AGENTE_NOCIVO"))) seedAgentesNocivos(t);
}

}  // namespace

void upgradeSchema(fb::Connection& connection) {
    // Whatever fails here must not make the opening itself fail, which
    // would have the company database created anew.
    try {
        fb::Transaction t(connection);
        addWhatIsMissing(t);
        t.commit();
    } catch (const fb::DbError&) {
    }
}
