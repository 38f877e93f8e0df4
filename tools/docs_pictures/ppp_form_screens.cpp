// Draws, over a filled sample PPP, the print dialog (complete form and the
// physician's part) and the PPP editor's administrative items and legal
// representative into PNGs, for the README:
//   xvfb-run -a build/bin/ppp_form_screens docs
// Built with the tests, never run by them.
#include "ppp_sample_data.h"
#include "scripted_prompts.h"

#include "data/company_database_creation.h"
#include "data/fb/connection.h"
#include "data/fb/transaction.h"
#include "data/schema_scripts.h"
#include "data/sDM.h"
#include "ppp/editor/ppp_page.h"
#include "ppp/editor/sMovPPP1.h"
#include "controls/cpf_db_edit.h"
#include "printing/ppp_form/sImpPPPNova.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QTemporaryDir>
#include <cstdio>

namespace {

bool save(QWidget& widget, const QDir& folder, const char* name) {
    QApplication::processEvents();
    return widget.grab().save(folder.filePath(QString::fromLatin1(name)));
}

// Two windows side by side in one picture.
bool saveSideBySide(QWidget& left, QWidget& right, const QDir& folder, const char* name) {
    QApplication::processEvents();
    const QPixmap a = left.grab(), b = right.grab();
    QPixmap both(a.width() + b.width(), std::max(a.height(), b.height()));
    both.fill(left.palette().color(QPalette::Window));
    QPainter painter(&both);
    painter.drawPixmap(0, 0, a);
    painter.drawPixmap(a.width(), 0, b);
    painter.end();
    return both.save(folder.filePath(QString::fromLatin1(name)));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "uso: ppp_form_screens PASTA\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir folder;
    int code = 0;
    const QString database = folder.filePath(QStringLiteral("PPP00001.GDB"));
    createCompanyDatabase(withCredentialsLine(creationScriptTemplate(), "SYSDBA", "masterkey"), seedScript(), database);
    {
        fb::Connection connection = fb::Connection::attach({database, "SYSDBA", "masterkey"});
        fb::Transaction t(connection);
        sample::addRegistries(t);
        code = sample::addFilledPpp(t, QStringLiteral("JOSÉ CARLOS DA SILVA"), 2);
        t.commit();
    }
    ScriptedPrompts prompts;
    TfrmDM dm(prompts, folder.path());
    dm.vgbusuarioBD = QStringLiteral("SYSDBA");
    dm.vgbSenhaBD = QStringLiteral("masterkey");
    dm.setDatabaseName(database);

    bool ok = true;
    {
        // The complete form on the model in force; the physician's part,
        // which only the previous model has.
        TfrmImpPPPNova completo(dm);
        completo.codigo()->setText(QString::number(code));
        completo.show();
        TfrmImpPPPNova medico(dm);
        medico.setWindowTitle(QStringLiteral("Impressão de PPP's  [Médico do Trabalho]"));
        medico.PPPemPartes = u'M';
        medico.codigo()->setText(QString::number(code));
        medico.show();
        ok &= saveSideBySide(completo, medico, out, "impressao-ppp.png");
    }
    {
        TfrmMovPPP1 editor(dm);
        editor.resize(1024, 700);
        editor.show();
        QApplication::processEvents();
        const PppPageControls& c = editor.controls();
        ok &= save(*c.cpf->parentWidget(), out, "esocial-trabalhador.png");
        editor.findChild<QScrollArea*>()->ensureWidgetVisible(c.responsavelCpf);
        ok &= save(*c.responsavelCpf->parentWidget(), out, "ppp-editor-representante.png");
    }
    return ok ? 0 : 1;
}
