#pragma once

#include <QChar>
#include <QString>
#include <vector>

// The main window's actions as the ribbon shows them: tabs, groups, and per
// action its name, caption (with "&" before the access key), hint and
// category. One table, so captions and hints live in one place.

enum class RibbonIcon {
    Setor, Medico, Cbo, Funcao, Responsavel, Procedimento, AgenteNocivo,
    Ppp, LancamentoAutomatico, Finaliza,
    ImprimePpp, ImprimeAdministrativo, ImprimeEngenheiro, ImprimeMedico,
    RelatorioFuncionario, RelatorioFuncao, RelatorioSetor, ExamesVencidos,
    DadosEmpresa, Calendario, Impressora, Importacao, AtualizaFolha, Backup, Restore,
    Sobre, Sair,
    EventosSst, EventosGerados,
};

struct MainAction {
    QString name;      // the QAction's object name: CadSetor, MovPPP, ...
    QString caption;
    QString hint;      // the tooltip; empty when the action has none
    QString category;  // Cadastro, Movimento, Imprimir, Utilitario
    RibbonIcon icon;
};

struct RibbonGroup {
    QString caption;
    std::vector<MainAction> actions;
};

struct RibbonTab {
    QString caption;
    std::vector<RibbonGroup> groups;
};

const std::vector<RibbonTab>& ribbonLayout();

// The PPP print dialog opened for one part of the form.
struct PrintVariant {
    QString actionName;  // ImpAdm, ImpEng, PPPMedico
    QString caption;
    QChar part;          // PPPemPartes
};

const std::vector<PrintVariant>& printVariants();

// The main window's caption; after the company is open it is followed by
// two blanks and the company name in brackets.
QString mainWindowCaption();
QString mainWindowCaption(const QString& companyName);
