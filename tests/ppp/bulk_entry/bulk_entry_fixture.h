#pragma once

// A company with three sectors, two functions, three doctors and two
// responsible professionals; each test adds the PPPs its case needs.

#include "company_db.h"
#include "qt_printers.h"
#include "scripted_prompts.h"

#include "data/fb/statement.h"
#include "data/fb/transaction.h"

#include <QDate>
#include <QStringList>
#include <ostream>

class BulkEntryDbTest : public DataModuleDbTest {
public:
    void SetUp() override {
        DataModuleDbTest::SetUp();
        runAll({"insert into empresa (codigo, nome) values (1, 'ACME')",
                "insert into setor (codigo, nome) values (1, 'SOLDA')",
                "insert into setor (codigo, nome) values (2, 'PINTURA')",
                "insert into setor (codigo, nome) values (3, 'EXPEDICAO')",
                "insert into funcao (codigo, nome, cbo) values (1, 'SOLDADOR', '010105')",
                "insert into funcao (codigo, nome, cbo) values (2, 'AJUDANTE', '010105')",
                "insert into medico (codigo, nome) values (1, 'DR CARLOS')",
                "insert into medico (codigo, nome) values (2, 'DRA ANA')",
                "insert into medico (codigo, nome) values (3, 'DR BRUNO')",
                "insert into responsavel (codigo, nome) values (1, 'ENG PAULA')",
                "insert into responsavel (codigo, nome) values (2, 'ENG RUI')",
                "insert into responsavel (codigo, nome) values (3, 'ENG SARA')"});
    }

    // Starts again on a new copy of the company, for one more case in a table.
    void freshCompany() {
        dm.reset();
        prompts = ScriptedPrompts();
        SetUp();
    }

    void runAll(std::initializer_list<const char*> statements) {
        for (const char* sql : statements) run(QString::fromUtf8(sql));
    }

    // A PPP with code `codigo`, current sector `setor` and status `status`.
    void ppp(int codigo, int setor, const char* status = "L") {
        run(QStringLiteral(
                "insert into mov (codigo, cod_empresa, nome, setor_atual, status) values (%1, 1, 'PPP %1', %2, '%3')")
                .arg(codigo)
                .arg(setor)
                .arg(QLatin1String(status)));
    }

    // What another workstation reads: one text per row, its columns joined by "|",
    // dates as yyyy-MM-dd and null as empty. `code` is bound to ":CODE".
    QStringList rowsOf(const QString& sql, const QVariant& code = {}) const {
        fb::Connection other = connect();
        fb::Transaction t(other);
        fb::Statement s(t, sql);
        if (!code.isNull()) s.setParameter(QStringLiteral("CODE"), code);
        s.execute();
        QStringList rows;
        while (s.fetch()) {
            QStringList columns;
            for (int i = 0; i < s.columnCount(); ++i) {
                const QVariant v = s.value(i);
                columns << (v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString());
            }
            rows << columns.join(u'|');
        }
        return rows;
    }

    // A PPP's doctor rows, oldest first: "doctor|start|end".
    QStringList doctors(int codMov) const {
        return rowsOf(QStringLiteral("select cod_medico, dt_inicial, dt_final from mov_medico where cod_mov = :code "
                                     "order by codigo"),
                      codMov);
    }
    QStringList responsibles(int codMov) const {
        return rowsOf(QStringLiteral("select cod_responsavel, dt_inicial, dt_final from mov_responsavel "
                                     "where cod_mov = :code order by codigo"),
                      codMov);
    }

    QStringList messageTexts() const { return prompts.texts(); }
};
