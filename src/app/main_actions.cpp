/*
 * Holds the fixed content of the main window: the ribbon's tabs, groups and actions, the three PPP
 * print variants, and the window caption. Each table is a function-local static, built on the
 * first call and returned by reference afterwards, so every caller shares one copy for the life of
 * the program. Each of the four helpers builds one action and stamps it with its category, so the
 * category of every entry follows from the helper that made it. The action names are the keys the
 * ribbon files its actions and buttons under, and printVariants refers back to three of them.
 */
#include "app/main_actions.h"

namespace {

// The braces fill MainAction in member order: name, caption, hint, category, icon.
MainAction cadastro(const char* name, const QString& caption, const QString& hint, RibbonIcon icon) {
    return {QString::fromLatin1(name), caption, hint, QStringLiteral("Cadastro"), icon};
}
// Same shape as cadastro; only the category differs, here Movimento.
MainAction movimento(const char* name, const QString& caption, const QString& hint, RibbonIcon icon) {
    return {QString::fromLatin1(name), caption, hint, QStringLiteral("Movimento"), icon};
}
// Same shape again, with the category Imprimir.
MainAction imprimir(const char* name, const QString& caption, const QString& hint, RibbonIcon icon) {
    return {QString::fromLatin1(name), caption, hint, QStringLiteral("Imprimir"), icon};
}
// The category is written without an accent, unlike the tab caption Utilitários, so code comparing
// categories must use this spelling.
MainAction utilitario(const char* name, const QString& caption, const QString& hint, RibbonIcon icon) {
    return {QString::fromLatin1(name), caption, hint, QStringLiteral("Utilitario"), icon};
}

}  // namespace

// Tabs in order Cadastro, Movimento, Imprimir, Utilitários; Movimento has two groups, Movimento
// and eSocial, and Utilitários two, captioned with one and with two blanks.
const std::vector<RibbonTab>& ribbonLayout() {
    // C++ runs this initialisation only once, even with several threads. Entries with {} as hint
    // have no tooltip, and the ribbon then suppresses Qt's caption tooltip for them. The order of
    // tabs, groups and actions here is the order the ribbon shows them and allActions returns
    // them.
    static const std::vector<RibbonTab> layout{
        {QStringLiteral("Cadastro"),
         {{QStringLiteral("Cadastro "),
           {
               cadastro("CadSetor", QStringLiteral("&Setor"), QStringLiteral("Cadastro de Setor"), RibbonIcon::Setor),
               cadastro("CadMedico", QStringLiteral("&Médico"), QStringLiteral("Cadastro de Médico"), RibbonIcon::Medico),
               cadastro("CadCBO", QStringLiteral("&CBO"), QStringLiteral("Cadastro de CBO"), RibbonIcon::Cbo),
               cadastro("CadFuncao", QStringLiteral("F&unção"), QStringLiteral("Cadastro de Funções"), RibbonIcon::Funcao),
               cadastro("CadResponsavel", QStringLiteral("&Responsável"), QStringLiteral("Cadastro de Responsáveis"),
                        RibbonIcon::Responsavel),
               cadastro("CadProcedimento", QStringLiteral("&Procedimentos (Tabela 27)"),
                        QStringLiteral("Cadastro de Procedimentos (Tabela 27)"), RibbonIcon::Procedimento),
               cadastro("ConsAgenteNocivo", QStringLiteral("&Agentes Nocivos (Tabela 24)"),
                        QStringLiteral("Consulta da Tabela 24 do eSocial"), RibbonIcon::AgenteNocivo),
           }}}},
        {QStringLiteral("Movimento"),
         {{QStringLiteral("Movimento"),
           {
               movimento("MovPPP", QStringLiteral("&PPP"), QStringLiteral("Lançamento de PPPs"), RibbonIcon::Ppp),
               movimento("MovLancAutom", QStringLiteral("&Lançamento Automático"),
                         QStringLiteral("Faz o lançamento de informações em vários PPPs"),
                         RibbonIcon::LancamentoAutomatico),
               movimento("MovFinaliza", QStringLiteral("&Finaliza PPP"),
                         QStringLiteral("Os PPPs finalizados não poderão ser alterados"), RibbonIcon::Finaliza),
           }},
          {QStringLiteral("eSocial"),
           {
               movimento("EsocialGera", QStringLiteral("&Gerar Eventos SST"),
                         QStringLiteral("Gera os eventos S-2240 e S-2220 dos PPPs para o eSocial"),
                         RibbonIcon::EventosSst),
               movimento("EsocialEventos", QStringLiteral("&Eventos Gerados"),
                         QStringLiteral("Consulta os eventos do eSocial já gerados e informa seus recibos"),
                         RibbonIcon::EventosGerados),
           }}}},
        {QStringLiteral("Imprimir"),
         {{QStringLiteral("Imprimir"),
           {
               imprimir("ImpPPP", QStringLiteral("&PPP"), QStringLiteral("Imprime o PPP do funcionário"),
                        RibbonIcon::ImprimePpp),
               imprimir("ImpAdm", QStringLiteral("PPP &Administrativo"), {}, RibbonIcon::ImprimeAdministrativo),
               imprimir("ImpEng", QStringLiteral("PPP do &Engenheiro do Trabalho"), {}, RibbonIcon::ImprimeEngenheiro),
               imprimir("PPPMedico", QStringLiteral("PPP do &Médico do Trabalho"), {}, RibbonIcon::ImprimeMedico),
               imprimir("ImpFunc", QStringLiteral("&Funcionário"), QStringLiteral("Imprime o Cadastro de funcionário"),
                        RibbonIcon::RelatorioFuncionario),
               imprimir("ImpFuncao", QStringLiteral("F&unção"), QStringLiteral("Imprime o Cadastro de Função"),
                        RibbonIcon::RelatorioFuncao),
               imprimir("ImpSetor", QStringLiteral("&Setor"), QStringLiteral("Imprime o Cadastro de Setor"),
                        RibbonIcon::RelatorioSetor),
               imprimir("actEventos", QStringLiteral("Exames &Vencidos"), {}, RibbonIcon::ExamesVencidos),
           }}}},
        {QStringLiteral("Utilitários"),
         {{QStringLiteral(" "),
           {
               utilitario("UtiDadosEmpresa", QStringLiteral("&Dados da Empresa"), QStringLiteral("Parâmetros do sistema"),
                          RibbonIcon::DadosEmpresa),
               utilitario("UtiCalendario", QStringLiteral("&Calendário"), QStringLiteral("Calendário"),
                          RibbonIcon::Calendario),
               utilitario("ConfImpressora", QStringLiteral("Configura &Impressora"),
                          QStringLiteral("Configura impressora"), RibbonIcon::Impressora),
               utilitario("UtiImportacao", QStringLiteral("I&mportação"),
                          QStringLiteral("Importa os dados da Folha de pagamento"), RibbonIcon::Importacao),
               utilitario("UtiAtualizaFolha", QStringLiteral("A&tualizar da Folha"),
                          QStringLiteral("Traz da Folha de pagamento admissões, demissões e mudanças, sem apagar os PPPs"),
                          RibbonIcon::AtualizaFolha),
               utilitario("UtiBackup", QStringLiteral("&Backup"), QStringLiteral("Faz uma cópia de segurança"),
                          RibbonIcon::Backup),
               utilitario("UtiRestore", QStringLiteral("&Restore"), QStringLiteral("Restaura uma cópia de segurança"),
                          RibbonIcon::Restore),
           }},
          {QStringLiteral("  "),
           {
               utilitario("UtiSobre", QStringLiteral("S&obre"), QStringLiteral("Informações sobre o sistema"),
                          RibbonIcon::Sobre),
               utilitario("UtiSair", QStringLiteral("&Sair"), QStringLiteral("Sair do Sistema"), RibbonIcon::Sair),
           }}}},
    };
    // The reference stays valid until the program ends.
    return layout;
}

const std::vector<PrintVariant>& printVariants() {
    // Each actionName is also an action of the Imprimir tab above, in the same order. The captions
    // keep two blanks before the bracket, as the window caption does.
    static const std::vector<PrintVariant> variants{
        {QStringLiteral("ImpAdm"), QStringLiteral("Impressão de PPPs  [Administrativo]"), u'A'},
        {QStringLiteral("ImpEng"), QStringLiteral("Impressão de PPPs  [Engenheiro do Trabalho]"), u'E'},
        {QStringLiteral("PPPMedico"), QStringLiteral("Impressão de PPPs  [Médico do Trabalho]"), u'M'},
    };
    return variants;
}

// Before a company is open the caption is this text alone.
QString mainWindowCaption() { return QStringLiteral("PPP - PERFIL PROFISSIOGRÁFICO PREVIDENCIÁRIO"); }

QString mainWindowCaption(const QString& companyName) {
    // With the company Empresa X the result is the caption, two blanks, then [Empresa X]; an empty
    // name still gives the brackets, [].
    return mainWindowCaption() + QStringLiteral("  [") + companyName + u']';
}
