#include "data/schema_upgrade.h"

#include "data/fb/connection.h"
#include "data/fb/db_error.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace {

struct DetailIndex {
    const char* name;
    const char* table;
    const char* column;
};

// As the creation script declares them.
constexpr DetailIndex kDetailIndexes[] = {
    {"IDX_FUNCAO_EXPOSICAO_COD_FUNCAO", "FUNCAO_EXPOSICAO", "COD_FUNCAO"},
    {"IDX_MOV_CAT_COD_MOV", "MOV_CAT", "COD_MOV"},
    {"IDX_MOV_DESC_COD_MOV", "MOV_DESC", "COD_MOV"},
    {"IDX_MOV_EXAME_COD_MOV", "MOV_EXAME", "COD_MOV"},
    {"IDX_MOV_EXPOSICAO_COD_MOV", "MOV_EXPOSICAO", "COD_MOV"},
    {"IDX_MOV_MEDICO_COD_MOV", "MOV_MEDICO", "COD_MOV"},
    {"IDX_MOV_RESPONSAVEL_COD_MOV", "MOV_RESPONSAVEL", "COD_MOV"},
};

// Any index, whatever its name, that starts with the column serves.
bool hasIndexOn(fb::Transaction& t, const DetailIndex& index) {
    fb::Statement q(t, QStringLiteral("select count(*) as n from rdb$indices i "
                                      "join rdb$index_segments s on s.rdb$index_name = i.rdb$index_name "
                                      "where i.rdb$relation_name = :TABELA and s.rdb$field_name = :COLUNA "
                                      "and s.rdb$field_position = 0"));
    q.setParameter(QStringLiteral("TABELA"), QString::fromLatin1(index.table));
    q.setParameter(QStringLiteral("COLUNA"), QString::fromLatin1(index.column));
    q.execute();
    q.fetch();
    const int n = q.value(QStringLiteral("N")).toInt();
    q.closeCursor();
    return n > 0;
}

}  // namespace

void addDetailIndexes(fb::Connection& connection) {
    // A refusal here (a table in use elsewhere: "object in use") leaves the
    // database working as it did without the index, and the next opening
    // adds it; it must not make the opening itself fail, which would have
    // the company database created anew.
    try {
        fb::Transaction t(connection);
        for (const DetailIndex& index : kDetailIndexes) {
            if (hasIndexOn(t, index)) continue;
            try {
                t.executeImmediate(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                                       .arg(QLatin1String(index.name), QLatin1String(index.table),
                                            QLatin1String(index.column)));
                t.commitRetaining();
            } catch (const fb::DbError&) {
                t.rollbackRetaining();
            }
        }
        t.commit();
    } catch (const fb::DbError&) {
    }
}
