#pragma once

#include "company_db.h"
#include "page_reading.h"
#include "ppp_sample_data.h"

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "printing/listings/listing.h"
#include "printing/report/report_generator.h"

#include <QDate>
#include <algorithm>

// A code as the listings print it, six digits.
inline QString code(int c) { return QStringLiteral("%1").arg(c, 6, 10, QChar(u'0')); }

// A company database with sectors 1 to 3 and functions 1 to 3 (see
// ppp_sample_data.h), workers and exams added per test, and listings run
// as their buttons run them, keeping the laid-out pages.
class ListingTest : public DataModuleDbTest {
public:
    void SetUp() override {
        DataModuleDbTest::SetUp();
        sample::addRegistries(tx());
        tx().commitRetaining();
    }

    fb::Transaction& tx() { return dm->IBTransaction1(); }

    // A worker of company 1; his code.
    int worker(const QString& nome, int setorAtual = 1, const QVariant& demissao = {}, const QVariant& emissao = {}) {
        fb::Statement s(tx(), QStringLiteral(
                                  "insert into MOV (COD_EMPRESA, STATUS, NOME, DT_ADM, DT_DEMISSAO, DT_EMISSAO, "
                                  "SETOR_ATUAL, NUM_CARTEIRA, SER_CARTEIRA, EST_CARTEIRA, ENDERECO, BAIRRO, CIDADE, "
                                  "CEP, ESTADO) values (1, 'L', :NOME, :ADM, :DEM, :EMI, :SETOR, '1234567', '0012', "
                                  "'MG', 'RUA DAS FLORES, 120', 'CENTRO', 'CONTAGEM', '32010-000', 'MG') "
                                  "returning CODIGO"));
        s.setParameter(QStringLiteral("NOME"), nome);
        s.setParameter(QStringLiteral("ADM"), QDate(2010, 2, 1));
        s.setParameter(QStringLiteral("DEM"), demissao);
        s.setParameter(QStringLiteral("EMI"), emissao);
        s.setParameter(QStringLiteral("SETOR"), setorAtual);
        s.execute();
        const int code = s.value(QStringLiteral("CODIGO")).toInt();
        tx().commitRetaining();
        return code;
    }

    void placement(int ppp, int setor, int funcao, const QDate& from) {
        fb::Statement s(tx(), QStringLiteral("insert into MOV_DESC (COD_MOV, DT_INICIAL, COD_SETOR, COD_FUNCAO) "
                                             "values (:P, :I, :S, :F)"));
        s.setParameter(QStringLiteral("P"), ppp);
        s.setParameter(QStringLiteral("I"), from);
        s.setParameter(QStringLiteral("S"), setor);
        s.setParameter(QStringLiteral("F"), funcao);
        s.execute();
        tx().commitRetaining();
    }

    void exam(const QVariant& ppp, const QVariant& data, const QString& tipo, const QString& descricao = {},
              const QString& natureza = QStringLiteral("AUDIOMETRIA")) {
        fb::Statement s(tx(), QStringLiteral("insert into MOV_EXAME (COD_MOV, DATA, TIPO, NATUREZA, DESCRICAO) "
                                             "values (:P, :D, :T, :N, :X)"));
        s.setParameter(QStringLiteral("N"), natureza);
        s.setParameter(QStringLiteral("P"), ppp);
        s.setParameter(QStringLiteral("D"), data);
        s.setParameter(QStringLiteral("T"), tipo);
        s.setParameter(QStringLiteral("X"), descricao.isEmpty() ? QVariant() : QVariant(descricao));
        s.execute();
        tx().commitRetaining();
    }

    // The listing as a button runs it, its pages kept.
    ListingResult list(Listing& listing) {
        pages.clear();
        prompts.messages.clear();
        return runListing(*dm, prompts, listing, [this](report::Report& r) -> std::optional<int> {
            pages = report::generatePages(r);
            return int(pages.size());
        });
    }

    // The lines of a page as a reader sees them: texts whose tops are within
    // a millimetre and a half of each other form one line, left to right,
    // joined by " | ".
    static QStringList lines(const report::Page& page) {
        std::vector<const report::PageItem*> items;
        for (const report::PageItem& item : page.items)
            if (item.kind == report::PageItem::Kind::Text) items.push_back(&item);
        std::stable_sort(items.begin(), items.end(),
                         [](const auto* a, const auto* b) { return a->textTop() < b->textTop(); });
        QStringList out;
        double top = -100;
        std::vector<const report::PageItem*> line;
        auto flush = [&] {
            if (line.empty()) return;
            std::stable_sort(line.begin(), line.end(),
                             [](const auto* a, const auto* b) { return a->rect.left() < b->rect.left(); });
            QStringList texts;
            for (const auto* item : line) texts << item->text();
            out << texts.join(QStringLiteral(" | "));
            line.clear();
        };
        for (const auto* item : items) {
            if (item->textTop() - top > 1.5) {
                flush();
                top = item->textTop();
            }
            line.push_back(item);
        }
        flush();
        return out;
    }

    // The lines of every page under the header and the headings (the first three lines).
    // The lines under the column headings (which start with "Código").
    QStringList body() const {
        QStringList out;
        for (const report::Page& page : pages) {
            const QStringList all = lines(page);
            qsizetype headings = 0;
            while (headings < all.size() && !all[headings].startsWith(QStringLiteral("Código"))) ++headings;
            out << all.mid(headings + 1);
        }
        return out;
    }

    std::vector<report::Page> pages;
};
