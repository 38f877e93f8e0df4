/*
 * Supplies the responsibles' table description (RESPONSAVEL, its generator, the CONSELHO_CLASSE
 * column and the class-body form of the eSocial council) to the shared professional screen; the
 * static is built on the first call.
 */
#include "registries/sCadResponsavel.h"

const ProfessionalTable& TfrmCadResponsavel::table() {
    static const ProfessionalTable responsavel{
        QStringLiteral("Cadastro de Responsáveis"), {636, 289},    QStringLiteral("RESPONSAVEL"),
        QStringLiteral("select * from RESPONSAVEL order by CODIGO"), QStringLiteral("GEN_RESPONSAVEL_ID"),
        QStringLiteral("CONSELHO_CLASSE"), ProfessionalTable::Esocial::OrgaoDeClasse,
    };
    return responsavel;
}

TfrmCadResponsavel::TfrmCadResponsavel(TfrmDM& dm, QWidget* parent)
    : ProfessionalRegistryScreen(dm, table(), parent) {}
