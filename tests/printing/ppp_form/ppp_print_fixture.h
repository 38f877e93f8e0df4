#pragma once

#include "company_db.h"
#include "page_reading.h"
#include "ppp_sample_data.h"

#include "data/fb/transaction.h"
#include "printing/ppp_form/ppp_print_driver.h"
#include "printing/report/report.h"
#include "printing/report/report_generator.h"

#include <QDate>

// A company database with its registries, PPPs added per test, and the print
// driver run with an output that keeps the laid-out pages.
class PppPrintTest : public DataModuleDbTest {
public:
    void SetUp() override {
        DataModuleDbTest::SetUp();
        sample::addRegistries(tx());
        tx().commitRetaining();
    }

    fb::Transaction& tx() { return dm->IBTransaction1(); }

    int filled(const QString& nome, int setorAtual = 1) {
        const int code = sample::addFilledPpp(tx(), nome, setorAtual);
        tx().commitRetaining();
        return code;
    }
    int bare(const QString& nome, int setorAtual = 3) {
        const int code = sample::addBarePpp(tx(), nome, setorAtual);
        tx().commitRetaining();
        return code;
    }

    static PppPrintRequest individual(int code, const QString& emissao = QStringLiteral("15/03/2024")) {
        return {PppPrintRequest::Mode::Individual, QString::number(code), {}, emissao};
    }
    static PppPrintRequest sectors(const QString& from, const QString& to,
                                   const QString& emissao = QStringLiteral("15/03/2024")) {
        return {PppPrintRequest::Mode::PorSetor, from, to, emissao};
    }

    // The driver as the preview button runs it on `model`, with an output
    // that keeps the pages and, unless `issued` is false (a preview closed
    // without printing), issues them as the printer or a saved PDF does.
    PppPrintResult print(const PppPrintRequest& request, QChar part = {}, bool printButton = false,
                         bool issued = true) {
        PppPrintDriver driver(*dm, prompts, part, model);
        return driver.run(request, printButton, [this, issued](report::Report& form) -> std::optional<int> {
            pages = report::generatePages(form);
            if (issued && form.afterPrint) form.afterPrint();
            return int(pages.size());
        });
    }

    // The pages of one PPP in one variant.
    const std::vector<report::Page>& form(int code, QChar part = {}) {
        const PppPrintResult result = print(individual(code), part);
        EXPECT_EQ(result.status, PppPrintResult::Status::Done);
        return pages;
    }

    // The emission date another workstation sees.
    QVariant emissao(int code) const {
        return committed(QStringLiteral("select DT_EMISSAO from MOV where CODIGO = :CODE"), code);
    }

    std::vector<report::Page> pages;
    // The model the form is printed on: the tests written before the model
    // in force came describe the previous one, which prints as it did.
    PppFormModel model = PppFormModel::Anterior;
};
