#pragma once

#include "controls/registry_screen.h"

// "Cadastro de CBO": the occupation codes functions refer to. The list comes
// filled with the official codes; the user types the code of a new entry,
// and may correct the code of an existing one.
class TfrmCadCBO : public RegistryScreen {
    Q_OBJECT
public:
    explicit TfrmCadCBO(TfrmDM& dm, QWidget* parent = nullptr);

    static constexpr int kCodeWidth = 6;
};
