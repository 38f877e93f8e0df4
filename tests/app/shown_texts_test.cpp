// What the user reads, read back from every window the ribbon opens: no
// misspelling, and no column's name where a caption belongs.
#include "app_fixture.h"
#include "shown_texts.h"

#include "app/ribbon.h"

#include <QAction>
#include <QApplication>

namespace {

using ShownTextsTest = ProgramFolderTest;

// The scan finds what the windows once showed, and lets the corrected texts
// and the data pass.
TEST(ShownTextsScan, FindsTheMisspellingsAndColumnNamesTheWindowsOnceShowed) {
    // Each text holds one error (a missing accent, a doubled or dropped letter, a wrong word), and
    // expecting the whole list back means every one is reported, in order.
    const QStringList once{
        "Perfil Profissiográgico Previdenciário", "a prestção de informações falsas", "privativo do travalhador",
        "Executar lançamentos de atualização para responsáveis pela monitorção biológica",
        "para uma funcção do funcionário", "Demitidos sem impresão de PPP", "A Tabela não esta sendo editada",
        "Não e permitido uma data em branco", "Database ou transação ñ informada", "Permite fazer uma pesquisa genêrica",
        "Pesquisa não disponivel", "E - Ergonômetro/Psicossocial", "Exames médicos e clínicos complementar",
        "Proximo", "Ultimo", "Generica", "Pesquisa por codigo", "Codigo:57 - JOSÉ DA SILVA", "Lançamento de PPP's",
        "com todos os PPP s", "Sair do Sitema", "Calendario", "Imprimi o PPP do funcionário"};
    EXPECT_EQ(misspellingsIn(once), once);
    // The corrected forms pass, including the all-capital "MANUTENCAO", which is not reported for
    // its missing accent.
    const QStringList corrected{"Perfil Profissiográfico Previdenciário", "Não é permitida uma data em branco",
                                "Próximo", "Último", "Genérica", "Código:57 - JOSÉ DA SILVA", "Lançamento de PPPs",
                                "MANUTENCAO", "Imprimir", "Exames médicos e clínicos complementares"};
    EXPECT_EQ(misspellingsIn(corrected), QStringList{});

    // Upper-case identifiers, with or without underscores, are reported, and they come back in the
    // order given.
    EXPECT_EQ(columnNamesAmong({"COSELHO_CLASSE", "CODIGO_FUN", "NOME_FUN", "CODIGO", "NOME", "DT_DEMISSAO"}),
              (QStringList{"COSELHO_CLASSE", "CODIGO_FUN", "NOME_FUN", "CODIGO", "NOME", "DT_DEMISSAO"}));
    // Short capital codes such as "NIT", "UF" or "RJ", digits and real captions are not reported
    // as column names.
    EXPECT_EQ(columnNamesAmong({"Conselho de Classe", "NIT", "CBO", "UF", "RJ", "1", "Código"}), QStringList{});
}

TEST_F(ShownTextsTest, EveryWindowOfTheRibbonReadsInCorrectPortugueseWithoutColumnNames) {
    prepareCompanyDatabase(7);
    writeDados(7);
    TfrmPrincipal& w = startProgram(launcherArguments("7", "12.345.678/0001-90", "ACME|TEXTIL|LTDA"));
    w.runFirstActivation();

    // The main window is checked first, before any ribbon action opens a screen over it.
    EXPECT_EQ(misspellingsIn(shownTexts(&w)), QStringList{}) << "the main window";
    int opened = 0;
    for (QAction* action : w.ribbon()->allActions()) {
        const QString name = action->objectName();
        // Sair ends the program; the printer set-up is Qt's own dialog.
        if (name == "UtiSair" || name == "ConfImpressora") continue;
        SCOPED_TRACE(name.toStdString());
        QStringList texts, headings;
        // The callback fills texts and headings from the window the action opens; grid headings,
        // list items and combo items go only to the column-name check, while texts go to the
        // spelling check.
        whenModalShown([&](QWidget* screen) {
            texts = shownTexts(screen);
            for (const QTableView* grid : screen->findChildren<QTableView*>()) headings << shownHeadings(grid);
            for (const QListWidget* list : screen->findChildren<QListWidget*>()) headings << listedTexts(list);
            for (const QComboBox* combo : screen->findChildren<QComboBox*>())
                for (int i = 0; i < combo->count(); ++i) headings << combo->itemText(i);
        });
        // Three yes answers are queued so that any question on closing is answered with leaving
        // without saving.
        prompts.answers = {true, true, true};  // leave without saving, where asked
        action->trigger();
        // Waiting until no modal window remains makes each action start from the main window
        // alone.
        ASSERT_TRUE(waitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
        // An empty texts list means the callback never ran, so the action opened no modal window.
        ASSERT_FALSE(texts.isEmpty()) << "no window opened";
        ++opened;
        EXPECT_EQ(misspellingsIn(texts), QStringList{});
        EXPECT_EQ(columnNamesAmong(headings), QStringList{});
    }
    // Only the two actions skipped above are missing from the count, so every other ribbon action
    // must have opened a window.
    EXPECT_EQ(opened, int(w.ribbon()->allActions().size()) - 2);
}

}  // namespace
