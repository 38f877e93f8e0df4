/*
 * Tests toPositional, which replaces each :name placeholder with ? and lists the names in upper
 * case, in the order they appear. Colons inside single-quoted strings, double-quoted identifiers,
 * block comments and line comments are left alone. In an execute block only the parameters of the
 * header are replaced; the body's :variables stay as written.
 */
#include "data/fb/named_parameters.h"

#include <gtest/gtest.h>

using fb::toPositional;

TEST(NamedParameters, RewritesNamesOutsideQuotesAndComments) {
    struct Case {
        const char* sql;
        const char* positional;
        QStringList names;
    };
    // Duplicate names are kept: :a and :A give two ? and "A" twice. An execute block with no
    // header parameters is returned unchanged with no names, even with a leading comment, a line
    // break inside EXECUTE BLOCK and mixed letter case.
    const Case cases[] = {
        {"update X set NOME = :NOME where CODIGO = :OLD_CODIGO", "update X set NOME = ? where CODIGO = ?",
         {"NOME", "OLD_CODIGO"}},
        {"select ':NAO' from t where a = :a and b = :A", "select ':NAO' from t where a = ? and b = ?", {"A", "A"}},
        {"select \"x:y\" from t /* :c */ where d = :d -- :e\n", "select \"x:y\" from t /* :c */ where d = ? -- :e\n",
         {"D"}},
        {"select 'it''s :x' from t where a=:a1", "select 'it''s :x' from t where a=?", {"A1"}},
        {"select cast(a as time) from t where c = :c", "select cast(a as time) from t where c = ?", {"C"}},
        // A block's body names its own variables; only its parameters are bound.
        {"execute block (A integer = :A, B type of column T.B = :bee) returns (C integer) as "
         "begin insert into T (A, B) values (:A, :B) returning C into :C; end",
         "execute block (A integer = ?, B type of column T.B = ?) returns (C integer) as "
         "begin insert into T (A, B) values (:A, :B) returning C into :C; end",
         {"A", "BEE"}},
        {" /* lote */ EXECUTE\nBLOCK AS declare x integer = 1; begin x = :x; end",
         " /* lote */ EXECUTE\nBLOCK AS declare x integer = 1; begin x = :x; end", {}},
    };
    // Each case checks both the rewritten SQL and the name list, and prints the input SQL when
    // either differs.
    for (const auto& c : cases) {
        const auto out = toPositional(c.sql);
        EXPECT_EQ(out.sql, QString(c.positional)) << c.sql;
        EXPECT_EQ(out.names, c.names) << c.sql;
    }
}
