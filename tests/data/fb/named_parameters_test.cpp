#include "data/fb/named_parameters.h"

#include <gtest/gtest.h>

using fb::toPositional;

TEST(NamedParameters, RewritesNamesOutsideQuotesAndComments) {
    struct Case {
        const char* sql;
        const char* positional;
        QStringList names;
    };
    const Case cases[] = {
        {"update X set NOME = :NOME where CODIGO = :OLD_CODIGO", "update X set NOME = ? where CODIGO = ?",
         {"NOME", "OLD_CODIGO"}},
        {"select ':NAO' from t where a = :a and b = :A", "select ':NAO' from t where a = ? and b = ?", {"A", "A"}},
        {"select \"x:y\" from t /* :c */ where d = :d -- :e\n", "select \"x:y\" from t /* :c */ where d = ? -- :e\n",
         {"D"}},
        {"select 'it''s :x' from t where a=:a1", "select 'it''s :x' from t where a=?", {"A1"}},
        {"select cast(a as time) from t where c = :c", "select cast(a as time) from t where c = ?", {"C"}},
    };
    for (const auto& c : cases) {
        const auto out = toPositional(c.sql);
        EXPECT_EQ(out.sql, QString(c.positional)) << c.sql;
        EXPECT_EQ(out.names, c.names) << c.sql;
    }
}
