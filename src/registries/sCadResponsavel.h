#pragma once

#include "registries/professional_registry.h"

// "Cadastro de Responsáveis": the professionals responsible for the
// environmental records of PPP item 16.
class TfrmCadResponsavel : public ProfessionalRegistryScreen {
    Q_OBJECT
public:
    explicit TfrmCadResponsavel(TfrmDM& dm, QWidget* parent = nullptr);
    static const ProfessionalTable& table();
};
