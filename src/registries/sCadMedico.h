#pragma once

#include "registries/professional_registry.h"

// "Cadastro de Médico": the doctors responsible for the biological
// monitoring of PPP item 18.
class TfrmCadMedico : public ProfessionalRegistryScreen {
    Q_OBJECT
public:
    explicit TfrmCadMedico(TfrmDM& dm, QWidget* parent = nullptr);
    static const ProfessionalTable& table();
};
