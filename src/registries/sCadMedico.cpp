/*
 * Supplies the doctors' table description (MEDICO, its generator, the COSELHO_CLASSE column and
 * the CRM form of the eSocial council) to the shared professional screen.
 */
#include "registries/sCadMedico.h"

const ProfessionalTable& TfrmCadMedico::table() {
    static const ProfessionalTable medico{
        QStringLiteral("Cadastro de Médico"), {800, 500},     QStringLiteral("MEDICO"),
        QStringLiteral("select * from MEDICO order by codigo"), QStringLiteral("GEN_MEDICO_ID"),
        QStringLiteral("COSELHO_CLASSE"), ProfessionalTable::Esocial::Crm,
    };
    return medico;
}

TfrmCadMedico::TfrmCadMedico(TfrmDM& dm, QWidget* parent) : ProfessionalRegistryScreen(dm, table(), parent) {}
